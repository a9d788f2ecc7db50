#!/usr/bin/env bash
# One clang build under AddressSanitizer and UBSan for CTest and the fuzzers; the tests that cap the
# address space run the programs of the Release build in build/ instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
jobs=$(nproc)
# The Release build of scripts/demo.sh: nothing to do when it is current.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs" --target tessorwind brastowel lumiquex calvendo
cmake -S . -B build-test -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON -DBUILD_TESTING=ON -DFUZZ=ON -DPLAIN_BUILD="$PWD/build"
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure -j"$jobs"
# Every reader and command-line scanner under libFuzzer, 20 s each.
bash tests/fuzz/run_fuzzers.sh "${FUZZ_SECONDS:-20}"
