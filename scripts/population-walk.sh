#!/bin/sh
# The population on a walk: a scripted walk of SECONDS (default 300) through each of the world
# scenes, headless and seeded, that watches the population the whole way and prints its figures:
# objects appearing or vanishing in the player's clear view, animals within 60 units, how far each
# animal strays from its wander centre against its wander area plus a flight, and how many birds
# and fish moved. Each scene is walked once per seed of SEEDS (default "7 11 3"); the figures of
# each walk are also left as JSON in OUTDIR, as SCENE-SEED.json.
#   [SEEDS="7 11 3"] scripts/population-walk.sh OUTDIR [SECONDS] [SCENE...]
#   (scenes: Gameplay Level1 Level2)
set -eu
out=${1:?usage: scripts/population-walk.sh OUTDIR [SECONDS] [SCENE...]}
seconds=${2:-300}
shift $(($# < 2 ? $# : 2))
scenes=${*:-Gameplay Level1 Level2}
seeds=${SEEDS:-7 11 3}
root=$(cd "$(dirname "$0")/.." && pwd)
game=${KESTROVA:-$root/build/release/kestrova}
mkdir -p "$out"
out=$(cd "$out" && pwd)

for scene in $scenes; do
  for seed in $seeds; do
    data=$(mktemp -d)
    {
        echo "frames 10"
        # The mission waits behind its text until the player closes it.
        if [ "$scene" = Gameplay ]; then echo "tap DailogCanvas/Dialog/btnClose"; fi
        echo "seconds 1"
        # The watch walks the player from one random point of the inner world to the next, at a
        # walk, keeping its health full so the walk lasts.
        echo "watch-population hardy walk"
        echo "seconds $seconds"
        echo "population-figures $out/$scene-$seed.json"
        echo "quit"
    } >"$data/walk.txt"
    "$game" --headless --seed "$seed" --scene "$scene" --data-dir "$data" --script "$data/walk.txt" >"$data/log" 2>&1 ||
        { cat "$data/log"; rm -rf "$data"; exit 1; }
    echo "== $scene, seed $seed"
    grep 'population:' "$data/log" | sed 's/^.*population: /  /'
    rm -rf "$data"
  done
done
