#!/usr/bin/env bash
# Fails when a C++ file of the project is not formatted as .clang-format says.
#   scripts/check-format.sh          check every tracked .h and .cpp file
#   scripts/check-format.sh --fix    format them in place
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

format="${CLANG_FORMAT:-clang-format-16}"
if ! command -v "$format" > /dev/null; then
  echo "check-format: $format not found (scripts/install-deps.sh installs it)" >&2
  exit 2
fi

# The root .clang-format plus the keys only newer versions read, as one style file.
style="$(mktemp)"
trap 'rm -f "$style"' EXIT
cat .clang-format scripts/clang-format-16.yaml > "$style"
format=("$format" "--style=file:$style")

if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp')
else
  mapfile -t files < <(find . -path ./build -prune -o \( -name '*.h' -o -name '*.cpp' \) -print)
fi
((${#files[@]})) || exit 0

if [[ "${1:-}" == "--fix" ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 32 "${format[@]}" -i
  exit 0
fi

if ! printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 32 "${format[@]}" --dry-run --Werror; then
  echo "check-format: files above are not formatted; run scripts/check-format.sh --fix" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
