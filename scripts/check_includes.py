#!/usr/bin/env python3
"""Checks the #include lines of the tree against the layer rules.

The engine is layered: platform at the bottom, core on it, the scene runtime on core, and the
feature modules on the runtime, each using only the layers below it and the modules it names.
The outside packages and the SDK stand-ins use only the engine. The game folders are layers too,
in the order of GAME (bottom first): each uses the engine, the packages, the SDK, itself and the
game folders below it. No header may include itself again through others (a circle), and no
class may reach itself again through the classes it uses: a class's header and source are one unit,
and a unit uses another when either of its files includes the other's header.

Usage: check_includes.py [ROOT]    (ROOT defaults to the repository)
Prints each forbidden include as FILE:LINE: message and exits 1 if there is any.
"""

import pathlib
import re
import sys

BASE = ["platform", "core", "runtime"]

# Engine module -> the engine modules its files may include (besides its own).
ENGINE = {
    "platform": [],
    "core": ["platform"],
    "runtime": ["platform", "core"],
    "graphics": BASE,
    "input": BASE,
    "audio": BASE,
    "anim": BASE,
    "physics": BASE,
    "ui": BASE + ["input"],
    "terrain": BASE + ["physics", "graphics"],
    "nav": BASE + ["physics", "terrain", "graphics", "input"],
    "camera": BASE + ["physics", "terrain", "input"],
    "particles": BASE,
    "render": BASE + ["graphics", "input", "ui", "particles"],
    "replay": BASE + ["input", "ui"],
}

# The game folders, bottom first: each may use only those before it. Why this order: the saved
# state is what everything stands on; the ad and analytics services pay into the wallets; the
# upgrades read the player record; combat reports to a mission it knows only by an interface; the
# world's creatures and prey fight with combat's pieces; the mission drives the world's prey; the
# screens and the HUD show the mission; content builds the scenes out of all of them; the app boots.
GAME = ["state", "ads", "upgrades", "combat", "world", "levels", "ui", "content", "app"]
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".in"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')

# Circles of classes not yet broken, each as the whole set of units it ties together. A listed set
# is passed over only while it stands exactly as listed (a class more tied in is refused); one that
# is gone must leave the list. The one left is the engine's object model: an object owns its
# components and its scene owns the object, and each reaches back (a component its object, an
# object its scene, a transform its object and the object's scene); untying it means giving the
# objects a new shape, not an interface on one side.
KNOWN_CIRCLES = [
    [
        "engine/core/Behaviour", "engine/core/Component", "engine/core/GameObject",
        "engine/core/Scene", "engine/core/Transform",
    ],
]


def part_of(path):
    """The part of the tree a repository-relative path belongs to: ("engine", module),
    ("packages", name), ("sdk", None), ("game", folder), ("other", folder) for the rest of the
    tree (tests, benchmarks), or None for a file beside the includer."""
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) < 2:
        return None
    top = parts[0]
    if top == "engine" and len(parts) > 1:
        return ("engine", parts[1])
    if top == "packages" and len(parts) > 1:
        return ("packages", parts[1])
    if top == "sdk":
        return ("sdk", None)
    if top in GAME:
        return ("game", top)
    return ("other", top)


def allowed(source, target):
    """Why `source` may not include `target` (both parts), or None if it may."""
    if target is None:
        return None
    skind, sname = source
    tkind, tname = target
    if skind == "engine":
        if tkind != "engine":
            return "the engine includes no code outside engine/"
        if tname == sname:
            return None
        if sname not in ENGINE:
            return f"engine/{sname} is not a known engine module; add it to the layer table"
        if tname not in ENGINE[sname]:
            return f"engine/{sname} may not use engine/{tname}"
        return None
    if skind in ("packages", "sdk"):
        if tkind == "engine" or tkind == skind:
            return None
        return f"{'packages' if skind == 'packages' else 'sdk'} use only the engine"
    if tkind == "other":
        return f"{tname}/ is not part of the program"
    if skind == "game" and tkind == "game" and GAME.index(tname) > GAME.index(sname):
        return f"{sname}/ may not use {tname}/, which is above it"
    return None


def circles(headers):
    """Each circle of includes among `headers` (path -> [(line, included path)]), once, as the
    list of its (path, line, included path) steps starting at its least path."""
    found, done = [], set()

    def walk(path, trail, on_trail):
        for number, target in headers.get(path, []):
            if target in on_trail:
                steps = trail[on_trail[target]:] + [(path, number, target)]
                first = min(range(len(steps)), key=lambda i: steps[i][0])
                steps = steps[first:] + steps[:first]
                key = tuple(s[0] for s in steps)
                if key not in done:
                    done.add(key)
                    found.append(steps)
            elif target in headers and target not in finished:
                on_trail[target] = len(trail) + 1
                walk(target, trail + [(path, number, target)], on_trail)
                del on_trail[target]
        finished.add(path)

    finished = set()
    for path in sorted(headers):
        if path not in finished:
            walk(path, [], {path: 0})
    return found


def unit_of(path):
    """A class's header and source are one unit: the path without its suffix."""
    return str(pathlib.PurePosixPath(path).with_suffix(""))


def tangles(uses):
    """The strongly connected groups of more than one unit in `uses` (unit -> {used unit}), each
    as a sorted list, found without recursion."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = 0
    for start in sorted(uses):
        if start in index:
            continue
        work = [(start, iter(sorted(uses[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            unit, targets = work[-1]
            advanced = False
            for target in targets:
                if target not in uses:
                    continue
                if target not in index:
                    index[target] = low[target] = counter
                    counter += 1
                    stack.append(target)
                    on_stack.add(target)
                    work.append((target, iter(sorted(uses[target]))))
                    advanced = True
                    break
                if target in on_stack:
                    low[unit] = min(low[unit], index[target])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[unit])
            if low[unit] == index[unit]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == unit:
                        break
                if len(group) > 1:
                    groups.append(sorted(group))
    return sorted(groups)


def shortest_circle(uses, group):
    """The shortest circle through the least unit of `group`, as its list of units."""
    members = set(group)
    first = group[0]
    came_from = {first: None}
    queue = [first]
    for unit in queue:
        for target in sorted(uses[unit]):
            if target == first:
                path = [unit]
                while came_from[path[-1]] is not None:
                    path.append(came_from[path[-1]])
                return list(reversed(path))
            if target in members and target not in came_from:
                came_from[target] = unit
                queue.append(target)
    return list(group)


def check(root):
    root = pathlib.Path(root)
    problems = []
    headers = {}
    uses = {}   # unit -> {used unit}
    where = {}  # (unit, used unit) -> the first (file, line, include text) that makes the use
    for top in ["engine", "packages", "sdk"] + GAME:
        base = root / top
        if not base.is_dir():
            continue
        for file in sorted(base.rglob("*")):
            if file.suffix not in SOURCE_SUFFIXES or not file.is_file():
                continue
            rel = file.relative_to(root).as_posix()
            source = part_of(rel)
            if source is None:
                continue
            includes = []
            for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(1)
                beside = "/" not in target
                resolved = (file.parent / target).relative_to(root).as_posix() if beside else target
                includes.append((number, resolved))
                step = (unit_of(rel), unit_of(resolved))
                if step[0] != step[1]:
                    uses.setdefault(step[0], set()).add(step[1])
                    where.setdefault(step, (rel, number, target))
                why = allowed(source, part_of(m.group(1)))
                if why:
                    problems.append(f'{rel}:{number}: #include "{m.group(1)}": {why}')
            uses.setdefault(unit_of(rel), set())
            if file.suffix in {".h", ".hpp"}:
                headers[rel] = includes
    header_groups = []
    for steps in circles(headers):
        path, number, target = steps[0]
        chain = " -> ".join([s[0] for s in steps] + [steps[0][0]])
        problems.append(f'{path}:{number}: #include "{target}": a circle of includes: {chain}')
        header_groups.append({unit_of(s[0]) for s in steps})
    known = {tuple(sorted(k)) for k in KNOWN_CIRCLES}
    for group in tangles(uses):
        if tuple(group) in known:
            known.discard(tuple(group))
            continue
        # A circle of headers already reported says all there is about the units it ties.
        if set(group) == set().union(*[g for g in header_groups if g <= set(group)]):
            continue
        circle = shortest_circle(uses, group)
        rel, number, target = where[(circle[0], circle[1 % len(circle)])]
        chain = " -> ".join(circle + [circle[0]])
        rest = [u for u in group if u not in circle]
        tied = f" (tied in with {', '.join(rest)})" if rest else ""
        problems.append(f'{rel}:{number}: #include "{target}": a circle of classes: {chain}{tied}')
    for gone in sorted(known):
        if all(u in uses for u in gone):
            problems.append(f"scripts/check_includes.py: the circle of {', '.join(gone)} is broken or "
                            "has changed; take it off KNOWN_CIRCLES (or list what it is now)")
    return problems


def main(argv):
    root = argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} forbidden include(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
