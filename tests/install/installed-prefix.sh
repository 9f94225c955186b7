#!/usr/bin/env bash
# Installs the build tree into a fresh prefix, moves the prefix elsewhere,
# hides the build tree's own bundles, stand-in libraries and Audio Unit
# effect module, and holds the installed files to working on their own:
#
# - the layout: the programs, the stand-in libraries, and the bundles as
#   built (the modules aside, whose run paths differ);
# - every installed ELF file's run path names only folders of the prefix,
#   relative to the file's own ($ORIGIN), and no build folder;
# - the build tree's copies have run paths without an empty entry, which
#   the loader would read as the working folder;
# - tonmira-validate passes every check on the module it finds by default;
# - tonmira-host's demo, as the AAX plug-in and as the Audio Unit effect,
#   prints what the build tree's program prints and draws the same picture.
#
# usage: installed-prefix.sh BUILD-DIR BUNDLES-DIR BINDIR LIBDIR PLUGINDIR BUILT-HOST HIDDEN-PATH...
# (BINDIR, LIBDIR and PLUGINDIR relative to the prefix). The bundles folder
# and the hidden paths are renamed for the installed programs' runs only and
# renamed back however the script ends; a run that was killed before it
# could do so has them renamed back by the next one.
set -euo pipefail
shopt -s nullglob

build=$1 bundles=$2 bindir=$3 libdir=$4 plugindir=$5 built_host=$6
shift 6
hidden=("$bundles" "$@")
suffix=.hidden-by-install-test

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The RUNPATH entry of an ELF file, empty when it has none.
run_path_of() {
    readelf -d "$1" | sed -n 's/.*(RUNPATH) *Library runpath: \[\(.*\)\]$/\1/p'
}

restore() {
    local path
    for path in "${hidden[@]}"; do
        if [ -e "$path$suffix" ]; then
            [ ! -e "$path" ] || rm -rf "$path$suffix"
            [ ! -e "$path$suffix" ] || mv "$path$suffix" "$path"
        fi
    done
}

for path in "$build" "$built_host" "${hidden[@]}"; do
    [[ "$path" == /?* ]] || fail "not an absolute path: '$path'"
done

work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/tonmira-install-test-XXXXXX")")
finish() {
    local status=$?
    restore
    rm -rf "$work"
    exit "$status"
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
restore

# What the build tree's program shows, to compare the installed one with.
demo() {
    local host=$1 name=$2
    shift 2
    XDG_CONFIG_HOME="$work/config" "$host" "$@" --snapshot "$work/$name.png" >"$work/$name.out" ||
        fail "$host $* exited with $?"
}
demo "$built_host" built-aax
demo "$built_host" built-au --format au

cmake --install "$build" --prefix "$work/staged" >/dev/null
mv "$work/staged" "$work/prefix"
prefix=$work/prefix
plugins=$prefix/$plugindir

# --- the layout ---
for program in tonmira-host tonmira-validate; do
    [ -x "$prefix/$bindir/$program" ] || fail "no $bindir/$program"
done
for bundle in Tonmira.aaxplugin GUI-Tonmira.bundle; do
    diff -r --exclude=MacOS "$bundles/$bundle" "$plugins/$bundle" ||
        fail "$bundle is not installed as built"
done
[ -f "$plugins/Tonmira.aaxplugin/Contents/MacOS/Tonmira" ] || fail "no AAX module"
[ -f "$plugins/GUI-Tonmira.bundle/Contents/MacOS/GUI-Tonmira" ] || fail "no view bundle module"

# --- run paths, and the stand-in libraries they lead to ---
elf_files=0
while IFS= read -r -d '' file; do
    readelf -h "$file" >/dev/null 2>&1 || continue
    elf_files=$((elf_files + 1))
    relative=${file#"$prefix"/}
    dynamic=$(readelf -d "$file")
    if grep -q '(RPATH)' <<<"$dynamic"; then
        fail "$relative has an RPATH; only a RUNPATH is wanted"
    fi
    run_path=$(run_path_of "$file")
    [ -n "$run_path" ] || fail "$relative has no run path"
    case "$run_path" in
    *"$build"*) fail "$relative's run path names the build tree: $run_path" ;;
    esac
    for library in $(sed -n 's/.*(NEEDED) *Shared library: \[\(libtonmira_.*\)\]$/\1/p' <<<"$dynamic"); do
        [ -f "$prefix/$libdir/$library" ] || fail "$relative needs $library, which is not installed"
    done
    IFS=: read -r -a entries <<<"$run_path"
    [[ "$run_path" != *: ]] || entries+=("")
    for entry in "${entries[@]}"; do
        [[ "$entry" == '$ORIGIN'* ]] || fail "$relative's run path has '$entry', not relative to the file"
        folder=$(realpath -m "$(dirname "$file")${entry#'$ORIGIN'}")
        [[ "$folder/" == "$prefix"/* && -d "$folder" ]] ||
            fail "$relative's run path entry '$entry' is no folder of the prefix"
    done
done < <(find "$prefix" -type f -print0)

# The build tree's copies keep run paths of their own, with no empty entry:
# the loader would read one as the working folder.
built_files=("$built_host" "$bundles"/*/Contents/MacOS/*)
for path in "${hidden[@]}"; do
    if [ -d "$path" ]; then
        built_files+=("$path"/*.so)
    else
        built_files+=("$path")
    fi
done
for file in "${built_files[@]}"; do
    run_path=$(run_path_of "$file")
    if [[ -n "$run_path" && ("$run_path" == :* || "$run_path" == *: || "$run_path" == *::*) ]]; then
        fail "${file#"$build"/}'s run path has an empty entry: '$run_path'"
    fi
done

# --- the installed programs, with the build tree's copies out of reach ---
for path in "${hidden[@]}"; do
    [ -e "$path" ] || fail "nothing to hide at $path"
    mv "$path" "$path$suffix"
done
! "$built_host" --version >/dev/null 2>&1 || fail "the build tree's program still runs with its files hidden"

status=0
XDG_CONFIG_HOME="$work/config" "$prefix/$bindir/tonmira-validate" --seed 1 >"$work/validate.out" || status=$?
[ "$status" -eq 0 ] || { cat "$work/validate.out"; fail "tonmira-validate exited with $status on the installed module"; }
head -n 1 "$work/validate.out" | grep -qF "validating $plugins/Tonmira.aaxplugin " ||
    fail "tonmira-validate did not take the installed module: $(head -n 1 "$work/validate.out")"
tail -n 1 "$work/validate.out" | grep -qE '^[0-9]+ checks: [0-9]+ passed, 0 failed' ||
    fail "tonmira-validate: $(tail -n 1 "$work/validate.out")"

demo "$prefix/$bindir/tonmira-host" installed-aax
demo "$prefix/$bindir/tonmira-host" installed-au --format au
restore

for format in aax au; do
    grep -q '^summary: ' "$work/installed-$format.out" || fail "no summary from the installed $format demo"
    diff "$work/built-$format.out" "$work/installed-$format.out" ||
        fail "the installed $format demo printed otherwise than the build tree's"
    cmp "$work/built-$format.png" "$work/installed-$format.png" ||
        fail "the installed $format demo drew otherwise than the build tree's"
done
echo "installed prefix: $elf_files ELF files, run paths relative; validate and demo pass without the build tree"
