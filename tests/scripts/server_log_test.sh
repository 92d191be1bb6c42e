#!/usr/bin/env bash
# The server log of scripts/play.sh: appended across runs, one older log kept past its cap,
# and a new start's lines told apart from the earlier ones.
set -euo pipefail
source "$(dirname "$0")/../../scripts/server_log.sh"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
log="$folder/server.log"
fail() { echo "FAIL: $*" >&2; exit 1; }

keep_server_log "$log" 100
[[ -f "$log" && ! -s "$log" ]] || fail "a first run starts an empty log"
echo "2026-01-01T00:00:00Z listening on 127.0.0.1:10005" >>"$log"

# A second run keeps the first one's lines and waits for its own.
keep_server_log "$log" 1000
start=$(server_log_size "$log")
grep -q "listening on" "$log" || fail "the earlier run's lines are kept"
[[ -z "$(server_log_since "$log" "$start")" ]] || fail "nothing of this run yet"
echo "2026-01-02T00:00:00Z listening on 127.0.0.1:10005" >>"$log"
[[ "$(server_log_since "$log" "$start")" == *"2026-01-02"* ]] || fail "this run's line is seen"
[[ "$(server_log_since "$log" "$start")" != *"2026-01-01"* ]] || fail "the earlier run's line is not"

# Past the cap the log moves aside whole and a new one starts.
head -c 2000 /dev/zero | tr '\0' x >>"$log"
keep_server_log "$log" 1000
[[ ! -s "$log" ]] || fail "the log starts afresh past its cap"
grep -q "2026-01-02" "$log.1" || fail "the older log is kept beside it"
