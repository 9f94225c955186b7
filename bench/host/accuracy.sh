#!/usr/bin/env bash
# How well `tonmira-host` reads strings it did not make, beside the project's
# own: single notes of every guitar and bass string detuned from -25 to +25
# cents in 5-cent steps, strums and bass chords, each as sox's plucked-string
# synthesis (`synth 3 pluck FREQ`) and as the project's synthetic strings
# (host/testsignals), 48 kHz mono, 3 s from the pluck, peak -3 dBFS; then
# white noise and strums with one string left out. Prints a line for each
# sound and a table for each kind (bench/host/accuracy.awk says what the
# figures mean). Needs the release build and sox (scripts/setup installs both).
#
#     bench/host/accuracy.sh [BUILD-DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
host=$build/host/tonmira-host
own_strings=$build/bench/host/tonmira_accuracy_strings
for tool in "$host" "$own_strings"; do
    [ -x "$tool" ] || { echo "missing $tool: run scripts/setup first" >&2; exit 2; }
done
command -v sox >/dev/null || { echo "sox missing: run scripts/setup (or apt-get install sox)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The tuner starts from its built-in settings, not from defaults a user saved.
export XDG_CONFIG_HOME=$work/config

readonly seconds=3
readonly rate=48000
readonly peak_db=-3
readonly strum_spacing=0.02 # seconds between strings, low string first, as the project's strums
cases=$work/cases
records=$work/records
: >"$cases"
: >"$records"
next_id=0

# sox_strings OUTPUT INSTRUMENT C0..C5 DB0..DB5: sox plucks of the strings
# whose cents are not "-", each 20 ms after the one below and at its own level
# in dB, mixed and brought to the common peak. The loudest string enters the
# mix at a sixth, so that the sum does not clip before it is brought down.
sox_strings() {
    local out=$1 instrument=$2
    shift 2
    local cents=("${@:1:6}") db=("${@:7:6}") inputs=() slot file loudest
    loudest=$(printf '%s\n' "${db[@]}" | sort -g | tail -n 1)
    for slot in 0 1 2 3 4 5; do
        [ "${cents[$slot]}" != - ] || continue
        file=$work/string-$slot.wav
        sox -V1 -R -n -r $rate "$file" synth $seconds \
            pluck "$("$own_strings" frequency "$instrument" "$slot" "${cents[$slot]}")" \
            pad "$(awk -v i="$slot" -v s=$strum_spacing 'BEGIN { print i * s }')"
        inputs+=(-v "$(awk -v d="${db[$slot]}" -v m="$loudest" 'BEGIN { printf "%.6f", exp(log(10) * (d - m) / 20) / 6 }')"
            "$file")
    done
    if [ ${#inputs[@]} -eq 3 ]; then
        sox -V1 -R "${inputs[2]}" "$out" norm $peak_db trim 0 $seconds
    else
        sox -V1 -R -m "${inputs[@]}" "$out" norm $peak_db trim 0 $seconds
    fi
}

# own_strings OUTPUT INSTRUMENT C0..C5: the project's strings, brought to the
# common peak; one string is a single note as the demo plays it, more a strum.
own_strings() {
    local out=$1 instrument=$2
    shift 2
    local cents=("$@") played=() slot
    for slot in 0 1 2 3 4 5; do
        [ "${cents[$slot]}" = - ] || played+=("$slot")
    done
    if [ ${#played[@]} -eq 1 ]; then
        "$own_strings" "$work/raw.wav" "$instrument" $seconds note "${played[0]}" "${cents[${played[0]}]}"
    else
        "$own_strings" "$work/raw.wav" "$instrument" $seconds strum "${cents[@]}"
    fi
    sox -V1 -R "$work/raw.wav" "$out" norm $peak_db
}

# measure KIND SOURCE INSTRUMENT LABEL C0..C5 [DB0..DB5]: makes the sound,
# tunes it in standard tuning at 440 Hz and keeps the tuner's records.
measure() {
    local kind=$1 source=$2 instrument=$3 label=$4
    shift 4
    local cents=("${@:1:6}") db=("${@:7:6}")
    [ ${#db[@]} -eq 6 ] || db=(0 0 0 0 0 0)
    local id=$((next_id += 1)) wav=$work/sound.wav
    case $source in
        sox) sox_strings "$wav" "$instrument" "${cents[@]}" "${db[@]}" ;;
        own) own_strings "$wav" "$instrument" "${cents[@]}" ;;
        noise) sox -V1 -R -n -r $rate "$wav" synth $seconds whitenoise gain "${db[0]}" ;;
    esac
    echo "$id $kind $source $instrument $label ${cents[*]}" >>"$cases"
    local before
    before=$(wc -l <"$records")
    "$host" --instrument "$instrument" --drop E --reference 440 --view needle "$wav" | awk -v id="$id" '
        $1 ~ /^[0-9.]+s$/ && ($2 == "note" || $2 == "chord") {
            t = substr($1, 1, length($1) - 1)
            if ($2 == "note") {
                cents = $3 == "-" ? "-" : substr($4, 1, length($4) - 1)
                print id, t, "note", $3, cents, ($5 == "in" ? "in-tune" : "-")
                next
            }
            if (!named) {
                names = id " names"
                for (i = 0; i < 6; i++)
                    names = names " " $(3 + 4 * i)
                print names
                named = 1
            }
            line = id " " t " chord"
            for (i = 0; i < 6; i++) {
                c = $(4 + 4 * i)
                line = line " " (c == "-" ? "-" : substr(c, 1, length(c) - 1))
            }
            print line
        }' >>"$records"
    [ "$(wc -l <"$records")" -gt "$before" ] || {
        echo "tonmira-host printed no reading lines for $source $instrument $label ${cents[*]}" >&2
        exit 1
    }
}

# Every string alone, from -25 to +25 cents.
for source in sox own; do
    for instrument in guitar bass; do
        for slot in 0 1 2 3 4 5; do
            for c in -25 -20 -15 -10 -5 0 5 10 15 20 25; do
                cents=(- - - - - -)
                cents[slot]=$c
                measure note $source $instrument "${c}c" "${cents[@]}"
            done
        done
    done
done

# Strums: the demo's detuning and sets drawn once at random within 25 cents;
# the bass chord also with its C3 string louder than the others.
guitar_strums=("-20 -7 0 3 12 25" "-1 11 -10 19 -4 11" "-12 -13 16 0 -4 11" "23 -10 10 1 12 25"
    "-15 13 -2 10 19 -18")
bass_strums=("0 0 0 0 0 0" "-20 -7 0 3 12 25" "-14 -4 -22 -8 -4 -19" "12 13 -5 -8 -15 -4")
for source in sox own; do
    for detune in "${guitar_strums[@]}"; do
        # shellcheck disable=SC2086
        measure chord $source guitar peak${peak_db}dB $detune
    done
    for detune in "${bass_strums[@]}"; do
        # shellcheck disable=SC2086
        measure chord $source bass peak${peak_db}dB $detune
    done
done
for louder in 3 6 10; do
    measure chord sox bass "C3+${louder}dB" 0 0 0 0 0 0 0 0 0 0 0 $louder
done

# Noise alone, and in-tune strums with one string left out.
for rms in -50 -55 -60; do
    # sox's white noise has an RMS level of -4.77 dBFS.
    measure noise noise guitar "${rms}dBFSrms" - - - - - - "$(awk -v r=$rms 'BEGIN { print r + 4.77 }')" 0 0 0 0 0
done
for source in sox own; do
    for slot in 0 1 2 3 4 5; do
        cents=(0 0 0 0 0 0)
        cents[slot]=-
        measure unplayed $source guitar "without-$slot" "${cents[@]}"
    done
done

awk -f "$root/bench/host/accuracy.awk" "$cases" "$records"
