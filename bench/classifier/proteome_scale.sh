#!/usr/bin/env bash
# Lumiquex training at proteome scale, a previous build against this one in one run: CPU time,
# peak memory, their ratios, and whether the console and the four reports are identical.
#   h37rv: H37Rv's SE of 10000 elements (Brastowel on 10000 of Tessorwind's motifs), real GO.
#   own:   20000 synthetic proteins, each in its own category, 10000 elements.
# Usage: proteome_scale.sh BUILD_DIR OLD_LUMIQUEX WORK_DIR [h37rv|own|both] [H37RV_DATA_DIR]
# BUILD_DIR is a Release build holding tessorwind, brastowel and lumiquex; the inputs are made
# once in WORK_DIR and reused.
set -euo pipefail
build=$(realpath "$1")
old=$(realpath "$2")
work=$3
rows=${4:-both}
data=$(realpath "${5:-/work/data-h37rv}")
here=$(dirname "$(realpath "$0")")
mkdir -p "$work"
work=$(realpath "$work")
program() { find "$build" -type f -name "$1" -perm -u+x | head -n 1; }
new=$(program lumiquex)

make_h37rv() {
  [ -s "$work/h37rv.se" ] && return
  echo "preparing the H37Rv SE file..."
  # -q 1 keeps the full list of 100000 results, which holds some 22000 distinct motifs.
  "$(program tessorwind)" -fasta "$data/proteome.fasta" -cat "$data/categories.tab" -obo "$data/gene_ontology.obo" \
    -q 1 -out "$work/tw" > "$work/tw.log"
  awk 'NR == 1 { print; next } !seen[$1]++ && n < 10000 { print; n++ }' "$work/tw.motifs.noa" > "$work/m10k.noa"
  "$(program brastowel)" -protein "$data/proteome.fasta" -noa "$work/m10k.noa" -out "$work/h37rv" > "$work/bw.log"
}

make_own() {
  [ -s "$work/own.se" ] && return
  echo "generating 20000 proteins in their own categories..."
  python3 "$here/own_categories.py" "$work/own" 20000 10000 1
}

# run NAME BINARY ARGS...: the run's CPU seconds and peak MB into $cpu and $mb.
run() {
  local name=$1 binary=$2
  shift 2
  mkdir -p "$work/$name"
  /usr/bin/time -f "%U %S %M" -o "$work/$name/time" "$binary" "$@" -out "$work/$name/out" > "$work/$name/console"
  read -r user system kb < "$work/$name/time"
  cpu=$(echo "$user + $system" | bc)
  mb=$((kb / 1024))
}

compare() {
  local row=$1
  shift
  run "$row.old" "$old" "$@"
  local old_cpu=$cpu old_mb=$mb
  run "$row.new" "$new" "$@"
  local same=yes
  cmp -s <(sed "s|$row.old|X|g" "$work/$row.old/console") <(sed "s|$row.new|X|g" "$work/$row.new/console") || same=NO
  for suffix in .all.tab .classifiers.tab .predictions.tab .roc; do
    cmp -s "$work/$row.old/out$suffix" "$work/$row.new/out$suffix" || same=NO
  done
  printf '%-6s previous %7.1f s %6d MB   now %7.1f s %6d MB   time x%.1f  memory x%.1f  identical: %s\n' "$row" \
    "$old_cpu" "$old_mb" "$cpu" "$mb" "$(echo "$old_cpu / $cpu" | bc -l)" "$(echo "$old_mb / $mb" | bc -l)" "$same"
}

if [ "$rows" != own ]; then
  make_h37rv
  compare h37rv -se "$work/h37rv.se" -cat "$data/categories.tab" -obo "$data/gene_ontology.obo"
fi
if [ "$rows" != h37rv ]; then
  make_own
  compare own -se "$work/own.se" -cat "$work/own.tab"
fi
