#!/usr/bin/env bash
# Fetches real inputs from Debian packages and prepares them for the chain test.
#   fetch_and_prepare.sh CACHE_DIR
# Everything lands under CACHE_DIR; a second run with the same scripts does nothing.
# Exit status 77 (a skip for CTest) when the machine has no apt-get at all.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=$1
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
data=$cache/data

# The expensive steps run on a subset: the protein kinases (rich in PROSITE hits) and every
# SUBSET_EVERY-th other protein. Discovery and training look at the membrane proteins, whose
# hydrophobic motifs stand out even after paralogs are removed, and at the kinases.
SUBSET_CATEGORY=GO:0004672
SUBSET_EVERY=8
ONLY_CATEGORY=GO:0016021

stamp=$(cat "$here/fetch_and_prepare.sh" "$here/prepare_inputs.py" | sha256sum | cut -d' ' -f1)
if [ -f "$cache/ready" ] && [ "$(cat "$cache/ready")" = "$stamp" ]; then
  echo "Real data ready in $data (cached)."
  exit 0
fi
rm -f "$cache/ready"

fail() { echo "ERROR: $*" >&2; exit 1; }

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg >/dev/null 2>&1; then
  echo "SKIP: the real-data tests need a Debian system (apt-get and dpkg); none found." >&2
  exit 77
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
apt_opts=(-q -o DPkg::Lock::Timeout=600 -o Acquire::Retries=3)
updated=no
apt_update() {
  if [ $updated = no ]; then
    echo "Updating the package lists..."
    $SUDO apt-get "${apt_opts[@]}" update >"$cache/apt-update.log" 2>&1 ||
      fail "apt-get update failed ($(tail -n 1 "$cache/apt-update.log")); Debian's package archive is needed."
    updated=yes
  fi
}

need_tool() {  # need_tool COMMAND PACKAGE
  command -v "$1" >/dev/null 2>&1 && return 0
  apt_update
  echo "Installing $2..."
  $SUDO apt-get "${apt_opts[@]}" install -y --no-install-recommends "$2" >"$cache/install-$2.log" 2>&1 ||
    fail "the Debian package $2 cannot be installed ($(tail -n 1 "$cache/install-$2.log")); it provides $1."
  command -v "$1" >/dev/null 2>&1 || fail "$2 was installed but $1 is still missing."
}

need_tool python3 python3
need_tool makeblastdb ncbi-blast+
need_tool blastp ncbi-blast+
need_tool ps_scan.pl pftools

# Data packages are only unpacked, never installed.
mkdir -p "$cache/debs" "$cache/pkgs"
for pkg in tnseq-transit emboss-test python-biopython-doc pftools; do
  if [ ! -d "$cache/pkgs/$pkg" ]; then
    if ! ls "$cache/debs/${pkg}"_*.deb >/dev/null 2>&1; then
      apt_update
      echo "Downloading $pkg..."
      (cd "$cache/debs" && apt-get "${apt_opts[@]}" download "$pkg") >"$cache/download-$pkg.log" 2>&1 ||
        fail "the Debian package $pkg cannot be downloaded ($(tail -n 1 "$cache/download-$pkg.log"))."
    fi
    rm -rf "$cache/pkgs/$pkg.tmp"
    dpkg -x "$cache/debs/${pkg}"_*.deb "$cache/pkgs/$pkg.tmp" || fail "the Debian package $pkg cannot be unpacked."
    mv "$cache/pkgs/$pkg.tmp" "$cache/pkgs/$pkg"
  fi
done

find_one() {  # find_one PACKAGE PATH-PATTERN
  local found
  found=$(find "$cache/pkgs/$1" -path "$2" | sort | head -n 1)
  [ -n "$found" ] || fail "$2 is not in the Debian package $1."
  echo "$found"
}
genome=$(find_one tnseq-transit '*/pytransit/genomes/H37Rv.fna')
prot_table=$(find_one tnseq-transit '*/pytransit/genomes/H37Rv.prot_table')
obo=$(find_one tnseq-transit '*/pytransit/data/gene_ontology.*.obo')
go_terms=$(find_one tnseq-transit '*/pytransit/data/H37Rv_GO_terms.txt')
emboss_prosite=$(find_one emboss-test '*/EMBOSS/test/data/prosite.dat')
biopython_prosite=$(find_one python-biopython-doc '*/Tests/Prosite/ps00159.txt')
biopython_prosite=$(dirname "$biopython_prosite")
pftools_profiles=$(find_one pftools '*/examples/prosite13.prf')

rm -rf "$data"
mkdir -p "$data"
ln -s "$obo" "$data/gene_ontology.obo"
echo "Preparing the proteome, flanks and categories..."
python3 "$here/prepare_inputs.py" --genome "$genome" --prot-table "$prot_table" \
  --go-terms "$go_terms" --out "$data" \
  --subset-category "$SUBSET_CATEGORY" --subset-every "$SUBSET_EVERY" | tee "$data/prepare.log"
echo "$SUBSET_CATEGORY" >"$data/subset_category"
echo "$ONLY_CATEGORY" >"$data/only_category"

# PROSITE entries: patterns and profiles from three packages, each entry ended by "//".
{
  cat "$emboss_prosite"
  for f in "$biopython_prosite"/ps*; do
    case "$f" in *.gz) gzip -dc "$f" ;; *) cat "$f" ;; esac
  done
  cat "$pftools_profiles"
} >"$data/prosite.dat"

threads=$(nproc 2>/dev/null || echo 2)
echo "Running BLAST on the subset..."
makeblastdb -in "$data/subset.fasta" -dbtype prot -out "$cache/blastdb/subset" >"$cache/makeblastdb.log" ||
  fail "makeblastdb failed (see $cache/makeblastdb.log)."
blastp -query "$data/subset.fasta" -db "$cache/blastdb/subset" -outfmt 7 -evalue 1e-5 \
  -num_threads "$threads" -out "$data/subset.blast" || fail "blastp failed."

# ps_scan is single-threaded: scan slices of the subset side by side, then join them in order.
echo "Running ps_scan on the subset..."
rm -rf "$cache/psscan"
mkdir -p "$cache/psscan"
python3 - "$data/subset.fasta" "$cache/psscan" "$threads" <<'EOF'
import sys
src, out, parts = sys.argv[1], sys.argv[2], int(sys.argv[3])
records = open(src).read().split(">")[1:]
parts = max(1, min(parts, len(records)))
for i in range(parts):
    with open("%s/part%03d.fasta" % (out, i), "w") as f:
        f.write("".join(">" + r for r in records[i::parts]))
EOF
pids=()
for part in "$cache"/psscan/part*.fasta; do
  ps_scan.pl -d "$data/prosite.dat" -o pff "$part" >"${part%.fasta}.pff" 2>"${part%.fasta}.err" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || fail "ps_scan.pl failed (see $cache/psscan/*.err)."
done
# Join in the order of the subset file.
python3 - "$data/subset.fasta" "$cache/psscan" "$data/subset.pff" <<'EOF'
import glob, sys
src, folder, dst = sys.argv[1:]
lines = {}
for path in sorted(glob.glob(folder + "/part*.pff")):
    for line in open(path):
        lines.setdefault(line.split("\t", 1)[0], []).append(line)
with open(dst, "w") as f:
    for header in open(src):
        if header.startswith(">"):
            f.writelines(lines.get(header[1:].strip(), []))
EOF

echo "$stamp" >"$cache/ready"
echo "Real data ready in $data."
