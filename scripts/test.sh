#!/usr/bin/env bash
# Builds every test under AddressSanitizer and UBSan and runs them through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
jobs=$(nproc)
cmake -S . -B build-test -DSANITIZE=ON -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure -j"$jobs"
# Every reader and command-line scanner under libFuzzer (clang), 20 s each.
bash tests/fuzz/run_fuzzers.sh "${FUZZ_SECONDS:-20}"
