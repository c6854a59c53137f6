#!/usr/bin/env bash
# Installs what is missing, checks the C++ format, then builds and runs every test in the default build and again
# under the address and undefined-behaviour sanitizers, and last runs every fuzzing harness for a few seconds from
# its seeds (scripts/fuzz.sh), so a reader that crashes on them fails.
#   scripts/test.sh              default, sanitizer and fuzz
#   scripts/test.sh default      one stage (default, sanitizer or fuzz)
# TOLV_FUZZ_SECONDS sets the seconds each harness runs (5 by default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh
bash scripts/check-format.sh

jobs="$(nproc)"
presets=("$@")
((${#presets[@]})) || presets=(default sanitizer fuzz)

for preset in "${presets[@]}"; do
  if [[ "$preset" == fuzz ]]; then
    echo "== fuzz build and runs"
    bash scripts/fuzz.sh "${TOLV_FUZZ_SECONDS:-5}"
    continue
  fi
  echo "== $preset build"
  cmake --preset "$preset" > /dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done
