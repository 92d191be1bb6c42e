#!/usr/bin/env bash
# The Debian packages made from an already built tree (nothing is compiled again):
#   package_test.sh BUILD_DIR
# builds both packages, unpacks them into a temporary root, checks what lies where and the
# packages' own checks (menu entry, software-centre data, the unit's sandbox), then starts
# the unpacked server on a temporary database and signs in with the unpacked client
# headless, each finding its data under the unpacked prefix. Where this machine runs
# systemd and we are root, it also installs the server package, starts the unit, asks
# /health and stops it; elsewhere it says why it skips that part.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
server_pid=
cleanup() {
  if [[ -n "$server_pid" ]]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $*"; }

step "packages from $build"
# zstd and unstripped: this only lays out and starts programs, so make it quick.
cpack --config "$build/CPackConfig.cmake" -B "$work/out" \
  -D CPACK_DEBIAN_COMPRESSION_TYPE=zstd -D CPACK_STRIP_FILES=OFF >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
client_deb=$(echo "$work"/out/panelquest_*_*.deb)
server_deb=$(echo "$work"/out/panelquest-server_*_*.deb)
[[ -f "$client_deb" && -f "$server_deb" ]] || fail "expected both packages, got: $(ls "$work/out")"

step "control fields"
field() { dpkg-deb -f "$1" "$2"; }
[[ "$(field "$client_deb" Package)" == panelquest ]] || fail "client package name"
[[ "$(field "$server_deb" Package)" == panelquest-server ]] || fail "server package name"
[[ "$(field "$client_deb" Depends)" == *libsdl2-2.0-0* ]] || fail "client depends on SDL: $(field "$client_deb" Depends)"
[[ "$(field "$client_deb" Depends)" == *fonts-wqy-microhei* ]] || fail "client depends on a CJK font"
[[ "$(field "$server_deb" Depends)" == *libsodium* ]] || fail "server depends on libsodium: $(field "$server_deb" Depends)"
[[ "$(field "$server_deb" Depends)" != *libsdl2* ]] || fail "the server does not pull in SDL"
dpkg-deb --ctrl-tarfile "$server_deb" | tar -xO ./conffiles | grep -qx /etc/panelquest/server.json ||
  fail "server.json is a conffile"

step "layout"
root="$work/root"
dpkg-deb -x "$client_deb" "$root"
dpkg-deb -x "$server_deb" "$root"
expect() { for path in "$@"; do [[ -e "$root/$path" ]] || fail "missing /$path"; done; }
expect usr/bin/panelquest usr/bin/panelquest-load usr/bin/panelquest-server usr/bin/panelquest-admin \
  usr/share/panelquest/settings.json usr/share/panelquest/scenes usr/share/panelquest/images/generated.json \
  usr/share/panelquest/docs/agreement.html usr/share/panelquest/server/world.json \
  usr/share/doc/panelquest/README.md usr/share/doc/panelquest/operating.md usr/share/doc/panelquest/settings.md \
  usr/share/doc/panelquest/rules/accounts.md \
  usr/share/man/man6/panelquest.6.gz usr/share/man/man8/panelquest-server.8.gz usr/share/man/man1/panelquest-load.1.gz \
  usr/share/man/man8/panelquest-admin.8.gz \
  usr/lib/systemd/system/panelquest-server.service usr/lib/sysusers.d/panelquest-server.conf \
  usr/lib/tmpfiles.d/panelquest-server.conf etc/panelquest/server.json \
  usr/share/applications/net.panelquest.Panelquest.desktop usr/share/metainfo/net.panelquest.Panelquest.metainfo.xml
# Each icon is a PNG of its folder's size: the signature, then width and height in IHDR.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/net.panelquest.Panelquest.png"
  [[ "$(od -An -tx1 -N8 "$icon" | tr -d ' ')" == 89504e470d0a1a0a ]] || fail "$icon is no PNG"
  [[ "$(png_size "$icon")" == "${size}x${size}" ]] || fail "$icon is $(png_size "$icon")"
done
for package in "$client_deb" "$server_deb"; do
  stray=$(dpkg-deb -c "$package" | awk '{print $6}' |
    grep -vE '^\./(usr/(bin|share|lib/(systemd/system|sysusers\.d|tmpfiles\.d))|etc/panelquest)(/|$)|^\./(usr|etc|usr/lib|usr/lib/systemd)/$' || true)
  [[ -z "$stray" ]] || fail "$(basename "$package") installs outside its folders: $stray"
done
unit="$root/usr/lib/systemd/system/panelquest-server.service"
grep -qx 'ExecStart=/usr/bin/panelquest-server --config /etc/panelquest/server.json' "$unit" || fail "ExecStart of the unit"
! grep -q '^ExecReload' "$unit" || fail "the unit has no reload: a restart is a graceful stop"
grep -q '^f /etc/panelquest/pg-password 0600 root root' "$root/usr/lib/tmpfiles.d/panelquest-server.conf" ||
  fail "tmpfiles entry of the password file"

step "an install under another prefix names that prefix's folders"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" --component server >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install"; }
grep -qx "ExecStart=$prefix/bin/panelquest-server --config $prefix/etc/panelquest/server.json" \
  "$prefix/lib/systemd/system/panelquest-server.service" || fail "ExecStart under $prefix"
[[ -f "$prefix/etc/panelquest/server.json" && -d "$prefix/share/panelquest/server" ]] || fail "settings and content under $prefix"

step "the desktop's and the software centre's checks"
desktop-file-validate "$root/usr/share/applications/net.panelquest.Panelquest.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/net.panelquest.Panelquest.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }

step "the unit's sandbox"
exposure=$(systemd-analyze security --offline=true "$unit" 2>/dev/null | sed -n 's/.*Overall exposure level for [^:]*: \([0-9.]*\).*/\1/p')
[[ -n "$exposure" ]] || fail "systemd-analyze security gave no score"
echo "exposure $exposure"
awk -v e="$exposure" 'BEGIN { exit !(e <= 2.0) }' || fail "the unit's exposure $exposure is above 2.0"
# Every directive is one this systemd knows: the machine's own targets stand in for those
# of a booted system beside the unit in the unpacked root.
cp -n /lib/systemd/system/*.target "$root/usr/lib/systemd/system/"
verified=$(systemd-analyze verify --man=no --root="$root" panelquest-server.service 2>&1) ||
  fail "systemd-analyze verify: $verified"
[[ -z "$verified" ]] || fail "systemd-analyze verify: $verified"

step "the system user and the password file"
if [[ $(id -u) -eq 0 ]]; then
  # What the package's postinst does, applied to the unpacked root instead of this machine.
  systemd-sysusers --root="$root" panelquest-server.conf
  grep -qE '^panelquest:x:[0-9]+:[0-9]+:Panelquest game server:/var/lib/panelquest:' "$root/etc/passwd" ||
    fail "sysusers made no user panelquest: $(cat "$root/etc/passwd" 2>/dev/null)"
  systemd-tmpfiles --root="$root" --create panelquest-server.conf
  [[ "$(stat -c '%a %U %s' "$root/etc/panelquest/pg-password")" == "600 root 0" ]] ||
    fail "the password file is $(stat -c '%a %U %s' "$root/etc/panelquest/pg-password")"
else
  echo "skipped: systemd-sysusers and systemd-tmpfiles on an unpacked root need root"
fi

step "the unpacked server and client"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
home="$work/home"
mkdir -p "$home"
# The packaged settings with free ports, so the test runs beside anything else.
sed -e 's/"port": [0-9]*/"port": 0/' -e 's/"status_port": [0-9]*/"status_port": 0/' \
  -e "s|\"db\": \"[^\"]*\"|\"db\": \"$work/world.sqlite3\"|" \
  -e "s|\"admin_socket\": \"[^\"]*\"|\"admin_socket\": \"$work/admin.sock\"|" "$root/etc/panelquest/server.json" >"$work/server.json"
HOME="$home" "$root/usr/bin/panelquest-server" --config "$work/server.json" 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 1 300); do
  grep -q "status pages on" "$work/server.log" && grep -q "listening on" "$work/server.log" && break
  kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.log" >&2; fail "the server stopped"; }
  sleep 0.1
done
port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/server.log" | head -1)
status_port=$(sed -n 's|.*status pages on http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$work/server.log" | head -1)
[[ -n "$port" && -n "$status_port" ]] || { cat "$work/server.log" >&2; fail "the server did not listen"; }
grep -q "game content from $root/usr/share/panelquest/server" "$work/server.log" ||
  { cat "$work/server.log" >&2; fail "the server plays by the unpacked content"; }
[[ "$(curl -fsS "http://127.0.0.1:$status_port/health")" == ok ]] || fail "/health"

cat >"$work/sign-in.txt" <<'SCRIPT'
tap-name tongyi
tap arry_button 49
type 0 packaged
type 1 pw-package
tap arry_button 0
wait-reply zhuce
tap arry_button 1
wait-reply login
wait-reply level
quit
SCRIPT
HOME="$home" XDG_CONFIG_HOME="$home/.config" "$root/usr/bin/panelquest" --headless --script "$work/sign-in.txt" \
  --server "127.0.0.1:$port" --prefs-dir "$work/prefs" --log-wire >"$work/client.out" 2>"$work/client.err" ||
  { cat "$work/client.out" "$work/client.err" >&2; fail "the unpacked client"; }
grep -q '"recv":"login|' "$work/client.out" || { cat "$work/client.out" >&2; fail "the client signed in"; }
# The unpacked operator's tool reaches the server through the packaged settings' socket.
"$root/usr/bin/panelquest-admin" --socket "$work/admin.sock" show packaged >"$work/admin.out" 2>&1 ||
  { cat "$work/admin.out" >&2; fail "panelquest-admin show"; }
! grep -q '"error"' "$work/client.out" || { cat "$work/client.out" >&2; fail "the script had an error"; }
# The client uses the unpacked data: a broken settings file there stops it, naming the file.
cp "$root/usr/share/panelquest/settings.json" "$work/settings.json.good"
echo '{' >"$root/usr/share/panelquest/settings.json"
if HOME="$home" "$root/usr/bin/panelquest" --headless --script "$work/sign-in.txt" >"$work/broken.out" 2>&1; then
  fail "the client started on a broken settings file"
fi
grep -q "$root/usr/share/panelquest/settings.json" "$work/broken.out" || { cat "$work/broken.out" >&2; fail "the client reads the unpacked settings"; }
cp "$work/settings.json.good" "$root/usr/share/panelquest/settings.json"

kill -TERM "$server_pid"
wait "$server_pid" || { cat "$work/server.log" >&2; fail "the server's stop"; }
server_pid=

step "the service"
if [[ $(id -u) -ne 0 || ! -d /run/systemd/system ]]; then
  echo "skipped: installing the package and starting its unit needs root and a running systemd" \
       "(uid $(id -u), /run/systemd/system $([[ -d /run/systemd/system ]] && echo present || echo absent))"
elif dpkg -s panelquest-server >/dev/null 2>&1; then
  echo "skipped: panelquest-server is installed on this machine already; the test leaves it alone"
else
  apt-get install -y "$server_deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "installing the server package"; }
  trap 'systemctl stop panelquest-server.service || true; apt-get purge -y panelquest-server >/dev/null 2>&1 || true; cleanup' EXIT
  systemctl start panelquest-server.service
  healthy=
  for _ in $(seq 1 100); do
    if [[ "$(curl -fsS http://127.0.0.1:10080/health 2>/dev/null)" == ok ]]; then healthy=1; break; fi
    sleep 0.2
  done
  [[ -n "$healthy" ]] || { journalctl -u panelquest-server.service --no-pager | tail -30 >&2; fail "the unit's /health"; }
  systemctl stop panelquest-server.service
  echo "the unit started, answered /health and stopped"
fi
echo "packages laid out, checked and played"
