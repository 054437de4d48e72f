#!/usr/bin/env python3
"""Writes the game's SVG sprites. Run: python3 tools/art/generate_sprites.py assets/sprites"""
import math
import os
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else "out"
os.makedirs(OUT, exist_ok=True)
WRITTEN = []


def f(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def svg(name, body, defs="", vb=(0, 0, 128, 128)):
    x, y, w, h = vb
    text = (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{f(w)}" height="{f(h)}" '
        f'viewBox="{f(x)} {f(y)} {f(w)} {f(h)}">\n'
    )
    if defs:
        text += "<defs>\n" + defs + "</defs>\n"
    text += body + "</svg>\n"
    with open(os.path.join(OUT, name + ".svg"), "w") as fh:
        fh.write(text)
    WRITTEN.append(name)


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
    fx = cx if fx is None else fx
    fy = cy if fy is None else fy
    u = f' gradientUnits="{units}"' if units else ""
    s = f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fx="{f(fx)}" fy="{f(fy)}"{u}>\n'
    for off, col, op in stops:
        s += f'  <stop offset="{f(off)}" stop-color="{col}" stop-opacity="{f(op)}"/>\n'
    return s + "</radialGradient>\n"


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1, units=None):
    u = f' gradientUnits="{units}"' if units else ""
    s = f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}"{u}>\n'
    for off, col, op in stops:
        s += f'  <stop offset="{f(off)}" stop-color="{col}" stop-opacity="{f(op)}"/>\n'
    return s + "</linearGradient>\n"


def poly(points, close=True):
    d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in points)
    return d + (" Z" if close else "")


def star_points(cx, cy, outer, inner, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(a[i] + (b[i] - a[i]) * t):02x}" for i in range(3))


# ---------------------------------------------------------------- symbols
# Every symbol is centred on (64, 64) and spans about 50 px.

def moon_path(cx=60, cy=66, r1=27, dx=13, dy=-9, r2=22):
    # Crescent: the part of circle 1 outside circle 2.
    x2, y2 = cx + dx, cy + dy
    d = math.hypot(dx, dy)
    a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(r1 * r1 - a * a)
    mx, my = cx + a * dx / d, cy + a * dy / d
    p1 = (mx + h * dy / d, my - h * dx / d)
    p2 = (mx - h * dy / d, my + h * dx / d)
    return (f"M{f(p1[0])},{f(p1[1])} A{r1},{r1} 0 1 0 {f(p2[0])},{f(p2[1])} "
            f"A{r2},{r2} 0 0 1 {f(p1[0])},{f(p1[1])} Z")


SYMBOLS = {
    "heart": "M64,89 C44,76 34,64 34,53 C34,43 41,37 49,37 C56,37 61,41 64,47 "
             "C67,41 72,37 79,37 C87,37 94,43 94,53 C94,64 84,76 64,89 Z",
    "star": poly(star_points(64, 66, 29, 13)),
    "drop": "M64,36 C71,47 85,60 85,72 A21,21 0 0 1 43,72 C43,60 57,47 64,36 Z",
    "leaf": "M38,90 C36,62 52,40 92,38 C94,68 76,90 46,90 Z",
    "moon": moon_path(),
    "diamond": poly([(47, 44), (81, 44), (94, 58), (64, 90), (34, 58)]),
}
# Extra detail drawn in the shadow colour over the symbol (veins, facets).
SYMBOL_DETAIL = {
    "leaf": '<path d="M44,84 C56,70 68,58 84,46" fill="none" stroke-width="3" stroke-linecap="round"/>',
    "diamond": '<path d="M34,58 L94,58 M55,44 L50,58 L64,90 L78,58 L73,44" fill="none" '
               'stroke-width="2.2" stroke-linejoin="round"/>',
    "star": "",
}

# kind: (name, base, light, dark, symbol)
COLOURS = {
    1: ("red", "#e8323c", "#ff9a8c", "#7d0a14", "heart"),
    2: ("yellow", "#ffd21f", "#fff6b0", "#b06e00", "star"),
    3: ("blue", "#1f78e8", "#8ed0ff", "#0a2f85", "drop"),
    4: ("green", "#36c44a", "#b4f59c", "#0f6420", "leaf"),
    5: ("purple", "#8c3fd6", "#d9adff", "#3e0c78", "moon"),
    6: ("orange", "#ff7d12", "#ffd08a", "#9c3600", "diamond"),
}


def gloss_defs(p, base, light, dark):
    d = radial(p + "body", [(0, light, 1), (0.45, base, 1), (0.88, mix(base, dark, 0.55), 1), (1, dark, 1)],
               cx=0.42, cy=0.38, r=0.66, fx=0.34, fy=0.28)
    d += linear(p + "shine", [(0, "#ffffff", 0.95), (1, "#ffffff", 0.05)])
    d += radial(p + "bounce", [(0, light, 0.75), (1, light, 0)], cx=0.5, cy=0.5, r=0.5)
    return d


def gloss_body(p, dark):
    return (f'<circle cx="64" cy="64" r="60" fill="url(#{p}body)"/>\n'
            f'<ellipse cx="76" cy="102" rx="26" ry="10" fill="url(#{p}bounce)" fill-opacity="0.7" transform="rotate(-22 76 102)"/>\n')


def gloss_top(p, dark, rim=True):
    s = ""
    if rim:
        s += f'<circle cx="64" cy="64" r="58.5" fill="none" stroke="{dark}" stroke-opacity="0.55" stroke-width="3"/>\n'
    s += (f'<ellipse cx="46" cy="34" rx="25" ry="13" fill="url(#{p}shine)" transform="rotate(-32 46 34)"/>\n'
          '<circle cx="26" cy="58" r="3.5" fill="#ffffff" fill-opacity="0.6"/>\n'
          '<path d="M96,92 A44,44 0 0 1 70,106" fill="none" stroke="#ffffff" stroke-opacity="0.45" '
          'stroke-width="4" stroke-linecap="round"/>\n')
    return s


def symbol_group(sym, dark, light, scale=1.0):
    path = SYMBOLS[sym]
    tr = "" if scale == 1.0 else f' transform="translate(64 64) scale({f(scale)}) translate(-64 -64)"'
    det = SYMBOL_DETAIL.get(sym, "")
    s = f'<g{tr}>\n'
    s += f'  <path d="{path}" fill="{dark}" fill-opacity="0.45" transform="translate(0 3)" stroke="{dark}" stroke-opacity="0.45" stroke-width="3" stroke-linejoin="round"/>\n'
    s += f'  <path d="{path}" fill="#ffffff" fill-opacity="0.9" stroke="#ffffff" stroke-opacity="0.9" stroke-width="3" stroke-linejoin="round"/>\n'
    if det:
        s += f'  <g stroke="{mix(light, dark, 0.35)}" stroke-opacity="0.8">{det}</g>\n'
    s += "</g>\n"
    return s


def colour_bubble(kind):
    name, base, light, dark, sym = COLOURS[kind]
    p = f"b{kind}"
    body = gloss_body(p, dark) + symbol_group(sym, dark, light) + gloss_top(p, dark)
    svg(f"bubble_{kind}", body, gloss_defs(p, base, light, dark))


def spread_bubble(kind):
    name, base, light, dark, sym = COLOURS[kind]
    p = f"s{kind}"
    rays = ""
    for i in range(8):
        a = math.radians(i * 45 - 90)
        c, s_ = math.cos(a), math.sin(a)
        rays += (f'<circle cx="{f(64 + 47 * c)}" cy="{f(64 + 47 * s_)}" r="5" fill="#ffffff" fill-opacity="0.95"/>\n')
        b = a + math.radians(22.5)
        c2, s2 = math.cos(b), math.sin(b)
        rays += (f'<path d="M{f(64 + 32 * c2)},{f(64 + 32 * s2)} L{f(64 + 44 * c2)},{f(64 + 44 * s2)}" '
                 'stroke="#ffffff" stroke-opacity="0.85" stroke-width="4.5" stroke-linecap="round"/>\n')
    ring = (f'<circle cx="64" cy="64" r="47" fill="none" stroke="{dark}" stroke-opacity="0.35" '
            'stroke-width="2" stroke-dasharray="4 6"/>\n')
    body = (gloss_body(p, dark) + ring + f'<g transform="translate(0 1.5)" opacity="0.4">'
            + rays.replace("#ffffff", dark) + "</g>\n" + rays + symbol_group(sym, dark, light, 0.62)
            + gloss_top(p, dark))
    svg(f"spread_{kind - 6 + 6}" if False else f"spread_{kind}", body, gloss_defs(p, base, light, dark))


# ---------------------------------------------------------------- shineial bubbles

def rivet(x, y, r=4.5):
    return (f'<circle cx="{f(x)}" cy="{f(y + 1)}" r="{f(r)}" fill="#2b3138" fill-opacity="0.55"/>\n'
            f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="url(#rivet)"/>\n')


def locker_13():
    defs = radial("steel", [(0, "#ffffff", 1), (0.35, "#d2dbe2", 1), (0.8, "#7d8994", 1), (1, "#3c444c", 1)],
                  cx=0.42, cy=0.38, r=0.66, fx=0.33, fy=0.28)
    defs += radial("rivet", [(0, "#ffffff", 1), (0.5, "#c3ccd4", 1), (1, "#5c6670", 1)], fx=0.35, fy=0.3)
    defs += linear("band", [(0, "#aeb8c1", 1), (0.5, "#6f7a85", 1), (1, "#4d5660", 1)])
    defs += linear("shine13", [(0, "#ffffff", 0.9), (1, "#ffffff", 0)])
    defs += '<clipPath id="ball"><circle cx="64" cy="64" r="59"/></clipPath>\n'
    body = '<circle cx="64" cy="64" r="60" fill="url(#steel)"/>\n'
    body += ('<g clip-path="url(#ball)">\n'
             '<rect x="0" y="53" width="128" height="22" fill="url(#band)"/>\n'
             '<rect x="0" y="53" width="128" height="2" fill="#ffffff" fill-opacity="0.5"/>\n'
             '<rect x="0" y="73" width="128" height="2" fill="#2b3138" fill-opacity="0.5"/>\n'
             '<rect x="53" y="0" width="22" height="128" fill="url(#band)" fill-opacity="0.85"/>\n'
             '<rect x="53" y="0" width="2" height="128" fill="#ffffff" fill-opacity="0.45"/>\n'
             '<rect x="73" y="0" width="2" height="128" fill="#2b3138" fill-opacity="0.45"/>\n'
             '</g>\n')
    for x in (16, 36, 92, 112):
        body += rivet(x, 64)
    for y in (16, 36, 92, 112):
        body += rivet(64, y)
    body += rivet(64, 64, 6)
    body += ('<circle cx="64" cy="64" r="58.5" fill="none" stroke="#30363d" stroke-width="3"/>\n'
             '<ellipse cx="44" cy="33" rx="22" ry="10" fill="url(#shine13)" transform="rotate(-32 44 33)"/>\n')
    svg("locker_13", body, defs)


def padlock(cx, cy, s=1.0, gid="gold"):
    # A padlock centred on (cx, cy), about 56*s px tall.
    def P(x, y):
        return f"{f(cx + x * s)},{f(cy + y * s)}"
    sh = (f'<path d="M{P(-13, -4)} L{P(-13, -14)} A{f(13 * s)},{f(13 * s)} 0 0 1 {P(13, -14)} L{P(13, -4)}" '
          f'fill="none" stroke="#59616b" stroke-width="{f(9 * s)}" stroke-linecap="round"/>\n'
          f'<path d="M{P(-13, -4)} L{P(-13, -14)} A{f(13 * s)},{f(13 * s)} 0 0 1 {P(13, -14)} L{P(13, -4)}" '
          f'fill="none" stroke="#d8dee4" stroke-width="{f(5 * s)}" stroke-linecap="round"/>\n')
    bx, by, bw, bh = cx - 21 * s, cy - 6 * s, 42 * s, 34 * s
    b = (f'<rect x="{f(bx)}" y="{f(by + 2.5 * s)}" width="{f(bw)}" height="{f(bh)}" rx="{f(7 * s)}" fill="#5a3a00" fill-opacity="0.45"/>\n'
         f'<rect x="{f(bx)}" y="{f(by)}" width="{f(bw)}" height="{f(bh)}" rx="{f(7 * s)}" fill="url(#{gid})" '
         f'stroke="#8a5600" stroke-width="{f(2.5 * s)}"/>\n'
         f'<rect x="{f(bx + 4 * s)}" y="{f(by + 3 * s)}" width="{f(bw - 8 * s)}" height="{f(5 * s)}" rx="{f(2.5 * s)}" fill="#ffffff" fill-opacity="0.55"/>\n'
         f'<circle cx="{f(cx)}" cy="{f(cy + 7 * s)}" r="{f(5 * s)}" fill="#4a2c00"/>\n'
         f'<path d="M{P(-2.5, 9)} L{P(2.5, 9)} L{P(3.5, 20)} L{P(-3.5, 20)} Z" fill="#4a2c00"/>\n')
    return sh + b


GOLD = [(0, "#fff6b8", 1), (0.45, "#ffcf2e", 1), (1, "#c27a00", 1)]


def locker_14():
    base, light, dark = "#5f7aa8", "#c3d4f0", "#1f2f52"
    defs = gloss_defs("l14", base, light, dark)
    defs += linear("gold", GOLD)
    body = gloss_body("l14", dark)
    body += ('<circle cx="64" cy="64" r="45" fill="#12203d" fill-opacity="0.22"/>\n')
    body += padlock(64, 66, 1.18)
    body += gloss_top("l14", dark)
    svg("locker_14", body, defs)


def eye(x, y, r, look=(0, 2)):
    return (f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="#ffffff" stroke="#1d1d2b" stroke-width="2.5"/>\n'
            f'<circle cx="{f(x + look[0])}" cy="{f(y + look[1])}" r="{f(r * 0.52)}" fill="#1d1d2b"/>\n'
            f'<circle cx="{f(x + look[0] - r * 0.2)}" cy="{f(y + look[1] - r * 0.22)}" r="{f(r * 0.18)}" fill="#ffffff"/>\n')


def monster(kind, open_):
    if kind == 15:
        base, light, dark = "#1fbfae", "#b0fff0", "#075a52"
    else:
        base, light, dark = "#f04ba8", "#ffb3e0", "#7a0e4e"
    p = f"m{kind}{'o' if open_ else 'c'}"
    defs = gloss_defs(p, base, light, dark)
    body = ""
    if kind == 15:
        # two little horns sticking out of the top
        for sx in (-1, 1):
            x0 = 64 + sx * 30
            body += (f'<path d="M{f(x0 - 10 * sx)},{f(20)} Q{f(x0 + 2 * sx)},{f(2)} {f(x0 + 14 * sx)},{f(8)} '
                     f'Q{f(x0 + 8 * sx)},{f(14)} {f(x0 + 10 * sx)},{f(26)} Z" fill="#fff1c9" stroke="#8a6a2c" stroke-width="2.5" stroke-linejoin="round"/>\n')
    body += gloss_body(p, dark)
    if kind == 15:
        body += eye(44, 52, 13) + eye(84, 52, 13)
        body += (f'<path d="M30,40 L54,44" stroke="{dark}" stroke-width="4" stroke-linecap="round"/>'
                 f'<path d="M98,40 L74,44" stroke="{dark}" stroke-width="4" stroke-linecap="round"/>\n')
        if open_:
            body += ('<path d="M36,74 Q64,70 92,74 Q92,108 64,110 Q36,108 36,74 Z" fill="#5a0c1c" stroke="#2a0a12" stroke-width="3" stroke-linejoin="round"/>\n'
                     '<ellipse cx="64" cy="100" rx="16" ry="8" fill="#ff6f8f"/>\n'
                     '<path d="M44,74 L50,84 L56,74 Z M72,74 L78,84 L84,74 Z" fill="#ffffff"/>\n')
        else:
            body += ('<path d="M40,80 Q64,98 88,80" fill="none" stroke="#2a0a12" stroke-width="4.5" stroke-linecap="round"/>\n'
                     '<path d="M50,86 L53,94 L57,88 Z M71,88 L75,94 L78,86 Z" fill="#ffffff" stroke="#2a0a12" stroke-width="1.5" stroke-linejoin="round"/>\n')
    else:
        # one big eye, spots
        body += (f'<circle cx="38" cy="88" r="6" fill="{dark}" fill-opacity="0.25"/>'
                 f'<circle cx="96" cy="80" r="4.5" fill="{dark}" fill-opacity="0.25"/>'
                 f'<circle cx="90" cy="96" r="3" fill="{dark}" fill-opacity="0.25"/>\n')
        body += eye(64, 50, 21, (0, 3))
        body += (f'<path d="M40,28 Q64,18 88,28" fill="none" stroke="{dark}" stroke-width="4" stroke-linecap="round"/>\n')
        if open_:
            body += ('<ellipse cx="64" cy="92" rx="22" ry="17" fill="#4a0a2a" stroke="#2a0616" stroke-width="3"/>\n'
                     '<ellipse cx="64" cy="101" rx="12" ry="6" fill="#ff7aa0"/>\n'
                     '<path d="M49,80 L53,89 L58,78 Z M70,78 L75,89 L79,80 Z" fill="#ffffff"/>\n')
        else:
            body += ('<path d="M46,88 Q64,100 82,88" fill="none" stroke="#2a0616" stroke-width="4.5" stroke-linecap="round"/>\n'
                     '<path d="M55,92 L58,99 L61,93 Z M67,93 L70,99 L73,92 Z" fill="#ffffff" stroke="#2a0616" stroke-width="1.5" stroke-linejoin="round"/>\n')
    body += gloss_top(p, dark)
    svg(f"monster_{kind}_{'open' if open_ else 'closed'}", body, defs)


def black_hole():
    defs = radial("bh", [(0, "#000000", 1), (0.35, "#0b0214", 1), (0.75, "#2c0b52", 1), (0.93, "#5a23a0", 1), (1, "#1a0630", 1)])
    defs += radial("bhglow", [(0, "#c89bff", 0), (0.7, "#c89bff", 0), (0.86, "#d9b8ff", 0.55), (1, "#d9b8ff", 0)])
    defs += linear("shine18", [(0, "#ffffff", 0.6), (1, "#ffffff", 0)])
    body = '<circle cx="64" cy="64" r="60" fill="url(#bh)"/>\n'
    # three spiral arms, tapered, fading towards the centre
    for arm in range(3):
        a0 = arm * 2 * math.pi / 3
        left, right = [], []
        n = 28
        for i in range(n + 1):
            t = i / n
            r = 8 + 48 * t
            a = a0 + t * 2.6
            w = 1 + 9 * t
            nx, ny = math.cos(a), math.sin(a)
            # tangent-normal approximation: offset along the angular direction
            ox, oy = -ny * w, nx * w
            cx, cy = 64 + r * nx, 64 + r * ny
            left.append((cx + ox, cy + oy))
            right.append((cx - ox * 0.3, cy - oy * 0.3))
        pts = left + right[::-1]
        body += f'<path d="{poly(pts)}" fill="#c496ff" fill-opacity="0.8"/>\n'
        body += f'<path d="{poly(left, close=False)}" fill="none" stroke="#f6ecff" stroke-opacity="0.9" stroke-width="2"/>\n'
    body += ('<circle cx="64" cy="64" r="13" fill="#000000" stroke="#e6ccff" stroke-opacity="0.8" stroke-width="2"/>\n'
             '<circle cx="64" cy="64" r="60" fill="url(#bhglow)"/>\n'
             '<circle cx="64" cy="64" r="58.5" fill="none" stroke="#9a5cff" stroke-width="3"/>\n'
             '<ellipse cx="46" cy="34" rx="22" ry="10" fill="url(#shine18)" transform="rotate(-32 46 34)"/>\n')
    for (x, y, r) in ((92, 40, 1.6), (34, 84, 1.3), (80, 94, 1.1), (44, 48, 1.0)):
        body += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" fill-opacity="0.9"/>\n'
    svg("black_hole", body, defs)


def glass_defs(p, tint="#9fe0ff"):
    d = radial(p + "glass", [(0, "#ffffff", 0.04), (0.6, tint, 0.12), (0.88, tint, 0.5), (1, "#ffffff", 0.8)])
    d += linear(p + "shine", [(0, "#ffffff", 0.95), (1, "#ffffff", 0.05)])
    d += linear(p + "sheen", [(0, "#ff9ad5", 0.5), (0.5, "#fff59a", 0.4), (1, "#8ee8ff", 0.5)], x1=0, y1=0, x2=1, y2=1)
    return d


def glass_bubble(p):
    return (f'<circle cx="64" cy="64" r="60" fill="url(#{p}glass)"/>\n'
            f'<path d="M100,34 A48,48 0 0 1 104,86" fill="none" stroke="url(#{p}sheen)" stroke-width="5" stroke-linecap="round"/>\n'
            f'<circle cx="64" cy="64" r="59" fill="none" stroke="#ffffff" stroke-opacity="0.85" stroke-width="2.5"/>\n'
            f'<circle cx="64" cy="64" r="60" fill="none" stroke="#3f8fb8" stroke-opacity="0.55" stroke-width="1.5"/>\n')


def glass_top(p):
    return (f'<ellipse cx="46" cy="34" rx="24" ry="12" fill="url(#{p}shine)" transform="rotate(-32 46 34)"/>\n'
            '<circle cx="27" cy="57" r="4" fill="#ffffff" fill-opacity="0.8"/>\n'
            '<path d="M94,94 A44,44 0 0 1 70,106" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="3.5" stroke-linecap="round"/>\n')


def transparent():
    body = glass_bubble("t") + glass_top("t")
    svg("transparent", body, glass_defs("t"))


def paw_print(cx, cy, s, fill):
    s_ = (f'<ellipse cx="{f(cx)}" cy="{f(cy + 5 * s)}" rx="{f(10 * s)}" ry="{f(8.5 * s)}" fill="{fill}"/>\n')
    for dx, dy, r in ((-11, -6, 4.3), (-4, -12, 4.6), (4, -12, 4.6), (11, -6, 4.3)):
        s_ += f'<ellipse cx="{f(cx + dx * s)}" cy="{f(cy + dy * s)}" rx="{f(r * s)}" ry="{f(r * 1.15 * s)}" fill="{fill}"/>\n'
    return s_


def coin_art(cx, cy, r, gid="coingold"):
    s = (f'<circle cx="{f(cx)}" cy="{f(cy + r * 0.09)}" r="{f(r)}" fill="#9a5a00"/>\n'
         f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="url(#{gid})" stroke="#a86400" stroke-width="{f(r * 0.06)}"/>\n'
         f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r * 0.76)}" fill="none" stroke="#c88300" stroke-width="{f(r * 0.07)}"/>\n'
         f'<circle cx="{f(cx)}" cy="{f(cy + r * 0.03)}" r="{f(r * 0.76)}" fill="none" stroke="#fff3b0" stroke-opacity="0.7" stroke-width="{f(r * 0.03)}"/>\n')
    s += f'<g transform="translate(0 {f(r * 0.04)})">' + paw_print(cx, cy + r * 0.05, r / 30, "#fff2a6") + "</g>\n"
    s += paw_print(cx, cy + r * 0.05, r / 30, "#c47c00")
    s += (f'<path d="M{f(cx - r * 0.62)},{f(cy - r * 0.38)} A{f(r * 0.74)},{f(r * 0.74)} 0 0 1 {f(cx + r * 0.1)},{f(cy - r * 0.73)}" '
          f'fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="{f(r * 0.09)}" stroke-linecap="round"/>\n')
    return s


def coin_defs(gid="coingold"):
    return radial(gid, [(0, "#fffbd6", 1), (0.4, "#ffd83a", 1), (0.85, "#f0a500", 1), (1, "#c27a00", 1)],
                  cx=0.45, cy=0.4, r=0.62, fx=0.35, fy=0.3)


def coin_bubble():
    body = glass_bubble("cb") + coin_art(64, 62, 31) + glass_top("cb")
    svg("coin_bubble", body, glass_defs("cb", "#fff3c0") + coin_defs())


def coin():
    svg("coin", coin_art(64, 60, 56), coin_defs())


DRAGON = {
    21: ("#ff6fa5", "#ffd0e2", "#9c1452"),   # pink
    22: ("#36b6ff", "#c8ecff", "#0b5a9a"),   # sky
    23: ("#7fd43a", "#ddffb8", "#2f6e0c"),   # lime
    24: ("#a57bff", "#e6d9ff", "#4a23a0"),   # lavender
    25: ("#ffb21f", "#ffeab0", "#9a5a00"),   # gold
}


def dragon(kind):
    base, light, dark = DRAGON[kind]
    p = f"d{kind}"
    defs = radial(p + "in", [(0, light, 0.95), (0.7, mix(light, base, 0.45), 0.85), (1, base, 0.95)],
                  cx=0.45, cy=0.4, r=0.62, fx=0.38, fy=0.3)
    defs += linear(p + "shine", [(0, "#ffffff", 0.95), (1, "#ffffff", 0.05)])
    defs += linear(p + "bar", [(0, "#fff1b0", 1), (1, "#c98a12", 1)], x1=0, y1=0, x2=1, y2=0)
    body = f'<circle cx="64" cy="64" r="60" fill="url(#{p}in)"/>\n'
    # cage behind the bird: dome bars, top ring, base tray
    bars = ""
    for xo in (-30, -15, 0, 15, 30):
        top_y = 24 + abs(xo) * 0.25
        bars += f'M{f(64 + xo * 0.35)},{f(top_y - 2)} Q{f(64 + xo * 1.25)},{f(34)} {f(64 + xo)},{f(94)} '
    body += f'<path d="{bars}" fill="none" stroke="{dark}" stroke-opacity="0.35" stroke-width="5" stroke-linecap="round"/>\n'
    body += f'<path d="{bars}" fill="none" stroke="#ffe27a" stroke-width="3" stroke-linecap="round"/>\n'
    body += ('<path d="M46,42 Q64,34 82,42" fill="none" stroke="#ffe27a" stroke-width="2.5"/>\n'
             '<circle cx="64" cy="16" r="5" fill="none" stroke="#e0a820" stroke-width="3"/>\n'
             '<rect x="58" y="19" width="12" height="6" rx="3" fill="#e0a820"/>\n'
             '<path d="M28,94 L100,94 L96,104 Q64,110 32,104 Z" fill="#e0a820" stroke="#9a6a00" stroke-width="2" stroke-linejoin="round"/>\n'
             '<path d="M32,96 L96,96" stroke="#fff1b0" stroke-width="2" stroke-linecap="round"/>\n')
    # two leaves at the tray: the falling leaves come from these
    lf = DRAGON_LEAF[kind][0]
    body += (f'<path d="M30,92 C22,84 24,76 34,74 C38,82 36,88 30,92 Z" fill="{lf}" stroke="{mix(lf, "#000000", 0.4)}" stroke-width="1.5"/>\n'
             f'<path d="M98,92 C106,84 104,76 94,74 C90,82 92,88 98,92 Z" fill="{lf}" stroke="{mix(lf, "#000000", 0.4)}" stroke-width="1.5"/>\n')
    body += (f'<circle cx="64" cy="64" r="58.5" fill="none" stroke="{dark}" stroke-opacity="0.6" stroke-width="3"/>\n'
             f'<ellipse cx="46" cy="34" rx="24" ry="12" fill="url(#{p}shine)" transform="rotate(-32 46 34)"/>\n'
             '<path d="M96,92 A44,44 0 0 1 70,106" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="4" stroke-linecap="round"/>\n')
    svg(f"dragon_{kind}", body, defs)


DRAGON_LEAF = {
    21: ("#ff9cc4", "petal"),
    22: ("#3fc7a8", "willow"),
    23: ("#5cc83a", "round"),
    24: ("#b58cff", "petal"),
    25: ("#ffa31a", "maple"),
}


def bird(kind, wings_up=True):
    base, light, dark = DRAGON[kind]
    p = f"bd{kind}{'u' if wings_up else 'd'}"
    defs = radial(p + "b", [(0, light, 1), (0.5, base, 1), (1, mix(base, dark, 0.6), 1)],
                  cx=0.45, cy=0.4, r=0.62, fx=0.38, fy=0.3)
    body = ""
    wing = mix(base, dark, 0.35)
    if wings_up:
        for sx in (-1, 1):
            body += (f'<path d="M{f(64 + sx * 22)},{f(66)} C{f(64 + sx * 38)},{f(58)} {f(64 + sx * 58)},{f(36)} {f(64 + sx * 54)},{f(20)} '
                     f'C{f(64 + sx * 46)},{f(30)} {f(64 + sx * 40)},{f(30)} {f(64 + sx * 34)},{f(36)} '
                     f'C{f(64 + sx * 30)},{f(44)} {f(64 + sx * 24)},{f(50)} {f(64 + sx * 20)},{f(54)} Z" '
                     f'fill="{wing}" stroke="{dark}" stroke-width="2.5" stroke-linejoin="round"/>\n'
                     f'<path d="M{f(64 + sx * 30)},{f(50)} L{f(64 + sx * 48)},{f(32)}" stroke="{light}" stroke-opacity="0.7" stroke-width="2.5" stroke-linecap="round"/>\n')
    # tail feathers
    body += (f'<path d="M52,94 L44,108 L58,102 L64,112 L70,102 L84,108 L76,94 Z" fill="{wing}" stroke="{dark}" stroke-width="2.5" stroke-linejoin="round"/>\n')
    # feet
    body += ('<path d="M54,98 L52,108 M52,108 L47,111 M52,108 L55,112 M74,98 L76,108 M76,108 L81,111 M76,108 L73,112" '
             'stroke="#f08a00" stroke-width="3" stroke-linecap="round"/>\n')
    # crest
    body += (f'<path d="M60,36 C56,22 62,18 64,30 C66,16 74,18 68,36 Z" fill="{wing}" stroke="{dark}" stroke-width="2.5" stroke-linejoin="round"/>\n')
    body += f'<circle cx="64" cy="68" r="33" fill="url(#{p}b)" stroke="{dark}" stroke-width="3"/>\n'
    body += f'<ellipse cx="64" cy="82" rx="19" ry="16" fill="#ffffff" fill-opacity="0.6"/>\n'
    if not wings_up:
        for sx in (-1, 1):
            body += (f'<path d="M{f(64 + sx * 28)},{f(62)} C{f(64 + sx * 46)},{f(66)} {f(64 + sx * 46)},{f(86)} {f(64 + sx * 34)},{f(94)} '
                     f'C{f(64 + sx * 30)},{f(84)} {f(64 + sx * 26)},{f(76)} {f(64 + sx * 28)},{f(62)} Z" '
                     f'fill="{wing}" stroke="{dark}" stroke-width="2.5" stroke-linejoin="round"/>\n')
    body += eye(52, 60, 8, (1, 1)).replace('stroke-width="2.5"', 'stroke-width="2"')
    body += eye(76, 60, 8, (-1, 1)).replace('stroke-width="2.5"', 'stroke-width="2"')
    body += ('<path d="M57,70 L71,70 L64,80 Z" fill="#ffa21a" stroke="#b85e00" stroke-width="2" stroke-linejoin="round"/>\n'
             '<ellipse cx="42" cy="74" rx="6" ry="4" fill="#ff5a8a" fill-opacity="0.5"/>\n'
             '<ellipse cx="86" cy="74" rx="6" ry="4" fill="#ff5a8a" fill-opacity="0.5"/>\n'
             '<ellipse cx="52" cy="46" rx="9" ry="5" fill="#ffffff" fill-opacity="0.55" transform="rotate(-30 52 46)"/>\n')
    svg(f"bird_{kind}" + ("" if wings_up else "_wings_down"), body, defs)


def spark(cx, cy, r):
    return (f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r * 1.3)}" fill="url(#glow)"/>\n'
            f'<path d="{poly(star_points(cx, cy, r, r * 0.38, 8, -90))}" fill="#ffd23a"/>\n'
            f'<path d="{poly(star_points(cx, cy, r * 0.6, r * 0.25, 8, -67.5))}" fill="#fff8d0"/>\n')


def bomb():
    defs = radial("bombb", [(0, "#7a88a8", 1), (0.35, "#3a4460", 1), (1, "#0c0f1a", 1)], cx=0.42, cy=0.4, r=0.62, fx=0.32, fy=0.28)
    defs += linear("cap", [(0, "#d7dde3", 1), (1, "#6a737c", 1)], x1=0, y1=0, x2=1, y2=0)
    defs += radial("glow", [(0, "#fff4a0", 0.95), (0.5, "#ff9a1a", 0.5), (1, "#ff6a00", 0)])
    defs += linear("bshine", [(0, "#ffffff", 0.85), (1, "#ffffff", 0)])
    body = ('<path d="M84,34 C90,22 98,18 106,20" fill="none" stroke="#5a3a1a" stroke-width="6" stroke-linecap="round"/>\n'
            '<path d="M84,34 C90,22 98,18 106,20" fill="none" stroke="#c08850" stroke-width="3" stroke-linecap="round" stroke-dasharray="3 3"/>\n'
            '<circle cx="58" cy="74" r="49" fill="url(#bombb)" stroke="#05070c" stroke-width="3"/>\n'
            '<g transform="rotate(40 82 36)"><rect x="72" y="28" width="20" height="16" rx="3" fill="url(#cap)" stroke="#3a4048" stroke-width="2.5"/></g>\n'
            '<ellipse cx="40" cy="52" rx="17" ry="9" fill="url(#bshine)" transform="rotate(-35 40 52)"/>\n'
            '<circle cx="28" cy="76" r="3.5" fill="#ffffff" fill-opacity="0.5"/>\n'
            '<path d="M88,96 A44,44 0 0 1 62,116" fill="none" stroke="#8fa0c8" stroke-opacity="0.5" stroke-width="3.5" stroke-linecap="round"/>\n')
    body += spark(108, 18, 16)
    svg("bomb", body, defs)


def wild():
    cols = [COLOURS[k][1] for k in (1, 6, 2, 4, 3, 5)]
    defs = linear("wshine", [(0, "#ffffff", 0.95), (1, "#ffffff", 0.05)])
    defs += radial("wshade", [(0, "#ffffff", 0.35), (0.55, "#ffffff", 0), (0.85, "#000000", 0.08), (1, "#000000", 0.35)],
                   cx=0.42, cy=0.38, r=0.66, fx=0.34, fy=0.28)
    body = ""
    R = 60
    k = 1.9

    def curve(t0, rev=False):
        pts = []
        rng = range(0, 31)
        for i in rng:
            r = R * i / 30
            a = t0 + k * (r / R) ** 1.2
            pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
        return pts[::-1] if rev else pts

    for i in range(6):
        a0 = i * math.pi / 3
        a1 = a0 + math.pi / 3
        c0 = curve(a0)
        c1 = curve(a1, rev=True)
        end0, start1 = c0[-1], c1[0]
        d = poly(c0, close=False) + f" A{R},{R} 0 0 1 {f(start1[0])},{f(start1[1])} " + " ".join(
            f"L{f(x)},{f(y)}" for x, y in c1[1:]) + " Z"
        body += f'<path d="{d}" fill="{cols[i]}"/>\n'
    body += '<circle cx="64" cy="64" r="60" fill="url(#wshade)"/>\n'
    body += f'<path d="{poly(star_points(64, 64, 17, 7, 5))}" fill="#ffffff" stroke="#ffffff" stroke-width="3" stroke-linejoin="round"/>\n'
    body += ('<circle cx="64" cy="64" r="58.5" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="3"/>\n'
             '<ellipse cx="46" cy="34" rx="25" ry="13" fill="url(#wshine)" transform="rotate(-32 46 34)"/>\n'
             '<circle cx="27" cy="57" r="4.5" fill="#ffffff" fill-opacity="0.7"/>\n')
    svg("wild", body, defs)


# ---------------------------------------------------------------- overlays

def ice(layers):
    op = 0.42 if layers == 1 else 0.62
    defs = radial("icef", [(0, "#d4f0ff", op * 0.7), (0.75, "#9ad6ff", op), (1, "#e8f8ff", min(1, op + 0.35))])
    defs += linear("iceshine", [(0, "#ffffff", 0.95), (1, "#ffffff", 0)])
    body = '<circle cx="64" cy="64" r="61" fill="url(#icef)"/>\n'
    # facets: triangles fanning from a few inner vertices
    verts = [(64, 64)] + [(64 + 30 * math.cos(math.radians(a)), 64 + 30 * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    rim = [(64 + 61 * math.cos(math.radians(a)), 64 + 61 * math.sin(math.radians(a))) for a in range(-90, 270, 30)]
    facets = ""
    for i, (x0, y0) in enumerate(rim):
        x1, y1 = rim[(i + 1) % len(rim)]
        v = verts[1 + (i // 2) % 6]
        o = (0.18, 0.06, 0.26, 0.1)[i % 4] * (1.3 if layers == 2 else 1)
        facets += f'<path d="M{f(x0)},{f(y0)} L{f(x1)},{f(y1)} L{f(v[0])},{f(v[1])} Z" fill="#ffffff" fill-opacity="{f(o)}"/>\n'
    for a in range(1, 7):
        b = a % 6 + 1
        o = 0.12 if (a % 2) else 0.24
        facets += (f'<path d="M64,64 L{f(verts[a][0])},{f(verts[a][1])} L{f(verts[b][0])},{f(verts[b][1])} Z" '
                   f'fill="#dff4ff" fill-opacity="{f(o)}"/>\n')
    body += facets
    hexd = poly(verts[1:]) + " " + " ".join(f"M64,64 L{f(x)},{f(y)}" for x, y in verts[1::2])
    body += (f'<path d="{hexd}" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="1.5" stroke-linejoin="round"/>\n')
    if layers == 2:
        # cracks and frost crystals
        body += ('<path d="M64,64 L74,52 L80,55 L92,36 M74,52 L70,40 M64,64 L50,72 L46,84 L36,96 M50,72 L36,70 '
                 'M64,64 L70,80 L82,92" fill="none" stroke="#ffffff" stroke-width="2.8" stroke-linecap="round" stroke-linejoin="round"/>\n'
                 '<path d="M64,64 L74,52 L80,55 L92,36 M64,64 L50,72 L46,84 L36,96 M64,64 L70,80 L82,92" fill="none" '
                 'stroke="#4a9ad0" stroke-opacity="0.6" stroke-width="1" transform="translate(1 1)"/>\n')
        for a in range(0, 360, 45):
            cx = 64 + 50 * math.cos(math.radians(a + 20))
            cy = 64 + 50 * math.sin(math.radians(a + 20))
            d = ""
            for j in range(3):
                aa = math.radians(j * 60)
                dx, dy = 5.5 * math.cos(aa), 5.5 * math.sin(aa)
                d += f"M{f(cx - dx)},{f(cy - dy)} L{f(cx + dx)},{f(cy + dy)} "
            body += f'<path d="{d}" stroke="#ffffff" stroke-opacity="0.95" stroke-width="1.8" stroke-linecap="round"/>\n'
        body += ('<circle cx="64" cy="64" r="57" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="7"/>\n'
                 '<circle cx="64" cy="64" r="60" fill="none" stroke="#8cc8ee" stroke-width="2.5"/>\n')
    else:
        body += '<circle cx="64" cy="64" r="59.5" fill="none" stroke="#ffffff" stroke-opacity="0.85" stroke-width="3"/>\n'
    body += ('<path d="M30,78 L44,30 L52,30 L38,78 Z" fill="#ffffff" fill-opacity="0.35"/>\n'
             '<path d="M44,84 L54,54 L58,54 L48,84 Z" fill="#ffffff" fill-opacity="0.25"/>\n'
             '<ellipse cx="46" cy="32" rx="20" ry="9" fill="url(#iceshine)" transform="rotate(-32 46 32)"/>\n')
    svg(f"ice_{layers}", body, defs)


BOLT = "M12,-22 L-8,3 L3,3 L-6,24 L14,-4 L3,-4 L11,-22 Z"


def thunder_mark():
    defs = radial("tm", [(0, "#5a6cff", 1), (1, "#1a2380", 1)], fx=0.4, fy=0.35)
    defs += radial("tmglow", [(0, "#fff59a", 0.8), (1, "#fff59a", 0)])
    body = ('<circle cx="64" cy="64" r="62" fill="none" stroke="#fff176" stroke-opacity="0.75" stroke-width="2.5" stroke-dasharray="10 5 3 5"/>\n'
            '<circle cx="97" cy="31" r="30" fill="url(#tmglow)"/>\n'
            '<circle cx="97" cy="31" r="21" fill="url(#tm)" stroke="#ffffff" stroke-width="3.5"/>\n'
            f'<path d="{BOLT}" transform="translate(97 31) scale(0.85)" fill="#ffe23a" stroke="#8a5a00" stroke-width="2" stroke-linejoin="round"/>\n')
    svg("thunder_mark", body, defs)


# ---------------------------------------------------------------- effects

def teardrop(cx, cy, ang, length, width):
    # drop pointing away from the centre: round end at (cx, cy), tip further out
    a = math.radians(ang)
    ux, uy = math.cos(a), math.sin(a)
    nx, ny = -uy, ux
    tip = (cx + ux * length, cy + uy * length)
    w = width / 2
    p1 = (cx + nx * w, cy + ny * w)
    p2 = (cx - nx * w, cy - ny * w)
    return (f"M{f(p1[0])},{f(p1[1])} Q{f(cx + nx * w + ux * length * 0.6)},{f(cy + ny * w + uy * length * 0.6)} {f(tip[0])},{f(tip[1])} "
            f"Q{f(cx - nx * w + ux * length * 0.6)},{f(cy - ny * w + uy * length * 0.6)} {f(p2[0])},{f(p2[1])} "
            f"A{f(w)},{f(w)} 0 0 0 {f(p1[0])},{f(p1[1])} Z")


def pop_burst():
    defs = radial("popring", [(0, "#ffffff", 0), (0.55, "#ffffff", 0), (0.7, "#ffffff", 0.55), (0.8, "#ffffff", 0.1), (1, "#ffffff", 0)])
    body = '<circle cx="64" cy="64" r="50" fill="url(#popring)"/>\n'
    for i in range(10):
        ang = i * 36 - 90
        a = math.radians(ang)
        body += f'<path d="{teardrop(64 + 48 * math.cos(a), 64 + 48 * math.sin(a), ang + 180, 22, 13)}" fill="#ffffff" fill-opacity="0.95" stroke="#d8eefa" stroke-width="1"/>\n'
        b = math.radians(ang + 18)
        body += f'<circle cx="{f(64 + 40 * math.cos(b))}" cy="{f(64 + 40 * math.sin(b))}" r="3.5" fill="#ffffff" fill-opacity="0.85"/>\n'
        body += f'<circle cx="{f(64 + 49 * math.cos(a) - 2)}" cy="{f(64 + 49 * math.sin(a) - 2)}" r="1.6" fill="#ffffff"/>\n'
    svg("pop_burst", body, defs)


def bomb_boom():
    defs = radial("boomc", [(0, "#ffffff", 1), (0.3, "#fff27a", 1), (1, "#ffb300", 1)])
    defs += radial("boomo", [(0, "#ff9a1a", 1), (1, "#e8321a", 1)])
    defs += radial("smoke", [(0, "#9aa0a8", 0.75), (1, "#6a7078", 0.2)], fx=0.4, fy=0.35)
    body = ""
    for (x, y, r) in ((22, 30, 16), (104, 26, 14), (110, 96, 17), (20, 100, 15), (64, 10, 12), (64, 118, 11)):
        body += f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#smoke)"/>\n'
    body += f'<path d="{poly(star_points(64, 64, 62, 36, 12, -90))}" fill="url(#boomo)" stroke="#a8140a" stroke-width="2.5" stroke-linejoin="round"/>\n'
    body += f'<path d="{poly(star_points(64, 64, 44, 26, 10, -72))}" fill="url(#boomc)"/>\n'
    body += '<circle cx="64" cy="64" r="15" fill="#ffffff" fill-opacity="0.9"/>\n'
    for i in range(8):
        a = math.radians(i * 45 + 22)
        body += f'<circle cx="{f(64 + 56 * math.cos(a))}" cy="{f(64 + 56 * math.sin(a))}" r="2.5" fill="#fff27a"/>\n'
    svg("bomb_boom", body, defs)


def ice_shard():
    defs = linear("shard", [(0, "#ffffff", 0.95), (0.5, "#bfe9ff", 0.9), (1, "#6cb8e8", 0.9)], x1=0, y1=0, x2=1, y2=1)
    pts = [(30, 4), (44, 24), (40, 58), (26, 62), (18, 30)]
    body = (f'<path d="{poly(pts)}" fill="url(#shard)" stroke="#ffffff" stroke-width="2" stroke-linejoin="round"/>\n'
            '<path d="M30,4 L30,36 L40,58 M30,36 L18,30 M30,36 L26,62" fill="none" stroke="#4a9ad0" stroke-opacity="0.5" stroke-width="1.2"/>\n'
            '<path d="M30,4 L44,24 L30,36 Z" fill="#ffffff" fill-opacity="0.55"/>\n'
            '<path d="M24,24 L28,12" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round"/>\n')
    svg("ice_shard", body, defs, vb=(0, 0, 64, 64))


def thunder_strike():
    defs = linear("beam", [(0, "#9ad8ff", 0), (0.12, "#9ad8ff", 0.55), (0.5, "#c8ecff", 0.7), (0.88, "#9ad8ff", 0.55), (1, "#9ad8ff", 0)],
                  x1=0, y1=0, x2=1, y2=0)
    defs += linear("beamv", [(0, "#9ad8ff", 0), (0.5, "#c8ecff", 0.75), (1, "#9ad8ff", 0)])
    defs += ('<mask id="fade" maskUnits="userSpaceOnUse" x="0" y="0" width="512" height="64">'
             '<rect x="0" y="0" width="512" height="64" fill="url(#fadeg)"/></mask>\n')
    defs += linear("fadeg", [(0, "#ffffff", 0), (0.06, "#ffffff", 1), (0.94, "#ffffff", 1), (1, "#ffffff", 0)], x1=0, y1=0, x2=1, y2=0)
    ys = [32, 20, 42, 26, 38, 16, 44, 30, 22, 40, 28, 46, 18, 34, 24, 42, 32]
    pts = [(i * 32, ys[i % len(ys)]) for i in range(17)]
    d = poly(pts, close=False)
    br = "M96,26 L108,12 L122,14 M192,44 L206,56 L218,58 M352,46 L364,58 M384,18 L398,6 L412,8 M256,22 L268,10"
    body = ('<g mask="url(#fade)">\n'
            '<rect x="0" y="0" width="512" height="64" fill="url(#beamv)"/>\n'
            f'<path d="{d}" fill="none" stroke="#5ab8ff" stroke-opacity="0.55" stroke-width="12" stroke-linejoin="round" stroke-linecap="round"/>\n'
            f'<path d="{br}" fill="none" stroke="#bfe6ff" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"/>\n'
            f'<path d="{d}" fill="none" stroke="#fff59a" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"/>\n'
            f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="2.5" stroke-linejoin="round" stroke-linecap="round"/>\n'
            '</g>\n')
    svg("thunder_strike", body, defs, vb=(0, 0, 512, 64))


def shot_trail():
    # The bubble sits at the centre; the tail streams downwards (the shot flies towards +y).
    defs = linear("tail", [(0, "#ffffff", 0.9), (0.25, "#fff4b0", 0.65), (0.6, "#ffb84a", 0.3), (1, "#ff8a1a", 0)])
    defs += radial("head", [(0, "#ffffff", 0.8), (0.6, "#fff4b0", 0.35), (1, "#fff4b0", 0)])
    body = ('<circle cx="32" cy="128" r="30" fill="url(#head)"/>\n'
            '<path d="M6,128 Q32,118 58,128 L38,250 Q32,256 26,250 Z" fill="url(#tail)"/>\n'
            '<path d="M18,132 Q32,124 46,132 L34,220 Q32,224 30,220 Z" fill="#ffffff" fill-opacity="0.45"/>\n')
    for (x, y, r) in ((14, 170, 3), (50, 190, 2.5), (22, 215, 2), (44, 150, 2.2)):
        body += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffe27a" fill-opacity="0.8"/>\n'
    svg("shot_trail", body, defs, vb=(0, 0, 64, 256))


def sparkle_path(cx, cy, r, w):
    return (f"M{f(cx)},{f(cy - r)} Q{f(cx + w)},{f(cy - w)} {f(cx + r)},{f(cy)} Q{f(cx + w)},{f(cy + w)} {f(cx)},{f(cy + r)} "
            f"Q{f(cx - w)},{f(cy + w)} {f(cx - r)},{f(cy)} Q{f(cx - w)},{f(cy - w)} {f(cx)},{f(cy - r)} Z")


def star_effect():
    defs = radial("sglow", [(0, "#fffbd0", 0.9), (0.4, "#ffe27a", 0.35), (1, "#ffe27a", 0)])
    defs += radial("score", [(0, "#ffffff", 1), (0.6, "#fff7b0", 1), (1, "#ffc21a", 1)])
    body = ('<circle cx="64" cy="64" r="56" fill="url(#sglow)"/>\n'
            f'<path d="{sparkle_path(64, 64, 58, 9)}" fill="url(#score)"/>\n'
            f'<path d="{sparkle_path(64, 64, 30, 6)}" fill="#ffffff" transform="rotate(45 64 64)"/>\n'
            f'<path d="{sparkle_path(100, 26, 12, 2.5)}" fill="#fff7b0"/>\n'
            f'<path d="{sparkle_path(28, 100, 9, 2)}" fill="#fff7b0"/>\n')
    svg("star_effect", body, defs)


def leaf(idx):
    kind = 20 + idx
    col, shape = DRAGON_LEAF[kind]
    dark = mix(col, "#000000", 0.4)
    light = mix(col, "#ffffff", 0.5)
    defs = linear(f"lf{idx}", [(0, light, 1), (1, col, 1)], x1=0, y1=0, x2=1, y2=1)
    if shape == "petal":
        d = "M32,58 C14,46 10,26 20,12 C25,18 29,18 32,10 C35,18 39,18 44,12 C54,26 50,46 32,58 Z"
        vein = "M32,54 L32,22"
    elif shape == "willow":
        d = "M10,54 C16,30 36,12 56,8 C52,30 34,50 10,54 Z"
        vein = "M12,52 C26,38 40,24 54,10"
    elif shape == "round":
        d = "M32,60 C14,50 8,32 14,18 C20,8 44,8 50,18 C56,32 50,50 32,60 Z"
        vein = "M32,58 L32,16 M32,30 L22,22 M32,38 L42,30 M32,46 L22,40"
    else:  # maple, five lobes
        d = ("M32,6 L37,18 L46,12 L44,26 L58,24 L50,34 L56,40 L40,42 L42,52 L33,46 L32,60 L31,46 L22,52 L24,42 "
             "L8,40 L14,34 L6,24 L20,26 L18,12 L27,18 Z")
        vein = "M32,58 L32,14 M32,40 L14,30 M32,40 L50,30"
    if idx == 4:  # lilac petal: a rounder variant of the petal
        d = "M32,58 C12,50 8,30 18,16 C24,8 40,8 46,16 C56,30 52,50 32,58 Z"
        vein = "M32,54 L32,20"
    body = (f'<path d="{d}" fill="url(#lf{idx})" stroke="{dark}" stroke-width="2" stroke-linejoin="round"/>\n'
            f'<path d="{vein}" fill="none" stroke="{dark}" stroke-opacity="0.6" stroke-width="1.6" stroke-linecap="round"/>\n')
    svg(f"leaf_{idx}", body, defs, vb=(0, 0, 64, 64))


HEART = SYMBOLS["heart"]


def cure():
    defs = radial("cglow", [(0, "#ffffff", 0.95), (0.35, "#ffd0e6", 0.6), (0.7, "#ff9ac8", 0.2), (1, "#ff9ac8", 0)])
    defs += radial("cheart", [(0, "#ffffff", 1), (0.6, "#ffb0d4", 1), (1, "#ff5a9a", 1)], fx=0.4, fy=0.35)
    body = ('<circle cx="64" cy="64" r="62" fill="url(#cglow)"/>\n'
            '<ellipse cx="64" cy="64" rx="46" ry="46" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="3" stroke-dasharray="2 8" stroke-linecap="round"/>\n'
            f'<path d="{HEART}" transform="translate(64 62) scale(0.8) translate(-64 -62)" fill="url(#cheart)" stroke="#ffffff" stroke-width="3" stroke-linejoin="round"/>\n'
            f'<path d="{sparkle_path(100, 30, 10, 2)}" fill="#ffffff"/>\n'
            f'<path d="{sparkle_path(26, 40, 7, 1.5)}" fill="#ffffff"/>\n'
            f'<path d="{sparkle_path(94, 100, 6, 1.5)}" fill="#ffffff"/>\n')
    svg("cure", body, defs)


def firework():
    cols = ["#ff4a5a", "#ffd23a", "#4ab8ff", "#6ae05a", "#c07aff", "#ff9a2a"]
    defs = radial("fwc", [(0, "#ffffff", 1), (1, "#ffffff", 0)])
    body = '<circle cx="64" cy="64" r="18" fill="url(#fwc)"/>\n'
    for i in range(16):
        a = math.radians(i * 22.5)
        c = cols[i % 6]
        r0, r1 = (16, 50) if i % 2 == 0 else (20, 40)
        x0, y0 = 64 + r0 * math.cos(a), 64 + r0 * math.sin(a)
        x1, y1 = 64 + r1 * math.cos(a), 64 + r1 * math.sin(a)
        body += f'<path d="M{f(x0)},{f(y0)} L{f(x1)},{f(y1)}" stroke="{c}" stroke-width="4" stroke-linecap="round"/>\n'
        body += f'<circle cx="{f(64 + (r1 + 7) * math.cos(a))}" cy="{f(64 + (r1 + 7) * math.sin(a))}" r="{3.5 if i % 2 == 0 else 2.5}" fill="{c}"/>\n'
    body += f'<path d="{sparkle_path(64, 64, 14, 3)}" fill="#ffffff"/>\n'
    svg("firework", body, defs)


AIM_COLOURS = [COLOURS[k][1:4] for k in range(1, 7)] + [("#3a4460", "#8a98b8", "#0c0f1a")]


def aim_dots():
    defs = radial("ad", [(0, "#ffffff", 1), (0.6, "#ffffff", 1), (1, "#ffffff", 0)])
    svg("aim_dot", '<circle cx="16" cy="16" r="15" fill="url(#ad)"/>\n', defs, vb=(0, 0, 32, 32))
    for i, (base, light, dark) in enumerate(AIM_COLOURS, start=1):
        defs = radial(f"a{i}", [(0, light, 1), (0.55, base, 1), (1, dark, 1)], fx=0.35, fy=0.3)
        body = (f'<circle cx="16" cy="16" r="13" fill="url(#a{i})" stroke="#ffffff" stroke-width="2.5"/>\n'
                '<circle cx="12" cy="11" r="3.5" fill="#ffffff" fill-opacity="0.8"/>\n')
        if i == 7:  # the bomb's dot carries a tiny spark
            body += '<circle cx="20" cy="20" r="4" fill="#ff9a1a"/><circle cx="20" cy="20" r="2" fill="#fff27a"/>\n'
        svg(f"aim_dot_{i}", body, defs, vb=(0, 0, 32, 32))
    # wild: a tiny six-colour wheel
    body = ""
    cols = [COLOURS[k][1] for k in (1, 6, 2, 4, 3, 5)]
    for j in range(6):
        a0, a1 = math.radians(j * 60 - 90), math.radians(j * 60 - 30)
        body += (f'<path d="M16,16 L{f(16 + 13 * math.cos(a0))},{f(16 + 13 * math.sin(a0))} '
                 f'A13,13 0 0 1 {f(16 + 13 * math.cos(a1))},{f(16 + 13 * math.sin(a1))} Z" fill="{cols[j]}"/>\n')
    body += ('<circle cx="16" cy="16" r="13" fill="none" stroke="#ffffff" stroke-width="2.5"/>\n'
             '<circle cx="12" cy="11" r="3.5" fill="#ffffff" fill-opacity="0.8"/>\n')
    svg("aim_dot_8", body, "", vb=(0, 0, 32, 32))


def rounded_star(cx, cy, outer, inner):
    return poly(star_points(cx, cy, outer, inner, 5))


def hud_stars():
    defs = linear("sf", [(0, "#fff7b0", 1), (0.5, "#ffd21f", 1), (1, "#f08c00", 1)])
    defs += linear("sfshine", [(0, "#ffffff", 0.9), (1, "#ffffff", 0)])
    sp = rounded_star(64, 68, 56, 25)
    body = (f'<path d="{sp}" transform="translate(0 4)" fill="#8a4a00" fill-opacity="0.4" stroke="#8a4a00" stroke-opacity="0.4" stroke-width="8" stroke-linejoin="round"/>\n'
            f'<path d="{sp}" fill="url(#sf)" stroke="#c46a00" stroke-width="6" stroke-linejoin="round"/>\n'
            f'<path d="{rounded_star(64, 68, 34, 15)}" fill="#ffffff" fill-opacity="0.25" stroke="#ffffff" stroke-opacity="0.25" stroke-width="4" stroke-linejoin="round"/>\n'
            '<ellipse cx="50" cy="50" rx="14" ry="7" fill="url(#sfshine)" transform="rotate(-30 50 50)"/>\n')
    svg("star_full", body, defs)
    body = (f'<path d="{sp}" fill="#3a2a5a" fill-opacity="0.45" stroke="#ffffff" stroke-opacity="0.75" stroke-width="6" stroke-linejoin="round"/>\n'
            f'<path d="{rounded_star(64, 68, 34, 15)}" fill="#000000" fill-opacity="0.15" stroke="#000000" stroke-opacity="0.15" stroke-width="4" stroke-linejoin="round"/>\n')
    svg("star_empty", body, "")


def star_bar():
    defs = linear("sbf", [(0, "#5a2a7a", 0.55), (1, "#2a0a4a", 0.7)])
    body = ('<rect x="4" y="8" width="504" height="48" rx="24" fill="url(#sbf)" stroke="#ffffff" stroke-width="6"/>\n'
            '<rect x="4" y="8" width="504" height="48" rx="24" fill="none" stroke="#7a3a9a" stroke-width="2"/>\n'
            '<rect x="14" y="16" width="484" height="12" rx="6" fill="#000000" fill-opacity="0.2"/>\n')
    svg("star_bar_frame", body, defs, vb=(0, 0, 512, 64))
    defs = linear("sbfill", [(0, "#fff27a", 1), (0.5, "#ffc21a", 1), (1, "#ff8a00", 1)])
    body = ('<rect x="10" y="14" width="492" height="36" rx="18" fill="url(#sbfill)"/>\n'
            '<rect x="22" y="18" width="468" height="9" rx="4.5" fill="#ffffff" fill-opacity="0.6"/>\n'
            '<rect x="10" y="14" width="492" height="36" rx="18" fill="none" stroke="#c46a00" stroke-opacity="0.5" stroke-width="2"/>\n')
    svg("star_bar_fill", body, defs, vb=(0, 0, 512, 64))
    defs = linear("smk", [(0, "#fff7b0", 1), (1, "#f0a000", 1)])
    body = ('<path d="M28,38 L36,38 L34,62 L30,62 Z" fill="#ffffff" stroke="#7a3a9a" stroke-width="2"/>\n'
            f'<path d="{rounded_star(32, 24, 22, 10)}" fill="url(#smk)" stroke="#c46a00" stroke-width="3.5" stroke-linejoin="round"/>\n'
            '<ellipse cx="27" cy="17" rx="6" ry="3" fill="#ffffff" fill-opacity="0.7" transform="rotate(-30 27 17)"/>\n')
    svg("star_marker", body, defs, vb=(0, 0, 64, 64))


# ---------------------------------------------------------------- cat (figure space, body height 220)

CAT_FUR = "#ff9b3d"
CAT_LIGHT = "#ffd7a0"
CAT_DARK = "#c45a10"
CAT_LINE = "#6a2e08"
CAT_PARTS = {}


def cat_part(name, body, defs, vb):
    CAT_PARTS[name] = vb
    svg(name, body, defs, vb=vb)


def cat():
    fur = radial("fur", [(0, "#ffc27a", 1), (0.6, CAT_FUR, 1), (1, "#e0701c", 1)], cx=0.45, cy=0.38, r=0.65, fx=0.4, fy=0.3)
    # body: a pear-shaped sitting body, 200 x 220 at (100..300, 220..440)
    body = ('<path d="M200,224 C150,224 126,262 120,320 C112,390 130,436 200,436 C270,436 288,390 280,320 '
            'C274,262 250,224 200,224 Z" fill="url(#fur)" stroke="#6a2e08" stroke-width="5"/>\n'
            '<path d="M200,262 C172,262 160,300 158,340 C156,392 172,420 200,420 C228,420 244,392 242,340 '
            'C240,300 228,262 200,262 Z" fill="#ffe9c8"/>\n')
    for y, w in ((292, 18), (316, 22)):
        body += (f'<path d="M{124 + (316 - y) * 0.1},{y} q{w},4 {w + 8},-8" fill="none" stroke="{CAT_DARK}" stroke-width="7" stroke-linecap="round"/>\n'
                 f'<path d="M{276 - (316 - y) * 0.1},{y} q-{w},4 -{w + 8},-8" fill="none" stroke="{CAT_DARK}" stroke-width="7" stroke-linecap="round"/>\n')
    # feet
    body += ('<ellipse cx="160" cy="430" rx="30" ry="16" fill="#ffe9c8" stroke="#6a2e08" stroke-width="5"/>\n'
             '<ellipse cx="240" cy="430" rx="30" ry="16" fill="#ffe9c8" stroke="#6a2e08" stroke-width="5"/>\n'
             '<path d="M152,424 L152,436 M168,424 L168,436 M232,424 L232,436 M248,424 L248,436" stroke="#c8905a" stroke-width="3" stroke-linecap="round"/>\n')
    cat_part("cat_body", body, fur, (100, 220, 200, 232))

    # head: 220 x 190 at (90..310, 80..270); ears included
    head = ""
    for sx in (-1, 1):
        ex = 200 + sx * 62
        head += (f'<path d="M{ex - sx * 38},150 L{ex + sx * 16},86 L{ex + sx * 34},166 Z" fill="url(#fur)" stroke="#6a2e08" stroke-width="5" stroke-linejoin="round"/>\n'
                 f'<path d="M{ex - sx * 20},148 L{ex + sx * 13},104 L{ex + sx * 22},156 Z" fill="#ffb0b8"/>\n')
    head += ('<ellipse cx="200" cy="190" rx="102" ry="76" fill="url(#fur)" stroke="#6a2e08" stroke-width="5"/>\n'
             '<path d="M186,118 L190,142 M200,116 L200,144 M214,118 L210,142" stroke="#c45a10" stroke-width="7" stroke-linecap="round"/>\n'
             '<ellipse cx="200" cy="222" rx="48" ry="32" fill="#ffe9c8"/>\n'
             '<path d="M100,192 l20,2 M100,210 l22,-4 M300,192 l-20,2 M300,210 l-22,-4" stroke="#c45a10" stroke-width="6" stroke-linecap="round"/>\n'
             '<ellipse cx="146" cy="222" rx="14" ry="8" fill="#ff7a9a" fill-opacity="0.45"/>\n'
             '<ellipse cx="254" cy="222" rx="14" ry="8" fill="#ff7a9a" fill-opacity="0.45"/>\n'
             '<path d="M150,214 L96,206 M150,224 L98,232 M250,214 L304,206 M250,224 L302,232" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>\n'
             '<ellipse cx="160" cy="140" rx="26" ry="12" fill="#ffffff" fill-opacity="0.35" transform="rotate(-20 160 140)"/>\n')
    cat_part("cat_head", head, fur, (90, 80, 220, 190))

    # tail: base at (276, 412), curls up to the right
    tail = ('<path d="M268,420 C320,420 348,380 338,330 C332,300 344,282 360,284" fill="none" stroke="#6a2e08" stroke-width="36" stroke-linecap="round"/>\n'
            f'<path d="M268,420 C320,420 348,380 338,330 C332,300 344,282 360,284" fill="none" stroke="{CAT_FUR}" stroke-width="26" stroke-linecap="round"/>\n'
            '<path d="M326,404 l12,12 M340,372 l16,4 M336,338 l16,-6" stroke="#c45a10" stroke-width="8" stroke-linecap="round"/>\n'
            '<circle cx="360" cy="284" r="11" fill="#ffe9c8"/>\n')
    cat_part("cat_tail", tail, "", (250, 262, 130, 180))

    # paws: arm from the shoulder (pivot, top centre) down to a padded paw
    for side, sx in (("left", -1), ("right", 1)):
        x = 200 + sx * 62
        arm = (f'<path d="M{x - 20},{272} L{x - 22},{346} A24,24 0 0 0 {x + 22},{346} L{x + 20},{272} A20,20 0 0 0 {x - 20},{272} Z" '
               f'fill="url(#fur)" stroke="#6a2e08" stroke-width="5"/>\n'
               f'<ellipse cx="{x}" cy="{350}" rx="19" ry="17" fill="#ffe9c8"/>\n'
               f'<path d="M{x - 7},{356} L{x - 7},{366} M{x + 7},{356} L{x + 7},{366}" stroke="#c8905a" stroke-width="3" stroke-linecap="round"/>\n'
               f'<path d="M{x - 18},{300} q18,6 36,0" fill="none" stroke="#c45a10" stroke-width="6" stroke-linecap="round"/>\n')
        cat_part(f"cat_paw_{side}", arm, fur, (x - 32, 244, 64, 132))

    eyes_vb = (130, 150, 140, 70)
    eyes = ""
    for ex in (166, 234):
        eyes += (f'<ellipse cx="{ex}" cy="186" rx="20" ry="24" fill="#ffffff" stroke="#6a2e08" stroke-width="4"/>\n'
                 f'<ellipse cx="{ex + 2}" cy="190" rx="14" ry="18" fill="#3fae4a"/>\n'
                 f'<ellipse cx="{ex + 2}" cy="192" rx="8" ry="13" fill="#1a1a22"/>\n'
                 f'<circle cx="{ex - 4}" cy="180" r="5.5" fill="#ffffff"/>\n'
                 f'<circle cx="{ex + 7}" cy="198" r="2.5" fill="#ffffff"/>\n')
    cat_part("cat_eyes_open", eyes, "", eyes_vb)
    eyes = ""
    for ex in (166, 234):
        eyes += f'<path d="M{ex - 18},192 Q{ex},172 {ex + 18},192" fill="none" stroke="#6a2e08" stroke-width="6" stroke-linecap="round"/>\n'
    cat_part("cat_eyes_closed", eyes, "", eyes_vb)

    mouth_vb = (170, 200, 60, 50)
    nose = '<path d="M190,208 L210,208 Q210,214 200,220 Q190,214 190,208 Z" fill="#ff6f8f" stroke="#6a2e08" stroke-width="3" stroke-linejoin="round"/>\n'
    smile = nose + ('<path d="M200,220 L200,226 M182,226 Q190,236 200,226 Q210,236 218,226" fill="none" stroke="#6a2e08" '
                    'stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>\n'
                    '<path d="M192,231 Q200,244 208,231 Z" fill="#ff8aa0"/>\n')
    cat_part("cat_mouth_smile", smile, "", mouth_vb)
    sad = nose + ('<path d="M200,220 L200,228 M184,240 Q200,226 216,240" fill="none" stroke="#6a2e08" '
                  'stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>\n')
    cat_part("cat_mouth_sad", sad, "", mouth_vb)


# ---------------------------------------------------------------- backgrounds and UI

def cloud(x, y, s, op):
    return (f'<g transform="translate({x} {y}) scale({s})" fill="#ffffff" fill-opacity="{op}">'
            '<ellipse cx="0" cy="0" rx="90" ry="46"/><ellipse cx="-70" cy="14" rx="60" ry="34"/>'
            '<ellipse cx="74" cy="16" rx="64" ry="32"/><ellipse cx="-10" cy="-30" rx="54" ry="40"/></g>\n')


def bg_game():
    defs = linear("sky", [(0, "#7cc8f4", 1), (0.45, "#bfe8fb", 1), (0.72, "#e6f7ee", 1), (1, "#bfe8b0", 1)])
    defs += radial("sun", [(0, "#fffbe0", 0.9), (0.4, "#fff3b0", 0.35), (1, "#fff3b0", 0)])
    defs += linear("hill1", [(0, "#a6dc8c", 1), (1, "#7cc46a", 1)])
    defs += linear("hill2", [(0, "#7cc86a", 1), (1, "#4fa84e", 1)])
    defs += linear("hill3", [(0, "#5cb85a", 1), (1, "#3a8e40", 1)])
    body = ('<rect x="0" y="0" width="1080" height="1920" fill="url(#sky)"/>\n'
            '<circle cx="880" cy="260" r="320" fill="url(#sun)"/>\n')
    body += cloud(200, 330, 1.3, 0.55) + cloud(860, 620, 1.0, 0.45) + cloud(360, 980, 0.9, 0.35)
    for (x, y, r, o) in ((120, 700, 40, 0.12), (960, 1050, 60, 0.1), (640, 420, 28, 0.12), (300, 1250, 34, 0.1)):
        body += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" fill-opacity="{o}"/>\n'
    body += ('<path d="M0,1480 C180,1400 360,1420 540,1470 C720,1520 900,1420 1080,1440 L1080,1920 L0,1920 Z" fill="url(#hill1)"/>\n')
    # soft round trees on the far hill
    for (x, y, r) in ((110, 1440, 70), (200, 1460, 50), (900, 1410, 80), (1000, 1440, 56), (640, 1480, 44)):
        body += (f'<rect x="{x - 8}" y="{y}" width="16" height="{r}" rx="6" fill="#8a5a3a" fill-opacity="0.6"/>\n'
                 f'<circle cx="{x}" cy="{y}" r="{r}" fill="#5fb85a" fill-opacity="0.75"/>\n'
                 f'<circle cx="{x - r * 0.3}" cy="{y - r * 0.3}" r="{r * 0.45}" fill="#9ee08a" fill-opacity="0.5"/>\n')
    body += ('<path d="M0,1620 C200,1560 420,1600 600,1640 C780,1680 920,1590 1080,1600 L1080,1920 L0,1920 Z" fill="url(#hill2)"/>\n'
             '<path d="M0,1780 C260,1720 520,1760 760,1790 C900,1806 1000,1770 1080,1760 L1080,1920 L0,1920 Z" fill="url(#hill3)"/>\n')
    for (x, y) in ((160, 1700), (420, 1660), (820, 1690), (980, 1840), (280, 1850), (640, 1820)):
        body += (f'<g transform="translate({x} {y})"><circle cx="0" cy="0" r="9" fill="#ffffff"/>'
                 '<circle cx="0" cy="0" r="4" fill="#ffd23a"/></g>\n')
    svg("bg_game", body, defs, vb=(0, 0, 1080, 1920))


def bg_game_variant(name, sky, glow, hills, flowers, extra=""):
    """Another game background of the same layout (sky, glow, three hills, flowers): the game picks
    one at random per game. sky: four stops top to bottom; hills: three (top, bottom) pairs."""
    defs = linear(f"{name}sky", [(t, c, 1) for t, c in zip((0, 0.45, 0.72, 1), sky)])
    defs += radial(f"{name}glow", [(0, glow[0], 0.9), (0.4, glow[1], 0.35), (1, glow[1], 0)])
    for i, (top, bottom) in enumerate(hills):
        defs += linear(f"{name}hill{i}", [(0, top, 1), (1, bottom, 1)])
    body = (f'<rect x="0" y="0" width="1080" height="1920" fill="url(#{name}sky)"/>\n'
            f'<circle cx="260" cy="300" r="340" fill="url(#{name}glow)"/>\n')
    body += extra
    body += cloud(760, 420, 1.1, 0.3) + cloud(260, 860, 0.8, 0.22)
    body += (f'<path d="M0,1500 C220,1420 380,1450 560,1490 C760,1530 900,1440 1080,1460 L1080,1920 L0,1920 Z" fill="url(#{name}hill0)"/>\n'
             f'<path d="M0,1640 C180,1590 400,1620 620,1660 C800,1690 940,1610 1080,1620 L1080,1920 L0,1920 Z" fill="url(#{name}hill1)"/>\n'
             f'<path d="M0,1790 C240,1740 500,1770 740,1800 C900,1816 1000,1780 1080,1770 L1080,1920 L0,1920 Z" fill="url(#{name}hill2)"/>\n')
    for (x, y) in ((140, 1690), (460, 1670), (800, 1700), (960, 1850), (300, 1860), (620, 1830)):
        body += (f'<g transform="translate({x} {y})"><circle cx="0" cy="0" r="9" fill="{flowers[0]}"/>'
                 f'<circle cx="0" cy="0" r="4" fill="{flowers[1]}"/></g>\n')
    svg(name, body, defs, vb=(0, 0, 1080, 1920))


def bg_game_sunset():
    bg_game_variant("bg_game_2", ("#ff9a7a", "#ffc49a", "#ffe2b8", "#f2c98a"), ("#fff3d0", "#ffd9a0"),
                    (("#e8a06a", "#c97a50"), ("#b86a8a", "#8f4a72"), ("#7a3f6e", "#5a2a56")), ("#fff4d6", "#ff7a5a"))


def bg_game_evening():
    stars = ""
    for (x, y, r) in ((120, 160, 4), (340, 90, 3), (560, 210, 5), (820, 120, 3), (980, 300, 4), (700, 420, 3),
                      (180, 520, 3), (900, 640, 4), (430, 700, 3), (640, 900, 3), (90, 980, 4), (1000, 1020, 3)):
        stars += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" fill-opacity="0.85"/>\n'
    moon = '<circle cx="260" cy="300" r="70" fill="#fff6d8"/><circle cx="292" cy="276" r="62" fill="#3b4a9a" fill-opacity="0.9"/>\n'
    bg_game_variant("bg_game_3", ("#23306e", "#3b4a9a", "#6a74b8", "#5a8a9a"), ("#c8d0ff", "#8a96e0"),
                    (("#4a7a8a", "#37606e"), ("#2f5a5e", "#22464a"), ("#1f3e40", "#152e30")), ("#d8e0ff", "#ffd23a"),
                    stars + moon)


def drifting_cloud():
    svg("cloud", cloud(160, 80, 1.0, 0.6), vb=(0, 0, 320, 160))


def bg_menu():
    defs = linear("msky", [(0, "#6a4ad8", 1), (0.45, "#c46ad8", 1), (0.75, "#ff9ab0", 1), (1, "#ffc48a", 1)])
    defs += radial("mglow", [(0, "#ffffff", 0.55), (1, "#ffffff", 0)])
    for k in range(1, 7):
        name, base, light, dark, sym = COLOURS[k]
        defs += radial(f"mb{k}", [(0, light, 0.9), (0.6, base, 0.75), (1, dark, 0.8)], cx=0.42, cy=0.38, r=0.66, fx=0.34, fy=0.28)
    body = ('<rect x="0" y="0" width="1080" height="1920" fill="url(#msky)"/>\n'
            '<circle cx="540" cy="700" r="620" fill="url(#mglow)"/>\n')
    for i in range(12):
        a = math.radians(i * 30)
        x1, y1 = 540 + 1400 * math.cos(a - 0.1), 700 + 1400 * math.sin(a - 0.1)
        x2, y2 = 540 + 1400 * math.cos(a + 0.1), 700 + 1400 * math.sin(a + 0.1)
        body += f'<path d="M540,700 L{f(x1)},{f(y1)} L{f(x2)},{f(y2)} Z" fill="#ffffff" fill-opacity="0.07"/>\n'
    for k, (x, y, r) in zip((1, 2, 3, 4, 5, 6, 3, 1, 6), ((140, 260, 80), (930, 380, 100), (820, 1140, 70), (190, 1000, 90),
                                                          (620, 180, 54), (960, 820, 50), (90, 620, 40), (560, 1300, 44), (340, 1500, 60))):
        body += (f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#mb{k})"/>\n'
                 f'<ellipse cx="{f(x - r * 0.3)}" cy="{f(y - r * 0.45)}" rx="{f(r * 0.38)}" ry="{f(r * 0.2)}" fill="#ffffff" fill-opacity="0.7" '
                 f'transform="rotate(-32 {f(x - r * 0.3)} {f(y - r * 0.45)})"/>\n')
    body += ('<path d="M0,1600 C200,1520 400,1560 560,1620 C760,1690 900,1560 1080,1580 L1080,1920 L0,1920 Z" fill="#7a3ab0" fill-opacity="0.55"/>\n'
             '<path d="M0,1740 C240,1680 520,1720 760,1760 C900,1784 1000,1740 1080,1730 L1080,1920 L0,1920 Z" fill="#4a2080" fill-opacity="0.75"/>\n')
    for (x, y, s) in ((300, 520, 14), (780, 600, 10), (460, 1060, 12), (900, 1400, 9), (160, 1380, 11)):
        body += f'<path d="{sparkle_path(x, y, s * 2, s * 0.4)}" fill="#ffffff" fill-opacity="0.8"/>\n'
    svg("bg_menu", body, defs, vb=(0, 0, 1080, 1920))


def launcher_slot():
    defs = radial("ls", [(0, "#000000", 0), (0.72, "#000000", 0), (0.78, "#fff1b0", 1), (0.88, "#e0a020", 1), (1, "#9a5a00", 1)])
    defs += radial("lsin", [(0, "#ffffff", 0.25), (1, "#6ac8ff", 0.15)])
    body = ('<circle cx="64" cy="64" r="48" fill="url(#lsin)"/>\n'
            '<circle cx="64" cy="64" r="60" fill="url(#ls)"/>\n'
            '<circle cx="64" cy="64" r="60" fill="none" stroke="#7a4400" stroke-width="2.5"/>\n'
            '<circle cx="64" cy="64" r="46" fill="none" stroke="#7a4400" stroke-opacity="0.6" stroke-width="2"/>\n'
            '<path d="M22,40 A50,50 0 0 1 64,10" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="4" stroke-linecap="round"/>\n')
    for i in range(4):
        a = math.radians(i * 90 + 45)
        body += paw_print(64 + 53 * math.cos(a), 64 + 53 * math.sin(a), 0.22, "#9a5a00")
    svg("launcher_slot", body, defs)


def arrow_arc(cx, cy, r, a0, a1):
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    return f"M{f(x0)},{f(y0)} A{r},{r} 0 0 1 {f(x1)},{f(y1)}", (x1, y1), a1


def arrow_head(x, y, ang, s):
    a = math.radians(ang + 90)  # tangent direction for a clockwise arc
    ux, uy = math.cos(a), math.sin(a)
    nx, ny = -uy, ux
    tip = (x + ux * s, y + uy * s)
    l = (x + nx * s * 0.9 - ux * s * 0.3, y + ny * s * 0.9 - uy * s * 0.3)
    r = (x - nx * s * 0.9 - ux * s * 0.3, y - ny * s * 0.9 - uy * s * 0.3)
    return poly([tip, l, r])


def swap_arrow():
    body = ""
    for stroke, w in (("#2a3a6a", 18), ("#ffffff", 10)):
        for a0, a1 in ((200, 320), (20, 140)):
            d, (x, y), a = arrow_arc(64, 64, 40, a0, a1)
            body += f'<path d="{d}" fill="none" stroke="{stroke}" stroke-width="{w}" stroke-linecap="round"/>\n'
            body += f'<path d="{arrow_head(x, y, a, 16 if w == 10 else 20)}" fill="{stroke}" stroke="{stroke}" stroke-width="{4 if w == 10 else 6}" stroke-linejoin="round"/>\n'
    svg("swap_arrow", body, "")


def buttons():
    # The green buttons, and light grey ones that menus tint to any colour (a tint multiplies,
    # so green cannot turn orange).
    looks = (("", ("#9af06a", "#4cc43a", "#2a8a22"), "#1a5a14"),
             ("_plain", ("#ffffff", "#e4e4e4", "#b4b4b4"), "#6a6a6a"))
    for suffix, (top, middle, bottom), shadow in looks:
        defs = linear("btn", [(0, top, 1), (0.5, middle, 1), (1, bottom, 1)])
        defs += linear("btnshine", [(0, "#ffffff", 0.8), (1, "#ffffff", 0.05)])
        body = (f'<circle cx="64" cy="68" r="58" fill="{shadow}"/>\n'
                '<circle cx="64" cy="62" r="58" fill="url(#btn)" stroke="#ffffff" stroke-width="5"/>\n'
                '<ellipse cx="64" cy="34" rx="40" ry="18" fill="url(#btnshine)"/>\n')
        svg("button_round" + suffix, body, defs)
        body = (f'<rect x="6" y="14" width="372" height="108" rx="54" fill="{shadow}"/>\n'
                '<rect x="6" y="6" width="372" height="108" rx="54" fill="url(#btn)" stroke="#ffffff" stroke-width="6"/>\n'
                '<rect x="40" y="16" width="304" height="36" rx="18" fill="url(#btnshine)"/>\n')
        svg("button_wide" + suffix, body, defs, vb=(0, 0, 384, 128))


def panel():
    defs = linear("pnl", [(0, "#fff8ec", 1), (1, "#ffe6c4", 1)])
    defs += linear("pnlhead", [(0, "#c07aff", 1), (1, "#8a3ad8", 1)])
    body = ('<rect x="10" y="20" width="492" height="484" rx="48" fill="#3a1a5a" fill-opacity="0.35"/>\n'
            '<rect x="10" y="10" width="492" height="484" rx="48" fill="url(#pnlhead)" stroke="#ffffff" stroke-width="8"/>\n'
            '<rect x="34" y="84" width="444" height="386" rx="30" fill="url(#pnl)"/>\n'
            '<rect x="34" y="84" width="444" height="386" rx="30" fill="none" stroke="#6a2aa8" stroke-opacity="0.35" stroke-width="4"/>\n'
            '<rect x="44" y="24" width="424" height="24" rx="12" fill="#ffffff" fill-opacity="0.3"/>\n')
    svg("panel", body, defs, vb=(0, 0, 512, 512))


ICON_STROKE = "#2a3a6a"


def icon(name, shapes):
    # shapes drawn twice: a dark outline pass then a white pass, so icons read on any button
    body = f'<g stroke="{ICON_STROKE}" fill="{ICON_STROKE}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round">{shapes(True)}</g>\n'
    body += f'<g stroke="#ffffff" fill="#ffffff" stroke-width="6" stroke-linecap="round" stroke-linejoin="round">{shapes(False)}</g>\n'
    svg(name, body, "")


def icons():
    icon("icon_pause", lambda o: '<rect x="38" y="30" width="16" height="68" rx="6"/><rect x="74" y="30" width="16" height="68" rx="6"/>')
    speaker = '<path d="M24,50 L40,50 L62,30 L62,98 L40,78 L24,78 Z"/>'

    def snd_on(o):
        return speaker + ('<path d="M76,50 Q84,64 76,78" fill="none"/><path d="M88,38 Q104,64 88,90" fill="none"/>')

    def snd_off(o):
        return speaker + '<path d="M80,48 L104,80 M104,48 L80,80" fill="none"/>'
    icon("icon_sound_on", snd_on)
    icon("icon_sound_off", snd_off)
    note = ('<path d="M50,40 L94,30 L94,84" fill="none"/><path d="M50,40 L50,94" fill="none"/>'
            '<ellipse cx="40" cy="94" rx="12" ry="9"/><ellipse cx="84" cy="84" rx="12" ry="9"/>'
            '<path d="M50,52 L94,42" fill="none"/>')
    icon("icon_music_on", lambda o: note)
    icon("icon_music_off", lambda o: note + '<path d="M24,24 L104,104" fill="none"/>')


def lock():
    defs = linear("gold", GOLD)
    svg("lock", padlock(64, 60, 1.9), defs)


# ---------------------------------------------------------------- level-select map
# Map units: x from the map's left edge (the path keeps within 0..1080), y up from its bottom.
# The art tool owns the path: it draws it into the background tiles and writes the button
# positions the game reads (assets/map/level_buttons.txt), so the two always agree.

MAP_W, MAP_H = 1080, 7060          # the scroll content: 5140 of travel plus one 1920 screen
MAP_BG_W = 1280                    # wider than the path, for screens that stretch the map
MAP_TILES = 5
MAP_TILE_H = MAP_H / MAP_TILES     # 1412
MAP_TILE_OVERLAP = 4               # tiles overlap a little so no seam shows between them
MAP_LEVELS = 120
MAP_ROWS, MAP_ROW_GAP, MAP_FIRST_ROW = 26, 250, 300
MAP_ROW_LEFT, MAP_ROW_RIGHT = 215, 865
MAP_TURN_WIDTH = 95                # turns are half ellipses, narrower than they are tall
MAP_ZONE_COLOURS = [  # one per tile, bottom to top: button colour (base, light, dark)
    ("#2f9bff", "#a8dcff", "#0a3f8a"),
    ("#3ec24a", "#b8f5a0", "#0f6a20"),
    ("#ff8a1f", "#ffd9a0", "#9a3a00"),
    ("#8a5ae0", "#dcc4ff", "#3a1a80"),
    ("#ff5aa0", "#ffc4dc", "#8a0a48"),
]


def map_path_points():
    """The path's centre line, densely sampled, bottom to top."""
    pts = []
    r_turn = MAP_ROW_GAP / 2
    run = MAP_ROW_RIGHT - MAP_ROW_LEFT
    for row in range(MAP_ROWS):
        y0 = MAP_FIRST_ROW + row * MAP_ROW_GAP
        rightwards = row % 2 == 0
        wave = 34 if row % 3 else -28
        for i in range(0, 141):
            u = i / 140
            x = MAP_ROW_LEFT + run * (u if rightwards else 1 - u)
            y = y0 + wave * math.sin(math.pi * u) * (1 if row % 2 else -1)
            pts.append((x, y))
        if row == MAP_ROWS - 1:
            break
        # half a turn up to the next row, at the end this row runs to
        cx = MAP_ROW_RIGHT if rightwards else MAP_ROW_LEFT
        cy = y0 + r_turn
        for i in range(1, 60):
            a = -math.pi / 2 + math.pi * i / 60
            dx = MAP_TURN_WIDTH * math.cos(a)
            pts.append((cx + (dx if rightwards else -dx), cy + r_turn * math.sin(a)))
    return pts


def arc_lengths(pts):
    acc = [0.0]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        acc.append(acc[-1] + math.hypot(x1 - x0, y1 - y0))
    return acc


def point_at(pts, acc, s):
    lo, hi = 0, len(acc) - 1
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if acc[mid] <= s:
            lo = mid
        else:
            hi = mid
    t = 0 if acc[hi] == acc[lo] else (s - acc[lo]) / (acc[hi] - acc[lo])
    (x0, y0), (x1, y1) = pts[lo], pts[hi]
    return x0 + (x1 - x0) * t, y0 + (y1 - y0) * t


def map_buttons(pts, acc):
    start, end = 0.0, acc[-1]
    step = (end - start) / (MAP_LEVELS - 1)
    return [point_at(pts, acc, start + step * i) for i in range(MAP_LEVELS)]


def map_colour_at(y):
    stops = [(0, "#9ad86c"), (1100, "#7cc95e"), (1700, "#5cb456"), (2600, "#6cb64e"), (3100, "#e2c25a"),
             (3900, "#e8a64e"), (4400, "#e6f2fa"), (5400, "#d4eaf8"), (5900, "#b4dcfa"), (6600, "#cfd8ff"),
             (7060, "#f2d6ff")]
    for (y0, c0), (y1, c1) in zip(stops, stops[1:]):
        if y <= y1:
            return mix(c0, c1, (y - y0) / (y1 - y0))
    return stops[-1][1]


def map_tree(x, y, s, canopy, light):
    return (f'<g transform="translate({f(x)} {f(y)}) scale({f(s)})">'
            '<ellipse cx="0" cy="6" rx="34" ry="9" fill="#000000" fill-opacity="0.12"/>'
            '<rect x="-7" y="-26" width="14" height="32" rx="5" fill="#8a5a3a"/>'
            f'<circle cx="0" cy="-46" r="32" fill="{canopy}"/>'
            f'<circle cx="-18" cy="-34" r="20" fill="{canopy}"/><circle cx="18" cy="-34" r="20" fill="{canopy}"/>'
            f'<circle cx="-10" cy="-58" r="13" fill="{light}" fill-opacity="0.7"/></g>\n')


def map_pine(x, y, s, snow):
    body = (f'<g transform="translate({f(x)} {f(y)}) scale({f(s)})">'
            '<ellipse cx="0" cy="6" rx="30" ry="8" fill="#000000" fill-opacity="0.12"/>'
            '<rect x="-6" y="-14" width="12" height="20" rx="3" fill="#7a4a2a"/>'
            '<path d="M0,-96 L30,-40 L16,-40 L38,-12 L-38,-12 L-16,-40 L-30,-40 Z" fill="#2e8a5a"/>')
    if snow:
        body += '<path d="M0,-96 L16,-66 L6,-62 L0,-70 L-6,-62 L-16,-66 Z" fill="#ffffff"/>'
    return body + '</g>\n'


def map_flower(x, y, s, petal):
    body = f'<g transform="translate({f(x)} {f(y)}) scale({f(s)})">'
    for i in range(5):
        a = math.radians(i * 72)
        body += f'<circle cx="{f(9 * math.cos(a))}" cy="{f(9 * math.sin(a))}" r="7" fill="{petal}"/>'
    return body + '<circle cx="0" cy="0" r="6" fill="#ffd23a"/></g>\n'


def map_mushroom(x, y, s):
    return (f'<g transform="translate({f(x)} {f(y)}) scale({f(s)})">'
            '<rect x="-7" y="-16" width="14" height="18" rx="5" fill="#fff1dc"/>'
            '<path d="M-22,-14 A22,18 0 0 1 22,-14 Z" fill="#e8323c"/>'
            '<circle cx="-8" cy="-22" r="3.5" fill="#ffffff"/><circle cx="7" cy="-25" r="3" fill="#ffffff"/></g>\n')


def map_rock(x, y, s, tint):
    return (f'<g transform="translate({f(x)} {f(y)}) scale({f(s)})">'
            f'<path d="M-26,4 C-28,-14 -12,-24 2,-22 C18,-22 28,-10 26,4 Z" fill="{tint}"/>'
            '<path d="M-14,-12 C-8,-18 2,-19 8,-16" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="4" stroke-linecap="round"/></g>\n')


def map_cloud(x, y, s, op):
    return cloud(x, y, s, op)


def map_sparkle(x, y, s, op):
    return f'<path d="{sparkle_path(x, y, s * 2, s * 0.4)}" fill="#ffffff" fill-opacity="{f(op)}"/>\n'


def map_goal(x, y):
    """The end of the road: a rainbow over a big star."""
    body = ""
    for i, c in enumerate(("#ff6a6a", "#ffb04a", "#ffe45a", "#7ad86a", "#5ab4ff", "#a47aff")):
        r = 250 - i * 22
        body += (f'<path d="M{f(x - r)},{f(y)} A{r},{r} 0 0 1 {f(x + r)},{f(y)}" fill="none" stroke="{c}" '
                 'stroke-width="22" stroke-opacity="0.85"/>\n')
    body += cloud(x - 230, y + 10, 0.9, 0.95) + cloud(x + 230, y + 10, 0.9, 0.95)
    return body


def level_map():
    pts = map_path_points()
    acc = arc_lengths(pts)
    buttons = map_buttons(pts, acc)
    rng = __import__("random").Random(7)
    off = (MAP_BG_W - MAP_W) / 2  # tile x of map x = 0

    def near_path(x, y, clearance):
        for (px, py) in pts[::3]:
            if abs(py - y) < clearance and math.hypot(px - x, py - y) < clearance:
                return True
        return False

    # decorations: (map y of their foot, svg snippet builder taking svg y)
    decor = []
    tries = 0
    while len(decor) < 520 and tries < 20000:
        tries += 1
        x = rng.uniform(-off + 20, MAP_W + off - 20)
        y = rng.uniform(40, MAP_H - 40)
        zone = min(MAP_TILES - 1, int(y // MAP_TILE_H))
        big = rng.random() < 0.35
        if near_path(x, y + (30 if big else 10), 125 if big else 100):
            continue
        if y > MAP_H - 520 and abs(x - 540) < 320:
            continue  # the goal's rainbow
        decor.append((x, y, zone, big, rng.random(), rng.random()))

    def decor_svg(x, sy, zone, big, r1, r2):
        if zone == 0:
            if big:
                return map_tree(x, sy, 0.8 + 0.4 * r1, "#4fb84e", "#a6e88a")
            return map_flower(x, sy, 0.7 + 0.5 * r1, ("#ff8ab0", "#ffffff", "#b58aff", "#ff6a5a")[int(r2 * 4)])
        if zone == 1:
            if big:
                return map_tree(x, sy, 0.9 + 0.5 * r1, ("#3a9a44", "#48a850", "#2e8a3c")[int(r2 * 3)], "#8ad47a")
            return map_mushroom(x, sy, 0.8 + 0.5 * r1) if r2 < 0.5 else map_rock(x, sy, 0.6 + 0.4 * r1, "#8a9aa8")
        if zone == 2:
            if big:
                return map_tree(x, sy, 0.9 + 0.4 * r1, ("#ff9a2a", "#e8642a", "#ffc23a")[int(r2 * 3)], "#ffe0a0")
            return map_mushroom(x, sy, 0.8 + 0.4 * r1) if r2 < 0.4 else map_flower(x, sy, 0.7, "#ffdc5a")
        if zone == 3:
            if big:
                return map_pine(x, sy, 0.8 + 0.5 * r1, True)
            return map_rock(x, sy, 0.6 + 0.4 * r1, "#b8cce0") if r2 < 0.5 else map_sparkle(x, sy - 10, 9 + 6 * r1, 0.9)
        if big:
            return map_cloud(x, sy - 20, 0.45 + 0.35 * r1, 0.8)
        return map_sparkle(x, sy - 10, 8 + 8 * r1, 0.85)

    button_lines = ["# Level buttons of the map, written by tools/art/generate_sprites.py with the path art.",
                    "# level x y, in map units: x from the map's left edge, y up from its bottom."]
    for i, (x, y) in enumerate(buttons):
        button_lines.append(f"{i + 1} {x:.1f} {y:.1f}")
    layout_dir = os.path.join(OUT, "..", "map")
    os.makedirs(layout_dir, exist_ok=True)
    with open(os.path.join(layout_dir, "level_buttons.txt"), "w") as fh:
        fh.write("\n".join(button_lines) + "\n")

    for t in range(MAP_TILES):
        y_lo = t * MAP_TILE_H - MAP_TILE_OVERLAP
        y_hi = (t + 1) * MAP_TILE_H + MAP_TILE_OVERLAP
        h = y_hi - y_lo

        def sy(y):  # map y -> tile svg y (down)
            return y_hi - y

        stops = [(k / 6, map_colour_at(y_hi - h * k / 6), 1) for k in range(7)]
        defs = linear(f"ground{t}", stops)
        body = f'<rect x="0" y="0" width="{MAP_BG_W}" height="{f(h)}" fill="url(#ground{t})"/>\n'
        # soft patches of light and shade in the ground
        prng = __import__("random").Random(100 + t)
        for _ in range(26):
            px, py = prng.uniform(0, MAP_BG_W), prng.uniform(0, h)
            body += (f'<ellipse cx="{f(px)}" cy="{f(py)}" rx="{f(prng.uniform(60, 180))}" ry="{f(prng.uniform(30, 70))}" '
                     f'fill="#ffffff" fill-opacity="{f(prng.uniform(0.05, 0.12))}"/>\n')
        if t == MAP_TILES - 1:
            body += map_goal(off + 540, sy(MAP_H - 150))
        # the path: a rim, the sand and a dotted middle line, cut to this tile
        run = [(x + off, sy(y), s_) for (x, y), s_ in zip(pts, acc) if y_lo - 90 <= y <= y_hi + 90]
        if run:
            d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y, _ in run[::2] + [run[-1]])
            dash_phase = run[0][2] % 28
            body += (f'<path d="{d}" fill="none" stroke="#000000" stroke-opacity="0.12" stroke-width="92" '
                     'stroke-linecap="round" stroke-linejoin="round" transform="translate(0 8)"/>\n'
                     f'<path d="{d}" fill="none" stroke="#c9955a" stroke-width="84" stroke-linecap="round" stroke-linejoin="round"/>\n'
                     f'<path d="{d}" fill="none" stroke="#f7e2b0" stroke-width="68" stroke-linecap="round" stroke-linejoin="round"/>\n'
                     f'<path d="{d}" fill="none" stroke="#ffffff" stroke-opacity="0.85" stroke-width="9" stroke-linecap="round" '
                     f'stroke-dasharray="1 27" stroke-dashoffset="{f(dash_phase)}"/>\n')
        # decorations overlapping the tile, drawn top to bottom so nearer ones cover farther ones
        for (x, y, zone, big, r1, r2) in sorted(decor, key=lambda d: -d[1]):
            if y_lo - 140 <= y <= y_hi + 140:
                body += decor_svg(x + off, sy(y), zone, big, r1, r2)
        svg(f"map_bg_{t + 1}", body, defs, vb=(0, 0, MAP_BG_W, h))


def level_buttons():
    for i, (base, light, dark) in enumerate(MAP_ZONE_COLOURS):
        p = f"lv{i}"
        defs = gloss_defs(p, base, light, dark)
        body = ('<circle cx="64" cy="70" r="60" fill="#000000" fill-opacity="0.25"/>\n'
                '<circle cx="64" cy="64" r="62" fill="#ffffff"/>\n'
                + gloss_body(p, dark) + gloss_top(p, dark))
        svg(f"level_button_{i + 1}", body, defs)
    defs = gloss_defs("lvl", "#8e9aae", "#d8dee8", "#3e4a5e")
    body = ('<circle cx="64" cy="70" r="60" fill="#000000" fill-opacity="0.25"/>\n'
            '<circle cx="64" cy="64" r="62" fill="#e8ecf2"/>\n'
            + gloss_body("lvl", "#3e4a5e") + gloss_top("lvl", "#3e4a5e"))
    svg("level_button_locked", body, defs)
    body = ('<circle cx="64" cy="64" r="58" fill="none" stroke="#ffffff" stroke-width="8"/>\n'
            '<circle cx="64" cy="64" r="58" fill="none" stroke="#ffcf2e" stroke-width="4" stroke-dasharray="12 8"/>\n')
    svg("level_focus", body, "")


def squirrel():
    """The player's marker on the map: a squirrel with a big curled tail, on a pin."""
    fur = radial("sqfur", [(0, "#e8a060", 1), (0.7, "#c06a2a", 1), (1, "#8a4212", 1)], cx=0.45, cy=0.35, r=0.7)
    tail = radial("sqtail", [(0, "#f4b878", 1), (0.6, "#d07a36", 1), (1, "#9a4a14", 1)], cx=0.4, cy=0.4, r=0.7)
    pin = linear("sqpin", [(0, "#fff27a", 1), (1, "#ff9a1a", 1)])
    line = "#5a2a08"
    body = ('<ellipse cx="64" cy="150" rx="26" ry="8" fill="#000000" fill-opacity="0.25"/>\n'
            '<path d="M64,148 L48,118 L80,118 Z" fill="url(#sqpin)" stroke="#b0600a" stroke-width="3" stroke-linejoin="round"/>\n'
            # tail
            f'<path d="M78,112 C118,110 124,70 110,46 C98,26 72,28 74,50 C76,64 96,62 92,78 C88,92 72,96 70,104 Z" '
            f'fill="url(#sqtail)" stroke="{line}" stroke-width="4" stroke-linejoin="round"/>\n'
            '<path d="M100,46 C108,58 108,74 100,88" fill="none" stroke="#ffe0b0" stroke-opacity="0.7" stroke-width="5" stroke-linecap="round"/>\n'
            # body
            f'<path d="M44,118 C30,116 30,84 44,74 C52,68 70,68 78,78 C88,92 84,118 70,120 Z" fill="url(#sqfur)" stroke="{line}" stroke-width="4"/>\n'
            '<ellipse cx="58" cy="100" rx="12" ry="15" fill="#ffe0b8"/>\n'
            # head
            f'<path d="M36,40 L40,20 L52,34 Z" fill="#c06a2a" stroke="{line}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'<path d="M62,34 L72,16 L78,36 Z" fill="#c06a2a" stroke="{line}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'<circle cx="56" cy="54" r="24" fill="url(#sqfur)" stroke="{line}" stroke-width="4"/>\n'
            '<ellipse cx="48" cy="64" rx="10" ry="7" fill="#ffe0b8"/>\n'
            '<circle cx="50" cy="49" r="5" fill="#2a1204"/><circle cx="66" cy="49" r="5" fill="#2a1204"/>\n'
            '<circle cx="51.5" cy="47.5" r="1.8" fill="#ffffff"/><circle cx="67.5" cy="47.5" r="1.8" fill="#ffffff"/>\n'
            '<ellipse cx="57" cy="60" rx="4" ry="3" fill="#2a1204"/>\n'
            '<circle cx="42" cy="60" r="4" fill="#ff8a8a" fill-opacity="0.6"/><circle cx="72" cy="58" r="4" fill="#ff8a8a" fill-opacity="0.6"/>\n'
            # acorn held in its paws
            '<ellipse cx="58" cy="92" rx="8" ry="10" fill="#c87a2a" stroke="#5a2a08" stroke-width="2.5"/>\n'
            '<path d="M49,88 C50,80 66,80 67,88 Z" fill="#7a4a1a" stroke="#5a2a08" stroke-width="2.5"/>\n')
    svg("map_squirrel", body, fur + tail + pin, vb=(0, 0, 128, 160))


def map_icons():
    icon("icon_back", lambda o: '<path d="M76,30 L42,64 L76,98" fill="none"/>')
    icon("icon_close", lambda o: '<path d="M38,38 L90,90 M90,38 L38,90" fill="none"/>')
    icon("icon_play", lambda o: '<path d="M46,32 L94,64 L46,96 Z"/>')
    # Where a game's menus leave to: the map of levels (a folded map with a path) or home.
    icon("icon_map", lambda o: '<path d="M22,34 L48,26 L80,38 L106,30 L106,94 L80,102 L48,90 L22,98 Z" fill="none"/>'
                               '<path d="M48,26 L48,90 M80,38 L80,102" fill="none"/>')
    icon("icon_home", lambda o: '<path d="M20,62 L64,24 L108,62" fill="none"/>'
                                '<path d="M34,58 L34,102 L94,102 L94,58" fill="none"/><rect x="56" y="76" width="16" height="26"/>')


SQ_FUR, SQ_LIGHT, SQ_DARK, SQ_BELLY = "#c8743a", "#e89a5a", "#7a3f18", "#fbe3c4"


def squirrel_defs(p):
    return (radial(p + "f", [(0, SQ_LIGHT, 1), (0.6, SQ_FUR, 1), (1, mix(SQ_FUR, SQ_DARK, 0.5), 1)],
                   cx=0.45, cy=0.35, r=0.7, fx=0.4, fy=0.3)
            + radial(p + "t", [(0, SQ_LIGHT, 1), (0.7, SQ_FUR, 1), (1, SQ_DARK, 1)], cx=0.4, cy=0.4, r=0.7))


def squirrel_head(cx, cy, s, p, happy=True):
    """Round head with tufted ears, big eyes and a small smile; s scales from a 28-unit radius."""
    def sc(v):
        return f(v * s)
    body = ""
    for sx in (-1, 1):
        body += (f'<path d="M{f(cx + sx * 14 * s)},{f(cy - 18 * s)} L{f(cx + sx * 24 * s)},{f(cy - 42 * s)} '
                 f'L{f(cx + sx * 27 * s)},{f(cy - 14 * s)} Z" fill="url(#{p}f)" stroke="{SQ_DARK}" '
                 f'stroke-width="{sc(2.5)}" stroke-linejoin="round"/>\n'
                 f'<path d="M{f(cx + sx * 17 * s)},{f(cy - 20 * s)} L{f(cx + sx * 23 * s)},{f(cy - 34 * s)} '
                 f'L{f(cx + sx * 24 * s)},{f(cy - 18 * s)} Z" fill="#f5a8a0"/>\n')
    body += (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{sc(28)}" ry="{sc(25)}" fill="url(#{p}f)" '
             f'stroke="{SQ_DARK}" stroke-width="{sc(3)}"/>\n'
             f'<ellipse cx="{f(cx)}" cy="{f(cy + 9 * s)}" rx="{sc(15)}" ry="{sc(11)}" fill="{SQ_BELLY}"/>\n')
    for sx in (-1, 1):
        ex, ey, r = cx + sx * 11 * s, cy - 4 * s, 6.5 * s
        if happy:
            body += (f'<circle cx="{f(ex)}" cy="{f(ey)}" r="{f(r)}" fill="#1d1d2b"/>\n'
                     f'<circle cx="{f(ex - r * 0.3)}" cy="{f(ey - r * 0.35)}" r="{f(r * 0.35)}" fill="#ffffff"/>\n')
        else:
            body += (f'<path d="M{f(ex - r)},{f(ey + 1 * s)} Q{f(ex)},{f(ey - r)} {f(ex + r)},{f(ey + 1 * s)}" '
                     f'fill="none" stroke="#1d1d2b" stroke-width="{sc(3)}" stroke-linecap="round"/>\n')
        body += (f'<ellipse cx="{f(cx + sx * 19 * s)}" cy="{f(cy + 8 * s)}" rx="{sc(5)}" ry="{sc(3.2)}" '
                 f'fill="#ff5a8a" fill-opacity="0.45"/>\n')
    body += (f'<ellipse cx="{f(cx)}" cy="{f(cy + 5 * s)}" rx="{sc(4)}" ry="{sc(3)}" fill="#5a2a10"/>\n'
             f'<path d="M{f(cx - 6 * s)},{f(cy + 11 * s)} Q{f(cx - 3 * s)},{f(cy + 15 * s)} {f(cx)},{f(cy + 11 * s)} '
             f'Q{f(cx + 3 * s)},{f(cy + 15 * s)} {f(cx + 6 * s)},{f(cy + 11 * s)}" fill="none" stroke="#5a2a10" '
             f'stroke-width="{sc(2.2)}" stroke-linecap="round"/>\n'
             f'<rect x="{f(cx - 3 * s)}" y="{f(cy + 12.5 * s)}" width="{sc(6)}" height="{sc(4.5)}" rx="{sc(1)}" '
             f'fill="#ffffff" stroke="#5a2a10" stroke-width="{sc(1.2)}"/>\n')
    return body


def squirrel_tail(d, p):
    return (f'<path d="{d}" fill="url(#{p}t)" stroke="{SQ_DARK}" stroke-width="3" stroke-linejoin="round"/>\n')


def squirrel_glide():
    """Arms and legs spread, the skin between them catching the air; tail streaming up behind."""
    p = "sqg"
    body = squirrel_tail("M64,70 C82,58 104,40 100,16 C98,6 86,4 82,14 C92,16 90,34 76,46 C70,52 64,58 64,70 Z", p)
    body += (f'<path d="M40,58 L14,54 C12,70 16,86 26,100 L46,92 L64,98 L82,92 L102,100 C112,86 116,70 114,54 '
             f'L88,58 C80,52 48,52 40,58 Z" fill="{mix(SQ_FUR, SQ_LIGHT, 0.4)}" stroke="{SQ_DARK}" '
             f'stroke-width="3" stroke-linejoin="round"/>\n'
             f'<ellipse cx="64" cy="78" rx="20" ry="22" fill="url(#{p}f)" stroke="{SQ_DARK}" stroke-width="3"/>\n'
             f'<ellipse cx="64" cy="82" rx="12" ry="15" fill="{SQ_BELLY}"/>\n')
    for x, y in ((14, 54), (114, 54), (26, 100), (102, 100)):
        body += f'<circle cx="{x}" cy="{y}" r="5.5" fill="{SQ_BELLY}" stroke="{SQ_DARK}" stroke-width="2.5"/>\n'
    body += squirrel_head(64, 46, 0.82, p)
    svg("squirrel_glide", body, squirrel_defs(p))


def squirrel_sit():
    """Sitting up on the ground, paws together, the big tail curled up behind."""
    p = "sqs"
    body = squirrel_tail("M78,108 C110,104 122,72 108,44 C98,24 76,22 72,38 C88,34 100,48 96,66 "
                         "C92,84 80,92 74,100 Z", p)
    body += (f'<ellipse cx="58" cy="86" rx="25" ry="26" fill="url(#{p}f)" stroke="{SQ_DARK}" stroke-width="3"/>\n'
             f'<ellipse cx="58" cy="90" rx="15" ry="18" fill="{SQ_BELLY}"/>\n'
             f'<ellipse cx="44" cy="110" rx="12" ry="6" fill="url(#{p}f)" stroke="{SQ_DARK}" stroke-width="2.5"/>\n'
             f'<ellipse cx="72" cy="110" rx="12" ry="6" fill="url(#{p}f)" stroke="{SQ_DARK}" stroke-width="2.5"/>\n'
             f'<ellipse cx="52" cy="80" rx="6" ry="7" fill="{SQ_BELLY}" stroke="{SQ_DARK}" stroke-width="2.5"/>\n'
             f'<ellipse cx="64" cy="80" rx="6" ry="7" fill="{SQ_BELLY}" stroke="{SQ_DARK}" stroke-width="2.5"/>\n'
             f'<path d="M58,72 C60,64 66,64 68,70" fill="#8a5a2a" stroke="#4a2a10" stroke-width="2"/>\n')
    body += squirrel_head(58, 50, 0.85, p)
    svg("squirrel_sit", body, squirrel_defs(p))


def squirrel_face():
    """The counter's icon and the face that flies to it: the head in a soft golden ring."""
    p = "sqf"
    defs = squirrel_defs(p) + radial("sqring", [(0, "#fff8dc", 1), (0.8, "#ffe08a", 1), (1, "#f0b030", 1)])
    body = ('<circle cx="64" cy="68" r="56" fill="url(#sqring)" stroke="#c07a10" stroke-width="4"/>\n'
            + squirrel_head(64, 74, 1.45, p))
    svg("squirrel_face", body, defs)


def main():
    for k in range(1, 7):
        colour_bubble(k)
    for k in range(1, 7):
        # spreading bubble kinds 7..12 show colour kind-6; files are named spread_1..spread_6
        name, base, light, dark, sym = COLOURS[k]
        p = f"s{k}"
        rays = ""
        for i in range(6):
            a = math.radians(i * 60 - 90)
            c, s_ = math.cos(a), math.sin(a)
            for rr, dot in ((31, 2.6), (40, 3.8), (50, 5.2)):
                rays += f'<circle cx="{f(64 + rr * c)}" cy="{f(64 + rr * s_)}" r="{f(dot)}" fill="#ffffff" fill-opacity="0.95"/>\n'
        shadow = rays.replace("#ffffff", dark)
        body = (gloss_body(p, dark) + f'<g transform="translate(0 2)" opacity="0.45">' + shadow + "</g>\n" + rays
                + symbol_group(sym, dark, light, 0.6) + gloss_top(p, dark))
        svg(f"spread_{k}", body, gloss_defs(p, base, light, dark))
    locker_13()
    locker_14()
    for k in (15, 16):
        monster(k, False)
        monster(k, True)
    black_hole()
    transparent()
    coin_bubble()
    for k in range(21, 26):
        dragon(k)
        bird(k, True)
        bird(k, False)
    bomb()
    wild()
    ice(1)
    ice(2)
    thunder_mark()
    pop_burst()
    bomb_boom()
    ice_shard()
    thunder_strike()
    shot_trail()
    star_effect()
    for i in range(1, 6):
        leaf(i)
    cure()
    firework()
    aim_dots()
    hud_stars()
    star_bar()
    cat()
    bg_game()
    bg_game_sunset()
    bg_game_evening()
    drifting_cloud()
    bg_menu()
    launcher_slot()
    swap_arrow()
    buttons()
    panel()
    icons()
    coin()
    lock()
    level_map()
    level_buttons()
    squirrel()
    map_icons()
    squirrel_glide()
    squirrel_sit()
    squirrel_face()


main()
