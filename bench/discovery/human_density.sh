#!/usr/bin/env bash
# Tessorwind at human annotation density: the real human gene -> GO table (Debian's
# r-bioc-org.hs.eg.db) and GO 2018 (the OBO of tnseq-transit, as the real-data suite uses), with
# generated sequences of human lengths, of two kinds: residues drawn on their own (random), and
# families and shared domains (redundant), as real proteomes have. Prints, for each kind, subset
# and the whole set, the share of (protein, 6-residue window) pairs that recur in another protein,
# the search's tests and ns a test, the process's CPU and peak memory, and the fast search against
# the literal one on a small subset.
#   bench/discovery/human_density.sh BUILD_DIR CACHE_DIR [GENES ...]   (default: 100 2500 5000 10000 0)
# BUILD_DIR is a Release build with -DBUILD_BENCH=ON; 0 genes means all 20728. The subset of 100
# genes also runs the literal search, which takes about two minutes there. KINDS="random" (or
# "redundant") runs one kind only.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
cache=$(cd "$2" && pwd)
shift 2
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100 2500 5000 10000 0)

for pkg in r-bioc-org.hs.eg.db tnseq-transit; do
  if [ ! -d "$cache/pkgs/$pkg" ]; then
    mkdir -p "$cache/debs" "$cache/pkgs"
    ls "$cache/debs/${pkg}"_*.deb >/dev/null 2>&1 || (cd "$cache/debs" && apt-get -q download "$pkg")
    dpkg -x "$cache/debs/${pkg}"_*.deb "$cache/pkgs/$pkg"
  fi
done
sqlite=$(find "$cache/pkgs/r-bioc-org.hs.eg.db" -name org.Hs.eg.sqlite | head -n 1)
obo=$(find "$cache/pkgs/tnseq-transit" -name 'gene_ontology.*.obo' | head -n 1)

for kind in ${KINDS:-random redundant}; do
  for n in "${sizes[@]}"; do
    if [ "$kind" = random ]; then
      input=$cache/human-$n
      flag=""
    else
      input=$cache/human-$kind-$n
      flag=--$kind
    fi
    if [ ! -f "$input/generated.txt" ]; then
      mkdir -p "$input"
      python3 "$here/human_inputs.py" $flag "$sqlite" "$input" "$n" >"$input/generated.part"
      mv "$input/generated.part" "$input/generated.txt"
    fi
    literal=""
    [ "$n" -gt 0 ] && [ "$n" -le 100 ] && literal=literal
    echo "== $kind, $( [ "$n" -eq 0 ] && echo all || echo "$n") genes: $(cat "$input/generated.txt")"
    "$build/bench/discovery/bench_human_density" "$input/proteins.fasta" "$input/categories.tab" "$obo" $literal
  done
done
