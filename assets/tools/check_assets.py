#!/usr/bin/env python3
"""Fails, naming each one, when an asset the layouts or the code name cannot be found in
any of the game's languages."""
import argparse
import sys
from pathlib import Path

import languages
from asset_names import layout_names, load_layout, particle_texture, resolve


def names_from_files(files):
    for file in files:
        for line in Path(file).read_text().splitlines():
            if line.strip() and not line.lstrip().startswith("#"):
                yield line.strip(), file.name


def missing_names(root: Path, names_files):
    """Every language in turn: follows layouts into their includes and particle files into
    their textures. A name missing in one language is named with that language's folder."""
    missing = set()
    for code in languages.codes():
        missing.update(missing_in(root, names_files, languages.folder(code)))
    return sorted(missing)


def missing_in(root: Path, names_files, language_folder: str):
    wanted = [(str(p.relative_to(root)), "baked layout") for p in sorted(root.rglob("*.csb"))]
    wanted += [(str(p.relative_to(root)), "baked particles") for p in sorted(root.rglob("*.plist"))]
    wanted = [(name, user) for name, user in wanted if languages.split(name)[0] is None]
    wanted += list(names_from_files(names_files))
    seen, missing = set(), []
    while wanted:
        name, user = wanted.pop()
        if name in seen:
            continue
        seen.add(name)
        path = resolve(root, name, language_folder)
        if path is None:
            found_elsewhere = any(resolve(root, name, languages.folder(c)) for c in languages.codes())
            missing.append((language_folder + name if found_elsewhere else name, user))
        elif name.endswith(".csb"):
            wanted += [(used, name) for used in layout_names(load_layout(path))]
        elif name.endswith(".plist"):
            wanted.append((particle_texture(path), name))
    return missing


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", type=Path, required=True)
    parser.add_argument("--names", type=Path, nargs="*", default=[])
    args = parser.parse_args()
    missing = missing_names(args.root, args.names)
    for name, user in missing:
        print(f"missing: {name} (used by {user})")
    if missing:
        print(f"asset check: {len(missing)} missing in {args.root}", file=sys.stderr)
        return 1
    print(f"asset check: every name found in {args.root}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
