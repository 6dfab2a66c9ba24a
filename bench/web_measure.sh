#!/usr/bin/env bash
# The web build in a headless Chromium, as a player on a phone or a small laptop gets it: the
# download (each served file raw and gzip -9), then at 1280x720 and at a phone's 915x412 (CSS
# pixels, device pixel ratio 1) the time from opening the page to the main menu and the gameplay
# scene's frames per second (game frames counted over SECONDS of the first mission). Chromium, its
# software WebGL (SwiftShader) and the game's threads all run pinned to two CPUs.
#   bench/web_measure.sh [BUILD_DIR [SECONDS]]      BUILD_DIR defaults to build/web (make web)
# Environment: CPUS (default: the last two this shell may use), REPEATS (default 3; each line is one
# run on a fresh browser profile).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build/web}"
SECONDS_MEASURED="${2:-10}"
REPEATS="${REPEATS:-3}"
command -v taskset >/dev/null || { echo "web_measure: taskset is not installed" >&2; exit 1; }
[ -f "$BUILD/index.html" ] || { echo "web_measure: $BUILD/index.html is missing (make web)" >&2; exit 1; }
if [ -z "${CPUS:-}" ]; then
    CPUS=$(taskset -cp $$ | sed 's/.*: //' | tr ',' '\n' |
        awk -F- '{ if (NF == 2) for (i = $1; i <= $2; ++i) print i; else print $1 }' | tail -2 | paste -sd,)
fi
echo "web_measure: CPUs $CPUS, $REPEATS runs; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
total_raw=0
total_gz=0
printf '%-22s %12s %12s\n' file raw "gzip -9"
for f in index.html kestrova.js kestrova.wasm kestrova.worker.js kestrova.data; do
    [ -f "$BUILD/$f" ] || continue
    raw=$(stat -c %s "$BUILD/$f")
    gz=$(gzip -9 -c "$BUILD/$f" | wc -c)
    total_raw=$((total_raw + raw))
    total_gz=$((total_gz + gz))
    printf '%-22s %12d %12d\n' "$f" "$raw" "$gz"
done
printf '%-22s %12d %12d\n' total "$total_raw" "$total_gz"
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
for size in 1280x720 915x412; do
    for run in $(seq "$REPEATS"); do
        taskset -c "$CPUS" python3 tests/web/browser_test.py --build-dir "$BUILD" --size "$size" \
            --measure "$SECONDS_MEASURED" --shots "$shots" | grep '^measured' || {
            echo "web_measure: the run at $size failed" >&2
            exit 1
        }
    done
done
