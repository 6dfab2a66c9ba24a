#!/usr/bin/env bash
# Builds the fuzz targets of the save-file readers with clang and runs each for a bounded time
# (FUZZ_SECONDS, 30 by default) from its seed inputs. A crash, a failed round trip or a sanitizer
# report stops the script with the fuzzer's output and a non-zero exit code.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-30}"
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for target in map_progress roster_file player_record; do
  mkdir -p "$work/$target"
  log="$work/$target.log"
  # New inputs go to the scratch corpus; the seeds in the tree are only read.
  if ! ./build/fuzz/fuzz_$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$work/" "$work/$target" "fuzz/seeds/$target" >"$log" 2>&1; then
    cat "$log"
    for crash in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
      [ -e "$crash" ] && { echo "fuzz: failing input $crash:"; od -c "$crash" | head -20; }
    done
    echo "fuzz: $target failed; once mended, add the failing input to fuzz/seeds/$target/ so every test run replays it"
    exit 1
  fi
  echo "fuzz: $target: $(grep -E '^Done [0-9]+ runs' "$log" || echo 'finished')"
done
