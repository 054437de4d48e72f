#!/usr/bin/env python3
"""Draws the application icon: the cat's orange ears over a glossy bubble with a paw print.

Writes dist/icons/bubblepaws.svg and, with rsvg-convert, the PNGs beside it at the hicolor
theme's sizes (bubblepaws-16.png ... bubblepaws-512.png).
With --web DIR it writes the web app's icons instead: icon-192.png and icon-512.png as above, and
icon-maskable-192.png / icon-maskable-512.png, where the sky fills the whole square and the cat
keeps inside the middle 80 % that a phone's mask (circle, squircle) always shows.
Usage: tools/art/generate_icon.py [OUT_DIR] | --web DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

SVG = """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="256" height="256" viewBox="0 0 256 256">
<defs>
<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#7fd3ff"/>
  <stop offset="1" stop-color="#2f8fe0"/>
</linearGradient>
<radialGradient id="fur" cx="0.45" cy="0.4" r="0.7">
  <stop offset="0" stop-color="#ffc27a"/>
  <stop offset="0.6" stop-color="#ff9b3d"/>
  <stop offset="1" stop-color="#e0701c"/>
</radialGradient>
<radialGradient id="body" cx="0.42" cy="0.38" r="0.66" fx="0.34" fy="0.28">
  <stop offset="0" stop-color="#ffb3e6"/>
  <stop offset="0.45" stop-color="#e04aa8"/>
  <stop offset="0.88" stop-color="#a8237a"/>
  <stop offset="1" stop-color="#74104f"/>
</radialGradient>
<linearGradient id="shine" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.95"/>
  <stop offset="1" stop-color="#ffffff" stop-opacity="0.05"/>
</linearGradient>
</defs>
<rect x="8" y="8" width="240" height="240" rx="52" fill="url(#sky)"/>
<circle cx="52" cy="62" r="10" fill="#ffffff" fill-opacity="0.35"/>
<circle cx="206" cy="46" r="7" fill="#ffffff" fill-opacity="0.35"/>
<path d="M92,92 L62,30 L44,120 Z" fill="url(#fur)" stroke="#6a2e08" stroke-width="7" stroke-linejoin="round"/>
<path d="M82,90 L64,54 L56,106 Z" fill="#ffb0b8"/>
<path d="M164,92 L194,30 L212,120 Z" fill="url(#fur)" stroke="#6a2e08" stroke-width="7" stroke-linejoin="round"/>
<path d="M174,90 L192,54 L200,106 Z" fill="#ffb0b8"/>
<circle cx="128" cy="146" r="88" fill="url(#body)"/>
<circle cx="128" cy="146" r="86" fill="none" stroke="#74104f" stroke-opacity="0.6" stroke-width="5"/>
<g fill="#ffffff" fill-opacity="0.92">
  <ellipse cx="128" cy="170" rx="34" ry="28"/>
  <ellipse cx="84" cy="136" rx="13" ry="17" transform="rotate(-20 84 136)"/>
  <ellipse cx="110" cy="116" rx="13" ry="18" transform="rotate(-6 110 116)"/>
  <ellipse cx="146" cy="116" rx="13" ry="18" transform="rotate(6 146 116)"/>
  <ellipse cx="172" cy="136" rx="13" ry="17" transform="rotate(20 172 136)"/>
</g>
<ellipse cx="92" cy="98" rx="34" ry="16" fill="url(#shine)" transform="rotate(-32 92 98)"/>
<path d="M186,196 A66,66 0 0 1 146,218" fill="none" stroke="#ffffff" stroke-opacity="0.45" stroke-width="6" stroke-linecap="round"/>
</svg>
"""

SIZES = (16, 32, 48, 64, 128, 256, 512)
WEB_SIZES = (192, 512)


def maskable_svg():
    """The same drawing on a full-bleed sky, shrunk into the mask's safe circle (radius 40 %)."""
    head, rest = SVG.split('<rect x="8" y="8" width="240" height="240" rx="52" fill="url(#sky)"/>\n')
    body = rest.replace("</svg>\n", "")
    return (head + '<rect x="0" y="0" width="256" height="256" fill="url(#sky)"/>\n'
            '<g transform="translate(128 134) scale(0.78) translate(-128 -134)">\n' + body + "</g>\n</svg>\n")


def render(svg_text, svg_path, sizes, name):
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg_text)
    for size in sizes:
        png_path = os.path.join(os.path.dirname(svg_path), name.format(size=size))
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", png_path, svg_path], check=True)


def write_web_icons(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        render(SVG, os.path.join(tmp, "icon.svg"), WEB_SIZES, "icon-{size}.png")
        render(maskable_svg(), os.path.join(tmp, "maskable.svg"), WEB_SIZES, "icon-maskable-{size}.png")
        for name in sorted(os.listdir(tmp)):
            if name.endswith(".png"):
                shutil.move(os.path.join(tmp, name), os.path.join(out_dir, name))
    print("wrote the web app's icons (plain and maskable, " + ", ".join(str(s) for s in WEB_SIZES) + " px) to",
          out_dir)


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--web":
        if len(sys.argv) != 3:
            sys.exit("usage: generate_icon.py --web DIR")
        write_web_icons(sys.argv[2])
        return
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "dist", "icons")
    os.makedirs(out_dir, exist_ok=True)
    svg_path = os.path.join(out_dir, "bubblepaws.svg")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(SVG)
    # 48 is the smallest size the icon theme must have; the window icon is the 128 one.
    for size in SIZES:
        png_path = os.path.join(out_dir, f"bubblepaws-{size}.png")
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", png_path, svg_path], check=True)
    print("wrote", svg_path, "and PNGs of", ", ".join(str(s) for s in SIZES), "px")


if __name__ == "__main__":
    main()
