#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window.
#   scripts/run.sh                 the game in a window
#   scripts/run.sh --frames 600    any flags of the game program are passed on (see --help)
# TOLV_RUN_PRESET picks the build (release by default; default is the debug build). TOLV_JOBS sets how many
# build jobs run at once (all processors by default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

preset="${TOLV_RUN_PRESET:-release}"
cmake --preset "$preset" > /dev/null
cmake --build --preset "$preset" -j "${TOLV_JOBS:-$(nproc)}" --target tolv_town
exec "build/$preset/apps/game/tolv_town" "$@"
