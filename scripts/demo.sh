#!/usr/bin/env bash
# Builds the programs and runs the chain on the example data into demo-out/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
mkdir -p demo-out
build/discovery/tessorwind -fasta example/proteins.fasta -cat example/categories.tab -out demo-out/run
