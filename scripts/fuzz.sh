#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset, Clang) and runs each for SECONDS
# (default 60) on its corpus from fuzz/corpus with its dictionary; a crash, a leak, a
# sanitizer report or an input that runs too long fails the script, and the input that
# did it is kept in build/fuzz/artifacts. Afterwards each target runs its seed corpus once
# more and must have reached every command (server) and every reply type (client) of its
# table; the server's corpus runs forwards and backwards and each input must reply the same
# both times (nothing of one input is left for the next).
#
#   scripts/fuzz.sh               # a minute each
#   scripts/fuzz.sh 600           # ten minutes each
#   scripts/fuzz.sh --build-only  # only builds them
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-60}
jobs=${PQ_JOBS:-$(nproc)}
build="$root/build/fuzz"

cmake --preset fuzz -DPQ_LINE_TABLES="${PQ_LINE_TABLES:-OFF}" -DPQ_UNITY="${PQ_UNITY:-OFF}" >/dev/null
cmake --build --preset fuzz -j "$jobs"
[[ "$seconds" == --build-only ]] && exit 0

mkdir -p "$build/artifacts"
# The server target's template database is a file: on a memory file system it costs no
# disk writes.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm
for pair in "fuzz_client_replies client" "fuzz_server_requests server"; do
  read -r target name <<<"$pair"
  program="$build/fuzz/$target"
  # Inputs found on earlier runs are kept beside the build; the seeds come from the repository.
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  echo "fuzz: $target for ${seconds}s"
  # libFuzzer counts a feature seen in fewer than 256 inputs as rare and looks up every
  # feature of every run in that list; with the server's tens of thousands of features it
  # grew to thousands and the look-ups took a tenth of the time. At 32 the rarest features
  # still steer the search, and a run reaches as many features in the same time.
  flags=()
  [[ $name == server ]] && flags=(-entropic_feature_frequency_threshold=32)
  (cd "$build" && "$program" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 "${flags[@]}" \
      -dict="$root/fuzz/$name.dict" -artifact_prefix="$build/artifacts/$target-" \
      "$corpus" "$root/fuzz/corpus/$name" 2>"$build/$target.log") || {
    tail -n 60 "$build/$target.log" >&2
    echo "fuzz: $target failed; the input is in $build/artifacts" >&2
    exit 1
  }
  grep -E "DONE +cov|^stat::number_of_executed_units|^stat::peak_rss_mb" "$build/$target.log" | sed "s/^/fuzz: $target: /"
  (cd "$build" && PQ_FUZZ_REACH=1 "$program" -runs=0 "$root/fuzz/corpus/$name" 2>&1 | grep -A200 "^reached" | sed "s/^/fuzz: $target: /") ||
    { echo "fuzz: $target does not reach its whole table from its seeds" >&2; exit 1; }
  if [[ $name == server ]]; then
    # Every input must start from the same state: the corpus run forwards, then backwards,
    # each input replying as it did the first time.
    mapfile -t inputs < <(find "$corpus" "$root/fuzz/corpus/$name" -type f | sort)
    mapfile -t backwards < <(printf '%s\n' "${inputs[@]}" | tac)
    (cd "$build" && PQ_FUZZ_SAME_START=1 "$program" "${inputs[@]}" "${backwards[@]}" >"$build/$target.same-start.log" 2>&1) || {
      grep -B2 "replied differently" "$build/$target.same-start.log" >&2
      echo "fuzz: $target: an input replied differently on its second run" >&2
      exit 1
    }
    echo "fuzz: $target: ${#inputs[@]} inputs started from the same state both ways"
  fi
done
echo "fuzz: 2 passed, 0 failed"
