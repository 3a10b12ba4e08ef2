#!/usr/bin/env bash
# Configures and builds one build tree.
# Usage: scripts/build.sh DIR [cmake args...] [--target TARGET...]
# The cmake arguments are given again at every call: ./run and ./test share build/, ./run
# without the tests and benchmarks (OMBRELUX_TESTS=OFF, OMBRELUX_BENCH=OFF), ./test with them.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
args=(); targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--target" ]; then shift; targets=("$@"); break; fi
  args+=("$1"); shift
done
# a compiler cache where the machine has one: four trees of the same sources build much faster
if command -v ccache >/dev/null 2>&1; then
  args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$top" -B "$top/$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$top/$dir" ${targets[@]:+--target "${targets[@]}"} -- -j"$(nproc)"
