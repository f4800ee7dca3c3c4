"""What every kind of bake shares: the job record, content keys and running a tool."""
import hashlib
import json
import subprocess
from dataclasses import dataclass
from pathlib import Path
from typing import Callable

TOOLS = Path(__file__).resolve().parent


@dataclass
class Job:
    name: str  # baked name below the asset root, e.g. "misc/cross.png"
    key: str  # hash of everything the output depends on
    run: Callable[[Path, Path], None]  # run(output_file, scratch_dir)


def key_of(*parts) -> str:
    digest = hashlib.sha256()
    for part in parts:
        if isinstance(part, Path):
            part = part.read_bytes()
        elif not isinstance(part, (bytes, str)):
            part = json.dumps(part, sort_keys=True)
        digest.update(part.encode() if isinstance(part, str) else part)
        digest.update(b"\0")
    return digest.hexdigest()


def code_key(*modules: str) -> str:
    """The baker's own code is part of every key, so changing a tool redoes its outputs."""
    return key_of(*(TOOLS / m for m in ("bake.py", "bake_job.py") + modules))


def run(command, **kwargs) -> None:
    done = subprocess.run([str(c) for c in command], capture_output=True, text=True, **kwargs)
    if done.returncode != 0:
        raise RuntimeError(f"{command[0]} failed: {done.stderr.strip()[-400:]}")
