#!/usr/bin/python3
"""The web build as a phone runs it: headless Chromium emulating a 360 x 740 CSS-pixel phone at a
density of 3 with touch and a phone's browser name, with the DevTools CPU throttle (4 x: a
mid-range phone) and without. For each: the work of every frame of the bot's level-1 game
(percentiles), and the idle level on level 1 as the share of the page's main thread kept busy
(DevTools' TaskDuration over wall time; under the throttle that is the share of the slowed core).
Also: the first frame of a second visit with the server stopped (the service worker's copy),
and what a first visit downloads.

Usage: tools/measure_phone_web.py [--dist build-web/dist] [--rates 1,4] [--idle-seconds 20] [--runs 1]
       [--no-offline] [--flight]
Each figure is printed with the machine's load average: on a shared machine they move with it.
Run with Debian's /usr/bin/python3 (python3-websocket).
"""
import argparse
import gzip
import os
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import webgame  # noqa: E402


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, int(share * len(ordered) + 0.999999) - 1))]


def phone(rate):
    browser = webgame.Browser(360, 740, 3, webgame.PHONE_USER_AGENT)
    browser.send("Emulation.setCPUThrottlingRate", {"rate": rate})
    browser.send("Performance.enable")
    return browser


def busy_seconds(browser):
    metrics = browser.send("Performance.getMetrics")["metrics"]
    return next(m["value"] for m in metrics if m["name"] == "TaskDuration")


def frames_drawn(browser):
    """Frames presented so far (0 for a build that does not count them)."""
    return browser.evaluate("Module._bp_web_frames_drawn ? Module._bp_web_frames_drawn() : 0") or 0


def frame_work(browser):
    work, frame = [], 0
    while True:
        value = browser.evaluate(f"Module._bp_web_frame_work_ms({frame})")
        if value is None or value < 0:
            return work
        work.append(value)
        frame += 1


def flying_frames(lines, count):
    """Frames (0-based) from each shot to its landing, from the game's event lines."""
    flying, start = set(), None
    for line in lines:
        parts = line.split()
        if line.startswith("bubblepaws-event ") and parts[2] == "shot":
            start = int(parts[1])
        elif line.startswith("bubblepaws-event ") and parts[2] == "attach" and start is not None:
            flying.update(range(start - 1, int(parts[1])))
            start = None
    return [f for f in sorted(flying) if 0 <= f < count]


def bot_game(server, rate, flight):
    load = os.getloadavg()[0]
    browser = phone(rate)
    try:
        # The event lines tell the shots' frames, and printing them costs frame time of its own.
        browser.open(server.url + "?autoplay&level=1&seed=1" + ("&events" if flight else ""))
        browser.wait_line(lambda l: l.startswith("bubblepaws-run-ended"), 1200, "the end of the bot's game")
        line = next((l for l in browser.lines() if l.startswith("level 1:")), "?")
        work = frame_work(browser)
        flying = [work[f] for f in flying_frames(browser.lines(), len(work))]
        print(f"CPU throttle {rate:g} x, load {load:.0f}, bot's level 1 ({line}), {len(work)} frames: frame work "
              f"p50 {percentile(work, 0.5):.2f} ms, p95 {percentile(work, 0.95):.2f} ms, "
              f"p99 {percentile(work, 0.99):.2f} ms, max {max(work):.2f} ms; "
              f"{sum(1 for w in work if w > 16.7)} frames over 16.7 ms" +
              (f"; while a shot flies ({len(flying)} frames) p50 {percentile(flying, 0.5):.2f} ms, "
               f"p99 {percentile(flying, 0.99):.2f} ms" if flying else ""), flush=True)
    finally:
        browser.close()


def measure(server, rate, idle_seconds, runs, flight):
    for _ in range(runs):
        bot_game(server, rate, flight)
    if idle_seconds <= 0:
        return
    browser = phone(rate)
    try:
        browser.open(server.url + "?level=1")
        browser.wait_line(lambda l: "First frame on screen" in l, 120)
        browser.wait_true("Module._bp_web_game_state() === 2", 300, "level 1 in play")
        time.sleep(5)  # the opening has settled
        busy0, frames0, drawn0, t0 = busy_seconds(browser), browser.frames(), frames_drawn(browser), time.time()
        time.sleep(idle_seconds)
        busy1, frames1, drawn1, t1 = busy_seconds(browser), browser.frames(), frames_drawn(browser), time.time()
        work = frame_work(browser)[frames0:frames1]
        print(f"CPU throttle {rate:g} x, load {os.getloadavg()[0]:.0f}, idle on level 1 for {t1 - t0:.0f} s: main thread busy "
              f"{100 * (busy1 - busy0) / (t1 - t0):.1f} % of the (throttled) core; the game's own frame work "
              f"{100 * sum(work) / 1000 / (t1 - t0):.1f} % ({(frames1 - frames0) / (t1 - t0):.0f} frames a second, "
              f"{(drawn1 - drawn0) / (t1 - t0):.0f} presented)")
    finally:
        browser.close()


def offline_visit(dist):
    server = webgame.Server(dist)
    browser = phone(1)
    try:
        browser.open(server.url)
        browser.wait_line(lambda l: "First frame on screen" in l, 120)
        browser.wait_true("window.bubblepawsOffline === true && !!navigator.serviceWorker.controller", 120)
        resources = browser.evaluate("performance.getEntriesByType('resource').concat("
                                     "performance.getEntriesByType('navigation'))"
                                     ".reduce((n, e) => n + (e.transferSize || 0), 0)")
        server.close()
        browser.send("Network.enable")
        browser.send("Network.clearBrowserCache")
        browser.open(server.url + "?level=1")
        browser.wait_line(lambda l: "First frame on screen" in l, 120)
        first = browser.evaluate("window.bubblepawsFirstFrame")
        print(f"second visit, server stopped: first frame {first:.0f} ms after navigation "
              f"(load average {os.getloadavg()[0]:.0f})")
        print(f"first visit transferred {resources / 1e6:.2f} MB before the worker's own copy "
              f"(the server sends no gzip)")
    finally:
        browser.close()
        server.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dist", default=os.path.join(ROOT, "build-web", "dist"))
    parser.add_argument("--rates", default="1,4")
    parser.add_argument("--idle-seconds", type=float, default=20, help="0: no idle figure")
    parser.add_argument("--runs", type=int, default=1, help="bot games at each throttle rate")
    parser.add_argument("--no-offline", action="store_true", help="skip the offline visit and the download")
    parser.add_argument("--flight", action="store_true", help="also the frames while a shot flies (prints events)")
    args = parser.parse_args()
    raw = packed = 0
    for folder, _, names in os.walk(args.dist) if not args.no_offline else ():
        for name in names:
            data = open(os.path.join(folder, name), "rb").read()
            raw += len(data)
            packed += len(gzip.compress(data, 9))
    if not args.no_offline:
        print(f"download on a first visit: {raw / 1e6:.2f} MB, {packed / 1e6:.2f} MB gzipped")
        offline_visit(args.dist)
    server = webgame.Server(args.dist)
    try:
        for rate in (float(r) for r in args.rates.split(",")):
            measure(server, rate, args.idle_seconds, args.runs, args.flight)
    finally:
        server.close()


if __name__ == "__main__":
    main()
