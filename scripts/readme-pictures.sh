#!/bin/sh
# The pictures at the top of the README, taken from the shipped scenes in a real window: the main
# menu, a hunt in the valley (the wolf's fire attack on the first mission) and the free-roam world.
# Each is a scripted run at Medium quality from a fresh data folder, so the pictures show what a new
# player sees there.
#   scripts/readme-pictures.sh [OUTDIR] [WxH]     (default docs/pictures, 1280x720; under
#                                                  xvfb-run when there is no display)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/pictures}
size=${2:-1280x720}
game=${KESTROVA:-$root/build/release/kestrova}
[ -x "$game" ] || { echo "readme-pictures: build the game first ($game is missing)" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() { # SCENE SCRIPT
    data=$(mktemp -d "$work/data.XXXXXX")
    if [ -n "${DISPLAY:-}" ]; then
        "$game" --window "$size" --quality Medium --seed 1 --scene "$1" --data-dir "$data" --script "$2" >"$data.log" 2>&1
    else
        xvfb-run -a -s "-screen 0 ${size}x24" "$game" --window "$size" --quality Medium --seed 1 --scene "$1" --data-dir "$data" \
            --script "$2" >"$data.log" 2>&1
    fi || { cat "$data.log" >&2; exit 1; }
}

cat >"$work/menu.txt" <<SCRIPT
seconds 2
screenshot $out/menu.png
quit
SCRIPT
run MainMenu "$work/menu.txt"

cat >"$work/hunt.txt" <<SCRIPT
frames 10
tap DailogCanvas/Dialog/btnClose
seconds 0.5
place-player Hare 9
seconds 0.3
press f
seconds 0.35
screenshot $out/hunt.png
quit
SCRIPT
run Gameplay "$work/hunt.txt"

cat >"$work/roam.txt" <<SCRIPT
seconds 2
press h
down left shift
down w
seconds 1.5
release w
release left shift
seconds 0.3
screenshot $out/free-roam.png
quit
SCRIPT
run Level1 "$work/roam.txt"
echo "readme-pictures: menu.png hunt.png free-roam.png in $out"
