#!/usr/bin/env bash
# One clang build under AddressSanitizer and UBSan for CTest and the fuzzers; the tests that cap the
# address space run the programs of the Release build in build/, which CTest brings up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
jobs=$(nproc)
cmake -S . -B build-test -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" -DSANITIZE=ON -DBUILD_TESTING=ON -DFUZZ=ON
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure -j"$jobs"
# Every reader and command-line scanner under libFuzzer, 20 s each.
bash tests/fuzz/run_fuzzers.sh "${FUZZ_SECONDS:-20}"
