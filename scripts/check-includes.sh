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

# The ranks and the folder are handed back in $rank and $folder rather than printed: the loop
# below runs once per include, and a subshell for each would make the check take minutes.
layer_rank() {
    case "$1" in
        common) rank=0 ;; store) rank=1 ;; engine) rank=2 ;; reports) rank=3 ;;
        platform) rank=4 ;; shell) rank=5 ;; screens) rank=6 ;; app) rank=7 ;;
        *) rank=-1 ;;
    esac
}

store_rank() {
    case "$1" in
        db) rank=0 ;; setup) rank=1 ;; requests | schedule) rank=2 ;;
        statistics) rank=3 ;; maintenance) rank=4 ;; *) rank=-1 ;;
    esac
}

engine_rank() {
    case "$1" in
        model) rank=0 ;; assign) rank=1 ;; run) rank=2 ;; checks) rank=3 ;;
        choose) rank=4 ;; generate | analysis) rank=5 ;; *) rank=-1 ;;
    esac
}

# The folder of a path below src/<layer> ("" for the layer's root): store_folder store/db/Db.h
# gives db.
store_folder() {
    local rest=${1#*/}
    case "$rest" in
        */*) folder=${rest%%/*} ;;
        *) folder="" ;;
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
    [[ ${rest#*:} =~ \#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    target=${BASH_REMATCH[1]}
    from=${file#src/}
    from_layer=${from%%/*}
    to_layer=${target%%/*}
    layer_rank "$to_layer"
    to_rank=$rank
    [ "$to_rank" -ge 0 ] || continue # a header beside the file, or one not of ours
    layer_rank "$from_layer"
    from_rank=$rank
    where="$file:$line"
    if [ "$from_rank" -lt "$to_rank" ]; then
        report "$where" "$from_layer includes $target"
        continue
    fi
    if [ "$from_layer" = engine ] && [ "$to_layer" = engine ]; then
        store_folder "$from"
        from_folder=$folder
        store_folder "$target"
        to_folder=$folder
        [ -n "$to_folder" ] && [ "$from_folder" != "$to_folder" ] || continue # the root, or its own folder
        engine_rank "$from_folder"
        from_engine_rank=$rank
        engine_rank "$to_folder"
        if [ -z "$from_folder" ]; then
            report "$where" "the engine's root includes $target"
        elif [ "$from_engine_rank" -lt 0 ] || [ "$rank" -lt 0 ]; then
            report "$where" "engine/$from_folder includes $target, and a folder of the two has no place in the engine's order"
        elif [ "$from_engine_rank" -le "$rank" ]; then
            report "$where" "engine/$from_folder includes $target"
        fi
        continue
    fi
    [ "$from_layer" = store ] && [ "$to_layer" = store ] || continue
    store_folder "$from"
    from_folder=$folder
    store_folder "$target"
    to_folder=$folder
    [ -n "$from_folder" ] || continue # the root may include any folder
    if [ -z "$to_folder" ]; then
        [ "$target" = store/DataStore.h ] || report "$where" "store/$from_folder includes $target"
        continue
    fi
    [ "$from_folder" = "$to_folder" ] && continue
    store_rank "$from_folder"
    from_store_rank=$rank
    store_rank "$to_folder"
    if [ "$from_store_rank" -le "$rank" ]; then
        report "$where" "store/$from_folder includes $target"
    fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include "' src --include='*.h' --include='*.cpp' || true)

if [ "$bad" -ne 0 ]; then
    echo "check-includes: includes must run one way (see scripts/check-includes.sh)" >&2
    exit 1
fi
echo "check-includes: every include runs one way"

# A window never opens a transaction: each user action that writes is one store function, which
# holds the transaction itself. Fails on any use of Transaction under src/screens.
if windows_tx=$(grep -rnw --include='*.h' --include='*.cpp' 'Transaction' src/screens); then
    echo "$windows_tx" | sed 's/$/: a window opens a transaction; make the action one store function/' >&2
    echo "check-includes: no Transaction in src/screens" >&2
    exit 1
fi
echo "check-includes: no window opens a transaction"
