#!/usr/bin/env bash
# Runs every fuzz target of the asan build for a bounded time (default 30 s each), starting from
# its seed corpus in fuzz/corpus/<target>/. A crash, a leak or a slow input fails the run and
# leaves the reproducer in the log. Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
build=build/asan/fuzz
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failed=()
for corpus in fuzz/corpus/*/; do
  target="$(basename "$corpus")"
  mkdir -p "$work/$target/found"
  echo "fuzzing $target for ${seconds} s" >&2
  # New inputs go to the scratch folder: the seed corpus in the tree stays as it is.
  if ! "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/$target/" \
      "$work/$target/found" "$corpus" >"$work/$target/log" 2>&1; then
    tail -n 60 "$work/$target/log" >&2
    for reproducer in "$work/$target"/crash-* "$work/$target"/leak-* "$work/$target"/timeout-* \
        "$work/$target"/oom-* "$work/$target"/slow-unit-*; do
      [ -f "$reproducer" ] || continue
      echo "reproducer $(basename "$reproducer") of $target (hex):" >&2
      od -A x -t x1z -v "$reproducer" | head -n 64 >&2
    done
    failed+=("$target")
  else
    grep -E "^stat::number_of_executed_units" "$work/$target/log" >&2 || true
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
