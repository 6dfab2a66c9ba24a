#!/bin/sh
# The population on a walk: a scripted walk of SECONDS (default 300) through each of the world
# scenes, headless and seeded, that watches the population the whole way and prints its figures:
# objects appearing or vanishing in the player's clear view, animals within 60 units, how far each
# animal strays from where it was placed, and how many birds and fish moved. The figures of each
# scene are also left as JSON in OUTDIR.
#   scripts/population-walk.sh OUTDIR [SECONDS] [SCENE...]    (scenes: Gameplay Level1 Level2)
set -eu
out=${1:?usage: scripts/population-walk.sh OUTDIR [SECONDS] [SCENE...]}
seconds=${2:-300}
shift $(($# < 2 ? $# : 2))
scenes=${*:-Gameplay Level1 Level2}
root=$(cd "$(dirname "$0")/.." && pwd)
game=${KESTROVA:-$root/build/release/kestrova}
mkdir -p "$out"
out=$(cd "$out" && pwd)

# A walk that wanders as a player does: a stretch straight on, then a turn, left or right.
walk() {
    scene=$1
    turn_right="down d"; stop_right="release d"; turn_left="down a"; stop_left="release a"
    if [ "$scene" = Level2 ]; then
        # The walker turns with the mouse.
        turn_right="mouse 300 0"; stop_right=""; turn_left="mouse -260 0"; stop_left=""
    fi
    echo "down w"
    t=0
    i=0
    while [ "$t" -lt "$seconds" ]; do
        straight=$((6 + (i * 7) % 9))
        echo "seconds $straight"
        if [ $((i % 3)) -eq 1 ]; then echo "$turn_left"; else echo "$turn_right"; fi
        echo "seconds 1.$((i % 8))"
        if [ $((i % 3)) -eq 1 ]; then echo "$stop_left"; else echo "$stop_right"; fi
        t=$((t + straight + 2))
        i=$((i + 1))
    done
    echo "release w"
}

for scene in $scenes; do
    data=$(mktemp -d)
    {
        echo "frames 10"
        # The mission waits behind its text until the player closes it.
        if [ "$scene" = Gameplay ]; then echo "tap DailogCanvas/Dialog/btnClose"; fi
        echo "seconds 1"
        echo "watch-population hardy"
        walk "$scene"
        echo "population-figures $out/$scene.json"
        echo "quit"
    } >"$data/walk.txt"
    "$game" --headless --seed 7 --scene "$scene" --data-dir "$data" --script "$data/walk.txt" >"$data/log" 2>&1 ||
        { cat "$data/log"; rm -rf "$data"; exit 1; }
    echo "== $scene"
    grep 'population:' "$data/log" | sed 's/^.*population: /  /'
    rm -rf "$data"
done
