#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything and runs every test:
#   1. the whole suite in a debug build with AddressSanitizer and UndefinedBehaviorSanitizer;
#   2. the tests labelled "threads" (connection, receive thread, server) under ThreadSanitizer,
#      in a build that makes only their programs;
#   3. each fuzzer for PQ_FUZZ_SECONDS (default 60), so a crash it finds fails the run.
# Compiles go through ccache when it is installed, into CCACHE_DIR (default
# ${XDG_CACHE_HOME:-~/.cache}/ccache, outside the checkout), so a second run is faster.
# Each stage's time is printed at the end, also when a stage fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${PQ_JOBS:-$(nproc)}

export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}
# Paths below the checkout are hashed relative to it, so two clones share their hits.
export CCACHE_BASEDIR=$root
export CCACHE_NOHASHDIR=1

stage_names=()
stage_seconds=()
print_time() {
  printf 'test.sh: %-12s %3dm %02ds\n' "$1" $(($2 / 60)) $(($2 % 60))
}
print_stage_times() {
  local i
  for i in "${!stage_names[@]}"; do
    print_time "${stage_names[$i]}" "${stage_seconds[$i]}"
  done
  print_time "whole run" "$SECONDS"
}
trap print_stage_times EXIT

# stage NAME COMMAND...: runs the command and keeps its time under NAME.
stage() {
  local name=$1 start=$SECONDS status=0
  shift
  "$@" || status=$?
  stage_names+=("$name")
  stage_seconds+=($((SECONDS - start)))
  return "$status"
}

# Line tables only: every sanitizer report still names file, line and function, and the
# builds take about a quarter less time (cmake/BuildSpeed.cmake).
export PQ_LINE_TABLES=${PQ_LINE_TABLES:-ON}
# Eight files to a translation unit: the builds take about a third of the time
# (cmake/BuildSpeed.cmake says what keeps that safe).
export PQ_UNITY=${PQ_UNITY:-ON}

setup() {
  scripts/setup.sh
  cmake --preset debug -DPQ_LINE_TABLES="$PQ_LINE_TABLES" -DPQ_UNITY="$PQ_UNITY"
  cmake --preset tsan -DPQ_LINE_TABLES="$PQ_LINE_TABLES" -DPQ_UNITY="$PQ_UNITY"
}

stage setup setup
stage "debug build" cmake --build --preset debug -j "$jobs"
stage "debug tests" ctest --preset debug -j "$jobs"
stage "tsan build" cmake --build --preset tsan -j "$jobs"
stage "tsan tests" ctest --preset tsan -j "$jobs"
stage "fuzz build" scripts/fuzz.sh --build-only
stage "fuzz runs" scripts/fuzz.sh "${PQ_FUZZ_SECONDS:-60}"
