#!/usr/bin/env bash
# Builds the programs and runs the whole chain on the example data into demo-out/:
# Tessorwind -> Brastowel -> Lumiquex (training, then applying) -> Calvendo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"

out=demo-out
rm -rf "$out"
mkdir -p "$out"
step() {  # step NAME PROGRAM ARGS...: console into demo-out/NAME.console.txt, its last lines shown
  local name=$1
  shift
  echo "== $name: $*"
  "$@" >"$out/$name.console.txt"
  tail -n 3 "$out/$name.console.txt"
  echo
}
step tessorwind build/discovery/tessorwind -fasta example/proteins.fasta -cat example/categories.tab \
  -obo example/terms.obo -out "$out/run"
step brastowel build/scanner/brastowel -protein example/proteins.fasta -noa "$out/run.motifs.noa" -out "$out/scan"
step lumiquex_train build/classifier/lumiquex -se "$out/scan.se" -cat example/categories.tab \
  -obo example/terms.obo -out "$out/model"
step lumiquex_apply build/classifier/lumiquex -se "$out/run.se" -cat example/categories.tab \
  -obo example/terms.obo -class "$out/model.classifiers.tab" -out "$out/applied"
step calvendo build/prosite_compare/calvendo -fasta example/proteins.fasta -noa "$out/run.motifs.noa" -out "$out/cmp"
echo "Outputs in $out/:"
ls "$out"
