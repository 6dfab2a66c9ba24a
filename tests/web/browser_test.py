#!/usr/bin/env python3
"""The web build played whole in a headless Chromium, as a player on a touch screen would.

Serves the build with scripts/web_serve.py, loads the page on a fresh browser profile and, with
simulated finger taps only: accepts the privacy notice, reaches the main menu, starts the first
mission and screenshots it (the picture must not be blank), goes home, buys a health upgrade, waits
for the saves to reach the browser's storage, reloads the page and finds the upgrade and the coins
as they were; last, a second tab of the page must refuse to start a second game on the same saves
while the first plays on. Where to tap comes from the game itself: the page's Module._kestrova_dump() gives the
state dump, whose "ui" section has every visible widget's screen rectangle.

    browser_test.py --build-dir build/web [--size 1280x720] [--shots DIR] [--measure SECONDS]

--measure also prints the time to the main menu and the gameplay scene's frames per second over
that many seconds (bench/web_measure.sh runs it on two pinned CPUs). Exit codes: 0 passed, 1
failed, 77 skipped (no Chromium or no web build; under CI=true that fails instead).
"""
import argparse
import os
import queue
import struct
import subprocess
import sys
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

SOURCE_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

PRIVACY = "MainMenu(Clone)/Privacypolicy"
ACCEPT = PRIVACY + "/Card/btnAccept"
COINS = "TopPanel(Clone)/Bar/Coins/Amount"
PLAY = "MainMenu(Clone)/Side/btnPlay"
CHARS_PLAY = "CharacterSelection(Clone)/winCusomization/Card/btnPlay"
UPGRADES_TAB = "CharacterSelection(Clone)/TabUPGRADES"
HEALTH_ROW = "CharacterSelection(Clone)/winAttribute/HealthRow"
START = "MapSelection(Clone)/winMissions/btnStart"
MISSION_TEXT_CLOSE = "DailogCanvas/Dialog/btnClose"
PRIVACY_PREF = "Privacy_"


class Failure(Exception):
    pass


def skip_or_fail(why):
    if os.environ.get("CI") == "true":
        print(f"browser test cannot run: {why} (CI=true: failing instead of skipping)")
        sys.exit(1)
    print(f"browser test skipped: {why}")
    sys.exit(77)


# --- PNG, just enough to look at a screenshot ------------------------------------------------------


def png_pixels(data):
    """(width, height, channels, rows of bytes) of an 8-bit RGB or RGBA PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("the screenshot is not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise Failure(f"unexpected PNG format (depth {depth}, colour type {colour})")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(row)
        prev = row
    return width, height, channels, rows


def distinct_colours(png, step=7):
    width, height, channels, rows = png_pixels(png)
    colours = set()
    for y in range(0, height, step):
        row = rows[y]
        for x in range(0, width, step):
            i = x * channels
            colours.add(bytes(row[i:i + 3]))
    return len(colours)


# --- the page and the game -------------------------------------------------------------------------


class Game:
    """The page in the browser, with the console collected and the game's dump at hand."""

    def __init__(self, page):
        self.page = page
        self.lines = []  # (seconds since the page was opened, text)
        self._seen = 0
        self.t0 = time.monotonic()
        self._stop = False
        self._thread = threading.Thread(target=self._drain, daemon=True)
        self._thread.start()

    def _drain(self):
        while not self._stop:
            try:
                event = self.page.events.get(timeout=0.2)
            except queue.Empty:
                continue
            text = devtools.console_text(event)
            if text is not None:
                self.lines.append((time.monotonic() - self.t0, text))

    def stop(self):
        self._stop = True
        self._thread.join()

    def tail(self, n=40):
        return "\n".join(f"  {t:7.2f} {line[:300]}" for t, line in self.lines[-n:])

    def check_alive(self):
        for _, line in self.lines:
            if line.startswith("uncaught:") or "Aborted(" in line or "RuntimeError" in line:
                raise Failure(f"the page failed: {line[:500]}")

    def wait_line(self, text, timeout, since=0):
        """Seconds (since the page opened) at which a console line containing TEXT arrived."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for t, line in self.lines[since:]:
                if text in line:
                    return t
            self.check_alive()
            time.sleep(0.05)
        raise Failure(f"no console line '{text}' within {timeout} s")

    def wait_settled(self, text, timeout, since, quiet=1.0):
        """Waits for a console line containing TEXT after SINCE, then until none came for QUIET s."""
        self.wait_line(text, timeout, since)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            last = max(t for t, line in self.lines[since:] if text in line)
            if time.monotonic() - self.t0 - last >= quiet:
                return
            time.sleep(0.1)
        raise Failure(f"'{text}' lines kept coming for {timeout} s")

    def mark(self):
        """A position in the console, for waits on lines after it."""
        return len(self.lines)

    def dump(self):
        """The game's state dump, or None before the game runs."""
        return self.page.evaluate(
            "(() => { if (typeof Module === 'undefined' || !Module._kestrova_dump) return null;"
            " Module._kestrova_dump(); if (!Module.kestrovaDump) return null;"
            " const d = JSON.parse(Module.kestrovaDump);"
            " return {scene: d.scene, frame: d.frame, time: d.time, texts: d.texts, prefs: d.prefs, ui: d.ui}; })()")

    def wait_dump(self, cond, timeout, what, settle=5):
        """The first dump that meets COND and still does SETTLE frames later (a screen that has just
        appeared fills its texts in its first frames, as a script's "frames 2" allows for)."""
        deadline = time.monotonic() + timeout
        last, met = None, None
        while time.monotonic() < deadline:
            self.check_alive()
            try:
                last = self.dump()
            except devtools.ProtocolError:
                last = None  # the page is between documents (a reload)
            if last and cond(last):
                if met is None or last["frame"] < met:
                    met = last["frame"]
                if last["frame"] >= met + settle:
                    return last
            else:
                met = None
            time.sleep(0.05 if met is not None else 0.25)
        scene = last and last.get("scene")
        raise Failure(f"{what}: not within {timeout} s (scene {scene})")

    def canvas_rect(self):
        return self.page.evaluate(
            "(() => { const r = (Module.canvas || document.querySelector('canvas')).getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")

    def tap(self, dump, path):
        """A finger tap on the middle of the widget at PATH, which must be on screen and take input."""
        widget = find_widget(dump, path)
        if widget is None:
            raise Failure(f"'{path}' is not on screen")
        if not widget.get("takesInput"):
            raise Failure(f"'{path}' does not take input")
        sw, sh = dump["ui"]["screen"]
        x, y, w, h = widget["rect"]
        left, top, cw, ch = self.canvas_rect()
        # The game's screen rectangles are in drawable pixels with y up; the page's in CSS pixels.
        cx = left + (x + w / 2) * cw / sw
        cy = top + (sh - (y + h / 2)) * ch / sh
        self.page.tap(cx, cy)


def find_widget(dump, path):
    for w in (dump.get("ui") or {}).get("widgets", []):
        if w["path"] == path or w["path"].endswith("/" + path):
            return w
    return None


def on_screen(path):
    return lambda d: find_widget(d, path) is not None and find_widget(d, path).get("takesInput")


def text(dump, path):
    return (dump.get("texts") or {}).get(path)


def tap_and_wait(game, dump, path, cond, what, timeout=20):
    game.tap(dump, path)
    return game.wait_dump(cond, timeout, what)


# --- the flow --------------------------------------------------------------------------------------


def to_upgrades(game, dump):
    dump = tap_and_wait(game, dump, PLAY, on_screen(UPGRADES_TAB), "the character selection after Play")
    return tap_and_wait(game, dump, UPGRADES_TAB, on_screen(HEALTH_ROW + "/btnPlus"), "the upgrades tab")


def play(browser, game, url, args):
    report = {}
    t_open = time.monotonic() - game.t0
    game.page.navigate(url)
    t_menu = game.wait_line("Scene loaded: MainMenu", 120)
    report["menu_s"] = t_menu - t_open
    print(f"main menu {report['menu_s']:.2f} s after the page was opened")

    dump = game.wait_dump(on_screen(ACCEPT), 30, "the privacy notice on a fresh profile")
    coins = text(dump, COINS)
    dump = tap_and_wait(game, dump, ACCEPT, lambda d: find_widget(d, PRIVACY) is None and on_screen(PLAY)(d),
                        "the main menu after accepting the privacy notice")
    stored = (dump["prefs"].get(PRIVACY_PREF) or {}).get("value")
    if stored != "1":
        raise Failure(f"the accepted privacy notice is not stored ({PRIVACY_PREF} = {stored})")
    print(f"privacy notice accepted by a tap; main menu with {coins} coins")

    dump = tap_and_wait(game, dump, PLAY, on_screen(CHARS_PLAY), "the character selection")
    dump = tap_and_wait(game, dump, CHARS_PLAY, on_screen(START), "the map selection")
    dump = tap_and_wait(game, dump, START, lambda d: d["scene"] == "Gameplay" and on_screen(MISSION_TEXT_CLOSE)(d),
                        "the first mission's text", timeout=90)
    dump = tap_and_wait(game, dump, MISSION_TEXT_CLOSE, lambda d: find_widget(d, MISSION_TEXT_CLOSE) is None,
                        "the hunt after Start Hunt")
    start_frame = dump["frame"]
    # A few seconds of the hunt, then the picture.
    dump = game.wait_dump(lambda d: d["frame"] >= start_frame + 120, 60, "120 frames of the mission")
    shot = game.page.screenshot()
    if args.shots:
        with open(os.path.join(args.shots, f"mission-{args.size}.png"), "wb") as f:
            f.write(shot)
    # Counted on a quarter-size copy: decoding a whole screenshot in Python takes seconds.
    colours = distinct_colours(game.page.screenshot(scale=0.25), step=2)
    print(f"mission 1 started by Start Hunt: screenshot with {colours} distinct colours")
    if colours < 200:
        raise Failure(f"the mission's screenshot is blank or nearly so ({colours} colours)")

    if args.measure:
        f0, t0 = dump["frame"], time.monotonic()
        time.sleep(args.measure)
        dump = game.dump()
        fps = (dump["frame"] - f0) / (time.monotonic() - t0)
        report["fps"] = fps
        print(f"gameplay: {fps:.1f} fps over {args.measure} s at {args.size}")

    # Home through the pause popup.
    pause = next((w["path"] for w in dump["ui"]["widgets"] if w["path"].endswith("btnPause") and w["takesInput"]), None)
    if not pause:
        raise Failure("the mission shows no pause button")
    dump = tap_and_wait(game, dump, pause, lambda d: any(
        w["path"].endswith("btnHome") and w["takesInput"] for w in d["ui"]["widgets"]), "the pause popup")
    home = next(w["path"] for w in dump["ui"]["widgets"] if w["path"].endswith("btnHome") and w["takesInput"])
    dump = tap_and_wait(game, dump, home, lambda d: d["scene"] == "MainMenu" and on_screen(PLAY)(d),
                        "the main menu after Home", timeout=60)

    # A health upgrade, paid for with coins; then the page is reloaded once the saves are in storage.
    dump = to_upgrades(game, dump)
    coins, price = text(dump, COINS), text(dump, HEALTH_ROW + "/txtPrice")
    mark = game.mark()
    dump = tap_and_wait(game, dump, HEALTH_ROW + "/btnPlus", lambda d: text(d, COINS) != coins,
                        "the coins after buying a health upgrade")
    bought = {"coins": text(dump, COINS), "price": text(dump, HEALTH_ROW + "/txtPrice")}
    print(f"health upgrade bought: coins {coins} -> {bought['coins']}, next price {price} -> {bought['price']}")
    if bought["price"] == price:
        raise Failure("the upgrade's price did not change after buying it")
    # What a player gets: no help from the page at unload, only the game's own copies to storage.
    game.wait_settled("kestrova: saves synced", 20, since=mark)

    mark = game.mark()
    game.page.reload()
    game.wait_line("Scene loaded: MainMenu", 120, since=mark)
    dump = game.wait_dump(lambda d: d["scene"] == "MainMenu" and on_screen(PLAY)(d), 30, "the main menu after the reload")
    if find_widget(dump, PRIVACY) is not None:
        raise Failure("after the reload the privacy notice asks again")
    dump = to_upgrades(game, dump)
    again = {"coins": text(dump, COINS), "price": text(dump, HEALTH_ROW + "/txtPrice")}
    if again != bought:
        raise Failure(f"after the reload the game holds {again}, not what was bought {bought}")
    print(f"after the reload: coins {again['coins']} and the upgrade's next price {again['price']}, as bought")

    # One game per browser profile: a second tab of the page says so, and the first plays on when shown again.
    second = Game(browser.open_page(touch=True))
    try:
        second.page.navigate(url)
        second.wait_line("kestrova: another tab", 60)
        if second.dump() is not None:
            raise Failure("the second tab started a game of its own")
        # Back on the first tab (a hidden tab gets no animation frames), its game goes on.
        game.page.send("Page.bringToFront")
        frame = game.dump()["frame"]
        game.wait_dump(lambda d: d["frame"] >= frame + 30, 20, "the first tab playing on after the second")
        print("a second tab of the page refuses to start a second game; the first plays on")
    finally:
        second.stop()
        second.page.close()
    return report


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", default=os.path.join(SOURCE_DIR, "build", "web"))
    parser.add_argument("--size", default="1280x720", help="the page's size in CSS pixels")
    parser.add_argument("--shots", help="folder for the screenshots")
    parser.add_argument("--measure", type=float, default=0, help="seconds of gameplay to count frames over")
    args = parser.parse_args()
    width, height = (int(v) for v in args.size.split("x"))

    chromium = devtools.find_chromium()
    if not chromium:
        skip_or_fail("Chromium is not installed (scripts/web-setup.sh installs it)")
    page = os.path.join(args.build_dir, "index.html")
    if not os.path.isfile(page):
        skip_or_fail(f"{page} is missing (make web builds it)")
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)

    server = subprocess.Popen([sys.executable, os.path.join(SOURCE_DIR, "scripts", "web_serve.py"), "--port", "0",
                               args.build_dir], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    browser = game = None
    try:
        first = server.stdout.readline().strip()
        if not first.startswith("serving "):
            raise Failure(f"the server did not start ({first!r})")
        url = first.split(" ", 1)[1] + "index.html?ads-fill=0,0&seed=1"
        browser = devtools.Browser(chromium, width, height)
        game = Game(browser.open_page(touch=True))
        report = play(browser, game, url, args)
        if args.measure:
            print(f"measured {args.size}: main menu {report['menu_s']:.2f} s, gameplay {report['fps']:.1f} fps")
        print("browser test passed")
        return 0
    except (Failure, devtools.ProtocolError) as e:
        print(f"browser test FAILED: {e}")
        if game:
            print("last console lines:\n" + game.tail())
        if game and args.shots:
            try:
                with open(os.path.join(args.shots, f"failure-{args.size}.png"), "wb") as f:
                    f.write(game.page.screenshot())
            except devtools.ProtocolError:
                pass
        return 1
    finally:
        if game:
            game.stop()
        if browser:
            browser.close()
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
