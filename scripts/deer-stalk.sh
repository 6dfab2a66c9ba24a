#!/bin/sh
# Stalking demo in a real window: a wolf creeps up on a deer, which keeps grazing, then runs at it,
# and the deer bolts. Driven through the input layer by a script; leaves screenshots and state
# dumps of each moment in OUTDIR and prints one line per moment.
#   scripts/deer-stalk.sh OUTDIR [WxH]      (under xvfb-run when there is no display)
set -eu
out=${1:?usage: scripts/deer-stalk.sh OUTDIR [WxH]}
size=${2:-1280x720}
root=$(cd "$(dirname "$0")/.." && pwd)
game=${KESTROVA:-$root/build/release/kestrova}
mkdir -p "$out"
out=$(cd "$out" && pwd)
tag=$(echo "$size" | tr x -)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# A fresh game whose first mission is won by the bot: the second one ("Hunt a hare and a deer") is next.
printf 'seconds 30\n' >"$data/win.txt"
"$game" --headless --autoplay --scene Gameplay --data-dir "$data" --script "$data/win.txt" >"$data/win.log" 2>&1 ||
    { cat "$data/win.log"; exit 1; }

cat >"$data/stalk.txt" <<SCRIPT
frames 10
tap DailogCanvas/Dialog/btnClose
seconds 0.5
# Creeping: walk (no run key) from 20 units to well inside the run radius; the deer stays calm.
place-player Deer 20
seconds 0.3
screenshot $out/creep-1-before-$tag.png
dump $out/creep-1-before-$tag.json
hold w 1.5
screenshot $out/creep-2-close-$tag.png
dump $out/creep-2-close-$tag.json
seconds 1
screenshot $out/creep-3-second-later-$tag.png
dump $out/creep-3-second-later-$tag.json
expect-prey Deer Calm
# Running: the run key with forward from 24 units; the deer notices at its run radius and bolts.
place-player Deer 24
seconds 0.3
screenshot $out/run-1-before-$tag.png
dump $out/run-1-before-$tag.json
down left shift
down w
wait-prey Deer Flee 5
screenshot $out/run-2-notice-$tag.png
dump $out/run-2-notice-$tag.json
release w
release left shift
seconds 1
screenshot $out/run-3-second-later-$tag.png
dump $out/run-3-second-later-$tag.json
expect-prey Deer Flee
quit
SCRIPT

run() {
    if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 ${size}x24" "$@"; fi
}
run "$game" --window "$size" --seed 1 --scene Gameplay --data-dir "$data" --script "$data/stalk.txt" \
    >"$data/stalk.log" 2>&1 || { tail -20 "$data/stalk.log"; exit 1; }

for f in "$out"/creep-*-"$tag".json "$out"/run-*-"$tag".json; do
    python3 - "$f" <<'PY'
import json, os, sys
d = json.load(open(sys.argv[1]))
m = d["mission"]
deer = next(p for p in m["prey"] if p["name"].startswith("Deer"))
move = m.get("playerMove", {})
print(f'{os.path.basename(sys.argv[1])[:-5]:28} t={d["time"]:6.2f}s  deer {deer["state"]:5} '
      f'{deer["distance"]:5.1f} units off, moving {deer.get("speed", 0):4.1f} u/s (pace {deer.get("agentSpeed", 0):3.1f}); '
      f'wolf {"running" if move.get("running") else "not running"} at {move.get("speed", 0):4.1f} u/s')
PY
done
