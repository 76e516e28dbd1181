#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""Puts the page's message for a browser that cannot run the program into
the script that runs before the program (early.js), in every language.

Usage: early_texts.py TEMPLATE OUTPUT MESSAGES_DEF PO_FILE...

The message is PageCannotRun of MESSAGES_DEF: its English text, and its
translation from each PO file (named by its language code, cs.po -> cs); a
translation that is missing, empty or fuzzy is the English text, as in the
program's table. TEMPLATE's line marked @CANNOT_RUN@ gets them as one object
of language code -> text.
"""

import json
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "core", "texts"))

import make_table  # noqa: E402

NAME = "PageCannotRun"
STRINGS = r'((?:\s*"(?:[^"\\]|\\.)*")+)'
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def unescaped(pieces):
    """The text of C string literals' insides (escapes as C has them)."""
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), "".join(pieces))


def literals(text):
    return re.findall(r'"((?:[^"\\]|\\.)*)"', text)


def main(arguments):
    if len(arguments) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    template, output, messages, po_files = arguments[0], arguments[1], arguments[2], arguments[3:]
    with open(messages, encoding="utf-8") as source:
        found = re.search(r"VELUNOR_MESSAGE\(\s*%s\s*,%s\s*,%s\s*\)" % (NAME, STRINGS, STRINGS), source.read())
    if not found:
        print("early_texts.py: no message %s in %s" % (NAME, messages), file=sys.stderr)
        return 1
    context, english = "".join(literals(found.group(1))), "".join(literals(found.group(2)))
    texts = {"en": unescaped([english])}
    for path in po_files:
        code = os.path.splitext(os.path.basename(path))[0]
        texts[code] = texts["en"]
        for entry in make_table.entries(path):
            if ("".join(entry.get("msgctxt", [])), "".join(entry["msgid"])) == (context, english):
                if not entry["fuzzy"] and "".join(entry["msgstr"]):
                    texts[code] = unescaped(entry["msgstr"])
    with open(template, encoding="utf-8") as source:
        script = source.read()
    marker = "null;  // @CANNOT_RUN@"
    if marker not in script:
        print("early_texts.py: no line marked @CANNOT_RUN@ in %s" % template, file=sys.stderr)
        return 1
    script = script.replace(marker, json.dumps(texts, ensure_ascii=False, sort_keys=True) + ";")
    with open(output + ".tmp", "w", encoding="utf-8") as out:
        out.write(script)
    os.replace(output + ".tmp", output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
