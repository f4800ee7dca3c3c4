"""Music from note lists: each track is a row of notes, tracks are mixed, lengths are exact."""
import re
from pathlib import Path

# How each instrument sounds, as a sox synth chain; {n} samples long, {note} like "C5".
INSTRUMENTS = {
    "musicbox": "synth {n}s pluck {note} fade q 0.004 {n}s 0.08 lowpass 5000",
    "bell": "synth {n}s sine {note} fade l 0.003 {n}s {tail}s",
    "pad": "synth {n}s triangle {note} fade q 0.06 {n}s 0.12 lowpass 1800",
    "bass": "synth {n}s pluck {note} fade q 0.004 {n}s 0.06 lowpass 900",
}
NOTE = re.compile(r"^(r|[A-G][#b]?\d):(\d+(?:\.\d+)?)$")


def parse(notes: str):
    for word in notes.replace("|", " ").split():
        match = NOTE.match(word)
        if not match:
            raise ValueError(f"bad note {word!r} (use e.g. C5:1, F#4:0.5, r:2)")
        yield match.group(1), float(match.group(2))


def render_track(track, tune, tmp: Path, sox, synth, rate, index) -> Path:
    beat = 60.0 / tune["bpm"] * rate
    pieces, at, made = [], 0.0, {}
    for note, beats in parse(track["notes"]):
        start, end = round(at * beat), round((at + beats) * beat)
        at += beats
        n = end - start
        key = (note, n)
        if key not in made:
            piece = tmp / f"t{index}_{len(made)}.wav"
            if note == "r":
                synth(piece, f"trim 0 {n}s")
            else:
                synth(piece, INSTRUMENTS[track["instrument"]].format(n=n, note=note, tail=int(n * 0.9)))
            made[key] = piece
        pieces.append(made[key])
    if abs(at - tune["beats"]) > 1e-9:
        raise ValueError(f"track {index} lasts {at} beats, the tune {tune['beats']}")
    out = tmp / f"track{index}.wav"
    sox(*pieces, out)
    return out


def render(tune, tmp: Path, sox, synth, rate) -> Path:
    mix = []
    for i, track in enumerate(tune["tracks"]):
        mix += ["-v", 10 ** (track.get("gain", 0) / 20), render_track(track, tune, tmp, sox, synth, rate, i)]
    out = tmp / "tune.wav"
    sox("-m", *mix, out) if len(tune["tracks"]) > 1 else sox(*mix, out)
    return out
