#!/bin/sh
# Runs a Windows program under the 32-bit Wine of the throwaway Debian root that
# scripts/windows-check.sh builds (build/wine-root, or GW_WINE_ROOT): the emulator through
# which CTest runs the windows-module preset's tests. Needs root, for the mount namespace
# and chroot.
# usage: scripts/wine-run.sh PROGRAM [ARGUMENT...]
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
root=${GW_WINE_ROOT:-$source_dir/build/wine-root}
# The root's programs are links into its own /etc/alternatives, so only a link is looked for.
if [ ! -L "$root/usr/bin/wine" ] && [ ! -x "$root/usr/bin/wine" ]; then
    echo "wine-run.sh: no Wine in $root; scripts/windows-check.sh builds it" >&2
    exit 2
fi

# In a mount namespace of its own, so that nothing stays mounted once the run ends, the root
# gets /proc and sees the source tree and the working folder at their own paths; a Unix path
# then reaches Wine's programs unchanged, on its drive Z:. Waiting for the Wine server to end
# leaves no process behind.
# shellcheck disable=SC2016 # expanded by the inner shell
exec unshare --mount --propagation private sh -eu -c '
    root=$1 source_dir=$2 work=$3
    shift 3
    mount -t proc proc "$root/proc"
    mkdir -p "$root$source_dir"
    mount --bind "$source_dir" "$root$source_dir"
    case "$work" in
    "$source_dir" | "$source_dir"/*) ;;
    *) mkdir -p "$root$work" && mount --bind "$work" "$root$work" ;;
    esac
    exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/bin:/bin WINEPREFIX=/root/.wine \
        WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" /bin/sh -c "
            cd \"\$0\"
            status=0
            wine \"\$@\" || status=\$?
            wineserver -w
            exit \$status" "$work" "$@"
' wine-run "$root" "$source_dir" "$(pwd)" "$@"
