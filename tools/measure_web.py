#!/usr/bin/python3
"""Figures of the web build in Debian's headless Chromium: download size (gzip), navigation to the
first frame, the work of each frame while the bot plays level 1 (whole game, and the frames
while a shot flies), and the CPU the browser uses idle on level 1.

Usage: tools/measure_web.py [--dist build-web/dist] [--runs 5] [--idle-seconds 20]
Run with Debian's /usr/bin/python3 (python3-websocket).
"""
import argparse
import gzip
import os
import statistics
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import webgame  # noqa: E402


def download_size(dist):
    total_raw = total_gz = 0
    rows = []
    for name in sorted(os.listdir(dist)):
        data = open(os.path.join(dist, name), "rb").read()
        packed = len(gzip.compress(data, 9))
        rows.append(f"  {name:24} {len(data) / 1e6:7.2f} MB  gzip {packed / 1e6:6.2f} MB")
        total_raw += len(data)
        total_gz += packed
    print("download:\n" + "\n".join(rows) + f"\n  total {total_raw / 1e6:.2f} MB, gzip {total_gz / 1e6:.2f} MB")


def load_average():
    """The machine's one-minute load: the figures swing with it, so each is noted beside it."""
    return os.getloadavg()[0]


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, int(share * len(ordered) + 0.999999) - 1))]


def cpu_by_kind(root_pid):
    """CPU ticks of a process and its descendants, by Chromium's process type (renderer, gpu-process, ...)."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                children.setdefault(int(open(f"/proc/{entry}/stat").read().rsplit(")", 1)[1].split()[1]), []).append(
                    int(entry))
            except OSError:
                pass
    kinds, stack = {}, [root_pid]
    while stack:
        pid = stack.pop()
        stack.extend(children.get(pid, []))
        try:
            fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
            words = open(f"/proc/{pid}/cmdline").read().replace("\0", " ").split()
        except OSError:
            continue
        kind = next((w.split("=", 1)[1] for w in words if w.startswith("--type=")), "browser")
        kinds[(pid, kind)] = int(fields[11]) + int(fields[12])
    return kinds


def cpu_ticks(root_pid):
    """CPU ticks of a process and all its descendants."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            fields = open(f"/proc/{entry}/stat").read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append((int(entry), int(fields[11]) + int(fields[12])))
    total, stack = 0, [root_pid]
    try:
        fields = open(f"/proc/{root_pid}/stat").read().rsplit(")", 1)[1].split()
        total += int(fields[11]) + int(fields[12])
    except OSError:
        pass
    while stack:
        for pid, ticks in children.get(stack.pop(), []):
            total += ticks
            stack.append(pid)
    return total


def bot_frame_work(server):
    """The bot's level-1 game: every frame's work (ms) and the work of the frames a shot flew in."""
    browser = webgame.Browser()
    try:
        browser.open(server.url + "?autoplay&level=1&seed=1&events")
        browser.wait_line(lambda l: l.startswith("bubblepaws-run-ended"), 600)
        work = browser.evaluate("(() => { const a = []; for (let i = 0; ; i++) {"
                                " const v = Module._bp_web_frame_work_ms(i); if (v < 0) return a; a.push(v); } })()")
        flying, start = set(), None
        for line in browser.lines():
            parts = line.split()
            if line.startswith("bubblepaws-event ") and parts[2] == "shot":
                start = int(parts[1])
            elif line.startswith("bubblepaws-event ") and parts[2] == "attach" and start is not None:
                flying.update(range(start, int(parts[1]) + 1))
                start = None
        return work, [work[f - 1] for f in sorted(flying) if 0 < f <= len(work)]
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dist", default=os.path.join(ROOT, "build-web", "dist"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle-seconds", type=float, default=20)
    args = parser.parse_args()
    download_size(args.dist)
    server = webgame.Server(args.dist)
    try:
        firsts = []
        for _ in range(args.runs):
            browser = webgame.Browser()
            try:
                browser.open(server.url + "?level=1")
                browser.wait_line(lambda l: "First frame on screen" in l, 60)
                firsts.append(browser.evaluate("window.bubblepawsFirstFrame"))
            finally:
                browser.close()
        print(f"navigation to first frame: median {statistics.median(firsts):.0f} ms "
              f"(runs: {', '.join(f'{v:.0f}' for v in firsts)}); load average {os.getloadavg()[0]:.0f}")

        flight_p99, loads, work, in_flight = [], [], [], []
        for run in range(args.runs):
            load = load_average()
            work, in_flight = bot_frame_work(server)
            if in_flight:
                flight_p99.append(percentile(in_flight, 0.99))
                loads.append(load)
        if flight_p99:
            print(f"frame work while a shot flies, 99th percentile: median {statistics.median(flight_p99):.2f} ms "
                  f"(runs: {', '.join(f'{v:.2f} at load {l:.0f}' for v, l in zip(flight_p99, loads))})")

        # The last run's frames in detail.
        if work:
            print(f"frame work, bot on level 1, all {len(work)} frames: p50 {percentile(work, 0.5):.2f} ms, "
                  f"p99 {percentile(work, 0.99):.2f} ms, max {max(work):.2f} ms")
        if in_flight:
            print(f"frame work while a shot flies ({len(in_flight)} frames): p50 {percentile(in_flight, 0.5):.2f} "
                  f"ms, p99 {percentile(in_flight, 0.99):.2f} ms, max {max(in_flight):.2f} ms")

        browser = webgame.Browser()
        try:
            browser.open(server.url + "?level=1")
            browser.wait_line(lambda l: "First frame on screen" in l, 60)
            time.sleep(8)  # the level's start has settled
            ticks_per_second = os.sysconf("SC_CLK_TCK")
            drawn = "Module._bp_web_frames_drawn ? Module._bp_web_frames_drawn() : 0"
            before, frames0, drawn0, t0 = cpu_by_kind(browser.proc.pid), browser.frames(), browser.evaluate(drawn), time.time()
            time.sleep(args.idle_seconds)
            after, frames1, drawn1, t1 = cpu_by_kind(browser.proc.pid), browser.frames(), browser.evaluate(drawn), time.time()
            share = lambda ticks: 100.0 * ticks / ticks_per_second / (t1 - t0)
            kinds = {}
            for (pid, kind), ticks in after.items():
                kinds[kind] = kinds.get(kind, 0) + ticks - before.get((pid, kind), 0)
            print(f"idle CPU of the browser (all its processes) on level 1: {share(sum(kinds.values())):.1f} % "
                  f"of one core (" + ", ".join(f"{k} {share(v):.1f} %" for k, v in sorted(kinds.items())) +
                  f"); {(frames1 - frames0) / (t1 - t0):.0f} game frames a second, {(drawn1 - drawn0) / (t1 - t0):.0f} "
                  f"presented; load average {os.getloadavg()[0]:.0f}")
        finally:
            browser.close()
    finally:
        server.close()


if __name__ == "__main__":
    main()
