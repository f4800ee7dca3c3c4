"""Pictures: every art/**.svg becomes a PNG; a *.family.json fills one template per member.

Each picture is baked twice: at its own size and, under "2x/", at twice its size, for
frames drawn at more than one and a half pixels a design point."""
import json
import re
from pathlib import Path

from bake_job import Job, code_key, key_of, run

CODE = code_key("bake_art.py")
SLOT = re.compile(r"\{\{(\w+)\}\}")


# Density folders: the prefix a picture's name takes at each zoom.
DENSITIES = (("", 1), ("2x/", 2))


def render(svg: Path, out: Path, zoom: int) -> None:
    run(["rsvg-convert", "--format", "png", "--zoom", str(zoom), "--output", out, svg])


def fill(template: str, values: dict, where: str) -> str:
    def slot(match):
        if match.group(1) not in values:
            raise KeyError(f"{where}: no value for {{{{{match.group(1)}}}}}")
        return str(values[match.group(1)])
    return SLOT.sub(slot, template)


def picture_jobs(art: Path, svg: Path):
    name = svg.relative_to(art).with_suffix(".png").as_posix()
    for prefix, zoom in DENSITIES:
        yield Job(prefix + name, key_of(CODE, svg, zoom), lambda out, tmp, zoom=zoom: render(svg, out, zoom))


def family_jobs(art: Path, family: Path):
    """One picture per template and member: name = pattern with {stem} and {member}."""
    table = json.loads(family.read_text())
    templates = table.get("templates") or [table["template"]]
    pattern = table.get("name", "{member}" if "template" in table else "{stem}{member}")
    folder = family.parent.relative_to(art)
    for template_name in templates:
        template = (family.parent / template_name).read_text()
        stem = template_name[: -len(".template.svg")]
        for member, values in table["members"].items():
            values = {**table.get("shared", {}), **values}
            name = (folder / (pattern.format(stem=stem, member=member) + ".png")).as_posix()
            for prefix, zoom in DENSITIES:
                def bake(out, tmp, template=template, values=values, name=name, zoom=zoom):
                    svg = tmp / "member.svg"
                    svg.write_text(fill(template, values, name))
                    render(svg, out, zoom)
                yield Job(prefix + name, key_of(CODE, template, values, zoom), bake)


def jobs(assets: Path):
    art = assets / "art"
    for svg in sorted(art.rglob("*.svg")):
        if not svg.name.endswith(".template.svg"):
            yield from picture_jobs(art, svg)
    for family in sorted(art.rglob("*.family.json")):
        yield from family_jobs(art, family)
