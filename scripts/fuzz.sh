#!/usr/bin/env bash
# Builds the fuzz targets of the save-file readers with clang and runs each for a bounded time
# (FUZZ_SECONDS, 30 by default) from its seed inputs, as many side by side as there are CPUs (each
# fuzzer is one process on one CPU, so each still gets its whole time). A crash, a failed round
# trip or a sanitizer report fails the script with the fuzzer's output and a non-zero exit code.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-30}"
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
targets=(map_progress roster_file player_record)

# One fuzzer in a folder of its own; its exit code goes to TARGET/status.
fuzz_one() {
  local target="$1" dir="$work/$1"
  mkdir -p "$dir/corpus"
  # New inputs go to the scratch corpus; the seeds in the tree are only read.
  local status=0
  ./build/fuzz/fuzz_$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$dir/" "$dir/corpus" "fuzz/seeds/$target" >"$dir/log" 2>&1 || status=$?
  echo "$status" >"$dir/status"
}

running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
wait

failed=0
for target in "${targets[@]}"; do
  dir="$work/$target"
  if [ "$(cat "$dir/status" 2>/dev/null || echo missing)" != 0 ]; then
    cat "$dir/log"
    for crash in "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-*; do
      [ -e "$crash" ] && { echo "fuzz: failing input $crash:"; od -c "$crash" | head -20; }
    done
    echo "fuzz: $target failed; once mended, add the failing input to fuzz/seeds/$target/ so every test run replays it"
    failed=1
    continue
  fi
  echo "fuzz: $target: $(grep -E '^Done [0-9]+ runs' "$dir/log" || echo 'finished')"
done
exit "$failed"
