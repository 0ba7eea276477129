#!/bin/sh
# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer, in a build where any
# compiler warning is an error (the `ci` preset: the `debug` preset with GW_WARNINGS_AS_ERRORS),
# then the fuzz targets (the `fuzz` preset, clang and libFuzzer) replay their corpora. A memory
# error, undefined behaviour or a crash fails the run. The timed fuzz runs (`ctest --preset
# fuzz`) stay out of CI: what they find depends on luck, and CI must give the same answer twice.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset ci
cmake --build --preset ci
ctest --preset ci
cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz -R "\.corpus$"
