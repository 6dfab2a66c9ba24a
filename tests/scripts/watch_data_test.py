#!/usr/bin/env python3
"""Live content data (--watch-data) in the running game: a changed population file changes the
running population, a changed hunt file the hunted animals about; a broken file shows its error on
screen and changes nothing; mended, it applies.

Usage: watch_data_test.py KESTROVA CONTENT_DIR    (exits 0 when all holds)
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile


def main():
    binary, source = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="kestrova-watch-")
    data = os.path.join(work, "data")
    shutil.copytree(source, data)
    env = dict(os.environ, KESTROVA_CONTENT_DIR=data)
    proc = subprocess.Popen(
        [binary, "--headless", "--scene", "Gameplay", "--watch-data", "--data-dir", os.path.join(work, "saves"),
         "--script", "-"],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
    failures = []

    def send(line):
        proc.stdin.write(line + "\n")
        proc.stdin.flush()

    def dump():
        send("dump -")
        while True:
            line = proc.stdout.readline()
            if not line:
                raise RuntimeError("the game stopped")
            if line.startswith("{"):
                return json.loads(line)

    def check(what, ok):
        if not ok:
            failures.append(what)

    def edit(name, change):
        path = os.path.join(data, name)
        with open(path) as f:
            text = f.read()
        with open(path, "w") as f:
            f.write(change(text))

    try:
        send("frames 10")
        send("tap DailogCanvas/Dialog/btnClose")
        send("seconds 2")
        first = dump()
        before = first["population"]["cap"]
        check("the hare is about", any(p["name"].startswith("Hare") for p in first["mission"]["prey"]))
        population = os.path.join(data, "population.json")
        with open(population) as f:
            good = json.load(f)
        good["scenes"]["Gameplay"]["m_MaxObjectsToSpawn"] = before + 7
        with open(population, "w") as f:
            json.dump(good, f)
        send("seconds 1")
        d = dump()
        check("the new cap applies to the running population", d["population"]["cap"] == before + 7)
        check("no error on screen", not any("not applied" in n for n in d["notices"]))

        def hare_notice(state):
            return [p["noticeWalk"] for p in state["mission"]["prey"] if p["name"].startswith("Hare")]

        with open(os.path.join(data, "hunt.json")) as f:
            hunt = json.load(f)
        hunt["prey"][0]["noticeWalk"] = 4.25
        with open(os.path.join(data, "hunt.json"), "w") as f:
            json.dump(hunt, f)
        send("seconds 1")
        check("the hare about now takes the new notice radius", hare_notice(dump()) == [4.25])

        # Broken: the error on screen, the last good values kept, the game running on.
        edit("hunt.json", lambda t: t.replace("{", "{ broken", 1))
        good["scenes"]["Gameplay"]["m_MaxObjectsToSpawn"] = before + 9
        with open(population, "w") as f:
            json.dump(good, f)
        send("seconds 1")
        d = dump()
        check("the broken file's error is on screen",
              any("Content data not applied" in n and "hunt.json" in n for n in d["notices"]))
        check("nothing of the broken data applies", d["population"]["cap"] == before + 7)

        edit("hunt.json", lambda t: t.replace("{ broken", "{", 1))
        send("seconds 1")
        d = dump()
        check("mended, the data applies", d["population"]["cap"] == before + 9)
        check("mended, the error is gone", not any("not applied" in n for n in d["notices"]))
        send("quit")
        proc.stdin.close()
        check("the game exits cleanly", proc.wait(timeout=60) == 0)
    finally:
        if proc.poll() is None:
            proc.kill()
        shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print("FAILED: " + f)
    print("watch data: " + ("ok" if not failures else f"{len(failures)} failed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
