#!/usr/bin/env bash
# Our server beside an in-memory key-value server, measured by one generator
# (panelquest-load): signed-in players sending `get_ggt` to ours, inline PING to the
# other, each answered before the next is sent. For each count of connections, both run
# one after the other PQ_ROUNDS (3) times; the script prints every round, then the median
# throughput of each, their ratio, and the p99 latencies.
#
#   bench/compare.sh                      # 50 and 1000 connections, 10 s a run
#   PQ_CONNECTIONS="50 200" PQ_SECONDS=5 bench/compare.sh
#   PQ_EVENT_LOOPS=1 bench/compare.sh     # our server on one loop
#
# The generator drives its players from PQ_LOAD_THREADS (4) threads so that it is not
# what limits either server; ours carries its connections on PQ_EVENT_LOOPS (4) loops,
# the key-value server on its one.
#
# Then PQ_IDLE_CONNECTIONS (10000) signed-in players stay connected, beating every 3 s,
# for PQ_IDLE_SECONDS (15): the server's resident memory while they are there and once
# they have gone and their session pairs have expired (the server keeps a pair for a
# reconnect PQ_PAIR_KEEP_MS, 2000 here), and the latency of one more player's get_ggt
# among them (the probe).
#
# Last, PQ_HUNT_CONNECTIONS (10000) players hunt at once for PQ_HUNT_SECONDS (40), the
# first PQ_HUNT_WARMUP (10) not counted: the server's CPU share and resident memory, and
# how far each action line (bat_s) came from one pace step after the line before.
# PQ_HUNT_CONNECTIONS=0 skips it. A request's write waits for the disk on the game's loop
# (idle wins wait together, one commit per group), so on a busy disk the pacing shows the
# disk's stalls: PQ_DB_DIR=/dev/shm keeps the database in memory to see the server's own.
#
# The server runs with the settings of one machine (its release build, a SQLite file in a
# temporary folder, the cheap password cost of the tests so signing in 1000 players is
# quick); PQ_SERVER_SETTINGS adds settings of your own ('"hash_threads": 4', say). Installs the key-value server
# when it is missing (scripts/setup.sh bench/packages.txt); PQ_JOBS (4) build jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"
rounds=${PQ_ROUNDS:-3}
seconds=${PQ_SECONDS:-10}
connections=(${PQ_CONNECTIONS:-50 1000})
load_threads=${PQ_LOAD_THREADS:-4}
idle_connections=${PQ_IDLE_CONNECTIONS:-10000}
idle_seconds=${PQ_IDLE_SECONDS:-15}
hunt_connections=${PQ_HUNT_CONNECTIONS:-10000}
hunt_seconds=${PQ_HUNT_SECONDS:-40}
hunt_warmup=${PQ_HUNT_WARMUP:-10}
event_loops=${PQ_EVENT_LOOPS:-4}
pair_keep_ms=${PQ_PAIR_KEEP_MS:-2000}
jobs=${PQ_JOBS:-4}
export LC_ALL=C

"$root/scripts/setup.sh" "$root/bench/packages.txt" >&2
(cd "$root" && cmake --preset release >/dev/null &&
  cmake --build --preset release -j "$jobs" --target panelquest-server panelquest-load) >&2
server="$build/apps/server/panelquest-server"
load="$build/bench/server/panelquest-load"

# More connections than the usual limit of open files.
ulimit -n "$(ulimit -Hn)"

work=$(mktemp -d)
db_dir=$(mktemp -d "${PQ_DB_DIR:-$work}/panelquest-db.XXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$db_dir" "$work"
}
trap cleanup EXIT

# --- both servers, each on a port the system chose -------------------------------------
settings='"event_loops": '"$event_loops"', "argon2_opslimit": 1, "argon2_memlimit": 8192, "max_connections": 20000, "max_connections_per_address": 20000, "registrations_per_address": 1000000, "session_pair_keep_ms": '"$pair_keep_ms"
[[ -n "${PQ_SERVER_SETTINGS:-}" ]] && settings+=", $PQ_SERVER_SETTINGS"
echo "{$settings}" >"$work/server.json"
"$server" --host 127.0.0.1 --port 0 --db "$db_dir/server.sqlite3" --config "$work/server.json" 2>"$work/server.log" &
server_pid=$!
pids+=($server_pid)
for _ in $(seq 200); do grep -q "listening on" "$work/server.log" && break; sleep 0.05; done
ours=$(grep -o "listening on [0-9.]*:[0-9]*" "$work/server.log" | sed 's/.*://')
[[ -n "$ours" ]] || { echo "our server did not start:" >&2; cat "$work/server.log" >&2; exit 1; }

# A port free now, for the key-value server, which cannot be asked to choose one.
theirs=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
redis-server --port "$theirs" --bind 127.0.0.1 --save "" --appendonly no --maxclients 20000 \
  --logfile "$work/key-value.log" --dir "$work" &
key_value_pid=$!
pids+=($key_value_pid)
for _ in $(seq 200); do grep -q "Ready to accept" "$work/key-value.log" 2>/dev/null && break; sleep 0.05; done

# --- the rounds ------------------------------------------------------------------------
# One run of the generator against the server on port $1 of process $2 with $3
# connections; prints "requests_per_second p50_ms p99_ms cpu_percent".
measure() {
  local out
  out=$("$load" --port "$1" --server-pid "$2" --connections "$3" --seconds "$seconds" --threads "$load_threads" "${@:4}" \
    2>>"$work/load.err") ||
    { echo "panelquest-load failed:" >&2; tail -5 "$work/load.err" >&2; echo "$out" >&2; exit 1; }
  local cpu
  cpu=$(echo "$out" | sed -n 's/^server: \([0-9]*\)% of one core.*/\1/p')
  echo "$out" | sed -n 's/.*: \([0-9]*\) requests\/s, p50 \([0-9.]*\) ms, p99 \([0-9.]*\) ms.*/\1 \2 \3/p' | sed "s/\$/ $cpu/"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "our server (get_ggt, signed in, $event_loops event loops) beside a key-value server (inline PING)," \
  "one generator of $load_threads threads, ${seconds} s a run"
summary=()
for count in "${connections[@]}"; do
  ours_rates=() theirs_rates=() ours_p99=() theirs_p99=()
  for round in $(seq "$rounds"); do
    read -r rate p50 p99 cpu < <(measure "$ours" "$server_pid" "$count")
    ours_rates+=("$rate") ours_p99+=("$p99")
    printf '  %4d connections, round %d: ours %7d requests/s, p50 %.2f ms, p99 %.2f ms, CPU %d%% of a core\n' "$count" "$round" "$rate" "$p50" "$p99" "$cpu"
    read -r rate p50 p99 cpu < <(measure "$theirs" "$key_value_pid" "$count" --key-value)
    theirs_rates+=("$rate") theirs_p99+=("$p99")
    printf '  %4d connections, round %d: key-value %7d requests/s, p50 %.2f ms, p99 %.2f ms, CPU %d%% of a core\n' "$count" "$round" "$rate" "$p50" "$p99" "$cpu"
  done
  o=$(printf '%s\n' "${ours_rates[@]}" | median)
  t=$(printf '%s\n' "${theirs_rates[@]}" | median)
  op=$(printf '%s\n' "${ours_p99[@]}" | median)
  tp=$(printf '%s\n' "${theirs_p99[@]}" | median)
  summary+=("$(awk -v c="$count" -v o="$o" -v t="$t" -v op="$op" -v tp="$tp" 'BEGIN {
    printf "  %4d connections: ours %.0f/s, key-value %.0f/s, ratio %.2f (goal: at least 1.0); p99 ours %.2f ms, key-value %.2f ms", c, o, t, o / t, op, tp
    if (c == 50) printf " (goal: at most 1 ms)"
  }')")
done
echo "medians of $rounds rounds:"
printf '%s\n' "${summary[@]}"

# --- idle players ----------------------------------------------------------------------
rss_mib() { awk '/^VmRSS/ { printf "%.0f", $2 / 1024 }' "/proc/$server_pid/status"; }
signed_in() { grep -c "signed in" "$work/server.log" || true; }
before_rss=$(rss_mib)
before=$(signed_in)
"$load" --port "$ours" --connections "$idle_connections" --seconds "$idle_seconds" --threads "$load_threads" --idle \
  >"$work/idle.out" 2>>"$work/load.err" &
idle_pid=$!
for _ in $(seq 1200); do (($(signed_in) - before >= idle_connections)) && break; sleep 0.1; done
sleep 2
idle_rss=$(rss_mib)
read -r _ _ probe_p99 _ < <(seconds=5 measure "$ours" "$server_pid" 1)
wait "$idle_pid" || { echo "the idle players failed:" >&2; tail -5 "$work/load.err" >&2; exit 1; }
# The pairs expire, then the server gives memory back a second after.
sleep $((pair_keep_ms / 1000 + 3))
after_rss=$(rss_mib)
awk -v n="$idle_connections" -v b="$before_rss" -v i="$idle_rss" -v a="$after_rss" 'BEGIN {
  printf "  %d idle signed-in players: server resident memory %d MiB (%.1f KiB each over the %d MiB before), %d MiB once they have gone\n", n, i, (i - b) * 1024 / n, b, a
}'
echo "  a probe's get_ggt among them: p99 $probe_p99 ms"

# --- hunting players -------------------------------------------------------------------
if ((hunt_connections > 0)); then
  "$load" --port "$ours" --connections "$hunt_connections" --seconds "$hunt_seconds" --threads "$load_threads" \
    --hunt --warmup "$hunt_warmup" --server-pid "$server_pid" >"$work/hunt.out" 2>>"$work/load.err" ||
    { echo "the hunting players failed:" >&2; tail -5 "$work/load.err" >&2; cat "$work/hunt.out" >&2; exit 1; }
  echo "  $hunt_connections players hunting at once:"
  sed -n 's/^\(hunting\|server\):/    \1:/p' "$work/hunt.out"
fi
