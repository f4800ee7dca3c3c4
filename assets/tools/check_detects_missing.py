#!/usr/bin/env python3
"""The asset check must fail and name the file when one is gone from a copy of the root."""
import argparse
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

CHECK = Path(__file__).resolve().parent / "check_assets.py"
# One of each way a name reaches the check: a names file, a layout picture, a particle texture,
# and a voice present in every language but one.
REMOVED = ["sounds/selection.mp3", "Armatures/dancer/head.png", "particles/star.png",
           "lang/pl/sounds/welcome.mp3"]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", type=Path, required=True)
    parser.add_argument("--names", type=Path, nargs="*", default=[])
    args = parser.parse_args()
    faults = []
    for name in REMOVED:
        with tempfile.TemporaryDirectory() as tmp:
            copy = Path(tmp) / "assets"
            shutil.copytree(args.root, copy)
            (copy / name).unlink()
            done = subprocess.run([sys.executable, str(CHECK), "--root", str(copy), "--names",
                                   *map(str, args.names)], capture_output=True, text=True)
            if done.returncode == 0 or f"missing: {name}" not in done.stdout:
                faults.append(f"removing {name}: exit {done.returncode}, said {done.stdout!r}")
    for fault in faults:
        print(f"asset check missed a fault: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
