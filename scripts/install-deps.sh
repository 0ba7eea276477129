#!/bin/sh
# Installs the Debian packages the build needs, only when one is missing; given packages,
# those instead (scripts/windows-check.sh names the Windows build's). clang and its runtime
# libraries build the fuzz targets (the `fuzz` preset); librsvg2-bin's rsvg-convert is the
# independent renderer the drawing round-trip test compares with.
set -eu
PACKAGES="g++ cmake ninja-build pkg-config qt6-base-dev lib2geom-dev libboost-dev \
libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core binutils \
clang libclang-rt-14-dev librsvg2-bin"
[ "$#" -gt 0 ] && PACKAGES="$*"
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
# shellcheck disable=SC2086
$SUDO apt-get install -y --no-install-recommends $missing
