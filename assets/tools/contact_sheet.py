#!/usr/bin/env python3
"""One 960x640 picture of every shared picture, labelled, beside the dancer in her idle pose."""
import argparse
import subprocess
import sys
import tempfile
from pathlib import Path

from rig_svg import RigDrawer

WIDTH, HEIGHT = 960, 640
COLUMNS, CELL_W, CELL_H, BOX = 6, 104, 128, 84
SHARED = ["home.png", "next.png", "camera.png", "soundOn.png", "soundOff.png", "misc/cross.png",
          "misc/save.png", "frame.png", "black.png", "hand-XS.png", "particles/spark.png",
          "particles/star.png", "particles/star-pink.png", "particles/star-lavender.png",
          "particles/star-mint.png", "particles/star-sky.png", "particles/star-white.png"]
HAIR = ["", "-blonde", "-plum", "-ginger", "-pink", "-lavender"]


def cell(drawer, name, left, top):
    (w, h), href = drawer.picture(name)
    scale = min(2.0, BOX / w, BOX / h)
    x, y = left + (CELL_W - w * scale) / 2, top + 8 + (BOX - h * scale) / 2
    label = name.rsplit("/", 1)[-1].removesuffix(".png")
    return (f'<rect x="{left + 4}" y="{top}" width="{CELL_W - 8}" height="{CELL_H - 8}" rx="14" fill="#F3EAFB"/>'
            f'<image x="{x:.1f}" y="{y:.1f}" width="{w * scale:.1f}" height="{h * scale:.1f}" href="{href}"/>'
            f'<text x="{left + CELL_W / 2}" y="{top + CELL_H - 18}" font-family="DejaVu Sans" font-size="12" '
            f'text-anchor="middle" fill="#6B4C7A">{label}</text>')


def hair_row(drawer, left, top):
    out = []
    for i, member in enumerate(HAIR):
        (w, h), href = drawer.picture(f"Armatures/dancer/hairBun{member}.png")
        out.append(f'<image x="{left + i * 100 + 14}" y="{top}" width="{w}" height="{h}" href="{href}"/>')
    return "".join(out)


def sheet_svg(root: Path) -> str:
    drawer = RigDrawer(root)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}">',
             '<defs><linearGradient id="wall" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="#FFF4E8"/><stop offset="1" stop-color="#FFE3EE"/></linearGradient></defs>',
             f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#wall)"/>']
    for i, name in enumerate(SHARED):
        parts.append(cell(drawer, name, 10 + (i % COLUMNS) * CELL_W, 12 + (i // COLUMNS) * CELL_H))
    parts.append(hair_row(drawer, 10, 430))
    parts.append('<text x="320" y="530" font-family="DejaVu Sans" font-size="12" text-anchor="middle" '
                 'fill="#6B4C7A">hair family: one template, six palettes</text>')
    parts.append(drawer.layout("Armatures/dancer.csb", 800, 40, 1.0, HEIGHT))
    parts.append("</svg>")
    return "\n".join(parts)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        svg = Path(tmp) / "sheet.svg"
        svg.write_text(sheet_svg(args.root))
        subprocess.run(["rsvg-convert", "--format", "png", "--output", str(args.out), str(svg)], check=True)
    print(f"contact sheet: {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
