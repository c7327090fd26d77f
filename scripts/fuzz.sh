#!/usr/bin/env bash
# Runs every fuzz target of the asan build for a bounded time (default 30 s each), starting from
# its seed corpus in fuzz/corpus/<target>/, as many targets at once as there are processors to
# run on (nproc follows taskset). A crash, a leak or a slow input fails the run and leaves the
# reproducer in the log. Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
build=build/asan/fuzz
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One target; its log and reproducers stay in its own folder, its verdict in the file "failed".
fuzz_target() {
  local target="$1" corpus="fuzz/corpus/$1/"
  mkdir -p "$work/$target/found"
  # New inputs go to the scratch folder: the seed corpus in the tree stays as it is.
  if ! "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/$target/" \
      "$work/$target/found" "$corpus" >"$work/$target/log" 2>&1; then
    touch "$work/$target/failed"
  fi
}

# Reports a finished target, a failed one with its log's end and its reproducers.
report_target() {
  local target="$1"
  if [ -f "$work/$target/failed" ]; then
    tail -n 60 "$work/$target/log" >&2
    for reproducer in "$work/$target"/crash-* "$work/$target"/leak-* "$work/$target"/timeout-* \
        "$work/$target"/oom-* "$work/$target"/slow-unit-*; do
      [ -f "$reproducer" ] || continue
      echo "reproducer $(basename "$reproducer") of $target (hex):" >&2
      od -A x -t x1z -v "$reproducer" | head -n 64 >&2
    done
    failed+=("$target")
  else
    echo "fuzzed $target for ${seconds} s" >&2
    grep -E "^stat::number_of_executed_units" "$work/$target/log" >&2 || true
  fi
}

targets=()
for corpus in fuzz/corpus/*/; do
  targets+=("$(basename "$corpus")")
done
slots="$(nproc)"
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$slots" ]; then
    wait -n
    running=$((running - 1))
  fi
  fuzz_target "$target" &
  running=$((running + 1))
done
wait

failed=()
for target in "${targets[@]}"; do
  report_target "$target"
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
