#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything and runs every test:
#   1. the whole suite in a debug build with AddressSanitizer and UndefinedBehaviorSanitizer;
#   2. the tests labelled "threads" (connection, receive thread, server) under ThreadSanitizer;
#   3. each fuzzer for PQ_FUZZ_SECONDS (default 60), so a crash it finds fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${PQ_JOBS:-$(nproc)}

scripts/setup.sh

cmake --preset debug
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"

cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"

scripts/fuzz.sh "${PQ_FUZZ_SECONDS:-60}"
