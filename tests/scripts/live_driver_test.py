#!/usr/bin/env python3
"""An outside program driving the game through its live script channel (--script -): it reads
where the wolf, its camera and the hunted animal are from dumps on standard output, presses keys
to steer the wolf at the animal and bite, reads again, and so on until the mission is won.

Usage: live_driver_test.py KESTROVA    (exits 0 when the mission was won within its time)
"""

import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

GAME_SECONDS = 90


class Game:
    def __init__(self, binary, data_dir):
        self.proc = subprocess.Popen(
            [binary, "--headless", "--scene", "Gameplay", "--data-dir", data_dir, "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def dump(self):
        """The game's state now: one JSON line on standard output (other lines are skipped)."""
        self.send("dump -")
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError("the game stopped before answering")
            if line.startswith("{"):
                return json.loads(line)

    def quit(self):
        self.send("quit")
        self.proc.stdin.close()
        return self.proc.wait(timeout=60)


def flat(v):
    return (v[0], v[2])


def main():
    binary = sys.argv[1]
    data = tempfile.mkdtemp(prefix="kestrova-live-")
    game = Game(binary, data)
    try:
        game.send("frames 10")
        game.send("tap DailogCanvas/Dialog/btnClose")
        held = set()

        def hold(keys):
            for k in held - keys:
                game.send("release " + k)
            for k in keys - held:
                game.send("down " + k)
            held.clear()
            held.update(keys)

        while True:
            state = game.dump()
            mission = state["mission"]
            if mission.get("popup") or not mission.get("running", True):
                break
            if state["time"] > GAME_SECONDS:
                break
            objects = {o["name"]: o for o in state["objects"]}
            prey = [p for p in mission["prey"] if p.get("alive", True)]
            camera = objects.get("Main Camera")
            if not prey or camera is None:
                hold(set())
                game.send("frames 6")
                continue
            target = min(prey, key=lambda p: p["distance"])
            # The wolf is where the camera looks from behind: steer by the angle between the camera's
            # view over the ground and the line from the camera to the animal.
            cx, cz = flat(camera["position"])
            tx, tz = flat(target["position"])
            wolf = state["population"].get("player") if state.get("population") else None
            wx, wz = flat(wolf) if wolf else (cx, cz)
            view = math.atan2(wx - cx, wz - cz)
            bearing = math.atan2(tx - wx, tz - wz)
            turn = (bearing - view + math.pi) % (2 * math.pi) - math.pi
            # The keys point the wolf across the screen: forward, back, left, right and between.
            sector = round(turn / (math.pi / 4))
            keys = set({0: "w", 1: "w d", 2: "d", 3: "s d", 4: "s", -4: "s", -3: "s a", -2: "a",
                        -1: "w a"}[sector].split())
            # Run at it from afar, and after it once it bolts; the bite lunges the last stretch.
            if target["distance"] > 8 or target.get("state") == "Flee":
                keys.add("left shift")
            hold(keys)
            if target["distance"] < 4.0:
                game.send("press j")
            game.send("frames 6")
        hold(set())
        state = game.dump()
        popup = state["mission"].get("popup", "")
        code = game.quit()
        first = state["levels"]["maps"][0]["missionGroups"][0]["missions"][0]
        won = first["Completed"]
        print(f"live driver: mission 1 {'won' if won else 'not won'} (popup '{popup}') after "
              f"{state['time']:.1f} s of game time, exit {code}")
        return 0 if won and code == 0 else 1
    finally:
        if game.proc.poll() is None:
            game.proc.kill()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
