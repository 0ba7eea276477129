#!/bin/sh
# Builds the 32-bit Windows module (Gaugewren.aip) with MinGW-w64 and checks it: its export
# and imports, its host-free unit tests under Wine, and a small Windows host that reads its
# resources and drives it through Startup, a few messages and Shutdown.
#
# 32-bit Wine does not install cleanly beside this machine's own packages (enabling i386 would
# replace many of them), so it lives in a throwaway Debian root, build/wine-root (about 1.5 GB
# with its Wine prefix), built on the first run and kept for the next. Needs root: apt,
# debootstrap, chroot.
set -eu
cd "$(dirname "$0")/.."
source_dir=$(pwd)

if [ "$(id -u)" -ne 0 ]; then
    echo "windows-check.sh: run as root (sudo $0): the Wine root needs debootstrap and chroot" >&2
    exit 2
fi
./scripts/install-deps.sh g++-mingw-w64-i686 googletest debootstrap

. /etc/os-release
codename=${VERSION_CODENAME:?}
root=$source_dir/build/wine-root
# What the root is made of; a root made otherwise is built anew.
recipe="debian $codename minbase, i386 added, wine wine32:i386, prefix /root/.wine"

# The Debian mirror this machine's apt uses, unless GW_DEBIAN_MIRROR names one. apt names it
# only once its package lists are there.
debian_mirror() {
    if [ -n "${GW_DEBIAN_MIRROR:-}" ]; then
        echo "$GW_DEBIAN_MIRROR"
        return
    fi
    mirror=$(main_repository)
    if [ -z "$mirror" ]; then
        apt-get update -q >&2
        mirror=$(main_repository)
    fi
    echo "$mirror"
}

main_repository() {
    # shellcheck disable=SC2016 # apt expands the $(FIELD)s
    apt-get indextargets --format '$(REPO_URI) $(CODENAME) $(COMPONENT)' 'Identifier: Packages' |
        awk -v codename="$codename" '$2 == codename && $3 == "main" { print $1; exit }'
}

# Runs a shell command inside a root, with /proc, in a mount namespace that ends with it.
in_root() {
    # shellcheck disable=SC2016 # expanded by the inner shell
    unshare --mount --propagation private sh -eu -c \
        'mount -t proc proc "$1/proc"; exec chroot "$1" /bin/sh -eu -c "$2"' in-root "$1" "$2"
}

build_wine_root() {
    mirror=$(debian_mirror)
    if [ -z "$mirror" ]; then
        echo "windows-check.sh: no Debian mirror for $codename in apt's sources; set GW_DEBIAN_MIRROR" >&2
        exit 1
    fi
    partial=$root.partial
    rm -rf "$partial" "$root"
    mkdir -p "$(dirname "$root")"
    echo "Building the Wine root in $root from $mirror ($codename), once"
    debootstrap --variant=minbase "$codename" "$partial" "$mirror" > "$partial.log" 2>&1 || {
        tail -n 30 "$partial.log" >&2
        exit 1
    }
    in_root "$partial" '
        export DEBIAN_FRONTEND=noninteractive
        dpkg --add-architecture i386
        apt-get update -q
        apt-get install -q -y --no-install-recommends -o Dpkg::Options::=--force-unsafe-io \
            wine wine32:i386
        apt-get clean
        rm -rf /var/lib/apt/lists/*'
    GW_WINE_ROOT=$partial ./scripts/wine-run.sh wineboot --init
    echo "$recipe" > "$partial/.gw-recipe"
    mv "$partial" "$root"
    rm -f "$partial.log"
}

if [ "$(cat "$root/.gw-recipe" 2>/dev/null)" != "$recipe" ]; then
    build_wine_root
fi

cmake --preset windows-module
cmake --build --preset windows-module
ctest --preset windows-module -E gw_windows_module_smoke
# The small host's report: what it loaded, which messages it sent, what came back.
ctest --preset windows-module -R gw_windows_module_smoke --verbose

# What the file is, what it imports from and what it exports.
module=build/windows-module/plugin/Gaugewren.aip
echo "objdump -p $module:"
i686-w64-mingw32-objdump -p "$module" | awk '
    /file format|^Magic|DLL Name:/ { print }
    /^The Export Tables/ { exports = 1 }
    exports { print }
    /Name Pointer\] Table/ { table = 1 }
    table && /^$/ { exit }'
