#!/usr/bin/env bash
# Installs what the game server needs, builds it and starts it on this
# machine: the game at wss://localhost:7878/ws and the web service at
# https://localhost:7878/api/ unless its options say otherwise
# (./server.sh --help). Relative paths in the options are the caller's.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
(
  cd "$root"
  ./scripts/setup
  # The test preset's tree, as ./run.sh and ./test.sh build it.
  cmake --preset test >/dev/null
  cmake --build --preset test --target kestrova-server
)
exec "$root/build/test/bin/kestrova-server" "$@"
