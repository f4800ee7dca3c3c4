"""Sounds: recipe tables in sounds/*.json rendered by sox / espeak-ng and encoded by lame.

A voice recipe says its line in every language; each language's recording is baked under
that language's folder ("lang/fr/sounds/welcome.mp3"), where the game looks first."""
import json
import shlex
from pathlib import Path

import bake_music
import languages
from bake_job import Job, code_key, key_of, run

CODE = code_key("bake_sounds.py", "bake_music.py", "languages.py")
RATE = 44100
FORMAT = ["-r", RATE, "-c", 1, "-b", 16]

# Peak level per kind: voices and effects sit together, music stays well beneath them.
LEVEL_DB = {"tap": -3, "effect": -3, "loop": -4, "voice": -3, "music": -12}
BITRATE = {"music": 128, "loop": 128}
# espeak-ng leaves silence around a line; a voice should start the moment it is played.
TRIM_EDGES = "silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse"


def sox(*args):
    run(["sox", "-R", *args])


def synth(out: Path, chain: str) -> None:
    # The rate goes on the null input too, or sample counts in the chain mean 48 kHz samples.
    sox("-r", RATE, "-c", 1, "-n", *FORMAT, out, *shlex.split(chain))


def render_synth(recipe, tmp: Path) -> Path:
    parts = []
    for i, chain in enumerate(recipe["sox"]):
        part = tmp / f"part{i}.wav"
        synth(part, chain)
        parts.append(part)
    if len(parts) == 1:
        return parts[0]
    joined = tmp / "joined.wav"
    if recipe.get("join", "seq") == "mix":
        sox("-m", *sum((["-v", 1, p] for p in parts), []), joined)
    else:
        sox(*parts, joined)
    return joined


def render_voice(recipe, tmp: Path) -> Path:
    spoken = tmp / "spoken.wav"
    run(["espeak-ng", "-v", recipe["voice"], "-p", recipe["pitch"], "-s", recipe["speed"],
         "-w", spoken, "--", recipe["say"]])
    trimmed = tmp / "trimmed.wav"
    sox(spoken, *FORMAT, trimmed, *shlex.split(TRIM_EDGES))
    return trimmed


def render_music(recipe, tmp: Path) -> Path:
    return bake_music.render(recipe["tune"], tmp, sox, synth, RATE)


def renderer(recipe):
    if "say" in recipe:
        return render_voice
    if "tune" in recipe:
        return render_music
    return render_synth


def bake(recipe, out: Path, tmp: Path) -> None:
    kind = recipe["kind"]
    raw = renderer(recipe)(recipe, tmp)
    final = tmp / "final.wav"
    sox(raw, *FORMAT, final, *shlex.split(recipe.get("post", "")), "gain", "-n", LEVEL_DB[kind])
    run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", BITRATE.get(kind, 96), final, out])


def spoken_in(recipe, language: str, voice: dict, where: str) -> dict:
    """The recipe as one language speaks it: its line, its voice, pitch and pace moved."""
    lines = recipe["say"]
    if not isinstance(lines, dict) or not lines.get(language):
        raise SystemExit(f"{where} has no line in {language}")
    return {**recipe, "say": lines[language], "voice": voice["voice"],
            "pitch": max(0, min(99, recipe["pitch"] + voice["pitch"])),
            "speed": round(recipe["speed"] * voice["speed"])}


def voice_jobs(name, recipe, where):
    table = languages.table()
    unknown = set(recipe["say"]) - set(table) if isinstance(recipe["say"], dict) else set()
    if unknown:
        raise SystemExit(f"{where} has a line in {', '.join(sorted(unknown))}, not a language of the game")
    for language, voice in table.items():
        spoken = spoken_in(recipe, language, voice, where)
        yield Job(languages.folder(language) + name, key_of(CODE, spoken),
                  lambda out, tmp, r=spoken: bake(r, out, tmp))


def jobs(assets: Path):
    for table_file in sorted((assets / "sounds").rglob("*.json")):
        table = json.loads(table_file.read_text())
        defaults = table.get("defaults", {})
        for name, recipe in table["sounds"].items():
            recipe = {**defaults, **recipe}
            if recipe.get("kind") not in LEVEL_DB:
                raise SystemExit(f"{table_file.name}: {name} has no known kind")
            if "say" in recipe:
                yield from voice_jobs(name, recipe, f"{table_file.name}: {name}")
            else:
                yield Job(name, key_of(CODE, recipe),
                          lambda out, tmp, r=recipe: bake(r, out, tmp))
