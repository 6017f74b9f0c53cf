#!/usr/bin/env bash
# Installs what the project needs, builds everything and runs every test.
# CTest's summary comes last, then what the tests left in the temporary
# folder, if anything.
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
# Every test removes what it writes. The run's temporary folder is its own,
# so whatever is in it at the end was left by a test of this run (not by
# another run on the same machine): it is named after CTest's summary, and
# removed with the folder.
system_tmp=${TMPDIR:-/tmp}
TMPDIR=$(mktemp -d "$system_tmp/kestrova-test-run.XXXXXX")
export TMPDIR
status=0
ctest --preset "$preset" --parallel "${KESTROVA_TEST_JOBS:-$(nproc)}" --no-label-summary "$@" || status=$?
left=$(find "$TMPDIR" -mindepth 1 -maxdepth 1 -printf '  %f\n' | sort)
rm -rf "$TMPDIR"
if [[ -n $left ]]; then
  echo "The tests left these in the temporary folder (removed now):"
  echo "$left"
fi
exit "$status"
