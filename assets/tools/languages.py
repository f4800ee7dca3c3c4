"""The game's languages (assets/languages.json) and the folder each one's own files live in."""
import json
from functools import cache
from pathlib import Path

TABLE = Path(__file__).resolve().parent.parent / "languages.json"
# Below the asset root; the game looks in the player's language's folder before the root.
FOLDER = "lang/"


@cache
def table() -> dict:
    return json.loads(TABLE.read_text())["languages"]


def codes():
    return list(table())


def folder(code: str) -> str:
    return f"{FOLDER}{code}/"


def split(name: str):
    """("fr", "sounds/welcome.mp3") for "lang/fr/sounds/welcome.mp3"; (None, name) otherwise."""
    if name.startswith(FOLDER):
        code, _, rest = name[len(FOLDER):].partition("/")
        return code, rest
    return None, name
