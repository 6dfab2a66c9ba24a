#!/usr/bin/env bash
# How many times faster than real time the bot plays the whole campaign headless from a fresh
# install (an empty data folder and an empty cache, so the navmeshes are baked as a player's first
# run bakes them). The game's time is the frames it actually ran (its log's "stopped after N
# frames") at the fixed 60 Hz step; the wall time is the process's, pinned to one CPU.
#   bench/campaign_speed.sh [path/to/kestrova]
# Environment: CPU (default: the last one this shell may use), REPEATS (default 3; the figures are
# medians), ARGS (more options for the game, e.g. "--scene Gameplay" for one mission).
set -euo pipefail
cd "$(dirname "$0")/.."
GAME="${1:-build/release/kestrova}"
REPEATS="${REPEATS:-3}"
command -v taskset >/dev/null || { echo "campaign_speed: taskset is not installed" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "campaign_speed: /usr/bin/time is not installed" >&2; exit 1; }
if [ -z "${CPU:-}" ]; then
    CPU=$(taskset -cp $$ | sed 's/.*: //' | tr ',' '\n' |
        awk -F- '{ if (NF == 2) for (i = $1; i <= $2; ++i) print i; else print $1 }' | tail -1)
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "campaign_speed: CPU $CPU, $REPEATS runs; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq "$REPEATS"); do
    rm -rf "$out/data" "$out/cache"
    mkdir -p "$out/cache"
    # shellcheck disable=SC2086
    XDG_CACHE_HOME="$out/cache" /usr/bin/time -f "%e %U %S" -o "$out/time" taskset -c "$CPU" "$GAME" \
        --headless --autoplay --data-dir "$out/data" ${ARGS:-} >"$out/stdout" 2>"$out/stderr" ||
        { echo "campaign_speed: the game failed" >&2; tail "$out/stderr" >&2; exit 1; }
    frames=$(grep -o 'stopped after [0-9]* frames' "$out/stderr" | tail -1 | grep -o '[0-9]*')
    [ -n "$frames" ] || { echo "campaign_speed: no frame count in the game's log" >&2; exit 1; }
    read -r wall user sys <"$out/time"
    awk -v f="$frames" -v w="$wall" -v c="$(echo "$user + $sys" | bc)" -v r="$run" 'BEGIN {
        printf "run %d: %d frames (%.1f s of game) in %.2f s wall, %.2f s CPU: %.1fx real time (%.1fx of CPU time)\n",
            r, f, f / 60, w, c, f / 60 / w, f / 60 / c }' | tee -a "$out/runs.txt"
    tail -1 "$out/stdout"
done
echo "campaign_speed: load after: $(cut -d' ' -f1-3 /proc/loadavg)"
median() { sort -n | awk '{ x[NR] = $1 } END { print NR % 2 ? x[(NR + 1) / 2] : (x[NR / 2] + x[NR / 2 + 1]) / 2 }'; }
wallx=$(sed 's/.*: \([0-9.]*\)x real time.*/\1/' "$out/runs.txt" | median)
cpux=$(sed 's/.*(\([0-9.]*\)x of CPU time).*/\1/' "$out/runs.txt" | median)
echo "campaign_speed: median ${wallx}x real time by the wall clock, ${cpux}x by CPU time (goal >= 150x)"
