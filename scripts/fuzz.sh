#!/usr/bin/env bash
# Runs the fuzz targets of the fuzz tree (build-fuzz/fuzz/fuzz_NAME, sources in tests/fuzz/).
#   scripts/fuzz.sh TARGET SECONDS   one target: its corpus replayed, then fuzzed that long
#   scripts/fuzz.sh --all SECONDS    every target the same way, as many at once as there are cores (./test)
# The corpus is tests/fuzz/corpus/TARGET/: seeds and regression cases. An input that crashes
# is written there (crash-*, leak-*, timeout-*) and the run fails; what a run learns besides
# stays in a temporary folder. Each target prints its runs and its runs a second (1,000 at
# least, or it finds little in a short run). Exit status non-zero when any target failed.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=${OMBRELUX_FUZZ_BIN:-$top/build-fuzz/fuzz}
logs=$top/build-fuzz/fuzz-logs
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

run_one() {
  local name=$1 seconds=$2
  local exe=$bin/fuzz_$name corpus=$top/tests/fuzz/corpus/$name
  local log=$logs/$name.log
  if [ ! -x "$exe" ]; then
    echo "fuzz $name: no such target ($exe)"
    return 1
  fi
  mkdir -p "$corpus" "$logs"
  local work
  # In memory where the machine has it: a target writes and reads its input files thousands of
  # times a second. Each target runs in a folder of its own (the console writes its log file
  # where it runs) and makes its program folders in it (TMPDIR), removed with it.
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then work=$(mktemp -d -p /dev/shm); else work=$(mktemp -d); fi
  local status=0
  (
    cd "$work" || exit 1
    export TMPDIR=$work
    mkdir -p learned
    # 1. every seed and regression case once
    shopt -s nullglob
    local cases=("$corpus"/*)
    if [ ${#cases[@]} -gt 0 ]; then
      "$exe" -timeout=20 -rss_limit_mb=3072 "${cases[@]}" > "$log" 2>&1 || exit 1
    fi
    # 2. fuzzing from the corpus for the time given, with the target's own flags if it has any
    # (tests/fuzz/TARGET.options: one a line, # starts a comment)
    local flags=()
    [ -f "$top/tests/fuzz/$name.options" ] && mapfile -t flags < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$top/tests/fuzz/$name.options")
    "$exe" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -max_len=8192 -print_final_stats=1 \
      "${flags[@]}" -artifact_prefix="$corpus/" "$work/learned" "$corpus" >> "$log" 2>&1
  ) || status=1
  rm -rf "$work"
  if [ $status -eq 0 ]; then
    local runs rate
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
    rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$')
    echo "fuzz $name: ok ($runs runs, $rate a second)"
  else
    echo "fuzz $name: FAILED, see $log"
    grep -E "ERROR|runtime error|SUMMARY|Test unit written" "$log" | head -5
  fi
  return $status
}

if [ $# -ne 2 ]; then
  echo "usage: $0 TARGET SECONDS | $0 --all SECONDS" >&2
  exit 2
fi
if [ "$1" != "--all" ]; then
  run_one "$1" "$2"
  exit $?
fi
shopt -s nullglob
names=()
for exe in "$bin"/fuzz_*; do names+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
if [ ${#names[@]} -eq 0 ]; then
  echo "no fuzz targets in $bin"
  exit 1
fi
# One target a core at most (a fuzzer is one thread): more at once only share the cores, and
# every target finds less in its time. OMBRELUX_FUZZ_JOBS sets another number.
jobs=${OMBRELUX_FUZZ_JOBS:-$(nproc)}
status=0
running=0
for name in "${names[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  run_one "$name" "$2" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
