"""How the game finds an asset by name, and which names a layout or particle file uses."""
import json
import plistlib
from pathlib import Path

SEARCH_FOLDERS = ("Armatures", "misc", "scenes", "sounds", "starsPop", "promotion")
PICTURE_KINDS = ("sprite", "loadingBar")
FILE_KINDS = ("layout", "particle")


def resolve(root: Path, name: str, language_folder: str = ""):
    """The language's folder first, then the root, each with the search folders in order;
    None when nowhere."""
    for base in ([language_folder] if language_folder else []) + [""]:
        for folder in ("",) + SEARCH_FOLDERS:
            path = root / base / folder / name
            if path.is_file():
                return path
    return None


def walk(node):
    yield node
    for child in node.get("children", []):
        yield from walk(child)


def layout_names(layout: dict):
    """Every asset name a layout's nodes and timeline refer to."""
    for node in walk(layout["root"]):
        if node.get("kind") in PICTURE_KINDS and node.get("picture"):
            yield node["picture"]
        if node.get("kind") in FILE_KINDS and node.get("file"):
            yield node["file"]
    for track in layout.get("timeline", {}).get("tracks", []):
        if track.get("property") == "picture":
            yield from (key["value"] for key in track["keys"])


def particle_texture(path: Path) -> str:
    return plistlib.loads(path.read_bytes()).get("textureFileName", "")


def load_layout(path: Path) -> dict:
    return json.loads(path.read_text())
