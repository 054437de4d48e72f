#!/usr/bin/env python3
"""Lets the bot play every puzzle level on several seeds and prints the difficulty curve.

    tools/check_levels.py [--levels 1-120] [--seeds 1-10] [--jobs N] [--game PATH] [--assets DIR]

One line per level: the games won, the median shots a won game used, the shots the level gives,
their share (median / given), and how many games reached one, two and three stars. The run fails
(exit code 1) when a level is won on fewer than --min-wins of its seeds (8 of 10 by default, the
same share on another number of seeds): that level is a wall.

The games run in parallel, --jobs at a time (default $BP_JOBS, else the machine's cores).
--games FILE keeps one line per game; --from FILE reads such a file instead of playing.
--svg FILE draws the curve of the share over the levels; --png FILE draws it as a picture too
(through rsvg-convert, librsvg's converter). --tables prints the bot's figures in the
form of the level generator's tables (see tools/level_generator.cpp): run it on a catalog written
with level_generator --measure for kBotShots, and on the shipped catalog for kBotScores.
"""
import argparse
import concurrent.futures
import math
import os
import re
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
LINE = re.compile(r"level (\d+): (won|lost|unfinished) score (-?\d+) shots (\d+)(?: of (\d+))?(?: stars (\d+))?")


def numbers(text):
    """'1-20,25,30-32' -> the sorted numbers it names."""
    out = set()
    for part in text.split(","):
        m = re.fullmatch(r"(\d+)(?:-(\d+))?", part.strip())
        if not m or int(m.group(2) or m.group(1)) < int(m.group(1)):
            raise argparse.ArgumentTypeError(f"{text}: expected numbers or ranges such as 1-20,25")
        out.update(range(int(m.group(1)), int(m.group(2) or m.group(1)) + 1))
    return sorted(out)


def play(game, assets, level, seed, timeout):
    """One autoplayed game -> (level, seed, outcome, score, shots used, shots given, stars)."""
    with tempfile.TemporaryDirectory(prefix="bp-check-") as data:
        cmd = [game, "--headless", "--autoplay", "--ads", "off", "--level", str(level), "--seed", str(seed),
               "--frames", "200000", "--data-dir", data]
        if assets:
            cmd += ["--assets", assets]
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        try:
            run = subprocess.run(cmd, capture_output=True, text=True, timeout=timeout, env=env)
        except subprocess.TimeoutExpired:
            return (level, seed, "timeout", 0, 0, 0, 0)
    for text in reversed(run.stdout.splitlines()):
        m = LINE.fullmatch(text.strip())
        if m and int(m.group(1)) == level:
            return (level, seed, m.group(2), int(m.group(3)), int(m.group(4)), int(m.group(5) or 0),
                    int(m.group(6) or 0))
    last = (run.stderr.strip().splitlines() or ["no output"])[-1]
    return (level, seed, f"error({run.returncode}: {last})", 0, 0, 0, 0)


def read_games(path):
    games = []
    with open(path) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            lv, seed, outcome, score, used, given, stars = line.split("\t")
            games.append((int(lv), int(seed), outcome, int(score), int(used), int(given), int(stars)))
    return games


def write_games(path, games):
    with open(path, "w") as f:
        f.write("# level\tseed\toutcome\tscore\tshots used\tshots given\tstars\n")
        for g in sorted(games):
            f.write("\t".join(map(str, g)) + "\n")


def summarise(games):
    """level -> dict of the figures in the table."""
    by_level = {}
    for g in games:
        by_level.setdefault(g[0], []).append(g)
    rows = {}
    for level, runs in sorted(by_level.items()):
        won = [g for g in runs if g[2] == "won"]
        used = sorted(g[4] for g in won)
        given = max(g[5] for g in runs)
        median = statistics.median(used) if used else None
        rows[level] = {
            "games": len(runs),
            "wins": len(won),
            "median": median,
            "most": used[-1] if used else None,
            "given": given,
            "share": median / given if median is not None and given else None,
            "stars": [sum(g[6] >= k for g in won) for k in (1, 2, 3)],
            "scores": sorted(g[3] for g in won),
            "used": used,
            "broken": [g for g in runs if g[2] not in ("won", "lost")],
        }
    return rows


def print_table(rows, min_wins):
    print("level  wins  median  given  share  stars 1/2/3")
    for level, r in rows.items():
        med = "-" if r["median"] is None else f"{r['median']:g}"
        share = "-" if r["share"] is None else f"{r['share']:.2f}"
        stars = "/".join(str(s) for s in r["stars"])
        flag = "  << wall" if r["wins"] < min_wins(r["games"]) else ""
        print(f"{level:5d} {r['wins']:2d}/{r['games']:<2d} {med:>6} {r['given']:6d} {share:>6}  {stars}{flag}")
    print()
    print("levels    games won  all won  walls  share (median of levels)")
    levels = list(rows)
    for first in range(levels[0], levels[-1] + 1, 20):
        part = [rows[lv] for lv in levels if first <= lv < first + 20]
        if not part:
            continue
        won = sum(r["wins"] for r in part)
        games = sum(r["games"] for r in part)
        perfect = sum(r["wins"] == r["games"] for r in part)
        walls = sum(r["wins"] < min_wins(r["games"]) for r in part)
        shares = [r["share"] for r in part if r["share"] is not None]
        mid = f"{statistics.median(shares):.2f}" if shares else "-"
        last = min(first + 19, levels[-1])
        print(f"{first:3d}-{last:<3d}  {won:4d}/{games:<4d}  {perfect:6d}  {walls:5d}  {mid}")
    won = sum(r["wins"] for r in rows.values())
    games = sum(r["games"] for r in rows.values())
    # Steps between neighbouring levels only: a gap in --levels is not a step.
    steps = sorted(((rows[b]["share"] - rows[a]["share"], a, b) for a, b in zip(levels, levels[1:])
                    if b == a + 1 and rows[a]["share"] is not None and rows[b]["share"] is not None),
                   key=lambda s: -abs(s[0]))
    print(f"all       {won}/{games} won ({100.0 * won / games:.1f} %), "
          f"{sum(r['wins'] < min_wins(r['games']) for r in rows.values())} walls, "
          f"largest step in share between neighbours {abs(steps[0][0]) if steps else 0:.2f}")
    if steps:
        print("largest steps: " + ", ".join(f"{a}->{b} {d:+.2f}" for d, a, b in steps[:8]))


def percentile(sorted_values, q):
    """The value that a share q of the values does not exceed (nearest rank)."""
    k = max(1, math.ceil(q * len(sorted_values)))
    return sorted_values[k - 1]


def print_generator_table(title, rows, cell):
    """One C++ table of the generator: a cell per level, six levels a line."""
    print(title)
    last = list(rows)[-1]
    line = []
    for level, r in rows.items():
        line.append(cell(r))
        if level % 6 == 0 or level == last:
            print("    " + ", ".join(line) + f",  // {level - len(line) + 1}-{level}")
            line = []


def print_tables(rows):
    def shots(r):
        used = r["used"] or [0]
        return f"{{{statistics.median(used):4.1f}, {percentile(used, 0.97):2d}, {used[-1]:2d}}}"

    def scores(r):
        s = r["scores"] or [0]
        return f"{{{s[0]:4d}, {s[-1]:4d}}}"

    print_generator_table("// kBotShots: median, 97th percentile and most shots of the bot's games",
                          rows, shots)
    print_generator_table("// kBotScores: lowest and highest winning score", rows, scores)


def write_svg(path, rows, title):
    """The share of its shots a won game needs, level by level, as a small SVG chart."""
    width, height, left, right, top, bottom = 900, 360, 50, 20, 30, 40
    levels = list(rows)
    lo, hi = levels[0], max(levels[-1], levels[0] + 1)
    x = lambda lv: left + (lv - lo) / (hi - lo) * (width - left - right)  # noqa: E731
    y = lambda v: top + (1 - v) * (height - top - bottom)  # noqa: E731
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'font-family="sans-serif" font-size="12">',
           f'<rect width="{width}" height="{height}" fill="white"/>',
           f'<text x="{left}" y="18" font-size="14">{title}</text>']
    for k in range(0, 11, 2):
        v = k / 10
        out.append(f'<line x1="{left}" x2="{width - right}" y1="{y(v):.1f}" y2="{y(v):.1f}" stroke="#ddd"/>')
        out.append(f'<text x="{left - 8}" y="{y(v) + 4:.1f}" text-anchor="end">{v:.1f}</text>')
    for lv in range(lo - lo % 20, hi + 1, 20):
        if lv < lo:
            continue
        out.append(f'<line x1="{x(lv):.1f}" x2="{x(lv):.1f}" y1="{top}" y2="{height - bottom}" stroke="#eee"/>')
        out.append(f'<text x="{x(lv):.1f}" y="{height - bottom + 16}" text-anchor="middle">{lv}</text>')
    out.append(f'<text x="{(width + left) / 2}" y="{height - 6}" text-anchor="middle">level</text>')
    points = " ".join(f"{x(lv):.1f},{y(r['share']):.1f}" for lv, r in rows.items() if r["share"] is not None)
    out.append(f'<polyline points="{points}" fill="none" stroke="#3a7bd5" stroke-width="1.5"/>')
    # The trend under the noise of ten games a level: the mean share of the nine levels around each.
    shares = [(lv, r["share"]) for lv, r in rows.items() if r["share"] is not None]
    trend = []
    for i, (lv, _) in enumerate(shares):
        near = [v for _, v in shares[max(0, i - 4):i + 5]]
        trend.append(f"{x(lv):.1f},{y(sum(near) / len(near)):.1f}")
    out.append(f'<polyline points="{" ".join(trend)}" fill="none" stroke="#222" stroke-width="2"/>')
    wins = " ".join(f"{x(lv):.1f},{y(r['wins'] / r['games']):.1f}" for lv, r in rows.items())
    out.append(f'<polyline points="{wins}" fill="none" stroke="#e08a2c" stroke-width="1" stroke-dasharray="4 3"/>')
    for lv, r in rows.items():
        if r["share"] is not None:
            out.append(f'<circle cx="{x(lv):.1f}" cy="{y(r["share"]):.1f}" r="2" fill="#3a7bd5"/>')
    lx, ly = width - right - 260, height - bottom - 52  # the legend, in the empty band near 0
    out.append(f'<line x1="{lx}" x2="{lx + 20}" y1="{ly}" y2="{ly}" stroke="#3a7bd5" stroke-width="2"/>')
    out.append(f'<text x="{lx + 25}" y="{ly + 4}">median shots used ÷ shots given</text>')
    out.append(f'<line x1="{lx}" x2="{lx + 20}" y1="{ly + 16}" y2="{ly + 16}" stroke="#e08a2c" '
               f'stroke-dasharray="4 3"/>')
    out.append(f'<text x="{lx + 25}" y="{ly + 20}">share of games won</text>')
    out.append(f'<line x1="{lx}" x2="{lx + 20}" y1="{ly + 32}" y2="{ly + 32}" stroke="#222" stroke-width="2"/>')
    out.append(f'<text x="{lx + 25}" y="{ly + 36}">mean share of nine levels around</text>')
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--levels", type=numbers, default=numbers("1-120"), help="levels to play (default 1-120)")
    ap.add_argument("--seeds", type=numbers, default=numbers("1-10"), help="seeds of each level (default 1-10)")
    default_jobs = int(os.environ.get("BP_JOBS") or os.cpu_count() or 2)
    ap.add_argument("--jobs", type=int, default=default_jobs, help="games at a time (default $BP_JOBS or cores)")
    ap.add_argument("--game", default=os.path.join(ROOT, "build-tests", "bubblepaws"), help="the game binary")
    ap.add_argument("--assets", default=None, help="asset folder to load the levels from (default the game's)")
    ap.add_argument("--min-wins", type=float, default=0.8, help="share of seeds a level must be won on (0.8)")
    ap.add_argument("--games", help="write one line per game to this file")
    ap.add_argument("--from", dest="source", help="read the games from this file instead of playing")
    ap.add_argument("--svg", help="draw the curve of the share into this SVG file")
    ap.add_argument("--png", help="draw the curve into this PNG file as well (needs rsvg-convert)")
    ap.add_argument("--title", default="Bot on every level", help="title of the SVG chart")
    ap.add_argument("--tables", action="store_true", help="print the level generator's bot tables")
    ap.add_argument("--timeout", type=float, default=600, help="seconds one game may take (600)")
    args = ap.parse_args()

    if args.source:
        games = [g for g in read_games(args.source) if g[0] in args.levels and g[1] in args.seeds]
    else:
        if not (os.path.isfile(args.game) and os.access(args.game, os.X_OK)):
            sys.exit(f"no game binary at {args.game} (build it, or give --game)")
        if args.assets and not os.path.isdir(os.path.join(args.assets, "levels")):
            sys.exit(f"{args.assets}: no levels folder in it")
        jobs = [(lv, s) for lv in args.levels for s in args.seeds]
        with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
            games = list(pool.map(lambda j: play(args.game, args.assets, j[0], j[1], args.timeout), jobs))
    if not games:
        sys.exit("no games to show")
    if args.games:
        write_games(args.games, games)

    min_wins = lambda n: math.ceil(args.min_wins * n - 1e-9)  # noqa: E731
    rows = summarise(games)
    print_table(rows, min_wins)
    if args.tables:
        print()
        print_tables(rows)
    if args.svg or args.png:
        seeds = sorted({g[1] for g in games})
        title = f"{args.title} (seeds {seeds[0]}-{seeds[-1]})"
        with tempfile.TemporaryDirectory(prefix="bp-curve-") as scratch:
            svg = args.svg or os.path.join(scratch, "curve.svg")
            write_svg(svg, rows, title)
            if args.png:
                try:
                    subprocess.run(["rsvg-convert", "--format", "png", "--output", args.png, svg], check=True)
                except (OSError, subprocess.CalledProcessError) as e:
                    sys.exit(f"cannot draw {args.png}: {e} (install librsvg2-bin for rsvg-convert)")
    broken = [g for r in rows.values() for g in r["broken"]]
    for g in broken[:10]:
        print(f"level {g[0]} seed {g[1]}: {g[2]}", file=sys.stderr)
    walls = [lv for lv, r in rows.items() if r["wins"] < min_wins(r["games"])]
    if walls:
        print(f"walls (won on fewer than {args.min_wins:g} of the seeds): {' '.join(map(str, walls))}",
              file=sys.stderr)
    return 1 if walls or broken else 0


if __name__ == "__main__":
    sys.exit(main())
