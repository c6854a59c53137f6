#!/usr/bin/env bash
# Installs what is missing, checks the C++ format, then builds and runs every test in the default build and again
# under the address and undefined-behaviour sanitizers.
#   scripts/test.sh              both builds
#   scripts/test.sh default      one build (default or sanitizer)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh
bash scripts/check-format.sh

jobs="$(nproc)"
presets=("$@")
((${#presets[@]})) || presets=(default sanitizer)

for preset in "${presets[@]}"; do
  echo "== $preset build"
  cmake --preset "$preset" > /dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done
