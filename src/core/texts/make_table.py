#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""Turns the translations (po/LANGUAGE.po) into C++ for the program's table of texts.

Usage: make_table.py OUTPUT PO_FILE...

For each PO file, named by its language code (cs.po -> cs), OUTPUT gets one
array of its entries as {context, English text, translation}, the strings as
C++ literals exactly as the PO file spells them (its escapes are C's). An entry
that is fuzzy or has an empty translation is left out, as msgfmt leaves it
out: the program then falls back to the English text, and its tests name the
message as untranslated. The header entry and obsolete entries (#~) are left
out too. texts.cpp includes OUTPUT and finds each message's entry in it.
"""

import os
import re
import sys


class PoError(Exception):
    pass


STRING = re.compile(r'"((?:[^"\\]|\\.)*)"\s*$')
KEYWORD = re.compile(r'(msgctxt|msgid_plural|msgid|msgstr(?:\[\d+\])?)\s+(".*)$')


def entries(path):
    """The PO file's entries as dicts of keyword -> list of escaped string pieces, plus 'fuzzy'."""
    found = []
    entry = None
    current = None

    def finish():
        if entry is not None and "msgid" in entry:
            found.append(entry)

    with open(path, encoding="utf-8") as po:
        for number, line in enumerate(po, 1):
            line = line.strip()
            where = "%s:%d" % (path, number)
            if not line:
                finish()
                entry, current = None, None
                continue
            if line.startswith("#~"):
                continue
            if line.startswith("#"):
                if entry is not None and "msgid" in entry:
                    finish()
                    entry, current = None, None
                if entry is None:
                    entry = {"fuzzy": False}
                if line.startswith("#,") and "fuzzy" in [flag.strip() for flag in line[2:].split(",")]:
                    entry["fuzzy"] = True
                continue
            keyword = KEYWORD.match(line)
            if keyword:
                name, rest = keyword.groups()
                # A new entry begins, unless its comments began it.
                if entry is not None and "msgid" in entry and (name == "msgctxt" or "msgstr" in entry):
                    finish()
                    entry = None
                if entry is None:
                    entry = {"fuzzy": False}
                if name == "msgid_plural" or name.startswith("msgstr["):
                    raise PoError("%s: plural forms are not used by the program" % where)
                if name in entry:
                    raise PoError("%s: a second %s in one entry" % (where, name))
                current = entry[name] = []
                line = rest
            if current is None:
                raise PoError("%s: cannot read %r" % (where, line))
            piece = STRING.match(line)
            if not piece:
                raise PoError("%s: not a quoted string: %r" % (where, line))
            current.append(piece.group(1))
    finish()
    for entry in found:
        if "msgstr" not in entry:
            raise PoError("%s: the entry for %r has no msgstr" % (path, "".join(entry["msgid"])))
    return found


def literal(pieces):
    return " ".join('"%s"' % piece for piece in pieces) if pieces else '""'


def table(code, path):
    lines = ["inline constexpr Translation %s[] = {" % code]
    for entry in entries(path):
        source, text = entry["msgid"], entry["msgstr"]
        if not "".join(source) or entry["fuzzy"] or not "".join(text):
            continue
        lines.append("    {%s,\n     %s,\n     %s}," % (literal(entry.get("msgctxt", [])), literal(source),
                                                      literal(text)))
    lines.append("};")
    return "\n".join(lines)


def main(arguments):
    if len(arguments) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    output, paths = arguments[0], arguments[1:]
    parts = ["// Made by src/core/texts/make_table.py from %s: do not edit."
             % ", ".join(os.path.basename(path) for path in paths)]
    for path in paths:
        code = os.path.splitext(os.path.basename(path))[0]
        if not re.fullmatch(r"[a-z]{2,3}(_[A-Z]{2})?", code):
            raise PoError("%s: the file is to be named by its language code (cs.po)" % path)
        parts.append(table(code, path))
    text = "\n\n".join(parts) + "\n"
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output + ".tmp", "w", encoding="utf-8") as new:
        new.write(text)
    os.replace(output + ".tmp", output)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except PoError as error:
        print("make_table.py: %s" % error, file=sys.stderr)
        sys.exit(1)
