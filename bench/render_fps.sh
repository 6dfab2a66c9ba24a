#!/usr/bin/env bash
# Frames per second of the gameplay scene (through the menu into the mission's valley) at
# 1280x720 under Xvfb with software rendering, at each quality level with the resolution scale on
# auto (dynamic resolution) and fixed at full, beside an empty frame (clear and present only)
# measured in the same run. Everything (the X server too) runs pinned to two CPUs with
# LP_NUM_THREADS=2: a plain two-core desktop without a GPU driver.
#   bench/render_fps.sh [path/to/kestrova_bench]
# Environment: CPUS (default: the last two this shell may use), REPEATS (default 3; the table
# gives the median of the runs).
set -euo pipefail
cd "$(dirname "$0")/.."
BENCH="${1:-build/release/kestrova_bench}"
REPEATS="${REPEATS:-3}"
command -v xvfb-run >/dev/null || { echo "render_fps: xvfb-run is not installed" >&2; exit 1; }
command -v taskset >/dev/null || { echo "render_fps: taskset is not installed" >&2; exit 1; }
if [ -z "${CPUS:-}" ]; then
    CPUS=$(taskset -cp $$ | sed 's/.*: //' | tr ',' '\n' |
        awk -F- '{ if (NF == 2) for (i = $1; i <= $2; ++i) print i; else print $1 }' | tail -2 | paste -sd,)
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "render_fps: CPUs $CPUS, LP_NUM_THREADS=2, $REPEATS runs; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq "$REPEATS"); do
    LP_NUM_THREADS=2 taskset -c "$CPUS" xvfb-run -a -s "-screen 0 1280x720x24" "$BENCH" \
        --benchmark_filter='^(EmptyFrame|GameplayFrame)' --benchmark_format=csv 2>/dev/null |
        awk -F, -v run="$run" '
            /^name,/ { for (i = 1; i <= NF; ++i) { h = $i; gsub(/"/, "", h); col[h] = i }; next }
            /^"?(EmptyFrame|GameplayFrame)/ {
                label = $(col["label"]); gsub(/"/, "", label)
                if (label == "") label = "empty"
                printf "%s %s %.1f\n", run, label, $(col["fps"])
            }' >>"$out/runs.txt"
done
echo "render_fps: load after: $(cut -d' ' -f1-3 /proc/loadavg)"
# Label: "Low/auto@55% 210 draws 54k tris" -> quality, mode, scale.
awk '
    function median(list, n,   i, j, t, a) {
        n = split(list, a, " ")
        for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    {
        fps = $NF
        if ($2 == "empty") { empty = empty " " fps; next }
        split($2, parts, "[/@]")
        key = parts[1] "/" parts[2]
        if (!(key in seen)) { order[++n] = key; seen[key] = 1 }
        rate[key] = rate[key] " " fps
        scale[key] = (key in scale ? scale[key] " " : "") parts[3]
    }
    END {
        goal["Low"] = 90; goal["Medium"] = 60; goal["High"] = 30
        e = median(empty)
        printf "| quality | resolution scale | fps (median) | scale | of the empty frame | goal |\n"
        printf "|---|---|---|---|---|---|\n"
        for (q = 1; q <= 3; ++q) {
            name = q == 1 ? "Low" : q == 2 ? "Medium" : "High"
            for (m = 1; m <= 2; ++m) {
                key = name "/" (m == 1 ? "auto" : "full")
                if (!(key in seen)) continue
                f = median(rate[key])
                s = scale[key]; sub(/^ +/, "", s)
                printf "| %s | %s | %.1f | %s | %.3f | >= %d |\n", name, m == 1 ? "auto (dynamic)" : "full", f,
                    s, f / e, goal[name]
            }
        }
        printf "| empty frame | | %.1f | | 1.000 | |\n", e
    }' "$out/runs.txt"
