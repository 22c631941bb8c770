#!/usr/bin/env bash
# Fails when a project include runs against the layering: between the layers under src/, and
# between the folders of src/store and of src/engine. Prints every offending line as file:line: include.
#
# Layers, lowest first: common <- store <- engine <- reports <- platform <- shell <- screens <- app.
# A layer includes its own headers and those of the layers below it; platform, shell and screens
# may all use reports and platform, but the shell never includes screens.
#
# Store folders, lowest first: db <- setup <- requests, schedule <- statistics <- maintenance.
# requests and schedule stand side by side and do not include each other. The store's root holds
# the state (DataStore.h, includable from anywhere) and its opening (OpenDataStore, OpenDatabase),
# which only the root and the layers above the store include.
#
# Engine folders, lowest first: model <- assign <- run <- checks <- choose <- generate, analysis.
# generate and analysis stand side by side and do not include each other. The engine's root holds
# the session state every folder works on (MonthSession, RatioCache, the progress sink and log):
# any engine file may include it, and it includes no engine folder.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

layer_rank() {
    case "$1" in
        common) echo 0 ;; store) echo 1 ;; engine) echo 2 ;; reports) echo 3 ;;
        platform) echo 4 ;; shell) echo 5 ;; screens) echo 6 ;; app) echo 7 ;;
        *) echo -1 ;;
    esac
}

store_rank() {
    case "$1" in
        db) echo 0 ;; setup) echo 1 ;; requests | schedule) echo 2 ;;
        statistics) echo 3 ;; maintenance) echo 4 ;; *) echo -1 ;;
    esac
}

engine_rank() {
    case "$1" in
        model) echo 0 ;; assign) echo 1 ;; run) echo 2 ;; checks) echo 3 ;;
        choose) echo 4 ;; generate | analysis) echo 5 ;; *) echo -1 ;;
    esac
}

# The folder of a path below src/<layer> ("" for the layer's root): store_folder store/db/Db.h
# gives db.
store_folder() {
    local rest=${1#*/}
    case "$rest" in
        */*) echo "${rest%%/*}" ;;
        *) echo "" ;;
    esac
}

bad=0
report() {
    echo "$1: wrong include direction: $2" >&2
    bad=1
}

while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    target=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"${rest#*:}")
    from=${file#src/}
    from_layer=${from%%/*}
    to_layer=${target%%/*}
    to_rank=$(layer_rank "$to_layer")
    [ "$to_rank" -ge 0 ] || continue # a header beside the file, or one not of ours
    from_rank=$(layer_rank "$from_layer")
    where="$file:$line"
    if [ "$from_rank" -lt "$to_rank" ]; then
        report "$where" "$from_layer includes $target"
        continue
    fi
    if [ "$from_layer" = engine ] && [ "$to_layer" = engine ]; then
        from_folder=$(store_folder "$from")
        to_folder=$(store_folder "$target")
        [ -n "$to_folder" ] && [ "$from_folder" != "$to_folder" ] || continue # the root, or its own folder
        if [ -z "$from_folder" ]; then
            report "$where" "the engine's root includes $target"
        elif [ "$(engine_rank "$from_folder")" -lt 0 ] || [ "$(engine_rank "$to_folder")" -lt 0 ]; then
            report "$where" "engine/$from_folder includes $target, and a folder of the two has no place in the engine's order"
        elif [ "$(engine_rank "$from_folder")" -le "$(engine_rank "$to_folder")" ]; then
            report "$where" "engine/$from_folder includes $target"
        fi
        continue
    fi
    [ "$from_layer" = store ] && [ "$to_layer" = store ] || continue
    from_folder=$(store_folder "$from")
    to_folder=$(store_folder "$target")
    [ -n "$from_folder" ] || continue # the root may include any folder
    if [ -z "$to_folder" ]; then
        [ "$target" = store/DataStore.h ] || report "$where" "store/$from_folder includes $target"
        continue
    fi
    [ "$from_folder" = "$to_folder" ] && continue
    if [ "$(store_rank "$from_folder")" -le "$(store_rank "$to_folder")" ]; then
        report "$where" "store/$from_folder includes $target"
    fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include "' src --include='*.h' --include='*.cpp' || true)

if [ "$bad" -ne 0 ]; then
    echo "check-includes: includes must run one way (see scripts/check-includes.sh)" >&2
    exit 1
fi
echo "check-includes: every include runs one way"
