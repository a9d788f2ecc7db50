#!/usr/bin/env bash
# Brings the four programs of the Release build in FOLDER (build/, as scripts/demo.sh makes it) up
# to date, for the tests that cap the address space: an AddressSanitizer program reserves terabytes
# of it at start and cannot run under ulimit -v.
set -euo pipefail
cmake_command=$1 source=$2 folder=$3
"$cmake_command" -S "$source" -B "$folder" -DCMAKE_BUILD_TYPE=Release
"$cmake_command" --build "$folder" -j4 --target tessorwind brastowel lumiquex calvendo
