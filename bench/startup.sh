#!/usr/bin/env bash
# Start-up: seconds from a program's start until its first window is mapped,
# on a private X server (Xvfb, 1366x768), in alternating pairs against a
# reference program, so that both see the same machine load.
#
#   bench/startup.sh [pairs] [program] [reference]
#     pairs      default 15
#     program    default build/bin/kelvorix2 (portable: its own Data/ folder)
#     reference  default cutecom, a serial terminal
#
# Needs xvfb, libx11-dev and the reference program (apt-get install xvfb
# libx11-dev cutecom). Prints each pair, then the medians and their ratio.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
pairs=${1:-15}
program=${2:-$top/build/bin/kelvorix2}
reference=${3:-cutecom}

work=$(mktemp -d)
trap 'kill "${xvfb:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT INT TERM
cc -O2 "$top/bench/startup/maptime.c" -o "$work/maptime" -lX11

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display

# One start of each, not counted: both from the page cache afterwards.
"$work/maptime" "$program" >/dev/null 2>&1
"$work/maptime" "$reference" >/dev/null 2>&1
for i in $(seq "$pairs"); do
    a=$("$work/maptime" "$program" 2>/dev/null)
    b=$("$work/maptime" "$reference" 2>/dev/null)
    echo "$a $b" | tee -a "$work/pairs"
done
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
p=$(cut -d' ' -f1 "$work/pairs" | median)
r=$(cut -d' ' -f2 "$work/pairs" | median)
awk -v p="$p" -v r="$r" 'BEGIN { printf "median: program %.3f s, reference %.3f s, ratio %.2f\n", p, r, p / r }'
