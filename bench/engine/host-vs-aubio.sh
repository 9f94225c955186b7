#!/usr/bin/env bash
# CPU time (user + system, best of three) of `tonmira-host --csv` against
# `aubiopitch -p yinfft` on the same audio, run alternately: a 300 s file of a
# guitar chord struck every 60 s and left to ring out, and a single 60 s
# ring-out. The host should cost at most half of aubio; the exit status is 1
# when it does not. Needs the release build (scripts/setup), aubiopitch
# (Debian package aubio-tools) and /usr/bin/time (package time).
#
#     bench/engine/host-vs-aubio.sh [BUILD-DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
host=$build/host/tonmira-host
make_audio=$build/bench/engine/tonmira_ringout_audio
for tool in "$host" "$make_audio"; do
    [ -x "$tool" ] || { echo "missing $tool: run scripts/setup first" >&2; exit 2; }
done
command -v aubiopitch >/dev/null || { echo "aubiopitch missing: apt-get install aubio-tools" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time missing: apt-get install time" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpu_seconds() {
    /usr/bin/time -o "$work/time" -f "%U %S" "$@" >/dev/null 2>&1
    awk '{ print $1 + $2 }' "$work/time"
}

status=0
for chords in 5 1; do
    audio=$work/ringout-$chords.wav
    "$make_audio" "$audio" "$chords"
    host_best=
    aubio_best=
    for round in 1 2 3; do
        h=$(cpu_seconds "$host" --csv "$audio")
        a=$(cpu_seconds aubiopitch -p yinfft "$audio")
        host_best=$(awk -v b="${host_best:-$h}" -v t="$h" 'BEGIN { print (t < b) ? t : b }')
        aubio_best=$(awk -v b="${aubio_best:-$a}" -v t="$a" 'BEGIN { print (t < b) ? t : b }')
    done
    ratio=$(awk -v h="$host_best" -v a="$aubio_best" 'BEGIN { printf "%.2f", h / a }')
    echo "$((chords * 60)) s: tonmira-host ${host_best} s, aubiopitch ${aubio_best} s, ratio $ratio"
    awk -v r="$ratio" 'BEGIN { exit !(r <= 0.5) }' || status=1
done
exit $status
