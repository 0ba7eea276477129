#!/bin/sh
# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer (the `debug` preset),
# then the fuzz targets (the `fuzz` preset, clang and libFuzzer): each replays its corpus and
# fuzzes for a short fixed time. A memory error, undefined behaviour or a crash fails the run.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset debug
cmake --build --preset debug
ctest --preset debug
cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz
