#!/usr/bin/env bash
# Frames per second of the gameplay scene (through the menu into the mission's valley) at
# 1280x720 under Xvfb with software rendering, at each quality level with the resolution scale on
# auto (dynamic resolution) and fixed at full, beside an empty frame (clear and present only)
# measured in the same run. Then the real game (the executable, its own frame loop and clock,
# ads off): Medium at 1920x1080 at full resolution and High at 1280x720 on auto while the bot hunts
# in the mission, Low, Medium and High with the wolf's fire attack burning while it stands and runs
# through the dressed valley (grass, flowers, trees), and High while the player runs through Level1
# and Level2, each with the frame
# times --stats prints (median, slowest 1 % and worst, against the median) and the CPU time a frame took over
# every thread (on a busy machine the steadier figure: 60 fps on two CPUs leaves 33 ms). Everything (the X server
# too) runs pinned to two CPUs with LP_NUM_THREADS=2: a plain two-core desktop without a GPU driver.
#   bench/render_fps.sh [path/to/kestrova_bench [path/to/kestrova]]
# Environment: CPUS (default: the last two this shell may use), REPEATS (default 3; the tables
# give the median of the runs), ONLY=game to skip the first table.
set -euo pipefail
cd "$(dirname "$0")/.."
BENCH="${1:-build/release/kestrova_bench}"
GAME="${2:-build/release/kestrova}"
# The default build leaves the benchmarks out: bring both programs up to date first.
if [ -z "${1:-}" ]; then cmake --build --preset release --target kestrova_bench kestrova >/dev/null; fi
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
    [ "${ONLY:-}" = game ] && break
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
[ "${ONLY:-}" = game ] || {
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
        goal["Low"] = 90; goal["Medium"] = 60; goal["High"] = 60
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
                # No empty frame (its window could not open): no ratio, rather than a division by zero.
                printf "| %s | %s | %.1f | %s | %s | >= %d |\n", name, m == 1 ? "auto (dynamic)" : "full", f,
                    s, (e > 0 ? sprintf("%.3f", f / e) : "n/a"), goal[name]
            }
        }
        printf "| empty frame | | %.1f | | %s | |\n", e, (e > 0 ? "1.000" : "n/a")
    }' "$out/runs.txt"
}

# The real game. Each run: label, window, quality, resolution scale, scene, script, more options.
runs=(
    "Medium 1920x1080 full, hunting|1920x1080|Medium|1|Gameplay|bench/scripts/hunt.txt|--autoplay"
    "High 1280x720 auto, hunting|1280x720|High|auto|Gameplay|bench/scripts/hunt.txt|--autoplay"
    "Low 1280x720 auto, fire attack in the dressed valley|1280x720|Low|auto|Gameplay|bench/scripts/fire.txt|"
    "Medium 1280x720 auto, fire attack in the dressed valley|1280x720|Medium|auto|Gameplay|bench/scripts/fire.txt|"
    "High 1280x720 auto, fire attack in the dressed valley|1280x720|High|auto|Gameplay|bench/scripts/fire.txt|"
    "High 1280x720 auto, Level1 running|1280x720|High|auto|Level1|bench/scripts/roam.txt|"
    "High 1280x720 auto, Level2 running|1280x720|High|auto|Level2|bench/scripts/roam.txt|"
)
echo "render_fps: the game; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
mkdir -p "$out/cache"
for run in $(seq "$REPEATS"); do
    for entry in "${runs[@]}"; do
        IFS='|' read -r label size quality scale scene script more <<<"$entry"
        rm -rf "$out/data"
        # shellcheck disable=SC2086
        line=$(XDG_CACHE_HOME="$out/cache" LP_NUM_THREADS=2 taskset -c "$CPUS" \
            xvfb-run -a -s "-screen 0 1920x1080x24" "$GAME" --window "$size" --quality "$quality" \
            --render-scale "$scale" --scene "$scene" --script "$script" --ads-fill 0,0 --stats \
            --data-dir "$out/data" $more 2>/dev/null | tr '\n' ' ')
        # "frame times: N frames: median M ms (F fps), slowest 1 % P ms (Rx), worst W ms (Qx) CPU per frame
        # (every thread): C ms resolution scale: 85 % (auto), ..."
        echo "$line" | sed -n 's/.*(\([0-9.]*\) fps), slowest 1 % [0-9.]* ms (\([0-9.]*\)x), worst [0-9.]* ms (\([0-9.]*\)x).*CPU per frame (every thread): \([0-9.]*\) ms.*resolution scale: \([0-9]*\) %.*/\1 \2 \3 \5 \4/p' |
            awk -v l="$label" '{ print l "|" $0 }' >>"$out/game.txt"
        grep -q "^$label|" "$out/game.txt" || echo "render_fps: no frame times from run '$label'" >&2
    done
done
echo "render_fps: the game; load after: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -F'|' '
    function median(list, n,   i, j, t, a) {
        n = split(list, a, " ")
        for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    {
        if (!($1 in seen)) { order[++n] = $1; seen[$1] = 1 }
        split($2, v, " ")
        fps[$1] = fps[$1] " " v[1]; p99[$1] = p99[$1] " " v[2]; worst[$1] = worst[$1] " " v[3]
        scale[$1] = scale[$1] (scale[$1] == "" ? "" : " ") v[4] "%"
        cpu[$1] = cpu[$1] " " v[5]
    }
    END {
        printf "| the game | fps (median) | slowest 1 %% / median | worst / median | scale | CPU ms a frame (every thread) | goal |\n"
        printf "|---|---|---|---|---|---|---|\n"
        for (i = 1; i <= n; ++i) {
            k = order[i]
            printf "| %s | %.1f | %.2f | %.2f | %s | %.1f | >= 60 fps, <= 1.5, <= 2 |\n", k, median(fps[k]),
                median(p99[k]), median(worst[k]), scale[k], median(cpu[k])
        }
    }' "$out/game.txt"
