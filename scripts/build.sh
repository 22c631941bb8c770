#!/usr/bin/env bash
# Configures and builds Veltrano in ./build (or $VELTRANO_BUILD_DIR). Extra arguments go to CMake.
# $VELTRANO_BUILD_TARGET, when set, builds only that target and what it needs (default: all).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${VELTRANO_BUILD_DIR:-build}
TARGET=()
if [ -n "${VELTRANO_BUILD_TARGET:-}" ]; then TARGET=(--target "$VELTRANO_BUILD_TARGET"); fi
cmake -S . -B "$BUILD_DIR" -G Ninja "$@" >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)" "${TARGET[@]}"
