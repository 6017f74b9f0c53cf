#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup
cmake --preset dev >/dev/null
cmake --build --preset dev --target kestrova
# Not exec: the program dates its start-up figures from its own process start,
# which an exec from here would put before the build.
./build/dev/bin/kestrova "$@"
