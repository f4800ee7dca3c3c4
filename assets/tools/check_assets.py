#!/usr/bin/env python3
"""Fails, naming each one, when an asset the layouts or the code name cannot be found."""
import argparse
import sys
from pathlib import Path

from asset_names import layout_names, load_layout, particle_texture, resolve


def names_from_files(files):
    for file in files:
        for line in Path(file).read_text().splitlines():
            if line.strip() and not line.lstrip().startswith("#"):
                yield line.strip(), file.name


def missing_names(root: Path, names_files):
    """Follows layouts into their includes and particle files into their textures."""
    wanted = [(str(p.relative_to(root)), "baked layout") for p in sorted(root.rglob("*.csb"))]
    wanted += [(str(p.relative_to(root)), "baked particles") for p in sorted(root.rglob("*.plist"))]
    wanted += list(names_from_files(names_files))
    seen, missing = set(), []
    while wanted:
        name, user = wanted.pop()
        if name in seen:
            continue
        seen.add(name)
        path = resolve(root, name)
        if path is None:
            missing.append((name, user))
        elif name.endswith(".csb"):
            wanted += [(used, name) for used in layout_names(load_layout(path))]
        elif name.endswith(".plist"):
            wanted.append((particle_texture(path), name))
    return sorted(missing)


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
