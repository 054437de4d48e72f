#!/usr/bin/python3
"""Browser tests of the web build: the game in Debian's headless Chromium, played through real
touch events of the DevTools protocol. One test per run: browser_test.py TEST --dist DIR
[--desktop GAME] [--out DIR]. Tests: touch, autoplay, reload, art, bad-input, storage, no-wasm, back,
install, offline, no-worker, update, hidden, safe-area, progress-in, progress-out, storage-quota, language,
level-files.
"""
import argparse
import json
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


def test_language(server, browser, args):
    """The game speaks the browser's first language it has a catalogue for; ?lang= wins over it."""
    agent = browser.evaluate("navigator.userAgent")
    browser.send("Emulation.setUserAgentOverride", {"userAgent": agent, "acceptLanguage": "pt-BR,pt;q=0.9,en;q=0.8"})
    browser.open(server.url + "?frames=5")
    browser.wait_line(lambda l: "Language: Português (Brasil)" in l, 60, "the browser's language")
    browser.open(server.url + "?frames=5&lang=ru")
    browser.wait_line(lambda l: "Language: Русский" in l, 60, "the language of ?lang=ru")
    print("language: the browser's pt-BR, then ?lang=ru")


def wait_offline_ready(browser):
    """Waits until the service worker controls the page with the build's files cached."""
    browser.wait_true("!!(navigator.serviceWorker && navigator.serviceWorker.controller) && "
                      "window.bubblepawsOffline === true", 120, "the service worker controlling the page")
    return browser.evaluate_async("caches.keys()")


def test_install(server, browser, args):
    """Chromium finds the page installable: its own check lists nothing missing."""
    browser.open(server.url)
    first_frame(browser)
    wait_offline_ready(browser)
    manifest = browser.send("Page.getAppManifest")
    assert not manifest.get("errors"), f"the manifest has errors: {manifest.get('errors')}"
    # A game, not a document: no tap delay or double-tap zoom, no pull-to-refresh, no pinch.
    feel = browser.evaluate("[getComputedStyle(document.getElementById('canvas')).touchAction,"
                            " getComputedStyle(document.documentElement).overscrollBehaviorY,"
                            " document.querySelector('meta[name=viewport]').content]")
    assert feel[0] == "none" and feel[1] == "none" and "user-scalable=no" in feel[2] and \
        "viewport-fit=cover" in feel[2], f"the page lets the browser scroll or zoom: {feel}"
    result = browser.send("Page.getInstallabilityErrors")
    print("install: Page.getInstallabilityErrors ->", json.dumps(result))
    assert result.get("installabilityErrors") == [], f"not installable: {result}"


def dist_size(dist):
    """Bytes of every file of the build, plain and gzipped (what a first visit downloads)."""
    import gzip
    plain = packed = 0
    for folder, _, names in os.walk(dist):
        for name in names:
            data = open(os.path.join(folder, name), "rb").read()
            plain += len(data)
            packed += len(gzip.compress(data, 6))
    return plain, packed


def test_offline(server, browser, args):
    """A first visit keeps the game; with the server stopped, a second visit starts and the bot
    plays level 1 to the desktop's result line."""
    with tempfile.TemporaryDirectory() as data:
        desktop = subprocess.run([args.desktop, "--headless", "--autoplay", "--level", "1", "--seed", "1"],
                                 capture_output=True, text=True, env=desktop_env(data), timeout=300)
    expected = autoplay_line(desktop.stdout.splitlines())
    assert expected, f"the desktop game printed no result line:\n{desktop.stdout}\n{desktop.stderr}"
    browser.open(server.url)
    first_frame(browser)
    caches = wait_offline_ready(browser)
    assert len(caches) == 1 and caches[0].startswith("bubblepaws-"), f"caches: {caches}"
    cached = browser.evaluate_async(f"caches.open({json.dumps(caches[0])}).then(c => c.keys())"
                                    ".then(k => k.map(r => new URL(r.url).pathname))")
    on_disk = {"/" + os.path.relpath(os.path.join(f, n), args.dist).replace(os.sep, "/")
               for f, _, names in os.walk(args.dist) for n in names} - {"/sw.js"}
    missing = on_disk - set(cached)
    assert not missing, f"files of the build not cached: {sorted(missing)}"
    server.close()
    browser.send("Network.enable")
    browser.send("Network.clearBrowserCache")
    browser.open(server.url + "?autoplay&level=1&seed=1")
    first_frame(browser)
    shown = browser.evaluate("window.bubblepawsFirstFrame")
    browser.wait_line(lambda l: l.startswith("bubblepaws-run-ended"), 600, "the end of the bot's game offline")
    got = autoplay_line(browser.lines())
    assert got == expected, f"offline browser: {got!r}\ndesktop: {expected!r}"
    plain, packed = dist_size(args.dist)
    print(f"offline: {got}; first frame {shown:.0f} ms after navigation with the server stopped; "
          f"first visit downloads {len(on_disk)} files, {plain / 1e6:.2f} MB ({packed / 1e6:.2f} MB gzipped); "
          f"cache {caches[0]}")


def test_update(server, browser, args):
    """A new build replaces the kept one on the visit after it has loaded, whole: its own cache
    (named by its hash) serves the page, and the old cache is gone."""
    import shutil
    with tempfile.TemporaryDirectory() as copy:
        dist, page = os.path.join(copy, "dist"), os.path.join(copy, "page")
        shutil.copytree(args.dist, dist)
        shutil.copytree(os.path.join(webgame.ROOT, "src", "platform", "web", "page"), page)
        local = webgame.Server(dist)
        try:
            browser.open(local.url)
            first_frame(browser)
            old = wait_offline_ready(browser)
            # The next build: one file changed, the worker written again as the build writes it.
            with open(os.path.join(page, "app.js"), "a", encoding="utf-8") as f:
                f.write("\nwindow.bubblepawsBuildMark = 2;\n")
            subprocess.run(["cmake", f"-DBP_PAGE={page}", f"-DBP_DIST={dist}", "-P",
                            os.path.join(webgame.ROOT, "cmake", "WebOffline.cmake")], check=True)
            browser.open(local.url)
            first_frame(browser)
            assert browser.evaluate("window.bubblepawsBuildMark") is None, "the new build mixed into the old"
            browser.wait_true(f"caches.keys().then(k => window.bpKeys = k) && window.bpKeys && "
                              f"window.bpKeys.length === 1 && window.bpKeys[0] !== {json.dumps(old[0])}", 120,
                              "the new build's cache replacing the old one")
            browser.open(local.url)
            first_frame(browser)
            new = browser.evaluate_async("caches.keys()")
            assert browser.evaluate("window.bubblepawsBuildMark") == 2, "the visit after did not start the new build"
        finally:
            local.close()
    print(f"update: {old} replaced by {new}")


def test_no_worker(server, browser, args):
    """A service worker that cannot be registered: the game still plays, with a console warning."""
    import shutil
    with tempfile.TemporaryDirectory() as copy:
        dist = os.path.join(copy, "dist")
        shutil.copytree(args.dist, dist, ignore=shutil.ignore_patterns("sw.js"))
        broken = webgame.Server(dist)
        try:
            browser.open(broken.url + "?autoplay&level=1&seed=1&frames=240")
            browser.wait_line(lambda l: "service worker could not be registered" in l, 60, "the warning")
            browser.wait_line(lambda l: l.startswith("bubblepaws-run-ended 0"), 300, "the game running on")
        finally:
            broken.close()
    print("no-worker: warned and played")


GAME_STATE = "(window.Module && Module._bp_web_game_state ? Module._bp_web_game_state() : -1)"
PLAYING, PAUSED = 2, 3


def set_visibility(browser, state):
    """The page as the browser shows it to a page sent to the background and back: its
    visibilityState, then the visibilitychange event."""
    browser.evaluate(f"""(() => {{
        Object.defineProperty(document, "visibilityState", {{ configurable: true, get: () => "{state}" }});
        Object.defineProperty(document, "hidden", {{ configurable: true, get: () => {str(state == "hidden").lower()} }});
        document.dispatchEvent(new Event("visibilitychange"));
    }})()""")


def test_hidden(server, browser, args):
    """Sent to the background in play, the game pauses at once (before another frame), its sound
    stops and its progress is written; shown again, it waits in the pause menu for the player.
    The screen is kept awake in play and not in the pause menu."""
    browser.open(server.url + "?level=1")
    first_frame(browser)
    # A key first (one the game does not use): it unlocks the sound, which hiding must stop.
    for kind in ("rawKeyDown", "keyUp"):
        browser.send("Input.dispatchKeyEvent", {"type": kind, "key": "Shift", "code": "ShiftLeft",
                                                "windowsVirtualKeyCode": 16})
    browser.wait_true(f"{GAME_STATE} === {PLAYING}", 120, "level 1 in play")
    browser.wait_true("window.bubblepawsAwake === true", 30, "the screen kept awake in play")
    synced = browser.evaluate("window.bubblepawsSynced || 0")
    set_visibility(browser, "hidden")
    state = browser.evaluate(GAME_STATE)
    assert state == PAUSED, f"the game is not paused at once when hidden (state {state})"
    audio = browser.evaluate("(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none'")
    assert audio in ("suspended", "none"), f"the sound goes on in the background: {audio}"
    browser.wait_true(f"(window.bubblepawsSynced || 0) > {synced}", 20, "the progress written when hidden")
    browser.wait_frames(30)
    set_visibility(browser, "visible")
    browser.wait_frames(120)
    state = browser.evaluate(GAME_STATE)
    assert state == PAUSED, f"shown again, the game did not wait in its pause menu (state {state})"
    shot = os.path.join(args.out, "browser-hidden-back.png")
    browser.screenshot(shot)
    browser.wait_true("window.bubblepawsAwake === false", 30, "the screen let sleep in the pause menu")
    print(f"hidden: screen awake in play; paused at once, audio {audio}, progress written; paused on return, "
          f"screen may sleep ({shot})")


def test_safe_area(server, browser, args):
    """A phone with a notch and a gesture bar: the game keeps out of both, the bars fill them."""
    top, bottom = 40, 24
    browser.send("Emulation.setSafeAreaInsetsOverride", {"insets": {"top": top, "bottom": bottom, "left": 0,
                                                                    "right": 0}})
    browser.open(server.url + "?level=1")
    first_frame(browser)
    browser.wait_true(f"{GAME_STATE} === {PLAYING}", 120, "level 1 in play")
    insets = browser.evaluate("window.bubblepawsSafeArea")
    assert insets == [top, 0, bottom, 0], f"the page read the insets as {insets}"
    shot = os.path.join(args.out, "browser-safe-area.png")
    browser.screenshot(shot)
    width, height, pixels = webgame.read_png(shot)
    scale = width // 360

    def dark_rows(y0, y1):
        return all(max(pixels[y][x]) < 16 for y in range(y0, y1) for x in range(0, width, 7))
    assert dark_rows(0, top * scale - 1), "the game draws under the notch"
    assert dark_rows(height - bottom * scale + 1, height), "the game draws under the gesture bar"
    middle = {pixels[y][x] for y in range(top * scale + 10, height - bottom * scale - 10, 37) for x in range(0, width, 37)}
    assert len(middle) > 50, "the game is not drawn inside the safe area"
    print(f"safe-area: insets {insets}; nothing drawn under them ({shot})")


# The home screen's progress file buttons on the 360 x 740 phone (CSS pixels).
SAVE_PROGRESS = (65, 41)
LOAD_PROGRESS = (178, 41)
EMPTY_HOME_SPOT = (20, 300)


def desktop_report(desktop, data, out):
    """The desktop game's report on the map for a data folder (what its progress unlocks)."""
    report = os.path.join(out, "desktop-progress-report.json")
    subprocess.run([desktop, "--headless", "--scene", "LevelSelect", "--frames", "30", "--report", report],
                   capture_output=True, text=True, env=desktop_env(data), timeout=300, check=True)
    return json.load(open(report))


def browser_report(browser, server):
    browser.open(server.url + "?scene=LevelSelect&report&frames=30")
    line = browser.wait_line(lambda l: l.startswith("bubblepaws-report "), 120, "the report")
    return json.loads(line[len("bubblepaws-report "):])


def wait_restarted(browser):
    """Waits for the page to start again after a taken progress file (a new page: no marker)."""
    browser.wait_true("window.bubblepawsMarker === undefined && !!window.bubblepawsFirstFrame", 60,
                      "the game started again with the loaded progress")


def load_progress_file(browser, server, path):
    """Taps "Load progress from a file" on the home screen and picks path in the file chooser."""
    browser.open(server.url)
    browser.wait_line(lambda l: l == "bubblepaws-scene HomeScene", 60, "the home screen")
    browser.wait_frames(60)
    browser.evaluate("window.bubblepawsMarker = 1")
    browser.send("Page.setInterceptFileChooserDialog", {"enabled": True})
    chooser = browser.expect_event("Page.fileChooserOpened")
    browser.tap(*LOAD_PROGRESS)
    # The first tap of a page asks for full screen, which takes the tap's permission to open a
    # chooser: the page then asks for one more tap, as it would a player.
    if browser.evaluate("navigator.userActivation.isActive") is False:
        browser.wait_line(lambda l: "Tap once more" in l, 30, "the request for one more tap")
        browser.tap(*EMPTY_HOME_SPOT)
    opened = chooser(30)
    browser.send("DOM.enable")
    browser.send("DOM.setFileInputFiles", {"files": [path], "backendNodeId": opened["backendNodeId"]})


def test_progress_in(server, browser, args):
    """A file the desktop's --export-progress wrote loads in the browser; a damaged or foreign one
    is refused with the reason and changes nothing."""
    with tempfile.TemporaryDirectory() as data:
        subprocess.run([args.desktop, "--headless", "--autoplay", "--level", "1", "--seed", "1"],
                       capture_output=True, text=True, env=desktop_env(data), timeout=300, check=True)
        exported = os.path.join(args.out, "desktop-progress.txt")
        subprocess.run([args.desktop, "--export-progress", exported], capture_output=True, text=True,
                       env=desktop_env(data), timeout=60, check=True)
        expected = desktop_report(args.desktop, data, args.out)
    assert expected.get("unlockedUpTo", 0) >= 2, f"the desktop's won level 1 unlocked nothing: {expected}"
    before = browser_report(browser, server)
    assert before.get("unlockedUpTo", 0) < 2, f"a new browser already has progress: {before}"

    # Damaged: one changed character in the body. Refused, with the reason; nothing changed.
    text = open(exported, encoding="utf-8").read()
    damaged = os.path.join(args.out, "damaged-progress.txt")
    at = text.index("\n", text.index("sha256")) + 5
    open(damaged, "w", encoding="utf-8").write(text[:at] + ("X" if text[at] != "X" else "Y") + text[at + 1:])
    foreign = os.path.join(args.out, "foreign-progress.txt")  # a file of another kind
    with open(foreign, "w", encoding="utf-8") as f:
        f.write('{"name": "Bubble Paws", "short_name": "Bubble Paws"}\n')
    refusals = []
    for path in (damaged, foreign):
        load_progress_file(browser, server, path)
        refusals.append(browser.wait_line(lambda l: l.startswith("bubblepaws-message ") and "not loaded" in l, 30,
                                          f"the refusal of {path}"))
    refusal = " / ".join(refusals)
    after = browser_report(browser, server)
    assert after.get("unlockedUpTo") == before.get("unlockedUpTo"), f"a refused file changed the progress: {after}"

    load_progress_file(browser, server, exported)
    browser.wait_line(lambda l: l.startswith("bubblepaws-message ") and "loaded;" in l, 30, "the file taken")
    wait_restarted(browser)
    got = browser_report(browser, server)
    for key in ("unlockedUpTo", "storedStars"):
        assert got.get(key) == expected.get(key), f"{key}: browser {got.get(key)}, desktop {expected.get(key)}"
    # Loaded again over progress the browser now has: that progress is kept as a backup entry.
    load_progress_file(browser, server, exported)
    browser.wait_line(lambda l: l.startswith("bubblepaws-message ") and "loaded;" in l, 30, "the file taken again")
    wait_restarted(browser)
    backups = browser.evaluate_async("""new Promise(done => { const r = indexedDB.open("/data");
        r.onsuccess = () => { const t = r.result.transaction("FILE_DATA").objectStore("FILE_DATA").getAllKeys();
        t.onsuccess = () => done(t.result.filter(k => k.includes(".backup-"))); }; r.onerror = () => done([]); })""")
    assert backups, "the replaced progress was not kept in browser storage"
    print(f"progress-in: refused {refusal!r}; desktop file loaded, unlocked up to {got.get('unlockedUpTo')}; "
          f"backups kept in browser storage: {backups}")


def test_progress_out(server, browser, args):
    """"Save progress to a file" downloads the file the desktop's --import-progress takes."""
    browser.open(server.url + "?autoplay&level=1&seed=1")
    browser.wait_line(lambda l: l.startswith("bubblepaws-run-ended"), 600, "the end of the bot's game")
    won = autoplay_line(browser.lines()) or ""
    assert " won " in won, "the bot did not win level 1"
    expected = browser_report(browser, server)
    downloads = tempfile.mkdtemp(prefix="bubblepaws-downloads-")
    browser.send("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    browser.open(server.url)
    browser.wait_line(lambda l: l == "bubblepaws-scene HomeScene", 60, "the home screen")
    browser.wait_frames(60)
    browser.tap(*SAVE_PROGRESS)
    saved = browser.wait_line(lambda l: l.startswith("bubblepaws-progress-saved "), 30, "the download")
    name = saved.split()[1]
    path = os.path.join(downloads, name)
    deadline = time.time() + 30
    while not os.path.isfile(path) and time.time() < deadline:
        time.sleep(0.2)
    assert os.path.isfile(path), f"no {name} in the download folder: {os.listdir(downloads)}"
    with tempfile.TemporaryDirectory() as data:
        imported = subprocess.run([args.desktop, "--import-progress", path], capture_output=True, text=True,
                                  env=desktop_env(data), timeout=60)
        assert imported.returncode == 0, f"the desktop refused the browser's file: {imported.stderr}"
        got = desktop_report(args.desktop, data, args.out)
    for key in ("unlockedUpTo", "storedStars"):
        assert got.get(key) == expected.get(key), f"{key}: desktop {got.get(key)}, browser {expected.get(key)}"
    print(f"progress-out: {name} ({os.path.getsize(path)} bytes) imported on the desktop: "
          f"{imported.stdout.strip()}; unlocked up to {got.get('unlockedUpTo')}")


# My levels on the 360 x 740 phone (CSS pixels): Import, the first level's "..." and that panel's
# Export, and a spot where a tap presses nothing.
MY_LEVELS_IMPORT = (313, 562)
MY_LEVELS_MORE = (318, 108)
MORE_EXPORT = (180, 332)
EMPTY_MY_LEVELS_SPOT = (30, 640)


def pick_level_file(browser, path):
    """Taps My levels' Import and picks path in the file chooser."""
    browser.send("Page.setInterceptFileChooserDialog", {"enabled": True})
    chooser = browser.expect_event("Page.fileChooserOpened")
    browser.tap(*MY_LEVELS_IMPORT)
    if browser.evaluate("navigator.userActivation.isActive") is False:
        browser.wait_line(lambda l: "Tap once more" in l, 30, "the request for one more tap")
        browser.tap(*EMPTY_MY_LEVELS_SPOT)
    opened = chooser(30)
    browser.send("DOM.enable")
    browser.send("DOM.setFileInputFiles", {"files": [path], "backendNodeId": opened["backendNodeId"]})


def test_level_files(server, browser, args):
    """A level file joins My levels in the browser through the file picker, and its Export downloads
    the file the desktop stores for it; a damaged one is refused with the reader's reason and
    changes nothing. The shelf is kept in browser storage across a reload."""
    level = os.path.join(args.out, "Bird cage.xml")
    with open(level, "w", encoding="utf-8") as f:
        f.write("<Game><Row>1</Row><Row0>10,10,0220,170,170,170,170,170,170</Row0>"
                "<Star1>50</Star1><Star2>100</Star2><Star3>150</Star3><Move>12</Move></Game>")
    damaged = os.path.join(args.out, "damaged level.xml")
    with open(damaged, "w", encoding="utf-8") as f:
        f.write("<Game><Row>1</Row><Row0>10,10</Row0><Star1>5</Star1><Star2>4</Star2><Star3>9</Star3>"
                "<Move>3</Move></Game>")
    with tempfile.TemporaryDirectory() as data:
        subprocess.run([args.desktop, "--import-level", level], capture_output=True, text=True,
                       env=desktop_env(data), timeout=60, check=True)
        expected = open(os.path.join(data, "levels", "Bird-cage.xml"), encoding="utf-8").read()

    browser.open(server.url + "?scene=MyLevels")
    browser.wait_line(lambda l: l == "bubblepaws-scene MyLevels", 60, "My levels")
    browser.wait_frames(60)
    browser.screenshot(os.path.join(args.out, "my-levels-phone.png"))
    pick_level_file(browser, damaged)
    refusal = browser.wait_line(lambda l: "Import a level file: refused" in l, 30, "the refusal")
    assert "star targets must rise" in refusal, f"not the reader's reason: {refusal}"
    shelf = "FS.analyzePath('/data/levels').exists ? FS.readdir('/data/levels').filter(n => n[0] != '.') : []"
    assert browser.evaluate(shelf) == [], "a refused file joined the shelf"

    browser.wait_frames(30)
    synced = browser.evaluate("window.bubblepawsSynced || 0")
    pick_level_file(browser, level)
    browser.wait_line(lambda l: "Import a level file: taken as Bird-cage" in l, 30, "the level taken")
    assert browser.evaluate(shelf) == ["Bird-cage.xml"], browser.evaluate(shelf)
    browser.wait_frames(60)
    browser.tap(*MY_LEVELS_MORE)
    browser.wait_frames(60)
    browser.tap(*MORE_EXPORT)
    saved = browser.wait_line(lambda l: l.startswith("bubblepaws-level-saved "), 30, "the download")
    assert saved.split()[1] == "Bird-cage.xml", saved
    got = browser.evaluate("new TextDecoder().decode(FS.readFile('/tmp/bubblepaws-level-out/Bird-cage.xml'))")
    assert got == expected, f"the browser's export differs from the desktop's file:\n{got}\n{expected}"

    browser.wait_true(f"(window.bubblepawsSynced || 0) > {synced}", 20, "the shelf written to IndexedDB")
    browser.open(server.url + "?scene=MyLevels")
    browser.wait_line(lambda l: l == "bubblepaws-scene MyLevels", 60, "My levels again")
    assert browser.evaluate(shelf) == ["Bird-cage.xml"], "the level did not outlive a reload"
    print(f"level-files: refused ({refusal.split('refused, ')[-1]}); taken and exported as the desktop stores it; "
          "kept across a reload")


def test_storage_quota(server, browser, args):
    """Browser storage full when progress is written: a notice once, and the game plays on."""
    origin = server.url.rstrip("/")
    browser.send("Storage.overrideQuotaForOrigin", {"origin": origin, "quotaSize": 1})
    browser.open(server.url + "?autoplay&level=1&seed=1")
    browser.wait_line(lambda l: l.startswith("bubblepaws-run-ended"), 600, "the end of the bot's game")
    assert autoplay_line(browser.lines()), "the game did not play on"
    browser.wait_line(lambda l: "browser storage unavailable" in l, 30, "the storage warning")
    time.sleep(3)
    warnings = [l for l in browser.lines() if "browser storage unavailable" in l]
    assert len(warnings) == 1, f"expected one storage warning, got {warnings}"
    notice = browser.evaluate("document.getElementById('notice').textContent")
    assert "can't be saved" in notice, f"no notice for the player: {notice!r}"
    print(f"storage-quota: {warnings[0]}; notice {notice!r}; {autoplay_line(browser.lines())}")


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


TESTS = {"level-files": test_level_files, "touch": test_touch, "autoplay": test_autoplay, "reload": test_reload, "art": test_art,
         "bad-input": test_bad_input, "storage": test_storage, "no-wasm": test_no_wasm, "back": test_back,
         "install": test_install, "offline": test_offline, "no-worker": test_no_worker, "update": test_update,
         "hidden": test_hidden, "safe-area": test_safe_area, "progress-in": test_progress_in,
         "progress-out": test_progress_out, "storage-quota": test_storage_quota,
         "language": test_language}
# The tests of the page as a phone app run in a phone's shape and with its browser's name.
PHONE_TESTS = {"level-files", "install", "offline", "no-worker", "update", "hidden", "safe-area", "progress-in", "progress-out"}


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
        if args.test in PHONE_TESTS:
            browser = webgame.Browser(360, 740, 3, webgame.PHONE_USER_AGENT)
        else:
            browser = webgame.Browser()
        TESTS[args.test](server, browser, args)
    finally:
        if browser:
            browser.close()
        server.close()


if __name__ == "__main__":
    main()
