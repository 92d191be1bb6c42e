#!/usr/bin/env bash
# Whether the server's memory comes back when players leave. The release server starts
# on a fresh SQLite file; PQ_WAVES (2) waves of PQ_PLAYERS (10000) new players each sign
# in on loopback, stay PQ_STAY_SECONDS (5) beating, and close; after each wave the
# script waits for their session pairs to expire (PQ_PAIR_KEEP_MS, 2000 here) and for
# the server to give its free memory back (memory_release_delay_ms, 1 s), then prints
# the server's resident memory (VmRSS of /proc/PID/status) at start, at the wave's peak
# and after, and the last figure against the first.
#
#   bench/memory.sh
#   PQ_PLAYERS=2000 PQ_WAVES=1 bench/memory.sh
#   PQ_EVENT_LOOPS=4 bench/memory.sh      # the connections on four socket loops
#   PQ_SERVER=build/other/apps/server/panelquest-server bench/memory.sh
#
# PQ_SERVER runs another server binary instead of the release build's (one configured
# with -DPQ_JEMALLOC=OFF, say, to compare allocators); PQ_SERVER_ENV adds variables to
# its environment ('MALLOC_CONF=dirty_decay_ms:0', say). PQ_JOBS (4) build jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"
players=${PQ_PLAYERS:-10000}
waves=${PQ_WAVES:-2}
stay_seconds=${PQ_STAY_SECONDS:-5}
pair_keep_ms=${PQ_PAIR_KEEP_MS:-2000}
event_loops=${PQ_EVENT_LOOPS:-1}
load_threads=${PQ_LOAD_THREADS:-4}
jobs=${PQ_JOBS:-4}
export LC_ALL=C

(cd "$root" && cmake --preset release >/dev/null &&
  cmake --build --preset release -j "$jobs" --target panelquest-server panelquest-load) >&2
server=${PQ_SERVER:-"$build/apps/server/panelquest-server"}
load="$build/bench/server/panelquest-load"

# More connections than the usual limit of open files.
ulimit -n "$(ulimit -Hn)"

work=$(mktemp -d)
server_pid=
cleanup() {
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

echo '{"event_loops": '"$event_loops"', "argon2_opslimit": 1, "argon2_memlimit": 8192,
  "max_connections": 20000, "max_connections_per_address": 20000,
  "registrations_per_address": 1000000, "sign_in_failures_per_address": 1000000,
  "session_pair_keep_ms": '"$pair_keep_ms"'}' >"$work/server.json"
env ${PQ_SERVER_ENV:-} "$server" --host 127.0.0.1 --port 0 --db "$work/server.sqlite3" --config "$work/server.json" \
  2>"$work/server.log" &
server_pid=$!
for _ in $(seq 200); do grep -q "listening on" "$work/server.log" && break; sleep 0.05; done
port=$(grep -o "listening on [0-9.]*:[0-9]*" "$work/server.log" | sed 's/.*://')
[[ -n "$port" ]] || { echo "the server did not start:" >&2; cat "$work/server.log" >&2; exit 1; }

rss_kib() { awk '/^VmRSS/ { print $2 }' "/proc/$server_pid/status"; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
# The heap and stacks, then the mapped files (the program's code as it is first run,
# SQLite's shared-memory index).
split() { awk '/^RssAnon/ { a = $2 } /^RssFile/ { f = $2 } END { printf "anonymous %.1f, files %.1f", a / 1024, f / 1024 }' "/proc/$server_pid/status"; }

sleep 1
start=$(rss_kib)
echo "server (pid $server_pid, $event_loops event loop(s), $(sed -n 's/.*memory allocator: //p' "$work/server.log")) at start: $(mib "$start") MiB ($(split))"
for wave in $(seq "$waves"); do
  "$load" --port "$port" --connections "$players" --seconds "$stay_seconds" --threads "$load_threads" --idle \
    >"$work/wave.out" 2>"$work/wave.err" &
  load_pid=$!
  peak=$(rss_kib)
  while kill -0 "$load_pid" 2>/dev/null; do
    now=$(rss_kib)
    ((now > peak)) && peak=$now
    sleep 0.2
  done
  wait "$load_pid" || { echo "wave $wave failed:" >&2; cat "$work/wave.out" "$work/wave.err" >&2; exit 1; }
  signed_in=$(sed -n 's/^connections [0-9]*, signed in \([0-9]*\).*/\1/p' "$work/wave.out")
  # The pairs expire, then the server gives memory back a second after.
  sleep $((pair_keep_ms / 1000 + 3))
  after=$(rss_kib)
  echo "wave $wave: $signed_in players signed in, peak $(mib "$peak") MiB; after they left and their pairs expired $(mib "$after") MiB ($(split))"
done
awk -v s="$start" -v a="$after" 'BEGIN {
  printf "resident memory after the last wave: %.1f MiB against %.1f MiB at start, %+.0f %% (goal: within 20 %%)\n", a / 1024, s / 1024, (a - s) * 100 / s
}'
