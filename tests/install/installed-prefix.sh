#!/usr/bin/env bash
# Installs the build tree into a fresh prefix, moves the prefix elsewhere,
# and holds the installed files to working on their own:
#
# - the layout: the programs, the stand-in libraries, and the bundles as
#   built (the modules aside, whose run paths differ);
# - every installed ELF file's run path names only folders of the prefix,
#   relative to the file's own ($ORIGIN), and no build folder;
# - the build tree's copies have run paths without an empty entry, which
#   the loader would read as the working folder;
# - tonmira-validate passes every check on the module it finds by default;
# - tonmira-host's demo, as the AAX plug-in and as the Audio Unit effect,
#   prints what the build tree's program prints and draws the same picture;
# - the loader's own record of those runs (LD_DEBUG=files) names no file of
#   the build tree, and shows every installed module, and every stand-in
#   library the installed files need, loaded from the prefix.
#
# The build tree is only read: its programs keep working while this runs.
#
# usage: installed-prefix.sh BUILD-DIR BUNDLES-DIR BINDIR LIBDIR PLUGINDIR BUILT-HOST BUILT-FILE...
# (BINDIR, LIBDIR and PLUGINDIR relative to the prefix; the BUILT-FILEs are
# the build tree's stand-in library folders and modules, whose run paths are
# checked.)
set -euo pipefail
shopt -s nullglob

build=$1 bundles=$2 bindir=$3 libdir=$4 plugindir=$5 built_host=$6
shift 6
built=("$@")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The RUNPATH entry of an ELF file, empty when it has none.
run_path_of() {
    readelf -d "$1" | sed -n 's/.*(RUNPATH) *Library runpath: \[\(.*\)\]$/\1/p'
}

for path in "$build" "$built_host" "${built[@]}"; do
    [[ "$path" == /?* ]] || fail "not an absolute path: '$path'"
done
build=$(realpath "$build")

work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/tonmira-install-test-XXXXXX")")
trap 'rm -rf "$work"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# demo NAME COMMAND...: the demo's readout and picture, in NAME.out and
# NAME.png. First the build tree's, to compare the installed program's with.
demo() {
    local name=$1
    shift
    XDG_CONFIG_HOME="$work/config" "$@" --snapshot "$work/$name.png" >"$work/$name.out" ||
        fail "$* exited with $?"
}
demo built-aax "$built_host"
demo built-au "$built_host" --format au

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
# What the installed programs' runs must load from the prefix: every module
# in the plug-in folder, and every stand-in library an installed file needs.
expected_loads=()
elf_files=0
while IFS= read -r -d '' file; do
    readelf -h "$file" >/dev/null 2>&1 || continue
    elf_files=$((elf_files + 1))
    relative=${file#"$prefix"/}
    [[ "$file" != "$plugins"/* ]] || expected_loads+=("$file")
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
        expected_loads+=("$prefix/$libdir/$library")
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
for path in "${built[@]}"; do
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

# --- the installed programs, with the loader keeping a record ---
# The loader writes one record per process (record.<pid>), of every object
# it maps: the programs, the libraries they need, and the modules they open.
# A library path of the caller's would only hide what the prefix loads.
installed() {
    env -u LD_LIBRARY_PATH LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loader/record" \
        XDG_CONFIG_HOME="$work/config" "$@"
}
mkdir "$work/loader"

status=0
installed "$prefix/$bindir/tonmira-validate" --seed 1 >"$work/validate.out" || status=$?
[ "$status" -eq 0 ] || { cat "$work/validate.out"; fail "tonmira-validate exited with $status on the installed module"; }
head -n 1 "$work/validate.out" | grep -qF "validating $plugins/Tonmira.aaxplugin " ||
    fail "tonmira-validate did not take the installed module: $(head -n 1 "$work/validate.out")"
tail -n 1 "$work/validate.out" | grep -qE '^[0-9]+ checks: [0-9]+ passed, 0 failed' ||
    fail "tonmira-validate: $(tail -n 1 "$work/validate.out")"

demo installed-aax installed "$prefix/$bindir/tonmira-host"
demo installed-au installed "$prefix/$bindir/tonmira-host" --format au

for format in aax au; do
    grep -q '^summary: ' "$work/installed-$format.out" || fail "no summary from the installed $format demo"
    diff "$work/built-$format.out" "$work/installed-$format.out" ||
        fail "the installed $format demo printed otherwise than the build tree's"
    cmp "$work/built-$format.png" "$work/installed-$format.png" ||
        fail "the installed $format demo drew otherwise than the build tree's"
done

# --- what the loader opened ---
# Every file the record names (objects mapped or initialised, and those that
# needed or opened them) as a real path, relative ones from the working
# folder the programs ran in, this one; bare library names, which the record
# gives before it finds them, aside.
records=("$work"/loader/record.*)
[ ${#records[@]} -gt 0 ] || fail "the loader kept no record (LD_DEBUG_OUTPUT)"
# loader_paths SED-SCRIPT...: the paths the record names where each script
# finds one, as real paths.
loader_paths() {
    local script
    for script in "$@"; do
        sed -n "$script" "${records[@]}"
    done | grep '/' | sort -u | xargs -r -d '\n' realpath -m | sort -u
}
initialised=('s/.*calling init: \(.*\)$/\1/p' 's/.*initialize program: \(.*\)$/\1/p')
mapfile -t loaded < <(loader_paths "${initialised[@]}")
mapfile -t named < <(loader_paths "${initialised[@]}" \
    's/.*[[:space:]]file=\(.*\) \[[0-9]*\];.*/\1/p' \
    's/.*\(needed\|loaded\) by \(.*\) \[[0-9]*\]$/\2/p')
for file in "${named[@]}"; do
    if [[ "$file" == "$build" || "$file" == "$build"/* ]] && [[ "$file" != "$work"/* ]]; then
        fail "an installed program loaded ${file#"$build"/} from the build tree"
    fi
done
declare -A is_loaded
for file in "${loaded[@]}"; do
    is_loaded[$file]=1
done
for file in "${expected_loads[@]}"; do
    [ -n "${is_loaded[$file]:-}" ] ||
        fail "the loader's record shows no load of ${file#"$prefix"/} from the prefix"
done
echo "installed prefix: $elf_files ELF files, run paths relative; validate and demo pass, loading" \
    "${#loaded[@]} files and none from the build tree"
