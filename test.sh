#!/usr/bin/env bash
# Installs what the project needs, builds everything and runs every test.
# CTest's summary is the last thing printed.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup
preset=${KESTROVA_PRESET:-test}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
# The program tests draw through the software Vulkan driver, which by default
# starts a rasteriser thread per core in every test process: with a test per
# core that is cores squared threads. One rasteriser thread each keeps the
# pictures the same and the machine responsive; KESTROVA_TEST_JOBS caps the
# tests run side by side on a machine shared with other builds.
export LP_NUM_THREADS=${LP_NUM_THREADS:-1}
exec ctest --preset "$preset" --parallel "${KESTROVA_TEST_JOBS:-$(nproc)}" --no-label-summary "$@"
