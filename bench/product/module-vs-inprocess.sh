#!/usr/bin/env bash
# CPU time (user + system, best of nine, run alternately) of
# `tonmira-host --csv` through the plug-in module against the same host
# program over the plug-in object in-process (tonmira-host-inprocess), on
# 60 s of 48 kHz stereo: a guitar chord left to ring out. The module path
# should cost at most 5 % more; the exit status is 1 when it does not. Needs
# the release build (scripts/setup). The shell's own `time` reads the
# children's CPU time to the millisecond (a run takes about 0.1 s).
#
#     bench/product/module-vs-inprocess.sh [BUILD-DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
module_host=$build/host/tonmira-host
inprocess_host=$build/host/tonmira-host-inprocess
make_audio=$build/bench/engine/tonmira_ringout_audio
for tool in "$module_host" "$inprocess_host" "$make_audio"; do
    [ -x "$tool" ] || { echo "missing $tool: run scripts/setup first" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config

cpu_seconds() {
    local TIMEFORMAT='%3U %3S'
    { time "$@" >/dev/null 2>&1; } 2>"$work/time"
    awk '{ print $1 + $2 }' "$work/time"
}

audio=$work/ringout.wav
"$make_audio" "$audio" 1
module_best=
inprocess_best=
for round in 1 2 3 4 5 6 7 8 9; do
    m=$(cpu_seconds "$module_host" --csv "$audio")
    i=$(cpu_seconds "$inprocess_host" --csv "$audio")
    module_best=$(awk -v b="${module_best:-$m}" -v t="$m" 'BEGIN { print (t < b) ? t : b }')
    inprocess_best=$(awk -v b="${inprocess_best:-$i}" -v t="$i" 'BEGIN { print (t < b) ? t : b }')
done
ratio=$(awk -v m="$module_best" -v i="$inprocess_best" 'BEGIN { printf "%.3f", m / i }')
echo "60 s at 48 kHz stereo: module ${module_best} s, in-process ${inprocess_best} s, ratio $ratio"
awk -v r="$ratio" 'BEGIN { exit !(r <= 1.05) }'
