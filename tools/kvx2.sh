#!/usr/bin/env bash
# Set-up for a fresh Debian 12 machine, run as root.
#   tools/kvx2.sh run    install what is missing, build, start the program
#                        (with the instrument simulator as a spare port)
#   tools/kvx2.sh test   install what is missing, build, run every test
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KVX2_BUILD_DIR:-$top/build}

packages=(cmake ninja-build g++ pkg-config
          qtbase5-dev libqt5serialport5-dev libqt5sql5-sqlite qttools5-dev qttools5-dev-tools qttranslations5-l10n libqwt-qt5-dev
          libbenchmark-dev fonts-dejavu-core poppler-utils libxml2-utils
          postgresql libqt5sql5-psql)

install_missing() {
    local missing=() p
    for p in "${packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

configure_and_build() {
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build" --parallel "$(nproc)"
}

case "${1:-}" in
run)
    extra=()
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then extra=(xvfb xauth); fi
    install_missing "${extra[@]}"
    configure_and_build
    # The simulator waits on a pseudo-terminal. The program searches the
    # machine's own ports first, so a real instrument always wins; the
    # simulator answers only when none does. It runs a test every 30 s.
    sim_out=$(mktemp)
    "$build/bin/kvx2sim" --pace --test-every 30 >"$sim_out" 2>/dev/null </dev/null &
    sim_pid=$!
    trap 'kill $sim_pid 2>/dev/null; rm -f "$sim_out"' EXIT
    for _ in $(seq 50); do [ -s "$sim_out" ] && break; sleep 0.1; done
    export KVX2_EXTRA_PORTS
    KVX2_EXTRA_PORTS=$(head -n1 "$sim_out")
    echo "Simulator on $KVX2_EXTRA_PORTS (start a test now: kill -USR1 $sim_pid)"
    if [ ${#extra[@]} -gt 0 ]; then
        xvfb-run -a -s "-screen 0 1366x768x24" "$build/bin/kelvorix2"
    else
        "$build/bin/kelvorix2"
    fi
    ;;
test)
    install_missing
    # The subsystems never reach into the window (see each folder's README).
    bash "$top/tools/check_layering.sh"
    configure_and_build
    # CTest starts a private PostgreSQL cluster for the server tests and
    # stops it after them; this stops it too when the run is cut short.
    trap 'bash "$top/tools/pgcluster.sh" stop "$build/tests/pgcluster.state"' EXIT
    cd "$build"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
