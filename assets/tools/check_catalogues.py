#!/usr/bin/env python3
"""Every grown-up text is in the template, and every language translates every one of them:
a text added to the code or a layout without its translations fails here, naming it."""
import sys

import catalogue_texts
import languages


def main():
    faults = []
    wanted = catalogue_texts.entries(catalogue_texts.template())
    kept = catalogue_texts.entries(catalogue_texts.TEMPLATE.read_text())
    faults += [f"tutu.pot lacks {key[1]!r} (run assets/tools/update_po.py)" for key in wanted if key not in kept]
    faults += [f"tutu.pot still has {key[1]!r}, used nowhere (run assets/tools/update_po.py)"
               for key in kept if key not in wanted]
    for code in languages.codes():
        if code == "en":
            continue
        po = catalogue_texts.PO / f"{code}.po"
        have = catalogue_texts.entries(po.read_text()) if po.is_file() else {}
        for key in wanted:
            text, fuzzy = have.get(key, ("", False))
            if not text or fuzzy:
                faults.append(f"{po.name} does not translate {key[1]!r}" + (" (fuzzy)" if fuzzy else ""))
    for fault in faults:
        print(f"catalogue check: {fault}")
    print(f"catalogue check: {len(faults)} problems in {len(wanted)} texts")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
