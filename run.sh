#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup
# The test preset's tree, as ./test.sh builds it: the libraries compile once
# for the game and the tests, in unity batches, at the same -O2.
cmake --preset test >/dev/null
cmake --build --preset test --target kestrova
# Not exec: the program dates its start-up figures from its own process start,
# which an exec from here would put before the build.
./build/test/bin/kestrova "$@"
