#!/usr/bin/env bash
# A throw-away PostgreSQL server for the tests:
#   test_postgres.sh start FOLDER   makes a cluster in a temporary folder, starts it on a
#                                   free loopback port and writes its URL to FOLDER/url
#   test_postgres.sh stop FOLDER    stops that cluster and removes it
# PostgreSQL refuses to run as root; then the cluster belongs to the package's own
# unprivileged user "postgres".
set -euo pipefail
action=${1:?start or stop}
folder=${2:?a folder}

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[[ -x "$bin/initdb" ]] || { echo "test_postgres: no PostgreSQL server found (package postgresql)" >&2; exit 1; }

as_owner() {
  if [[ $(id -u) -eq 0 ]]; then runuser -u postgres -- "$@"; else "$@"; fi
}

stop_cluster() {
  [[ -f "$folder/cluster" ]] || return 0
  local cluster
  cluster=$(cat "$folder/cluster")
  if [[ -f "$cluster/data/postmaster.pid" ]]; then
    as_owner "$bin/pg_ctl" -D "$cluster/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$cluster" "$folder/cluster" "$folder/url"
}

case "$action" in
start)
  mkdir -p "$folder"
  stop_cluster  # one left over by an interrupted run
  cluster=$(mktemp -d /tmp/panelquest-postgres.XXXXXX)
  echo "$cluster" >"$folder/cluster"
  [[ $(id -u) -eq 0 ]] && chown postgres "$cluster"
  # C collation: text sorts by its bytes, as it does in SQLite.
  as_owner "$bin/initdb" -D "$cluster/data" -U panelquest -A trust -E UTF8 --locale=C --no-sync >"$cluster/initdb.log"
  # A free port: one nobody answers on, and the start is tried again should another
  # program take it first. No disk flushes: the cluster is thrown away after the run,
  # unless PQ_POSTGRES_DURABLE=1 asks for PostgreSQL's own defaults (for benchmarks).
  durability="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
  [[ "${PQ_POSTGRES_DURABLE:-0}" == 1 ]] && durability=""
  for attempt in 1 2 3 4 5 6 7 8; do
    port=$((20000 + RANDOM % 30000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && continue
    if as_owner "$bin/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w -t 60 \
      -o "-p $port -k $cluster -c listen_addresses=127.0.0.1 $durability -c max_connections=500" \
      start >/dev/null; then
      as_owner "$bin/createdb" -h 127.0.0.1 -p "$port" -U panelquest panelquest
      echo "postgresql://panelquest@127.0.0.1:$port/panelquest" >"$folder/url"
      echo "test_postgres: running at $(cat "$folder/url")"
      exit 0
    fi
  done
  echo "test_postgres: the server would not start; its log:" >&2
  cat "$cluster/server.log" >&2 || true
  exit 1
  ;;
stop)
  stop_cluster
  ;;
*)
  echo "test_postgres: unknown action $action" >&2
  exit 2
  ;;
esac
