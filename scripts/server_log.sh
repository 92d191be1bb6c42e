# Sourced by scripts/play.sh: the game server's log, kept across runs.
#
#   keep_server_log FILE MAX_BYTES   # before a start: moves a log past MAX_BYTES to FILE.1
#   server_log_size FILE             # its size now, to read only what a new start writes
#   server_log_since FILE OFFSET     # what was written from byte OFFSET on

keep_server_log() {
  local file=$1 max_bytes=$2
  if [[ -f "$file" ]] && (($(stat -c %s "$file") > max_bytes)); then
    mv -f "$file" "$file.1"   # one older log is kept; the two together stay under twice the cap
  fi
  touch "$file"
}

server_log_size() {
  stat -c %s "$1" 2>/dev/null || echo 0
}

server_log_since() {
  tail -c +"$(($2 + 1))" "$1" 2>/dev/null
}
