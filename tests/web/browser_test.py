#!/usr/bin/python3
"""Browser tests of the web build: the game in Debian's headless Chromium, played through real
touch events of the DevTools protocol. One test per run: browser_test.py TEST --dist DIR
[--desktop GAME] [--out DIR]. Tests: touch, autoplay, reload, art, bad-input, storage, no-wasm, back.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webgame  # noqa: E402

# The page is a 360 x 690 phone at twice the density: the game fills the top 360 x 640 and the
# banner the rest, as in the desktop's 360x640 headless picture, so positions match it.
PLAY_BUTTON = (180, 368)
LEVEL_ONE = (68, 538)
PANEL_PLAY = (180, 405)  # the level's panel that tapping it opens


def desktop_env(data):
    return dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", BUBBLEPAWS_DATA_DIR=data)


def first_frame(browser):
    browser.wait_line(lambda l: "First frame on screen" in l, 60, "first frame")


def events(browser, kind):
    return [l for l in browser.lines() if l.startswith("bubblepaws-event ") and l.split()[2:3] == [kind]]


def test_touch(server, browser, args):
    """A new player taps Play, taps level 1 on the map and Play on its panel, then drags and releases a
    shot."""
    browser.open(server.url + "?events")
    first_frame(browser)
    browser.wait_line(lambda l: l == "bubblepaws-scene HomeScene", 60, "the home screen")
    browser.wait_frames(60)
    browser.tap(*PLAY_BUTTON)
    browser.wait_line(lambda l: l == "bubblepaws-scene LevelSelect", 60, "the level map after tapping Play")
    # The map's first frame rasterises all its pictures, then its cover fades; a tap that comes
    # too early on a slow machine is simply tried again, as a player would.
    for attempt in range(3):
        browser.wait_frames(90)
        browser.tap(*LEVEL_ONE)
        browser.wait_frames(60)
        browser.tap(*PANEL_PLAY)
        try:
            browser.wait_line(lambda l: l == "bubblepaws-scene GameSceneHybrid", 30,
                              "level 1 after tapping it and Play on its panel")
            break
        except AssertionError:
            if attempt == 2:
                raise
    browser.wait_frames(120)
    # One finger aims (the guide follows it) and lifting it shoots. A first-time card may take
    # the first touch, as it does on the desktop: a player then simply tries again.
    for attempt in range(3):
        browser.drag((180, 420), (120, 250))
        deadline = time.time() + 6
        while time.time() < deadline and not events(browser, "shot"):
            time.sleep(0.2)
        if events(browser, "shot"):
            break
    shots = events(browser, "shot")
    if not shots:
        browser.screenshot(os.path.join(args.out, "browser-touch-failed.png"))
    assert shots, "no shot after three drags; console:\n" + "\n".join(browser.lines()[-30:])
    browser.wait_line(lambda l: l.startswith("bubblepaws-event ") and l.split()[2] == "attach", 20,
                      "the shot bubble attaching")
    # The shot went up and to the left, where the finger was released.
    velocity = shots[0].split()
    vx, vy = float(velocity[-2]), float(velocity[-1])
    assert vx < 0 < vy, f"the shot flew {vx}, {vy}, not up and to the left: {shots[0]}"
    # A second finger while the first aims is ignored: the shot goes where the first one lifts.
    browser.wait_frames(90)
    before = len(events(browser, "shot"))
    fingers = lambda kind, points: browser.send("Input.dispatchTouchEvent", {
        "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in points]})
    fingers("touchStart", [(1, (300, 300))])
    browser.wait_frames(2)
    fingers("touchStart", [(1, (300, 300)), (2, (60, 250))])
    browser.wait_frames(2)
    fingers("touchMove", [(1, (300, 300)), (2, (50, 240))])
    browser.wait_frames(2)
    fingers("touchEnd", [(1, (300, 300))])
    browser.wait_frames(2)
    fingers("touchEnd", [])
    deadline = time.time() + 10
    while time.time() < deadline and len(events(browser, "shot")) == before:
        time.sleep(0.2)
    later = events(browser, "shot")[before:]
    assert len(later) == 1, f"expected one shot from the two-finger touch, got {later}"
    assert float(later[0].split()[-2]) > 0, f"the second finger moved the aim: {later[0]}"
    shot = os.path.join(args.out, "browser-touch.png")
    browser.screenshot(shot)
    width, height, pixels = webgame.read_png(shot)
    assert (width, height) == (720, 1380), f"screenshot is {width}x{height}, expected the phone's 720x1380"
    colours = {pixels[y][x] for y in range(0, height, 23) for x in range(0, width, 23)}
    assert len(colours) > 200, f"the screenshot looks blank ({len(colours)} colours)"
    print(f"touch: {len(shots)} shot(s), {shots[0]}; screenshot {shot}")


def autoplay_line(lines):
    return next((l for l in lines if l.startswith("level ") and (" won " in l or " lost " in l)), None)


def test_autoplay(server, browser, args):
    """?autoplay&level=1&seed=1 ends with the desktop's --headless --autoplay line."""
    with tempfile.TemporaryDirectory() as data:
        desktop = subprocess.run([args.desktop, "--headless", "--autoplay", "--level", "1", "--seed", "1"],
                                 capture_output=True, text=True, env=desktop_env(data), timeout=300)
    expected = autoplay_line(desktop.stdout.splitlines())
    assert expected, f"the desktop game printed no result line:\n{desktop.stdout}\n{desktop.stderr}"
    browser.open(server.url + "?autoplay&level=1&seed=1")
    browser.wait_line(lambda l: l.startswith("bubblepaws-run-ended"), 600, "the end of the bot's game")
    got = autoplay_line(browser.lines())
    assert got == expected, f"browser: {got!r}\ndesktop: {expected!r}"
    work = next((l for l in browser.lines() if l.startswith("bubblepaws-frame-work")), "")
    print(f"autoplay: {got}\n{work}")


def test_reload(server, browser, args):
    """Progress is kept in the browser: a won level is still won after a reload."""
    browser.open(server.url + "?autoplay&level=1&seed=1")
    browser.wait_line(lambda l: l.startswith("bubblepaws-run-ended"), 600, "the end of the bot's game")
    won = autoplay_line(browser.lines()) or ""
    assert " won " in won, "the bot did not win level 1"
    stars = int(won.rsplit(" stars ", 1)[1])
    deadline = time.time() + 20
    while not browser.evaluate("window.bubblepawsSynced > 0") and time.time() < deadline:
        time.sleep(0.2)
    assert browser.evaluate("window.bubblepawsSynced > 0"), "the progress was never written to IndexedDB"
    browser.open(server.url + "?scene=LevelSelect&report&frames=30")
    line = browser.wait_line(lambda l: l.startswith("bubblepaws-report "), 120, "the report after the reload")
    import json
    report = json.loads(line[len("bubblepaws-report "):])
    assert report.get("unlockedUpTo", 0) >= 2, f"level 2 is not unlocked after the reload: {report}"
    assert report.get("storedStars", 0) == stars or "storedStars" not in report, report
    print(f"reload: {line}")


def test_art(server, browser, args):
    """The browser draws what the desktop draws: one frame of the same seeded game, region by region."""
    frame = 150
    picture = os.path.join(args.out, "desktop-art.png")
    with tempfile.TemporaryDirectory() as data:
        subprocess.run([args.desktop, "--headless", "--autoplay", "--level", "1", "--seed", "1", "--window",
                        "720x1280", "--frames", str(frame), "--screenshot", picture],
                       capture_output=True, text=True, env=desktop_env(data), timeout=300, check=True)
    browser.open(server.url + f"?autoplay&level=1&seed=1&frames={frame}")
    browser.wait_line(lambda l: l.startswith("bubblepaws-run-ended"), 300, "the frame to compare")
    shot = os.path.join(args.out, "browser-art.png")
    browser.screenshot(shot)
    desktop, web = webgame.read_png(picture), webgame.read_png(shot)
    assert desktop[:2] == web[:2], f"sizes differ: desktop {desktop[:2]}, browser {web[:2]}"
    columns, rows = 9, 16
    a, b = webgame.region_means(desktop, columns, rows), webgame.region_means(web, columns, rows)
    differences = [max(abs(x - y) for x, y in zip(p, q)) for p, q in zip(a, b)]
    worst = max(range(len(differences)), key=lambda i: differences[i])
    mean = sum(differences) / len(differences)
    print(f"art: {columns}x{rows} regions, mean difference {mean:.2f} levels, worst {differences[worst]:.1f} "
          f"at column {worst % columns}, row {worst // columns}; pictures {picture} {shot}")
    assert mean < 4 and differences[worst] < 24, "the browser's picture differs from the desktop's"


def test_bad_input(server, browser, args):
    """Unknown or malformed URL parameters are warned about and left out; the game still starts."""
    browser.open(server.url + "?level=abc&bogus=1&fps=yes&scene=Nowhere")
    first_frame(browser)
    lines = browser.lines()
    for part in ("unknown URL parameter ?bogus", "?fps takes no value", "URL parameter ignored"):
        assert any(part in l for l in lines), f"no warning with {part!r}:\n" + "\n".join(lines)
    browser.wait_line(lambda l: l.startswith("bubblepaws-scene "), 30, "a scene")
    print("bad-input: warned and started")


# Browsers without working storage, as a page script sees them: none at all (blocked, as some private
# modes do), and one that refuses every write (full).
NO_STORAGE = "Object.defineProperty(window, 'indexedDB', {value: undefined, configurable: true});"
FULL_STORAGE = ("IDBObjectStore.prototype.put = function () {"
                " throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };")


def test_storage(server, browser, args):
    """With storage blocked or full the game goes on, keeps progress in memory and says so once."""
    for name, script in (("blocked", NO_STORAGE), ("full", FULL_STORAGE)):
        page = browser if name == "blocked" else webgame.Browser()
        try:
            page.before_scripts(script)
            page.open(server.url + "?autoplay&level=1&seed=1&report")
            report = page.wait_line(lambda l: l.startswith("bubblepaws-report "), 600, f"the report ({name})")
            import json
            played = json.loads(report[len("bubblepaws-report "):])
            assert played.get("unlockedUpTo", 0) >= 2, f"storage {name}: the won level unlocked nothing: {played}"
            assert " won " in (autoplay_line(page.lines()) or ""), f"storage {name}: the bot's game did not end"
            warnings = [l for l in page.lines() if "browser storage unavailable" in l]
            assert len(warnings) == 1, f"storage {name}: expected one warning, got {warnings}"
            notice = page.evaluate("document.getElementById('notice').textContent")
            assert "can't be saved" in (notice or ""), f"storage {name}: no notice on the page: {notice!r}"
            print(f"storage {name}: played on ({played.get('unlockedUpTo')} unlocked in memory), noticed once")
        finally:
            if page is not browser:
                page.close()


def test_no_wasm(server, browser, args):
    """A browser without WebAssembly gets a plain message in the page."""
    browser.before_scripts("delete window.WebAssembly;")
    browser.open(server.url)
    deadline = time.time() + 30
    shown = ""
    while time.time() < deadline:
        shown = browser.evaluate("(() => { const m = document.getElementById('message');"
                                 " return getComputedStyle(m).display !== 'none' ? m.textContent : ''; })()") or ""
        if shown:
            break
        time.sleep(0.2)
    assert "WebAssembly" in shown, f"no message about WebAssembly on the page: {shown!r}"
    assert not browser.evaluate("!!window.Module"), "the game was started without WebAssembly"
    print(f"no-wasm: {shown}")


def test_back(server, browser, args):
    """The browser's back navigation is the game's back key: the map goes back to the home screen,
    and the page stays."""
    browser.open(server.url + "?scene=LevelSelect")
    browser.wait_line(lambda l: l == "bubblepaws-scene LevelSelect", 60, "the level map")
    browser.wait_frames(90)
    address = browser.evaluate("location.href")
    browser.evaluate("history.back()")
    browser.wait_line(lambda l: l == "bubblepaws-scene HomeScene", 60, "the home screen after going back")
    browser.wait_frames(30)
    assert browser.evaluate("location.href") == address, "going back left the page"
    print("back: the map went back to the home screen")


TESTS = {"touch": test_touch, "storage": test_storage, "no-wasm": test_no_wasm, "back": test_back, "autoplay": test_autoplay, "reload": test_reload, "art": test_art,
         "bad-input": test_bad_input}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("test", choices=sorted(TESTS))
    parser.add_argument("--dist", required=True, help="the web build (build-web/dist)")
    parser.add_argument("--desktop", help="the desktop game, for the tests that compare with it")
    parser.add_argument("--out", default=tempfile.gettempdir(), help="where screenshots are written")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    server = webgame.Server(args.dist)
    browser = None
    try:
        browser = webgame.Browser()
        TESTS[args.test](server, browser, args)
    finally:
        if browser:
            browser.close()
        server.close()


if __name__ == "__main__":
    main()
