#!/usr/bin/env bash
# Time of the Windows-free logic with Google Benchmark: every bench/*_bench.cpp
# built in a Release build of its own without sanitizers, then run in turn.
# Arguments go to each benchmark program. Run by hand:
#   bench/parsers.sh [--benchmark_repetitions=5 ...]
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
cd "$TELVANE_ROOT"
ensure_packages "${BUILD_PACKAGES[@]}"

build="build/bench"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DTELVANE_SANITIZE=OFF >/dev/null
# One target for each source, named as CMake names it.
targets=()
for source in bench/*_bench.cpp; do
    targets+=("$(basename "$source" .cpp)")
done
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
for target in "${targets[@]}"; do
    log "$target"
    "$build/$target" "$@"
done
