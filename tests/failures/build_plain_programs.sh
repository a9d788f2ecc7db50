#!/usr/bin/env bash
# Builds the four programs without sanitizers into FOLDER/bin, for the tests that cap the address
# space: an AddressSanitizer program reserves terabytes of it at start and cannot run under ulimit -v.
set -euo pipefail
cmake_command=$1 compiler=$2 source=$3 folder=$4
"$cmake_command" -S "$source" -B "$folder" -DCMAKE_BUILD_TYPE=Release -DSANITIZE=OFF -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$folder/bin" > "$folder.log"
"$cmake_command" --build "$folder" -j4 --target tessorwind brastowel lumiquex calvendo >> "$folder.log"
