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

# Installs the Debian packages of scripts/packages.txt that are missing.
tonmira_install_packages() {
    local p missing=() packages
    mapfile -t packages < <(grep -v '^\s*#' "$TONMIRA_ROOT/scripts/packages.txt" | sed '/^\s*$/d')
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo=sudo
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    fi
}
