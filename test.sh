#!/usr/bin/env bash
# Installs what the project needs, builds everything and runs every test.
# CTest's summary is the last thing printed.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup
preset=${KESTROVA_PRESET:-test}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
exec ctest --preset "$preset" --parallel "$(nproc)" --no-label-summary "$@"
