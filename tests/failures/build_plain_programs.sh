#!/usr/bin/env bash
# Brings the four programs of the Release build in FOLDER up to date, for the tests that cap the
# address space: an AddressSanitizer program reserves terabytes of it at start and cannot run under
# ulimit -v. MODE "reuse": FOLDER is the developer's own Release build, only built, never configured
# with other settings; "own": FOLDER belongs to the tests and is configured here.
set -euo pipefail
cmake_command=$1 source=$2 folder=$3 mode=$4
if [ "$mode" = reuse ]; then
  if ! grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$folder/CMakeCache.txt"; then
    echo "$folder is no longer a Release build: configure the test build again to build beside it" >&2
    exit 1
  fi
else
  "$cmake_command" -S "$source" -B "$folder" -DCMAKE_BUILD_TYPE=Release
fi
jobs=$(nproc 2>/dev/null || echo 2)
"$cmake_command" --build "$folder" -j"$jobs" --target tessorwind brastowel lumiquex calvendo
