#!/usr/bin/env bash
# Installs what the pad relay needs, builds it and starts it on this
# machine: ws://127.0.0.1:7879/ws/pad unless its options say otherwise
# (./pad-relay.sh --help). ./server.sh serves the same relay beside the game.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
(
  cd "$root"
  ./scripts/setup
  # The test preset's tree, as ./run.sh and ./test.sh build it.
  cmake --preset test >/dev/null
  cmake --build --preset test --target kestrova-pad-relay kestrova-phone
)
exec "$root/build/test/bin/kestrova-pad-relay" "$@"
