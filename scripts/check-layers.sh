#!/usr/bin/env bash
# Fails when a file of a layer includes a layer above its own. The layers, lowest first, are those of
# CONTRIBUTING.md; each may include itself and the layers below it. The data-model headers the
# generator writes count as data_model/ (they are generated into a temporary folder and read too).
# apps/, tests/, bench/, fuzz/ and tools/ may include any layer and are not read.
#   scripts/check-layers.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

layers=(engine framework data_model ui_framework gameplay app screens startup dev_tools)

generated="$(mktemp -d)"
trap 'rm -rf "$generated"' EXIT
python3 tools/generate_data_model.py --declarations data_model/declarations --output "$generated" \
  --no-format

# One "path<TAB>layer" line per file to read: the tracked (and new, not ignored) sources of each layer
# folder, then the generated headers under the data-model layer.
list_files() {
  local layer
  if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    for layer in "${layers[@]}"; do
      git ls-files --cached --others --exclude-standard -- "$layer/*.h" "$layer/*.cpp" \
        | awk -v layer="$layer" '{ print $0 "\t" layer }'
    done
  else
    for layer in "${layers[@]}"; do
      find "$layer" \( -name '*.h' -o -name '*.cpp' \) -print | awk -v layer="$layer" '{ print $0 "\t" layer }'
    done
  fi
  find "$generated" \( -name '*.h' -o -name '*.cpp' \) -print | awk '{ print $0 "\tdata_model" }'
}

list_files | awk -F '\t' -v order="${layers[*]}" -v generated="$generated/" '
  BEGIN {
    count = split(order, names, " ")
    for (i = 1; i <= count; i++) {
      rank[names[i]] = i
    }
  }
  {
    path = $1
    own = $2
    shown = path
    if (index(shown, generated) == 1) {
      shown = "(generated) " substr(shown, length(generated) + 1)
    }
    line = 0
    while ((getline text < path) > 0) {
      line++
      if (text !~ /^[ \t]*#[ \t]*include[ \t]*"/) {
        continue
      }
      target = text
      sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", target)
      sub(/".*$/, "", target)
      top = target
      sub(/\/.*$/, "", top)
      if ((top in rank) && rank[top] > rank[own]) {
        printf "%s:%d: %s/ includes \"%s\", a layer above it\n", shown, line, own, target
        failed++
      }
    }
    close(path)
    read++
  }
  END {
    if (failed) {
      printf "check-layers: %d include(s) of a higher layer; reach it through an interface or event of the lower layer (CONTRIBUTING.md)\n", failed > "/dev/stderr"
      exit 1
    }
    printf "check-layers: %d files include only their own layer and the layers below\n", read
  }
'
