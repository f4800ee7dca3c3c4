"""Pictures: every art/**.svg becomes a PNG; a *.family.json fills one template per member.

Each picture is baked twice: at its own size and, under "2x/", at twice its size, for
frames drawn at more than one and a half pixels a design point. A picture with words in it
("Yes" on a button) is baked once per language, its words from that language's catalogue,
under the language's folder ("lang/fr/promotion/yesBtn.png", "2x/lang/fr/...")."""
import json
import re
from html import escape, unescape
from pathlib import Path

import catalogue_texts
import languages
from bake_job import Job, code_key, key_of, run

CODE = code_key("bake_art.py", "catalogue_texts.py", "languages.py")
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


def in_language(source: str, code: str, where: str) -> str:
    """The SVG with each of its words in the language; a word the language lacks stops the bake."""
    texts = catalogue_texts.translations(code)

    def word(match):
        if catalogue_texts.KEEP in match.group(1):
            return match.group(0)
        english = unescape(match.group(2))
        said = english if code == "en" else texts.get(english)
        if not said:
            raise SystemExit(f"{where}: po/{code}.po does not translate {english!r}")
        return match.group(1) + escape(said, quote=False) + match.group(3)
    return catalogue_texts.SVG_TEXT.sub(word, source)


def picture_jobs(art: Path, svg: Path):
    name = svg.relative_to(art).with_suffix(".png").as_posix()
    source = svg.read_text()
    if not list(catalogue_texts.svg_words(source)):
        for prefix, zoom in DENSITIES:
            yield Job(prefix + name, key_of(CODE, svg, zoom), lambda out, tmp, zoom=zoom: render(svg, out, zoom))
        return
    for code in languages.codes():
        worded = in_language(source, code, svg.relative_to(art).as_posix())
        for prefix, zoom in DENSITIES:
            def bake(out, tmp, worded=worded, zoom=zoom):
                said = tmp / "worded.svg"
                said.write_text(worded)
                render(said, out, zoom)
            yield Job(prefix + languages.folder(code) + name, key_of(CODE, worded, zoom), bake)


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
