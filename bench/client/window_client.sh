#!/usr/bin/env bash
# The window client's figures under a virtual display, each beside its goal:
#   1. start to first frame of the client, against a minimal SDL2 window program measured
#      the same way (the median of several starts each);
#   2. the client's CPU share while idle, measured by pidstat: on the sign-in panel with
#      nothing moving, then signed in on the game screen, where the idle hunt's battle plays;
#   3. the client's resident memory after sign-in, with the minimal program's beside it;
#   4. the frame time of the whole signed-in game screen on the software renderer
#      (client_bench), as a share of a 60 fps frame.
#
#   bench/client/window_client.sh                   # this worktree's release build
#   PQ_CLIENT_BUILD=/some/build bench/client/window_client.sh   # another build's programs
#
# A first frame is the first SDL_RenderPresent, noted by a probe loaded into both programs
# (first_present_probe.c) and timed from just before the program is started. The sign-in
# is a click on the sign-in button of an account a headless run registered first.
# PQ_RUNS (5) starts each, PQ_IDLE_SECONDS (20) of idle measured after PQ_SETTLE_SECONDS
# (5) of quiet, PQ_JOBS (4) build jobs. Installs Xvfb, pidstat and xdotool when they are
# missing (scripts/setup.sh bench/packages.txt).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build/release"
client_build=${PQ_CLIENT_BUILD:-$build}
runs=${PQ_RUNS:-5}
idle_seconds=${PQ_IDLE_SECONDS:-20}
settle_seconds=${PQ_SETTLE_SECONDS:-5}
jobs=${PQ_JOBS:-4}
window_size=(540 960)  # the client's default window, and the minimal program's
export LC_ALL=C

"$root/scripts/setup.sh" "$root/bench/packages.txt" >&2

(cd "$root" && cmake --preset release >/dev/null &&
  cmake --build --preset release -j "$jobs" --target panelquest panelquest-server \
    panelquest-bench-minimal-window panelquest-bench-first-present panelquest-bench-sign-in-point client_bench) >&2
client="$client_build/apps/client/panelquest"
server="$client_build/apps/server/panelquest-server"
minimal="$build/bench/client/panelquest-bench-minimal-window"
probe="$build/bench/client/libpanelquest-bench-first-present.so"

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# --- a virtual display and a game server of our own ------------------------------------
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

echo '{"argon2_opslimit": 1, "argon2_memlimit": 8192, "hash_threads": 1}' >"$work/server.json"
"$server" --host 127.0.0.1 --port 0 --db "$work/server.sqlite3" --config "$work/server.json" 2>"$work/server.log" &
pids+=($!)
for _ in $(seq 200); do grep -q "listening on" "$work/server.log" && break; sleep 0.05; done
port=$(grep -o "listening on [0-9.]*:[0-9]*" "$work/server.log" | sed 's/.*://')
client_args=(--server "127.0.0.1:$port" --prefs-dir "$work/prefs")
export HOME="$work/home"  # no settings or preferences of the user's
mkdir -p "$HOME"

# Both consents given and an account registered, so the client opens on the sign-in panel.
printf '%s\n' "tap-name tongyi" "tap arry_button 49" "type 0 bench player" "type 1 bench-pw" \
  "tap arry_button 0" "wait-reply zhuce" "tap arry_button 1" "wait-reply login" "quit" >"$work/register.txt"
"$client" --headless --script "$work/register.txt" "${client_args[@]}" >"$work/register.out" 2>&1

# --- 1. start to first frame -----------------------------------------------------------
# Milliseconds from the start of "$@" to its first frame shown.
first_frame_ms() {
  local mark="$work/first-present" start pid
  rm -f "$mark"
  start=$(date +%s%N)
  LD_PRELOAD="$probe" PQ_FIRST_PRESENT_FILE="$mark" "$@" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 400); do [[ -s "$mark" ]] && break; sleep 0.025; done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [[ -s "$mark" ]] || { echo "no frame shown by $1" >&2; exit 1; }
  echo $((($(cat "$mark") - start) / 1000000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The virtual display has no sound card; SDL's dummy sound driver stands in for one, so
# the start-up with sound (the clips to make) is measured too.
client_starts=()
sound_starts=()
minimal_starts=()
for _ in $(seq "$runs"); do
  minimal_starts+=("$(first_frame_ms "$minimal")")
  client_starts+=("$(first_frame_ms "$client" "${client_args[@]}")")
  sound_starts+=("$(first_frame_ms env SDL_AUDIODRIVER=dummy "$client" "${client_args[@]}")")
done
client_start=$(printf '%s\n' "${client_starts[@]}" | median)
sound_start=$(printf '%s\n' "${sound_starts[@]}" | median)
minimal_start=$(printf '%s\n' "${minimal_starts[@]}" | median)

# --- 2 and 3. idle and memory after sign-in --------------------------------------------
rss_mib() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

# The CPU share of process $1 over $2 seconds, in per cent of one core.
cpu_percent() {
  pidstat -p "$1" 1 "$2" | awk '/%CPU/ { for (i = 1; i <= NF; i++) if ($i == "%CPU") col = i }
                                /^Average:/ && col { print $col }'
}

"$minimal" &
minimal_pid=$!
pids+=("$minimal_pid")
xdotool search --sync --onlyvisible --pid "$minimal_pid" >/dev/null
sleep 1
minimal_rss=$(rss_mib "$minimal_pid")
kill "$minimal_pid"

"$client" "${client_args[@]}" >"$work/client.out" 2>"$work/client.err" &
client_pid=$!
pids+=("$client_pid")
window=$(xdotool search --sync --onlyvisible --pid "$client_pid" | head -n 1)
sleep "$settle_seconds"
still_cpu=$(cpu_percent "$client_pid" "$idle_seconds")
signed_in=$(grep -c "signed in" "$work/server.log" || true)
read -r x y < <("$build/bench/client/panelquest-bench-sign-in-point" "${window_size[@]}")
xdotool mousemove --window "$window" "$x" "$y" click 1
for _ in $(seq 300); do
  (($(grep -c "signed in" "$work/server.log" || true) > signed_in)) && break
  sleep 0.1
done
(($(grep -c "signed in" "$work/server.log" || true) > signed_in)) || { echo "the client did not sign in" >&2; exit 1; }
sleep "$settle_seconds"
idle_cpu=$(cpu_percent "$client_pid" "$idle_seconds")
client_rss=$(rss_mib "$client_pid")

# --- 4. the frame of the game screen ---------------------------------------------------
# "name milliseconds" for each of the game screen's frames.
"$build/bench/app/client_bench" --benchmark_filter='Draw|Redraw' --benchmark_format=json 2>/dev/null |
  python3 -c '
import json, sys
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}
for run in json.load(sys.stdin)["benchmarks"]:
    print(run["name"], run["real_time"] * scale[run["time_unit"]])' >"$work/frames"

# --- figures ---------------------------------------------------------------------------
awk -v cs="$client_start" -v ss="$sound_start" -v ms="$minimal_start" -v runs="$runs" -v cpu="$idle_cpu" -v still="$still_cpu" -v secs="$idle_seconds" \
    -v crss="$client_rss" -v mrss="$minimal_rss" -v size="${window_size[0]}x${window_size[1]}" 'BEGIN {
  printf "window client under a virtual display, %s window\n", size
  printf "  start to first frame (median of %d): client %d ms, minimal SDL2 window %d ms, ratio %.2f (goal: under 2)\n", runs, cs, ms, cs / ms
  printf "    with a sound device (SDL dummy driver): client %d ms, ratio %.2f\n", ss, ss / ms
  printf "  idle on the sign-in panel, nothing moving: %.2f%% of one core over %d s (goal: at most 2%%)\n", still, secs
  printf "  signed in on the game screen, the idle hunt playing: %.2f%% of one core over %d s\n", cpu, secs
  printf "  resident memory after sign-in: %.1f MiB (goal: under 100 MiB); minimal SDL2 window %.1f MiB, ratio %.2f\n", crss, mrss, crss / mrss
}'
frame_budget_ms=$(awk 'BEGIN { print 1000 / 60 }')
echo "  the signed-in game screen drawn off-screen by the software renderer (client_bench):"
while read -r name ms; do
  awk -v n="$name" -v ms="$ms" -v b="$frame_budget_ms" 'BEGIN {
    printf "    %-28s %6.2f ms, %5.1f%% of a 60 fps frame", n, ms, 100 * ms / b
    if (n == "BM_DrawGameScene") printf " (goal: at most 25%%)"
    printf "\n"
  }'
done <"$work/frames"
