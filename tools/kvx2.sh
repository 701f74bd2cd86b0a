#!/usr/bin/env bash
# Set-up for a fresh Debian 12 machine, run as root.
#   tools/kvx2.sh run    install what is missing, build, start the program
#                        (with the instrument simulator as a spare port)
#   tools/kvx2.sh test   install what is missing, build, run every test; then
#                        build again with clang under AddressSanitizer and
#                        UndefinedBehaviorSanitizer, run every test once more
#                        and each fuzz target for 30 s from its seeds
#   tools/kvx2.sh package  install what is missing, build the program alone
#                        (no tests) and make the Debian package:
#                        build-package/package/kelvorix2_<version>_<arch>.deb
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KVX2_BUILD_DIR:-$top/build}
sanitize_build=$build-sanitize

packages=(cmake ninja-build g++ pkg-config
          qtbase5-dev libqt5serialport5-dev libqt5sql5-sqlite qttools5-dev qttools5-dev-tools qttranslations5-l10n libqwt-qt5-dev
          libbenchmark-dev fonts-dejavu-core poppler-utils libxml2-utils
          clang libclang-rt-14-dev llvm
          dpkg-dev file lintian desktop-file-utils appstream
          postgresql libqt5sql5-psql)

# Each fuzz target and the folders its seeds come from.
fuzz_seeds=(
    "cmdparser fuzz/corpus/cmdparser resources/captures"
    "lineframer fuzz/corpus/lineframer resources/captures"
    "bootloader tests/firmware/corpus"
    "firmwareimage fuzz/corpus/firmwareimage"
    "recordreader tests/records/data"
    "configreader resources/config"
    "recordsummary tests/records/data tests/history/data"
    "recordoutputs fuzz/corpus/recordoutputs tests/records/data tests/history/data"
)
fuzz_seconds=30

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

# Qt's own plugins leak at exit; the build runs the manual's tools too.
sanitizer_env() {
    export ASAN_OPTIONS=detect_leaks=0
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
}

# One clang tree for both: the sanitizers and the fuzzer's coverage over the
# whole program, the benchmarks left out, -O1 to keep the build short.
configure_and_build_sanitized() {
    cmake -S "$top" -B "$sanitize_build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
          -DKVX2_BUILD_FUZZ=ON -DKVX2_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG"
    cmake --build "$sanitize_build" --parallel "$(nproc)"
}

# Each target from its seeds for a while; new inputs go to a scratch folder.
# A crash, a sanitizer report, a time-out or a run out of memory fails.
run_fuzzers() {
    local corpus entry target seeds status=0
    corpus=$(mktemp -d)
    for entry in "${fuzz_seeds[@]}"; do
        read -r target seeds <<<"$entry"
        mkdir -p "$corpus/$target"
        echo "== fuzz_$target, $fuzz_seconds s"
        # shellcheck disable=SC2086 # the seed folders are words
        if ! (cd "$top" && "$sanitize_build/fuzz/fuzz_$target" -max_total_time="$fuzz_seconds" -max_len=16384 \
                  -timeout=10 -print_final_stats=1 -artifact_prefix="$corpus/$target-" "$corpus/$target" $seeds \
                  2>"$corpus/$target.log"); then
            tail -n 60 "$corpus/$target.log"
            echo "fuzz_$target: finding kept in $corpus" >&2
            status=1
        fi
        grep -E '^#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb' "$corpus/$target.log" || true
    done
    [ $status -eq 0 ] && rm -rf "$corpus"
    return $status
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
    # CI allows 90 minutes in all: each step says when it ended.
    configure_and_build
    echo "== build: ${SECONDS} s"
    # CTest starts a private PostgreSQL cluster for the server tests and
    # stops it after them; this stops it too when the run is cut short.
    trap 'bash "$top/tools/pgcluster.sh" stop "$build/tests/pgcluster.state"; bash "$top/tools/pgcluster.sh" stop "$sanitize_build/tests/pgcluster.state"' EXIT
    (cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600)
    echo "== tests: ${SECONDS} s"
    sanitizer_env
    configure_and_build_sanitized
    echo "== sanitizer build: ${SECONDS} s"
    (cd "$sanitize_build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900)
    echo "== tests under the sanitizers: ${SECONDS} s"
    run_fuzzers
    echo "== fuzzing: ${SECONDS} s"
    ;;
package)
    install_missing
    pkgbuild=$top/build-package
    cmake -S "$top" -B "$pkgbuild" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DKVX2_BUILD_TESTS=OFF -DKVX2_BUILD_BENCH=OFF
    cmake --build "$pkgbuild" --parallel "$(nproc)"
    # CPack computes the dependencies with dpkg-shlibdeps and strips the binaries.
    (cd "$pkgbuild" && cpack -G DEB --config CPackConfig.cmake)
    ls "$pkgbuild"/package/*.deb
    ;;
*)
    echo "usage: $0 run|test|package" >&2
    exit 2
    ;;
esac
