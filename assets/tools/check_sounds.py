#!/usr/bin/env python3
"""Every baked sound decodes, lasts as long as its kind should, and music loops without a jump."""
import argparse
import concurrent.futures as futures
import json
import os
import subprocess
import sys
import tempfile
import wave
from array import array
from pathlib import Path

import languages

SOUNDS = Path(__file__).resolve().parent.parent / "sounds"
# Seconds a sound of each kind may last, as a gapless player plays it.
DURATION = {"tap": (0.01, 0.15), "effect": (0.02, 3.0), "loop": (0.5, 30.0),
            "voice": (0.3, 3.0), "music": (6.0, 120.0)}
SILENT_PEAK = 0.05


def kinds():
    table = {}
    for file in sorted(SOUNDS.rglob("*.json")):
        recipes = json.loads(file.read_text())
        defaults = recipes.get("defaults", {})
        for name, recipe in recipes["sounds"].items():
            recipe = {**defaults, **recipe}
            baked = [languages.folder(c) + name for c in languages.codes()] if "say" in recipe else [name]
            table.update({b: recipe["kind"] for b in baked})
    return table


def decode(path: Path):
    """Checks sox reads it, then takes the samples from lame's decoder, which drops the
    encoder delay and padding the way a gapless player does."""
    read = subprocess.run(["sox", str(path), "-n", "stat"], capture_output=True, text=True)
    if read.returncode != 0 or "Samples read" not in read.stderr:
        raise ValueError(f"does not decode: {read.stderr.strip()[-200:]}")
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "decoded.wav"
        subprocess.run(["lame", "--quiet", "--decode", str(path), str(wav)], check=True)
        with wave.open(str(wav)) as decoded:
            channels, rate = decoded.getnchannels(), decoded.getframerate()
            samples = array("h", decoded.readframes(decoded.getnframes()))
    return samples[::channels], rate


def problems(path: Path, kind: str):
    samples, rate = decode(path)
    seconds = len(samples) / rate
    low, high = DURATION[kind]
    if not low <= seconds <= high:
        yield f"lasts {seconds:.3f} s, a {kind} should last {low}-{high} s"
    peak = max(map(abs, samples), default=0) / 32768
    if peak < SILENT_PEAK:
        yield f"is silent (peak {peak:.3f})"
    if kind in ("music", "loop"):
        if b"LAME" not in path.read_bytes()[:4096]:
            yield "has no LAME tag, so players cannot loop it without a gap"
        steps = sorted(abs(samples[i + 1] - samples[i]) for i in range(0, len(samples) - 1, 7))
        usual = steps[int(len(steps) * 0.99)]
        seam = abs(samples[0] - samples[-1])
        if seam > max(usual, 64):
            yield f"jumps by {seam} at the loop seam (steps inside stay under {usual})"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", type=Path, required=True)
    args = parser.parse_args()
    kind_of = kinds()

    def check(path):
        name = path.relative_to(args.root).as_posix()
        try:
            return [f"{name} {p}" for p in problems(path, kind_of.get(name, "effect"))]
        except ValueError as error:
            return [f"{name} {error}"]

    # Each language brings its own recordings: the decoders run side by side.
    with futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        failures = sum(pool.map(check, sorted(args.root.rglob("*.mp3"))), [])
    failures += [f"{name} has a recipe but was not baked" for name in kind_of
                 if not (args.root / name).is_file()]
    for line in failures:
        print(f"sound check: {line}")
    print(f"sound check: {len(failures)} problems in {args.root}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
