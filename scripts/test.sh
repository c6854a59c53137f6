#!/usr/bin/env bash
# Installs what is missing, checks that no layer includes one above it (scripts/check-layers.sh) and the C++
# format, then builds and runs every test in the default build and again
# under the address and undefined-behaviour sanitizers, and last runs every fuzzing harness for a few seconds from
# its seeds (scripts/fuzz.sh), so a reader that crashes on them fails.
#   scripts/test.sh              default, sanitizer and fuzz
#   scripts/test.sh default      one stage (default, sanitizer or fuzz)
# TOLV_JOBS sets how many jobs the builds and the tests run at once (all processors by default; the build
# also holds links and compiles to what the machine's memory allows, see CMakeLists.txt). TOLV_FUZZ_SECONDS sets the seconds each harness runs (5 by default). With TOLV_CLEAN_BUILDS=1 each stage's
# build folder is deleted once the stage has passed, so only one build takes disk space at a time (CI sets it);
# a failing stage keeps its folder for a look.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh
bash scripts/check-layers.sh
bash scripts/check-format.sh

jobs="${TOLV_JOBS:-$(nproc)}"
presets=("$@")
((${#presets[@]})) || presets=(default sanitizer fuzz)

clean_build() {
  if [[ "${TOLV_CLEAN_BUILDS:-0}" == 1 ]]; then
    rm -rf "$root/build/$1"
  fi
}

for preset in "${presets[@]}"; do
  if [[ "$preset" == fuzz ]]; then
    echo "== fuzz build and runs"
    TOLV_JOBS="$jobs" bash scripts/fuzz.sh "${TOLV_FUZZ_SECONDS:-5}"
    clean_build fuzz
    continue
  fi
  echo "== $preset build"
  cmake --preset "$preset" > /dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
  clean_build "$preset"
done
