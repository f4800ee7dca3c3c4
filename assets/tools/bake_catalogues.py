"""Texts: each language's po/<code>.po compiled by msgfmt into locale/<code>/LC_MESSAGES/tutu.mo.
English is the texts' own language and has none; any other language without its file stops
the bake."""
from pathlib import Path

import catalogue_texts
import languages
from bake_job import Job, code_key, key_of, run

CODE = code_key("bake_catalogues.py", "languages.py")


def jobs(assets: Path):
    for code in languages.codes():
        if code == "en":
            continue
        po = assets / "po" / f"{code}.po"
        if not po.is_file():
            raise SystemExit(f"po/{code}.po is missing: the texts of {code} cannot be baked")
        name = f"locale/{code}/LC_MESSAGES/{catalogue_texts.DOMAIN}.mo"
        # --check also proves each translated "%s" pattern takes what the English one does.
        yield Job(name, key_of(CODE, po), lambda out, tmp, po=po: run(["msgfmt", "--check", "-o", out, po]))
