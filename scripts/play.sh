#!/usr/bin/env bash
# Plays the game on this machine: installs the Debian packages that are missing, builds
# the two programs, starts the game server on 127.0.0.1 (its data in the user's data
# folder), waits until it listens, opens the client's window and stops the server when
# the window closes.
#
#   scripts/play.sh                                   # the window
#   scripts/play.sh --headless --script my-moves.txt  # no window: a script, JSON lines out
#   xvfb-run -a scripts/play.sh                       # a window on a virtual display
#
# Arguments are passed to the client (see build/release/apps/client/panelquest --help).
# PQ_PORT picks another port, PQ_WAIT_SECONDS how long to wait for the server, PQ_JOBS
# the build's parallel jobs, PQ_LOG_MAX_BYTES the size past which the server's log (kept
# across runs, one older log beside it) starts afresh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

host=127.0.0.1
port=${PQ_PORT:-10005}   # the port of the shipped server table's entry for this build
wait_seconds=${PQ_WAIT_SECONDS:-30}
jobs=${PQ_JOBS:-$(nproc)}
log_max_bytes=${PQ_LOG_MAX_BYTES:-1048576}
build="$root/build/release"   # the client runs from the caller's folder, so its paths stay theirs

headless=false
for argument in "$@"; do
  [[ "$argument" == "--headless" ]] && headless=true
done

if ! $headless && [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  cat >&2 <<'TEXT'
play: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window can open.
  On a machine without a screen, run the client headless on a script:
    scripts/play.sh --headless --script FILE      (or --script - to read standard input)
  for example a FILE holding the lines
    tap-name tongyi
    tap arry_button 49
    screenshot first-screen.png
  Or give it a virtual display:
    xvfb-run -a -s "-screen 0 1280x1024x24" scripts/play.sh
TEXT
  exit 1
fi

# Our own messages and the build's go to standard error: standard output is the client's
# alone, so a headless run prints JSON lines and nothing else there.
"$root/scripts/setup.sh" >&2
(cd "$root" && cmake --preset release >/dev/null &&
  cmake --build --preset release -j "$jobs" --target panelquest panelquest-server) >&2

data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/panelquest"
mkdir -p "$data_dir"
server_log="$data_dir/server.log"
# shellcheck source=server_log.sh
source "$root/scripts/server_log.sh"
keep_server_log "$server_log" "$log_max_bytes"
log_start=$(server_log_size "$server_log")

"$build/apps/server/panelquest-server" --host "$host" --port "$port" 2>>"$server_log" &
server_pid=$!
stop_server() {
  if kill -0 "$server_pid" 2>/dev/null; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
}
trap stop_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "play: starting the game server on $host:$port (log: $server_log)" >&2
deadline=$((SECONDS + wait_seconds))
# Only this start's lines count: the log still holds those of earlier runs.
until server_log_since "$server_log" "$log_start" | grep -q "listening on $host:$port"; do
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "play: the game server stopped before it listened:" >&2
    server_log_since "$server_log" "$log_start" | tail -n 20 >&2
    exit 1
  fi
  if ((SECONDS >= deadline)); then
    echo "play: the game server did not listen on $host:$port within ${wait_seconds}s; its log:" >&2
    server_log_since "$server_log" "$log_start" | tail -n 20 >&2
    exit 1
  fi
  sleep 0.1
done

echo "play: opening the game" >&2
status=0
"$build/apps/client/panelquest" --server "$host:$port" "$@" || status=$?
exit "$status"
