#!/usr/bin/env bash
# Tessorwind at human annotation density: the real human gene -> GO table (Debian's
# r-bioc-org.hs.eg.db) and GO 2018 (the OBO of tnseq-transit, as the real-data suite uses), with
# generated sequences of human lengths. Prints, for each subset and the whole set, the search's
# tests and ns a test, the process's CPU and peak memory, and the fast search against the literal
# one on a small subset.
#   bench/discovery/human_density.sh BUILD_DIR CACHE_DIR [GENES ...]   (default: 100 2500 5000 10000 0)
# BUILD_DIR is a Release build with -DBUILD_BENCH=ON; 0 genes means all 20728. The subset of 100
# genes also runs the literal search, which takes about two minutes there.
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

for n in "${sizes[@]}"; do
  input=$cache/human-$n
  [ -f "$input/categories.tab" ] || python3 "$here/human_inputs.py" "$sqlite" "$input" "$n" >/dev/null
  literal=""
  [ "$n" -gt 0 ] && [ "$n" -le 100 ] && literal=literal
  echo "== $( [ "$n" -eq 0 ] && echo all || echo "$n") genes"
  "$build/bench/discovery/bench_human_density" "$input/proteins.fasta" "$input/categories.tab" "$obo" $literal
done
