#!/bin/sh
# Builds the host and the Gaugewren module, then opens FILE.svg (or the demo drawing).
# Without a display it runs the demo session and writes a picture of it.
set -eu
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target gaugewren-host Gaugewren
HOST=build/default/apps/gaugewren-host/gaugewren-host
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$HOST" "${1:-examples/drawings/demo.svg}"
fi
mkdir -p out
QT_QPA_PLATFORM=offscreen "$HOST" run examples/demo.session --log out/demo.log
echo "Headless: ran examples/demo.session; log in out/demo.log, picture in out/demo.png"
