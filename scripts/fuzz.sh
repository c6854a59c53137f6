#!/usr/bin/env bash
# Builds the fuzz preset (clang 16, libFuzzer with address and undefined-behaviour sanitizers)
# and runs every harness in fuzz/ for the given number of seconds each, in parallel, from its
# seeds (fuzz/seeds/<name>/ and the project's own fixtures) with its dictionary. Fails when any
# harness finds a crash, a leak, undefined behaviour or a broken promise; the input that did it
# is kept in build/fuzz/findings/.
#   scripts/fuzz.sh              60 seconds each
#   scripts/fuzz.sh 5            5 seconds each (what scripts/test.sh runs)
#   scripts/fuzz.sh 600 config   ten minutes of one harness (names as in fuzz/seeds/)
# TOLV_JOBS sets how many build jobs run at once (all processors by default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

seconds="${1:-60}"
shift || true
names=("$@")
named=${#names[@]}
((${#names[@]})) || names=(record_json entity_load script gzip config preferences guid colour xml web_records
    tutorial_flows notifications wav sprite_atlas scripted_input scene_template restore)

cmake --preset fuzz > /dev/null
# Only the harnesses asked for are built when names are given.
targets=(tolv_fuzzers)
if ((named)); then
    targets=("${names[@]/#/fuzz_}")
fi
cmake --build --preset fuzz -j "${TOLV_JOBS:-$(nproc)}" --target "${targets[@]}"

work="$root/build/fuzz/runs"
findings="$root/build/fuzz/findings"
rm -rf "$work"
mkdir -p "$work" "$findings"

# The project's own fixtures that each harness starts from, besides its committed seeds.
fixtures() {
    case "$1" in
    record_json | entity_load | preferences | web_records)
        find resources tests -path '*/resources/*' -name '*.json' ;;
    sprite_atlas) find build/*/generated/resources/SpriteAtlases -name '*.json' 2>/dev/null || true ;;
    scripted_input) find tests -name '*.jsonl' ;;
    scene_template) find resources/Prefabs -name '*.json' ;;
    config) find tests/gameplay/config/resources -name '*.json' ;;
    tutorial_flows) find resources/Tutorial tests -path '*Tutorial*' -name '*.json' ;;
    *) ;;
    esac
}

# JSON harnesses get the JSON dictionary as well as their own.
dictionary() {
    local out="$work/$1.dict" parts=()
    case "$1" in
    record_json | entity_load | config | preferences | web_records | tutorial_flows | notifications | sprite_atlas | scripted_input | scene_template | restore)
        parts+=(fuzz/dictionaries/json.dict) ;;
    *) ;;
    esac
    [[ -f "fuzz/dictionaries/$1.dict" ]] && parts+=("fuzz/dictionaries/$1.dict")
    cat "${parts[@]}" > "$out"
    echo "$out"
}

run() {
    local name="$1"
    local corpus="$work/$name/corpus" seeds="$work/$name/seeds"
    mkdir -p "$corpus" "$seeds" "$findings/$name"
    cp "fuzz/seeds/$name/"* "$seeds/"
    fixtures "$name" | while read -r file; do cp "$file" "$seeds/fixture-$(echo "$file" | tr / _)"; done
    local started=$SECONDS
    # New inputs go to the scratch corpus; the committed seeds are only read. An input that runs
    # past the per-input timeout counts as a hang. Alone, an input runs in well under a second
    # (a whole start-up of the restore harness in about one), but on a machine shared with other
    # builds one waits seconds for the processor and for each flush to the disk (the notification
    # schedule and gameDB are flushed on every write), so 30 s leaves room for the machine while a
    # real stall, which never ends, is still caught.
    if "build/fuzz/fuzz/fuzz_$name" "$corpus" "$seeds" -dict="$(dictionary "$name")" \
        -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -max_len=65536 \
        -artifact_prefix="$findings/$name/" -print_final_stats=1 > "$work/$name.log" 2>&1; then
        echo "fuzz $name: ok in $((SECONDS - started)) s, $(grep -ho 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | grep -o '[0-9]*$') runs"
    else
        echo "fuzz $name: FAILED (log: $work/$name.log, input kept in $findings/$name/)"
        tail -n 40 "$work/$name.log"
        return 1
    fi
}

pids=()
for name in "${names[@]}"; do
    run "$name" &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
exit "$status"
