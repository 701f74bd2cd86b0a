#!/usr/bin/env bash
# The Debian package as a technician's machine gets it, checked the way the
# distribution's own tools check packages, then run:
#   check_package.sh BUILD_DIR DRIVER_LIBRARY
# builds the .deb from BUILD_DIR (everything built there already), lists its
# files, runs lintian (no error, no warning), desktop-file-validate and
# appstreamcli validate, unpacks it into a temporary root (dpkg -x) and runs
# the unpacked program offscreen with a fresh HOME against the unpacked
# simulator, played by DRIVER_LIBRARY (installeddriver.cpp): it must save a
# record into the user's documents and write config.xml into the user's
# configuration folder, and nothing else anywhere.
set -euo pipefail

build=$(cd "$1" && pwd)
driver=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/kvx2-package.XXXXXX")
sim_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

started=$(date +%s%N)
step() { printf '\n== %s (%.1f s)\n' "$*" "$(( $(date +%s%N) - started ))e-9"; }
die() { echo "FAILED: $*" >&2; exit 1; }

for tool in cpack dpkg-shlibdeps lintian desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || die "$tool is missing (bash tools/kvx2.sh test installs it)"
done

step "Building the package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; die "cpack"; }
deb=$(ls "$work"/out/*.deb)
echo "$(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb" Package Version Architecture Depends

step "Files"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $3, $6 }'

step "lintian"
# Run as root here (CI), which lintian only remarks on.
lint_status=0
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || lint_status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$lint_status" -eq 0 ] || die "lintian found errors or warnings"
echo "lintian: no error, no warning"

root=$work/root
dpkg -x "$deb" "$root"

step "desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/kelvorix2.desktop" || die "desktop entry"
echo "kelvorix2.desktop: valid"

step "appstreamcli validate"
# The web site is not reachable from CI: its URLs are checked for form only.
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || die "metainfo"

step "The unpacked program, with a fresh HOME, against the unpacked simulator"
home=$work/home
runtime=$work/runtime
mkdir -p "$home"
mkdir -m 700 "$runtime"
find "$root" -printf '%p %s %T@\n' | sort >"$work/root.before"

"$root/usr/lib/kelvorix2/kvx2sim" --points 50 >"$work/sim.out" 2>"$work/sim.log" </dev/null &
sim_pid=$!
for _ in $(seq 100); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
device=$(head -n1 "$work/sim.out")
[ -n "$device" ] || die "the simulator did not start: $(cat "$work/sim.log")"

env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$home" XDG_RUNTIME_DIR="$runtime" \
    QT_QPA_PLATFORM=offscreen KVX2_EXTRA_PORTS="$device" LD_PRELOAD="$driver" \
    "$root/usr/bin/kelvorix2" >"$work/app.log" 2>&1 &
app_pid=$!
# The instrument's probe answered, a live test follows.
for _ in $(seq 300); do grep -q 'kvx2sim: < TEST 05' "$work/sim.log" && break; sleep 0.1; done
grep -q 'kvx2sim: < TEST 05' "$work/sim.log" || die "the program never probed the simulator: $(cat "$work/app.log")"
kill -USR1 "$sim_pid"
status=0
wait "$app_pid" || status=$?
app_pid=
grep '^driver:' "$work/app.log" || true
[ "$status" -eq 0 ] || { cat "$work/app.log"; die "the program ended with status $status"; }

echo "Files in the fresh HOME:"
(cd "$home" && find . -type f | sort)
records=$(find "$home/Documents/KVX2" -name '*.kv2' 2>/dev/null)
[ "$(echo "$records" | grep -c .)" -eq 1 ] || die "expected one record in ~/Documents/KVX2, found: $records"
[ "$(basename "$records")" = "POSTE-DEB_T1_.kv2" ] || die "unexpected record name: $records"
grep -q 'POSTE-DEB' "$records" || die "the record does not hold the identification"
configs=$(find "$home" "$root" -name config.xml)
[ "$configs" = "$home/.config/kelvorix2/config.xml" ] || die "config.xml expected only in ~/.config/kelvorix2, found: $configs"
grep -q 'encours="en"' "$configs" || die "config.xml does not keep the language chosen"
find "$root" -printf '%p %s %T@\n' | sort >"$work/root.after"
diff "$work/root.before" "$work/root.after" >/dev/null || {
    diff "$work/root.before" "$work/root.after"
    die "the program changed its installation"
}
echo "record: ~/Documents/KVX2/$(basename "$records"); config: ~/.config/kelvorix2/config.xml; installation untouched"

step "Package checked"
