#!/usr/bin/env bash
# Frames per second of the showcase at 1280x720 under Xvfb with software rendering, at each quality
# level and for an empty frame, with LP_NUM_THREADS=2 and with llvmpipe's default thread count.
#   bench/render_fps.sh [path/to/kestrova_bench]
set -euo pipefail
cd "$(dirname "$0")/.."
BENCH="${1:-build/release/kestrova_bench}"
command -v xvfb-run >/dev/null || { echo "render_fps: xvfb-run is not installed" >&2; exit 1; }
run() {
    xvfb-run -a -s "-screen 0 1280x720x24" "$BENCH" --benchmark_filter='EmptyFrame|ShowcaseFrame' \
        --benchmark_format=csv 2>/dev/null | awk -F, '
            /^name,/ { for (i = 1; i <= NF; ++i) { h = $i; gsub(/"/, "", h); col[h] = i }; next }
            /^"?(EmptyFrame|ShowcaseFrame)/ {
                name = $1; gsub(/"/, "", name); label = $(col["label"]); gsub(/"/, "", label)
                if (label == "") label = "-"
                printf "%-22s %-8s %8.1f\n", name, label, $(col["fps"])
            }'
}
echo "== LP_NUM_THREADS=2"
LP_NUM_THREADS=2 run | tee /tmp/render_fps_2.txt
echo "== LP_NUM_THREADS unset ($(nproc) cores)"
env -u LP_NUM_THREADS bash -c "$(declare -f run); BENCH='$BENCH' run" | tee /tmp/render_fps_default.txt
echo "== frames per second: showcase / empty frame"
paste /tmp/render_fps_2.txt /tmp/render_fps_default.txt | awk '
    /EmptyFrame/ { e2 = $3; ed = $6 }
    /ShowcaseFrame/ { n[++k] = $2; a[k] = $3; b[k] = $6 }
    END { for (i = 1; i <= k; ++i) printf "%-8s  2 threads %7.1f fps (%.3f of empty)   default %7.1f fps (%.3f of empty)\n", n[i], a[i], a[i] / e2, b[i], b[i] / ed }'
