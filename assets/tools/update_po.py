#!/usr/bin/env python3
"""Writes the texts' template (assets/po/tutu.pot) from the code and the layouts, and merges it
into each language's .po file, keeping what is translated. Run it after adding or changing a
grown-up text, then translate what is new."""
import subprocess

import catalogue_texts
import languages


def main():
    catalogue_texts.TEMPLATE.write_text(catalogue_texts.template())
    for code in languages.codes():
        if code == "en":
            continue
        po = catalogue_texts.PO / f"{code}.po"
        if not po.exists():
            subprocess.run(["msginit", "--no-translator", "--no-wrap", "-l", code, "-i",
                            str(catalogue_texts.TEMPLATE), "-o", str(po)], check=True)
        subprocess.run(["msgmerge", "--quiet", "--update", "--backup=none", "--no-wrap", "--sort-by-file",
                        "--no-fuzzy-matching", str(po), str(catalogue_texts.TEMPLATE)], check=True)
        print(f"{po.name}: merged")


if __name__ == "__main__":
    main()
