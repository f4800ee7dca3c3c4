"""Layouts (*.csb.json, checked to be JSON, baked as *.csb) and particle files (copied)."""
import json
import shutil
from pathlib import Path

from bake_job import Job, code_key, key_of

CODE = code_key("bake_text.py")


def bake_layout(source: Path, out: Path) -> None:
    try:
        tree = json.loads(source.read_text())
    except ValueError as error:
        raise ValueError(f"{source.name} is not valid JSON: {error}") from None
    if not isinstance(tree, dict) or not isinstance(tree.get("root"), dict):
        raise ValueError(f"{source.name} has no root node object")
    shutil.copyfile(source, out)


def jobs(assets: Path):
    layouts = assets / "layouts"
    for source in sorted(layouts.rglob("*.csb.json")):
        name = source.relative_to(layouts).as_posix()[: -len(".json")]
        yield Job(name, key_of(CODE, source), lambda out, tmp, s=source: bake_layout(s, out))
    particles = assets / "particles"
    for source in sorted(particles.rglob("*.plist")):
        name = source.relative_to(particles).as_posix()
        yield Job(name, key_of(CODE, source), lambda out, tmp, s=source: shutil.copyfile(s, out))
