#!/usr/bin/env bash
# The ThreadSanitizer lane of scripts/test.sh: builds the search for the fewest violations with its
# tests alone ($VELTRANO_TSAN_BUILD_DIR, default build-tsan; the engine and the store, no Qt) and
# runs them; any data race fails the lane. Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
TSAN_DIR=${VELTRANO_TSAN_BUILD_DIR:-build-tsan}
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
# -O1 as the other sanitizer lane; line tables for each finding's file and line.
VELTRANO_BUILD_DIR=$TSAN_DIR VELTRANO_BUILD_TARGET=test_engine_search bash scripts/build.sh \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DVELTRANO_WERROR=ON -DVELTRANO_TSAN=ON \
    -DVELTRANO_BUILD_BENCH=OFF -DVELTRANO_UNITY_TESTS=OFF "$@"
# 20 of the random groups (the plain and AddressSanitizer lanes search 60) besides the hard months:
# a race needs the workers, not many months.
VELTRANO_SEARCH_GROUPS=${VELTRANO_SEARCH_GROUPS:-20} "$TSAN_DIR/tests/engine/test_engine_search"
