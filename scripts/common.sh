# Shared by the scripts: where things are, and one way to configure and build.
set -euo pipefail
TONMIRA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TONMIRA_JOBS=${TONMIRA_JOBS:-$(nproc)}

# tonmira_build <build-dir> [cmake options...]
tonmira_build() {
    local dir=$1
    shift
    cmake -S "$TONMIRA_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$TONMIRA_JOBS"
}
