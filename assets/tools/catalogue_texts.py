"""Every grown-up text of the game, as gettext's template: the code's marked strings (through
xgettext), the layouts' text nodes, the words drawn in pictures and the parental gate's number
words."""
import json
import re
import subprocess
import tempfile
from functools import cache
from html import unescape
from pathlib import Path

ASSETS = Path(__file__).resolve().parent.parent
REPO = ASSETS.parent
PO = ASSETS / "po"
TEMPLATE = PO / "tutu.pot"
DOMAIN = "tutu"
# The code's calls that name a text (see stage/text/texts.h).
KEYWORDS = ["tr", "textId", "trIn:1c,2", "trFormat:1"]
CODE_FOLDERS = ("host", "game", "app")

UNITS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
         "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen",
         "nineteen"]
TENS = ["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"]


def number_words(n: int) -> str:
    """The English key of a number's words, as host/parental_gate.cpp builds it."""
    if n < 20:
        return UNITS[n]
    return TENS[n // 10] + (f"-{UNITS[n % 10]}" if n % 10 else "")


def layout_texts():
    for layout in sorted((ASSETS / "layouts").rglob("*.json")):
        def walk(node):
            if node.get("kind") == "text" and node.get("text"):
                yield node["text"]
            for child in node.get("children", []):
                yield from walk(child)
        for text in walk(json.loads(layout.read_text())["root"]):
            yield text, layout.relative_to(REPO).as_posix()


# A picture's words: every <text> but those marked to stay as they are (a name, "Tutu").
SVG_TEXT = re.compile(r"(<text\b[^>]*>)([^<]*)(</text>)")
KEEP = 'translate="no"'


def svg_words(source: str):
    for match in SVG_TEXT.finditer(source):
        if KEEP not in match.group(1) and match.group(2).strip():
            yield unescape(match.group(2))


def picture_texts():
    for svg in sorted((ASSETS / "art").rglob("*.svg")):
        for text in svg_words(svg.read_text()):
            yield text, svg.relative_to(REPO).as_posix()


@cache
def translations(code: str) -> dict:
    """{English: translation} of a language's .po file, the translated entries only."""
    po = PO / f"{code}.po"
    found = entries(po.read_text()) if po.is_file() else {}
    return {msgid: text for (context, msgid), (text, fuzzy) in found.items() if context is None and text and not fuzzy}


def quoted(text: str) -> str:
    return json.dumps(text, ensure_ascii=False)


def template() -> str:
    """The whole template, sorted the same way every time, so a stale one shows as a diff."""
    sources = sorted(str(p.relative_to(REPO)) for folder in CODE_FOLDERS
                     for p in (REPO / folder).rglob("*") if p.suffix in (".cpp", ".h"))
    with tempfile.TemporaryDirectory() as tmp:
        extra = Path(tmp) / "assets.pot"
        lines = ['msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"', ""]
        seen = set()
        for text, where in [*layout_texts(), *picture_texts()]:
            if text not in seen:
                seen.add(text)
                lines += [f"#: {where}", f"msgid {quoted(text)}", 'msgstr ""', ""]
        for n in range(100):
            lines += ["#. the parental gate reads its sum in words", 'msgctxt "number"',
                      f"msgid {quoted(number_words(n))}", 'msgstr ""', ""]
        extra.write_text("\n".join(lines))
        code = Path(tmp) / "code.pot"
        subprocess.run(["xgettext", "--language=C++", "--from-code=UTF-8", "--no-wrap", "--sort-by-file",
                        "--add-location=file", "--package-name=tutu",
                        *[f"--keyword={k}" for k in KEYWORDS], "--add-comments=",
                        "-o", str(code), *sources], cwd=REPO, check=True, capture_output=True)
        out = Path(tmp) / "tutu.pot"
        subprocess.run(["msgcat", "--no-wrap", "--use-first", "-o", str(out), str(code), str(extra)], check=True)
        text = out.read_text()
    # No dates in the tree: the template changes only when a text does.
    return "\n".join(l for l in text.splitlines() if not l.startswith('"POT-Creation-Date:')) + "\n"


def entries(po_text: str):
    """{(context, msgid): msgstr} of a .po file, leaving out the header and obsolete entries."""
    found, context, field, values = {}, None, None, {}

    def finish():
        if "msgid" in values and values["msgid"]:
            found[(values.get("msgctxt"), values["msgid"])] = (values.get("msgstr", ""), "fuzzy" in flags)

    flags = ""
    for line in po_text.splitlines() + [""]:
        if line.startswith("#~"):
            continue
        if not line.strip():
            finish()
            values, field, flags = {}, None, ""
        elif line.startswith("#,"):
            flags = line
        elif line.startswith("#"):
            continue
        elif line.startswith('"'):
            values[field] += json.loads(line)
        else:
            field, _, rest = line.partition(" ")
            values[field] = json.loads(rest)
    return found
