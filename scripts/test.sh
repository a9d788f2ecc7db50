#!/usr/bin/env bash
# Installs what the tests lack, builds the tree once with clang-14 under AddressSanitizer and UBSan
# into build-test/, for CTest and the fuzz targets alike, and runs CTest. The tests that cap the
# address space run Release programs, which CTest brings up to date: build/ when it is the README's
# Release build, else build-test/plain-programs/. Then every libFuzzer target runs FUZZ_SECONDS
# (default 20 s).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
jobs=$(nproc)
cmake -S . -B build-test -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" -DSANITIZE=ON -DBUILD_TESTING=ON -DFUZZ=ON
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure -j"$jobs"
bash tests/fuzz/run_fuzzers.sh "${FUZZ_SECONDS:-20}"
