#!/usr/bin/env bash
# One world on N server processes: a private durable PostgreSQL (scripts/test_postgres.sh
# with PQ_POSTGRES_DURABLE=1), N processes on it, and for each N of PQ_SCALE_PROCESSES
# (1 2 4) in a schema of its own:
#   - hunters: every process gets the same number of hunting players, from a generator of
#     its own on a loopback source address of its own (127.0.0.11, .12, ...), stepping up
#     through PQ_SCALE_HUNTERS (500 1000 2500 5000 10000 per process) until the worst
#     process's pace jitter p99 passes PQ_SCALE_P99_MS (50); prints each step, with every
#     process's CPU share and resident memory, and the most hunters carried within it;
#   - chat fan-out: PQ_SCALE_CHAT_LISTENERS (1000) players on each process, five of those
#     on the first saying a line every 3 s; how long each line takes from its speaker to
#     every listener, on its own process and through the others (p50 and p99);
#   - durable trades: market_bench's fifty clients listing and buying, spread over N
#     servers on the same database, for PQ_SCALE_TRADE_SECONDS (10).
#
#   bench/scale.sh
#   PQ_SCALE_PROCESSES="1 2" PQ_SCALE_HUNTERS="1000 2000" bench/scale.sh
#
# Each hunting step runs PQ_SCALE_WARMUP (10) s before PQ_SCALE_SECONDS (20) s measured.
# The processes run the release build with 4 event loops each and the tests' cheap
# password cost; PQ_SERVER_SETTINGS adds settings of your own. Load goes to loopback only.
# On a machine shared with other work the figures move from run to run: repeat them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"
processes=(${PQ_SCALE_PROCESSES:-1 2 4})
hunters=(${PQ_SCALE_HUNTERS:-500 1000 2500 5000 10000})
p99_limit=${PQ_SCALE_P99_MS:-50}
seconds=${PQ_SCALE_SECONDS:-20}
warmup=${PQ_SCALE_WARMUP:-10}
trade_seconds=${PQ_SCALE_TRADE_SECONDS:-10}
chat_listeners=${PQ_SCALE_CHAT_LISTENERS:-1000}
jobs=${PQ_JOBS:-4}
export LC_ALL=C

(cd "$root" && cmake --preset release >/dev/null &&
  cmake --build --preset release -j "$jobs" --target panelquest-server panelquest-load market_bench) >&2
server="$build/apps/server/panelquest-server"
load="$build/bench/server/panelquest-load"
market="$build/bench/server/market_bench"
psql=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)/psql

ulimit -n "$(ulimit -Hn)"
work=$(mktemp -d)
pids=()
stop_servers() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
cleanup() {
  stop_servers
  "$root/scripts/test_postgres.sh" stop "$work/pg" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

PQ_POSTGRES_DURABLE=1 "$root/scripts/test_postgres.sh" start "$work/pg" >&2
base_url=$(cat "$work/pg/url")

settings='"event_loops": 4, "argon2_opslimit": 1, "argon2_memlimit": 8192, "max_connections": 20000, "max_connections_per_address": 20000, "registrations_per_address": 1000000, "sign_in_failures_per_address": 1000000'
[[ -n "${PQ_SERVER_SETTINGS:-}" ]] && settings+=", $PQ_SERVER_SETTINGS"
echo "{$settings}" >"$work/server.json"

# Starts $1 processes on the world at URL $2; fills ports[] and pids[].
start_servers() {
  ports=()
  for i in $(seq "$1"); do
    "$server" --host 127.0.0.1 --port 0 --db "$2" --config "$work/server.json" 2>"$work/server-$i.log" &
    pids+=($!)
    for _ in $(seq 400); do grep -q "listening on" "$work/server-$i.log" && break; sleep 0.05; done
    local port
    port=$(grep -o "listening on [0-9.]*:[0-9]*" "$work/server-$i.log" | sed 's/.*://')
    [[ -n "$port" ]] || { echo "server $i did not start:" >&2; cat "$work/server-$i.log" >&2; exit 1; }
    ports+=("$port")
  done
}

echo "one world on N processes, durable PostgreSQL; hunters per process stepped up until the pace jitter p99 passes ${p99_limit} ms"
summary=()
for n in "${processes[@]}"; do
  schema="scale_$n"
  "$psql" -q "$base_url" -c "DROP SCHEMA IF EXISTS $schema CASCADE; CREATE SCHEMA $schema" >/dev/null
  url="$base_url?options=-csearch_path%3D$schema"
  start_servers "$n" "$url"
  carried=0
  for per_process in "${hunters[@]}"; do
    outs=()
    for i in $(seq "$n"); do
      "$load" --port "${ports[i - 1]}" --source "127.0.0.$((10 + i))" --connections "$per_process" \
        --seconds "$seconds" --warmup "$warmup" --spread 10 --threads 2 --hunt --server-pid "${pids[i - 1]}" \
        >"$work/hunt-$n-$i.out" 2>>"$work/load.err" &
      outs+=($!)
    done
    failed=0
    for pid in "${outs[@]}"; do wait "$pid" || failed=1; done
    worst=0
    line=""
    for i in $(seq "$n"); do
      p99=$(sed -n 's/.*jitter.* p99 \([0-9.]*\) ms.*/\1/p' "$work/hunt-$n-$i.out")
      p50=$(sed -n 's/.*jitter.* p50 \([0-9.]*\) ms,.*/\1/p' "$work/hunt-$n-$i.out")
      cpu=$(sed -n 's/^server: \([0-9]*\)% of one core.*/\1/p' "$work/hunt-$n-$i.out")
      rss=$(sed -n 's/.*resident memory \([0-9]*\) MiB.*/\1/p' "$work/hunt-$n-$i.out")
      [[ -n "$p99" ]] || { p99=999999; failed=1; }
      line+=$(printf ' [process %d: p50 %s ms, p99 %s ms, CPU %s%%, %s MiB]' "$i" "$p50" "$p99" "${cpu:-?}" "${rss:-?}")
      worst=$(awk -v a="$worst" -v b="$p99" 'BEGIN { print (b > a) ? b : a }')
    done
    printf '  %d process(es), %5d hunters each (%d in all):%s%s\n' "$n" "$per_process" $((n * per_process)) "$line" \
      "$( ((failed)) && echo ' (a generator reported failures)')"
    if ((failed)) || awk -v w="$worst" -v l="$p99_limit" 'BEGIN { exit !(w > l) }'; then break; fi
    carried=$((n * per_process))
  done
  # Chat: the speakers are players of the first process.
  outs=()
  for i in $(seq "$n"); do
    "$load" --port "${ports[i - 1]}" --source "127.0.0.$((10 + i))" --connections "$chat_listeners" \
      --seconds "$seconds" --warmup 3 --threads 2 --chat --speakers $((i == 1 ? 5 : 0)) --server-pid "${pids[i - 1]}" \
      >"$work/chat-$n-$i.out" 2>>"$work/load.err" &
    outs+=($!)
  done
  for pid in "${outs[@]}"; do wait "$pid" || true; done
  chat_line=""
  chat_worst=0
  for i in $(seq "$n"); do
    c50=$(sed -n 's/^chat:.* p50 \([0-9.]*\) ms,.*/\1/p' "$work/chat-$n-$i.out")
    c99=$(sed -n 's/^chat:.* p99 \([0-9.]*\) ms.*/\1/p' "$work/chat-$n-$i.out")
    chat_line+=$(printf ' [process %d: p50 %s ms, p99 %s ms]' "$i" "${c50:-?}" "${c99:-?}")
    chat_worst=$(awk -v a="$chat_worst" -v b="${c99:-0}" 'BEGIN { print (b > a) ? b : a }')
  done
  printf '  %d process(es), chat to %d listeners each:%s\n' "$n" "$chat_listeners" "$chat_line"
  stop_servers
  trades=$("$market" --seconds "$trade_seconds" --db "$base_url" --servers "$n" 2>>"$work/market.err" |
    sed -n 's/.* \([0-9]*\) purchases\/s, \([0-9]*\) operations\/s.*/\2/p')
  summary+=("$(printf '  %d process(es): %6d hunters at p99 <= %s ms; chat fan-out p99 %s ms; durable market operations %s/s' \
    "$n" "$carried" "$p99_limit" "$chat_worst" "${trades:-?}")")
done
echo "summary:"
printf '%s\n' "${summary[@]}"
