"""Draws a layout's node tree as SVG <image> elements, the way the engine places nodes."""
import base64
import math
import struct
from pathlib import Path

from asset_names import load_layout, resolve


def png_size(path: Path):
    width, height = struct.unpack(">II", path.read_bytes()[16:24])
    return width, height


def mul(a, b):
    """3x3 affine matrices as (a, b, c, d, e, f): x' = a x + c y + e, y' = b x + d y + f."""
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def node_to_parent(node, size):
    """Position, clockwise rotation, scale, then the anchor, all in y-up design points."""
    scale = node.get("scale", 1)
    sx, sy = (scale, scale) if isinstance(scale, (int, float)) else scale
    default_anchor = [0.5, 0.5] if node.get("kind") in ("sprite", "text", "loadingBar") else [0, 0]
    ax, ay = node.get("anchor", default_anchor)
    turn = math.radians(-node.get("rotation", 0))
    cos, sin = math.cos(turn), math.sin(turn)
    place = (cos * sx, sin * sx, -sin * sy, cos * sy, node.get("x", 0), node.get("y", 0))
    return mul(place, (1, 0, 0, 1, -ax * size[0], -ay * size[1]))


class RigDrawer:
    def __init__(self, root: Path):
        self.root = root
        self.pictures = {}

    def picture(self, name):
        if name not in self.pictures:
            path = resolve(self.root, name)
            if path is None:
                raise FileNotFoundError(name)
            data = base64.b64encode(path.read_bytes()).decode()
            self.pictures[name] = (png_size(path), f"data:image/png;base64,{data}")
        return self.pictures[name]

    def node(self, node, world, opacity, out):
        if not node.get("visible", True):
            return
        if node.get("kind") == "layout":
            included = load_layout(resolve(self.root, node["file"]))["root"]
            node = {**included, **{k: v for k, v in node.items() if k not in ("kind", "file")}}
        size = node.get("size", [0, 0])
        if node.get("kind") == "sprite":
            size, href = self.picture(node["picture"])
        world = mul(world, node_to_parent(node, size))
        opacity *= node.get("opacity", 255) / 255
        children = sorted(enumerate(node.get("children", [])), key=lambda c: (c[1].get("z", 0), c[0]))
        for _, child in (c for c in children if c[1].get("z", 0) < 0):
            self.node(child, world, opacity, out)
        if node.get("kind") == "sprite":
            w, h = size
            flip = (-1 if node.get("flipX") else 1, -1 if node.get("flipY") else 1)
            image = mul(world, (flip[0], 0, 0, -flip[1], w if flip[0] < 0 else 0, 0 if flip[1] < 0 else h))
            matrix = " ".join(f"{v:.4f}" for v in image)
            out.append(f'<image width="{w}" height="{h}" opacity="{opacity:.3f}" '
                       f'transform="matrix({matrix})" href="{href}"/>')
        for _, child in (c for c in children if c[1].get("z", 0) >= 0):
            self.node(child, world, opacity, out)

    def layout(self, name, x, y, scale, canvas_height):
        """SVG for a layout whose root sits at (x, y) design points on a y-up canvas."""
        out = []
        world = (scale, 0, 0, -scale, x, canvas_height - y)
        self.node(load_layout(resolve(self.root, name))["root"], world, 1.0, out)
        return "\n".join(out)
