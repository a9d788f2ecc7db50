#!/usr/bin/env bash
# Runs each fuzz target for SECONDS on a corpus seeded from the test fixtures.
# Usage: run_fuzzers.sh SECONDS [target...]   (default: every target)
# BUILD_DIR (default <repo>/build-test, the build of scripts/test.sh, configured with FUZZ=ON) holds
# the targets, the corpora and the crash artifacts; PARALLEL (default 4) is how many targets run at
# once. Exits 1 when any target finds a fault.
set -euo pipefail

seconds=${1:?usage: run_fuzzers.sh SECONDS [target...]}
shift
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=${BUILD_DIR:-$repo/build-test}
parallel=${PARALLEL:-4}
data=$repo/tests

all_targets=(fasta_sequence_fuzz fasta_protein_fuzz obo_fuzz graph_path_fuzz term_fuzz category_fuzz
  blast_fuzz noa_scanner_fuzz noa_calvendo_fuzz se_fuzz classifier_file_fuzz prosite_fuzz
  tessorwind_command_line_fuzz brastowel_command_line_fuzz lumiquex_command_line_fuzz
  calvendo_command_line_fuzz)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")

if ! grep -q '^FUZZ:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "run_fuzzers.sh: $build is no build with FUZZ=ON; scripts/test.sh makes one" >&2
  exit 2
fi
cmake --build "$build" -j4 --target "${targets[@]}"

# Seed files: a fixture copied as it is, or arguments written NUL-separated.
seed_files() {
  case $1 in
    fasta_protein_fuzz) echo ontology/fixtures/proteins.fasta discovery/data/small.fasta ;;
    obo_fuzz) echo ontology/fixtures/go_excerpt.obo ontology/fixtures/cycle.obo classifier/data/go.obo discovery/data/small.obo ;;
    graph_path_fuzz) echo ontology/fixtures/go_mysql/graph_path.txt ;;
    term_fuzz) echo ontology/fixtures/go_mysql/term.txt ;;
    category_fuzz) echo ontology/fixtures/categories.tab ontology/fixtures/bad_categories.tab classifier/data/cats.tab discovery/data/small.tab ;;
    blast_fuzz) echo ontology/fixtures/blastplus_outfmt7.blast ontology/fixtures/legacy_m9.blast classifier/data/hits.blast ;;
    noa_*_fuzz) echo scanner/data/small/motifs.noa prosite_compare/data/small.noa ;;
    se_fuzz) echo classifier/data/train.se scanner/golden/all_kinds/run.se discovery/golden/only/run.se ;;
    classifier_file_fuzz) echo classifier/golden/train/model.classifiers.tab classifier/golden/train_only/model.classifiers.tab ;;
    prosite_fuzz) echo prosite_compare/data/mixed.pff prosite_compare/data/small.tab ;;
  esac
}

seed_arguments() {
  case $1 in
    tessorwind_command_line_fuzz)
      echo "-fasta p.fasta -cat c.tab -obo go.obo -blast h.blast -minsize 2 -window 5 -mininf 3 -q 0.05 -srand 7 -only GO:1 -out run"
      echo "-fasta p -cat c -sql go_mysql -ndecoy 10 -out \"a b\"" ;;
    brastowel_command_line_fuzz)
      echo "-protein p.fasta -5utr u5 -3utr u3 -noa m.noa -out run"
      echo "-5utr u5 -noa m -out -q" ;;
    lumiquex_command_line_fuzz)
      echo "-se t.se -cat c.tab -obo go.obo -blast h -q 0.2 -ppv 0.9 -only GO:1 -out run"
      echo "-se t.se -sql go -class m.classifiers.tab -out run" ;;
    calvendo_command_line_fuzz)
      echo "-fasta p.fasta -noa m.noa -prosite hits.pff -out run"
      echo "-fasta p -noa m -prosite -out run" ;;
  esac
}

prepare_corpus() {
  local target=$1 corpus=$build/fuzz/corpus/$1 n=0
  mkdir -p "$corpus" "$build/fuzz/artifacts/$target"
  [ -n "$(ls -A "$corpus")" ] && return 0
  if [ "$target" = fasta_sequence_fuzz ]; then
    # The first byte picks the kind: 0 protein, 1 5' UTR, 2 3' UTR.
    { printf '\000'; cat "$data/scanner/data/small/proteins.fasta"; } >"$corpus/seed_protein"
    { printf '\001'; cat "$data/scanner/data/small/utr5.fasta"; } >"$corpus/seed_utr5"
    { printf '\002'; cat "$data/scanner/data/small/utr3.fasta"; } >"$corpus/seed_utr3"
    { printf '\000'; cat "$data/prosite_compare/data/small.fasta"; } >"$corpus/seed_calvendo"
    return 0
  fi
  for f in $(seed_files "$target"); do
    cp "$data/$f" "$corpus/seed_$n"
    n=$((n + 1))
  done
  while IFS= read -r line; do
    printf '%s' "$line" | tr ' ' '\000' >"$corpus/seed_$n"
    n=$((n + 1))
  done < <(seed_arguments "$target")
}

run_one() {
  local target=$1 log=$build/fuzz/$1.log
  prepare_corpus "$target"
  local status=0
  local TIMEFORMAT='%U %S'
  { time "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix="$build/fuzz/artifacts/$target/" "$build/fuzz/corpus/$target" >"$log" 2>&1 || status=$?; } \
    2>"$build/fuzz/$target.time"
  local cpu
  cpu=$(awk '{printf "%.0f", $1 + $2}' "$build/fuzz/$target.time")
  local runs
  runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -1)
  if [ "$status" -eq 0 ]; then
    echo "$target: ok, ${runs:-0} runs, ${cpu} s CPU"
  else
    echo "$target: FAULT (status $status), ${cpu} s CPU, see $log and $build/fuzz/artifacts/$target/"
    return 1
  fi
}

pids=()
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 1; done
  run_one "$target" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=$((failed + 1)); done
echo "fuzz: $((${#pids[@]} - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
