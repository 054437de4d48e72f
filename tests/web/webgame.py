"""Drives the web build in Debian's headless Chromium through the DevTools protocol.

A small client of our own: a local server for build-web/dist, one Chromium with its own
profile, and a page whose console lines, touches and screenshots the tests use.
Needs Debian's python3-websocket (run with /usr/bin/python3).
"""
import base64
import json
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket  # Debian's python3-websocket

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def find_chromium():
    for name in (os.environ.get("BUBBLEPAWS_CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise RuntimeError("no chromium found on PATH (install Debian's chromium, or set BUBBLEPAWS_CHROMIUM)")


class Server:
    """tools/web_server.py on a free loopback port."""

    def __init__(self, dist):
        if not os.path.isfile(os.path.join(dist, "index.html")):
            raise RuntimeError(f"{dist} holds no web build (run ./play --web --build-only)")
        env = dict(os.environ, BUBBLEPAWS_WEB_QUIET="1")
        self.proc = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools", "web_server.py"), dist, "0"],
                                     stdout=subprocess.PIPE, text=True, env=env)
        line = self.proc.stdout.readline()
        if "http://" not in line:
            self.proc.kill()
            raise RuntimeError(f"the web server did not start: {line!r}")
        self.url = line.strip().split()[-1]

    def close(self):
        self.proc.terminate()
        self.proc.wait(10)


# A mid-range Android phone's browser, for the tests that look at the page as a phone app.
PHONE_USER_AGENT = ("Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) "
                    "Chrome/120.0.0.0 Mobile Safari/537.36")


class Browser:
    """One headless Chromium with a profile of its own (kept across reloads of one test)."""

    def __init__(self, width=360, height=690, scale=2, user_agent=None):
        self.profile = tempfile.mkdtemp(prefix="bubblepaws-chromium-")
        args = [find_chromium(), "--headless=new", "--no-first-run", "--no-default-browser-check",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-quic", "--disable-features=Translate,MediaRouter", "--mute-audio",
                "--enable-unsafe-swiftshader",
                # Several browsers at once (tests in parallel) must each keep their frame rate.
                "--disable-backgrounding-occluded-windows", "--disable-renderer-backgrounding",
                "--disable-background-timer-throttling", "--use-angle=swiftshader", "--autoplay-policy=user-gesture-required",
                "--remote-debugging-port=0", f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
                "about:blank"]
        # Chromium's sandbox cannot start as root; a normal account keeps it.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.time() > deadline or self.proc.poll() is not None:
                raise RuntimeError("chromium did not open its DevTools port")
            time.sleep(0.1)
        port = open(port_file).read().split()[0]
        pages = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(p for p in pages if p.get("type") == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = queue.Queue()
        self.replies = {}
        self.lock = threading.Condition()
        self.console = []
        self.waiting = {}  # protocol events a test waits for: method -> the params seen
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.send("Runtime.enable")
        self.send("Page.enable")
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": True})
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        if user_agent:
            self.send("Emulation.setUserAgentOverride", {"userAgent": user_agent, "platform": "Linux armv8l"})

    def _read(self):
        while True:
            try:
                message = json.loads(self.ws.recv())
            except Exception:
                return
            if "id" in message:
                with self.lock:
                    self.replies[message["id"]] = message
                    self.lock.notify_all()
            elif message.get("method") in self.waiting:
                with self.lock:
                    self.waiting[message["method"]].append(message.get("params", {}))
                    self.lock.notify_all()
            elif message.get("method") == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in message["params"]["args"])
                with self.lock:
                    self.console.append(text)
                    self.lock.notify_all()
            elif message.get("method") == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                text = details.get("exception", {}).get("description", details.get("text", ""))
                with self.lock:
                    self.console.append("uncaught exception: " + text)
                    self.lock.notify_all()

    def send(self, method, params=None, timeout=60):
        with self.lock:
            self.next_id += 1
            ident = self.next_id
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params or {}}))
        with self.lock:
            if not self.lock.wait_for(lambda: ident in self.replies, timeout):
                raise RuntimeError(f"no answer to {method} in {timeout} s")
            reply = self.replies.pop(ident)
        if "error" in reply:
            raise RuntimeError(f"{method}: {reply['error']}")
        return reply.get("result", {})

    def expect_event(self, method):
        """Starts keeping a protocol event; the returned call waits for the first one (seconds)."""
        with self.lock:
            self.waiting[method] = []

        def wait(timeout):
            with self.lock:
                if not self.lock.wait_for(lambda: self.waiting[method], timeout):
                    raise AssertionError(f"no {method} within {timeout} s")
                return self.waiting.pop(method)[0]
        return wait

    def before_scripts(self, source):
        """Runs source in every page this browser opens from now on, before the page's own scripts."""
        self.send("Page.addScriptToEvaluateOnNewDocument", {"source": source})

    def open(self, url):
        with self.lock:
            self.console.clear()
        self.send("Page.navigate", {"url": url})

    def reload(self):
        with self.lock:
            self.console.clear()
        self.send("Page.reload", {"ignoreCache": True})

    def wait_line(self, predicate, timeout=60, what="a console line"):
        """The first console line (since the last open) for which predicate holds."""
        deadline = time.time() + timeout
        seen = 0
        while True:
            with self.lock:
                lines = list(self.console)
            for line in lines[seen:]:
                if predicate(line):
                    return line
            seen = len(lines)
            if time.time() > deadline:
                tail = "\n  ".join(lines[-25:])
                raise AssertionError(f"no {what} within {timeout} s; the console said:\n  {tail}")
            with self.lock:
                self.lock.wait(0.2)

    def lines(self):
        with self.lock:
            return list(self.console)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        return result.get("result", {}).get("value")

    def evaluate_async(self, expression, timeout=60):
        """The value of an expression that gives a promise, once it settles."""
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result.get("result", {}).get("value")

    def wait_true(self, expression, timeout=60, what=None):
        """Waits until a page expression is true."""
        deadline = time.time() + timeout
        while not self.evaluate(expression):
            if time.time() > deadline:
                tail = "\n  ".join(self.lines()[-25:])
                raise AssertionError(f"{what or expression} not within {timeout} s; the console said:\n  {tail}")
            time.sleep(0.2)

    def frames(self):
        """Frames the game has run on this page so far."""
        return self.evaluate("(() => { if (!window.Module || !Module._bp_web_frame_work_ms) return 0; let n = 0;"
                             " while (Module._bp_web_frame_work_ms(n) >= 0) n++; return n; })()") or 0

    def wait_frames(self, count, timeout=120):
        """Waits until the game has run count more frames (a slow machine draws fewer a second)."""
        target, deadline = self.frames() + count, time.time() + timeout
        while self.frames() < target:
            if time.time() > deadline:
                raise AssertionError(f"the game ran fewer than {count} frames in {timeout} s")
            time.sleep(0.1)

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        self.wait_frames(2)
        self.touch("touchEnd", x, y)

    def drag(self, start, end, steps=10, step_seconds=0.03):
        self.touch("touchStart", *start)
        self.wait_frames(1)
        for i in range(1, steps + 1):
            time.sleep(step_seconds)
            self.touch("touchMove", start[0] + (end[0] - start[0]) * i / steps,
                       start[1] + (end[1] - start[1]) * i / steps)
        self.wait_frames(2)
        self.touch("touchEnd", *end)

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        try:
            self.send("Browser.close", timeout=5)
        except Exception:
            pass
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        shutil.rmtree(self.profile, ignore_errors=True)


def read_png(path):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA PNG, as Chromium and the game write them."""
    import struct
    import zlib
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB(A) PNGs without interlacing are read here")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def region_means(image, columns, rows):
    """The mean colour of each cell of a columns x rows grid over the picture."""
    width, height, pixels = image
    means = []
    for gy in range(rows):
        for gx in range(columns):
            x0, x1 = gx * width // columns, (gx + 1) * width // columns
            y0, y1 = gy * height // rows, (gy + 1) * height // rows
            total, count = [0, 0, 0], 0
            for y in range(y0, y1, 2):
                for x in range(x0, x1, 2):
                    p = pixels[y][x]
                    total[0] += p[0]
                    total[1] += p[1]
                    total[2] += p[2]
                    count += 1
            means.append(tuple(t / max(1, count) for t in total))
    return means
