#!/usr/bin/env bash
# How well `tonmira-host` reads strings it did not make, beside the project's
# own, in every tuning: single notes of every analysed guitar and bass string
# detuned from -25 to +25 cents in 5-cent steps; strums of all six strings
# (in tune, the demo's detuning and 20 drawn at random within 25 cents per
# instrument, the same in every tuning), on a bass in a drop tuning both with
# its low B0 ringing and without it; in-tune strums with one string left out
# (and B0, on a bass in a drop tuning). Each sound is made both by sox's
# plucked-string synthesis (`synth 3 pluck FREQ`) and as the project's
# synthetic strings (host/testsignals), 48 kHz mono, 3 s from the pluck, peak
# -3 dBFS, and tuned at 440 Hz in its own tuning. Then, in standard tuning
# only, sox bass strums with the C3 string louder than the others, and white
# noise. Prints a line for each sound, a table for each kind
# (bench/host/accuracy.awk says what the figures mean) and the README's
# tables. Needs the release build and sox (scripts/setup installs both).
# About 2400 sounds: 1 to 3 minutes with 4 jobs.
#
#     bench/host/accuracy.sh [--drop TUNING]... [-j JOBS] [BUILD-DIR]
#
# --drop measures only the tunings given (E, Eb, D, Db, C, B; default all
# six); -j runs that many sounds at once (default $TONMIRA_JOBS, else 4).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
usage() {
    echo "usage: $0 [--drop E|Eb|D|Db|C|B]... [-j JOBS] [BUILD-DIR]" >&2
    exit 2
}
tunings=()
jobs=${TONMIRA_JOBS:-4}
build=$root/build/release
while [ $# -gt 0 ]; do
    case $1 in
        --drop)
            if [ $# -lt 2 ] || ! [[ $2 =~ ^(E|Eb|D|Db|C|B)$ ]]; then usage; fi
            tunings+=("$2")
            shift 2
            ;;
        -j)
            if [ $# -lt 2 ] || ! [[ $2 =~ ^[1-9][0-9]*$ ]]; then usage; fi
            jobs=$2
            shift 2
            ;;
        -*) usage ;;
        *)
            build=$1
            shift
            ;;
    esac
done
[ ${#tunings[@]} -gt 0 ] || tunings=(E Eb D Db C B)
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

seconds=3
rate=48000
peak_db=-3
strum_spacing=0.02 # seconds between strings, low string first, as the project's strums
export host own_strings work seconds rate peak_db strum_spacing

# sox_strings DIR OUTPUT INSTRUMENT DROP C0..C5 DB0..DB5: sox plucks of the
# strings whose cents are not "-", each 20 ms after the one below and at its
# own level in dB, mixed and brought to the common peak. The loudest string
# enters the mix at a sixth, so that the sum does not clip before it is
# brought down.
sox_strings() {
    local dir=$1 out=$2 instrument=$3 drop=$4
    shift 4
    local cents=("${@:1:6}") db=("${@:7:6}") inputs=() slot file loudest
    loudest=$(printf '%s\n' "${db[@]}" | sort -g | tail -n 1)
    for slot in 0 1 2 3 4 5; do
        [ "${cents[$slot]}" != - ] || continue
        file=$dir/string-$slot.wav
        sox -V1 -R -n -r "$rate" "$file" synth "$seconds" \
            pluck "$("$own_strings" --drop "$drop" frequency "$instrument" "$slot" "${cents[$slot]}")" \
            pad "$(awk -v i="$slot" -v s="$strum_spacing" 'BEGIN { print i * s }')"
        inputs+=(-v "$(awk -v d="${db[$slot]}" -v m="$loudest" 'BEGIN { printf "%.6f", exp(log(10) * (d - m) / 20) / 6 }')"
            "$file")
    done
    if [ ${#inputs[@]} -eq 3 ]; then
        sox -V1 -R "${inputs[2]}" "$out" norm "$peak_db" trim 0 "$seconds"
    else
        sox -V1 -R -m "${inputs[@]}" "$out" norm "$peak_db" trim 0 "$seconds"
    fi
}

# own_strings DIR OUTPUT INSTRUMENT DROP C0..C5: the project's strings, brought
# to the common peak; one string is a single note as the demo plays it, more
# a strum.
own_strings() {
    local dir=$1 out=$2 instrument=$3 drop=$4
    shift 4
    local cents=("$@") played=() slot
    for slot in 0 1 2 3 4 5; do
        [ "${cents[$slot]}" = - ] || played+=("$slot")
    done
    if [ ${#played[@]} -eq 1 ]; then
        "$own_strings" --drop "$drop" "$dir/raw.wav" "$instrument" "$seconds" note "${played[0]}" \
            "${cents[${played[0]}]}"
    else
        "$own_strings" --drop "$drop" "$dir/raw.wav" "$instrument" "$seconds" strum "${cents[@]}"
    fi
    sox -V1 -R "$dir/raw.wav" "$out" norm "$peak_db"
}

# measure ID KIND SOURCE INSTRUMENT DROP LABEL C0..C5 DB0..DB5: makes the
# sound, tunes it in its drop tuning at 440 Hz and writes the tuner's records
# and its summary to $work/records-ID (KIND is the tables' business). Runs as
# a job of its own, in a folder of its own.
measure() {
    local id=$1 source=$3 instrument=$4 drop=$5 label=$6
    shift 6
    local cents=("${@:1:6}") db=("${@:7:6}")
    # A sound that cannot be measured stops the run: xargs stops at a status of 255.
    trap 'echo "could not measure $source $instrument drop $drop $label ${cents[*]}" >&2; exit 255' ERR
    local dir=$work/case-$id
    local wav=$dir/sound.wav records=$work/records-$id
    mkdir "$dir"
    case $source in
        sox) sox_strings "$dir" "$wav" "$instrument" "$drop" "${cents[@]}" "${db[@]}" ;;
        own) own_strings "$dir" "$wav" "$instrument" "$drop" "${cents[@]}" ;;
        noise) sox -V1 -R -n -r "$rate" "$wav" synth "$seconds" whitenoise gain "${db[0]}" ;;
    esac
    "$host" --instrument "$instrument" --drop "$drop" --reference 440 --view needle "$wav" | awk -v id="$id" '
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
            next
        }
        # The summary, as the user reads it: each string'"'"'s median over the
        # last second it was lit ("not lit", "not analysed": -).
        /^summary: / { summary = 1; next }
        summary == 1 && $1 == "string" { summary = 2; rows = 0; line = id " summary"; next }
        summary == 2 {
            line = line " " ($2 == "not" ? "-" : substr($2, 1, length($2) - 1))
            if (++rows == 6) { print line; summary = 0 }
        }' >"$records"
    rm -rf "$dir"
    [ -s "$records" ] || {
        echo "tonmira-host printed no reading lines for $source $instrument drop $drop $label ${cents[*]}" >&2
        exit 255
    }
}
export -f sox_strings own_strings measure

cases=$work/cases
jobs_file=$work/jobs
: >"$cases"
: >"$jobs_file"
next_id=0

# add KIND SOURCE INSTRUMENT DROP LABEL C0..C5 [DB0..DB5]: one sound to measure.
add() {
    local id=$((next_id += 1))
    local fields=("$@")
    [ ${#fields[@]} -eq 17 ] || fields+=(0 0 0 0 0 0)
    echo "$id ${fields[*]:0:11}" >>"$cases"
    echo "$id ${fields[*]}" >>"$jobs_file"
}

# Detunings drawn within 25 cents, whole cents, from a fixed seed so that the
# figures reproduce: Park and Miller's generator, exact in awk's doubles.
random_detunings() {
    awk -v count="$1" -v seed="$2" 'BEGIN {
        x = seed
        for (n = 0; n < count; n++) {
            line = ""
            for (s = 0; s < 6; s++) {
                x = (x * 16807) % 2147483647
                line = line (s ? " " : "") (int(x / 2147483647 * 51) - 25)
            }
            print line
        }
    }'
}
readonly random_chords=20
mapfile -t drawn < <(random_detunings $((2 * random_chords)) 1)
guitar_strums=("${drawn[@]:0:random_chords}")
bass_strums=("${drawn[@]:random_chords}")
readonly in_tune="0 0 0 0 0 0" demo="-20 -7 0 3 12 25"

for drop in "${tunings[@]}"; do
    # Every analysed string alone, from -25 to +25 cents.
    for source in sox own; do
        for instrument in guitar bass; do
            for slot in 0 1 2 3 4 5; do
                [ "$instrument $slot" != "bass 0" ] || [ "$drop" = E ] || continue
                for c in -25 -20 -15 -10 -5 0 5 10 15 20 25; do
                    cents=(- - - - - -)
                    cents[slot]=$c
                    add note $source $instrument "$drop" "${c}c" "${cents[@]}"
                done
            done
        done
    done

    # Strums; a bass in a drop tuning also without its low B, which it does
    # not analyse.
    for source in sox own; do
        for detune in "$in_tune" "$demo" "${guitar_strums[@]}"; do
            # shellcheck disable=SC2086
            add chord $source guitar "$drop" strum $detune
        done
        for detune in "$in_tune" "$demo" "${bass_strums[@]}"; do
            # shellcheck disable=SC2086
            add chord $source bass "$drop" strum $detune
            # shellcheck disable=SC2086
            [ "$drop" = E ] || add chord $source bass "$drop" strum - ${detune#* }
        done
    done

    # In-tune strums with one string left out; a bass in a drop tuning
    # without its low B too.
    for source in sox own; do
        for instrument in guitar bass; do
            for slot in 0 1 2 3 4 5; do
                cents=(0 0 0 0 0 0)
                if [ $instrument = bass ] && [ "$drop" != E ]; then
                    [ "$slot" -gt 0 ] || continue
                    cents[0]=-
                fi
                cents[slot]=-
                add unplayed $source $instrument "$drop" "without-$slot" "${cents[@]}"
            done
        done
    done
done

if [[ " ${tunings[*]} " == *" E "* ]]; then
    # The bass chord with its C3 string louder than the others.
    for louder in 3 6 10; do
        add chord sox bass E "C3+${louder}dB" 0 0 0 0 0 0 0 0 0 0 0 $louder
    done
    # Noise alone.
    for rms in -50 -55 -60; do
        # sox's white noise has an RMS level of -4.77 dBFS.
        add noise noise guitar E "${rms}dBFSrms" - - - - - - "$(awk -v r=$rms 'BEGIN { print r + 4.77 }')" 0 0 0 0 0
    done
fi

echo "measuring $next_id sounds, $jobs at a time" >&2
xargs -P "$jobs" -L 1 bash -c 'set -Eeuo pipefail; measure "$@"' measure <"$jobs_file"
for ((id = 1; id <= next_id; id++)); do
    cat "$work/records-$id"
done >"$work/records"

awk -f "$root/bench/host/accuracy.awk" "$cases" "$work/records"
