"""The record of what each baked file was made from, kept in the asset root."""
import json
import os
from pathlib import Path

FILE = ".bake-manifest.json"


def load(root: Path) -> dict:
    try:
        return json.loads((root / FILE).read_text())
    except (OSError, ValueError):
        return {}  # no or broken record: bake everything again


def save(root: Path, entries: dict) -> None:
    part = root / (FILE + ".part")
    part.write_text(json.dumps(entries, indent=1, sort_keys=True))
    os.replace(part, root / FILE)


def stale(entries: dict, jobs: dict, root: Path):
    """Baked files whose source is gone: they must not linger and hide a missing asset."""
    return [name for name in entries if name not in jobs]
