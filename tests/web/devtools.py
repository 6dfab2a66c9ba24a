"""A headless Chromium driven through the DevTools protocol, for the browser tests.

The browser is started with --remote-debugging-pipe: the protocol's JSON messages travel over two
pipes (the browser reads fd 3 and writes fd 4), each message ended by a NUL byte, so no port is
opened and no WebSocket library is needed. Each tab is attached in flat mode: its commands name
its session, and its events arrive on a queue of its own.
"""
import base64
import fcntl
import json
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time

# WebGL 2 without a GPU: ANGLE over SwiftShader, the software Vulkan Debian's chromium ships.
# Newer Chromium refuses to fall back to SwiftShader for WebGL unless it is asked for explicitly.
GL_FLAGS = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"]


class ProtocolError(RuntimeError):
    pass


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Browser:
    """One headless Chromium; open_page() adds a tab, close() ends it and removes its profile."""

    def __init__(self, chromium, width, height, extra_flags=(), profile=None, log=None):
        self.width, self.height = width, height
        self._own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="kestrova-chromium-")
        self.log = log or (lambda line: None)
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        # The child reads commands on fd 3 and writes answers on fd 4.

        def child_fds():
            # Moved out of the way first, so neither lands on the other's target number.
            r = fcntl.fcntl(to_browser_r, fcntl.F_DUPFD, 10)
            w = fcntl.fcntl(from_browser_w, fcntl.F_DUPFD, 10)
            os.dup2(r, 3)
            os.dup2(w, 4)

        args = [
            chromium,
            "--headless=new",
            "--remote-debugging-pipe",
            f"--user-data-dir={self.profile}",
            f"--window-size={width},{height}",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-extensions",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--mute-audio",
            # A container's /dev/shm is often too small for the renderer's shared memory.
            "--disable-dev-shm-usage",
            "--autoplay-policy=no-user-gesture-required",
            # A page in a background tab of a headless browser would otherwise get slowed timers.
            "--disable-background-timer-throttling",
            "--disable-renderer-backgrounding",
            "--disable-backgrounding-occluded-windows",
            *GL_FLAGS,
            *extra_flags,
        ]
        # Chromium's sandbox cannot start as root (CI runs as root).
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        self._stderr = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=self._stderr,
                                     preexec_fn=child_fds, pass_fds=(3, 4), close_fds=True)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next_id = 0
        self._lock = threading.Lock()
        self._answers = {}
        self._answer_ready = threading.Condition(self._lock)
        self._queues = {}
        self._closed = False
        self._reader = threading.Thread(target=self._read_loop, daemon=True)
        self._reader.start()

    # --- the protocol ---------------------------------------------------------------------------

    def _read_loop(self):
        buf = b""
        while True:
            try:
                chunk = os.read(self._from_browser, 1 << 16)
            except OSError:
                chunk = b""
            if not chunk:
                break
            buf += chunk
            while b"\0" in buf:
                raw, buf = buf.split(b"\0", 1)
                msg = json.loads(raw)
                if "id" in msg:
                    with self._lock:
                        self._answers[msg["id"]] = msg
                        self._answer_ready.notify_all()
                else:
                    self._queue_for(msg.get("sessionId")).put(msg)
        with self._lock:
            self._closed = True
            self._answer_ready.notify_all()

    def _queue_for(self, session):
        with self._lock:
            return self._queues.setdefault(session, queue.Queue())

    def send(self, method, params=None, session=None, timeout=30):
        """Sends a command (to SESSION, or to the browser itself) and returns its result."""
        with self._lock:
            self._next_id += 1
            mid = self._next_id
        msg = {"id": mid, "method": method, "params": params or {}}
        if session:
            msg["sessionId"] = session
        os.write(self._to_browser, json.dumps(msg).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self._lock:
            while mid not in self._answers:
                left = deadline - time.monotonic()
                if self._closed:
                    raise ProtocolError(f"{method}: the browser closed ({self.stderr_tail()})")
                if left <= 0:
                    raise ProtocolError(f"{method}: no answer in {timeout} s")
                self._answer_ready.wait(left)
            answer = self._answers.pop(mid)
        if "error" in answer:
            raise ProtocolError(f"{method}: {answer['error'].get('message')}")
        return answer.get("result", {})

    def stderr_tail(self, lines=15):
        self._stderr.seek(0)
        return b"\n".join(self._stderr.read().splitlines()[-lines:]).decode(errors="replace")

    def open_page(self, touch=True, mobile=False):
        """A new tab, attached; touch makes it a touch screen."""
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        return Page(self, target, session, touch, mobile)

    def close(self):
        if self.proc.poll() is None:
            try:
                self.send("Browser.close", timeout=5)
            except ProtocolError:
                pass
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        for fd in (self._to_browser, self._from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        if self._own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    """One tab of the browser: commands go to its session, its events come on its own queue."""

    def __init__(self, browser, target, session, touch, mobile):
        self.browser, self.target, self.session = browser, target, session
        self.width, self.height = browser.width, browser.height
        self.events = browser._queue_for(session)
        for domain in ("Page", "Runtime", "Log"):
            self.send(f"{domain}.enable")
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": self.width, "height": self.height, "deviceScaleFactor": 1, "mobile": mobile})
        if touch:
            self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def send(self, method, params=None, timeout=30):
        return self.browser.send(method, params, session=self.session, timeout=timeout)

    def close(self):
        self.browser.send("Target.closeTarget", {"targetId": self.target})

    def navigate(self, url):
        self.send("Page.navigate", {"url": url})

    def reload(self):
        self.send("Page.reload", {"ignoreCache": True})

    def evaluate(self, expression, timeout=30):
        """The value of a JavaScript expression in the page (promises are awaited)."""
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True, "awaitPromise": True},
                           timeout=timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise ProtocolError(f"evaluate {expression[:60]!r}: {text}")
        return result["result"].get("value")

    def tap(self, x, y):
        """A finger down and up at (x, y) in CSS pixels of the page."""
        point = [{"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}]
        self.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        time.sleep(0.1)
        self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def screenshot(self, scale=1.0):
        """The page as a PNG, at SCALE of its size."""
        params = {"format": "png"}
        if scale != 1.0:
            params["clip"] = {"x": 0, "y": 0, "width": self.width, "height": self.height, "scale": scale}
        return base64.b64decode(self.send("Page.captureScreenshot", params, timeout=60)["data"])


def console_text(event):
    """The text of a console call or log entry event, or None for other events."""
    method, params = event.get("method"), event.get("params", {})
    if method == "Runtime.consoleAPICalled":
        parts = []
        for arg in params.get("args", []):
            parts.append(str(arg.get("value", arg.get("description", ""))))
        return " ".join(parts)
    if method == "Runtime.exceptionThrown":
        details = params.get("exceptionDetails", {})
        return "uncaught: " + (details.get("exception", {}).get("description") or details.get("text", ""))
    if method == "Log.entryAdded":
        return "[browser] " + params.get("entry", {}).get("text", "")
    return None
