# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""The generator of the table of texts: what it takes from a PO file and what it leaves out."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "src", "core", "texts", "make_table.py")

SAMPLE = r'''# A sample translation.
msgid ""
msgstr ""
"Language: cs\n"
"Content-Type: text/plain; charset=UTF-8\n"

msgctxt "kept"
msgid "Voltage: %d V"
msgstr "Napětí: %dV"

#. TRANSLATORS: two lines and a quote
msgctxt "kept"
msgid ""
"Line one\n"
"\"Detail\"\n"
msgstr ""
"Řádek jedna\n"
"„Detail“\n"

#, fuzzy, c-format
msgctxt "fuzzy"
msgid "Pause"
msgstr "Pozastavit"

msgctxt "empty"
msgid "Step"
msgstr ""

#~ msgctxt "obsolete"
#~ msgid "Old"
#~ msgstr "Staré"

msgid "No context"
msgstr "Bez kontextu"
'''


def run(po_text, name="cs.po"):
    with tempfile.TemporaryDirectory() as folder:
        po = os.path.join(folder, name)
        with open(po, "w", encoding="utf-8") as out:
            out.write(po_text)
        output = os.path.join(folder, "made", "translations.inc")
        result = subprocess.run([sys.executable, SCRIPT, output, po], capture_output=True, text=True)
        if result.returncode != 0:
            return result, None
        with open(output, encoding="utf-8") as made:
            return result, made.read()


class MakeTable(unittest.TestCase):
    def test_translated_entries_are_kept_as_written_and_the_rest_left_out(self):
        result, made = run(SAMPLE)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn('inline constexpr Translation cs[] = {', made)
        self.assertIn('{"kept",\n     "Voltage: %d V",\n     "Napětí: %dV"}', made)
        self.assertIn('"" "Line one\\n" "\\"Detail\\"\\n",\n     "" "Řádek jedna\\n" "„Detail“\\n"}', made)
        self.assertIn('{"",\n     "No context",\n     "Bez kontextu"}', made)
        for left_out in ("Pozastavit", '"Step"', "Staré", "Language: cs"):
            self.assertNotIn(left_out, made)

    def test_what_it_cannot_read_stops_the_build(self):
        cases = [
            ("plural", 'msgid "a"\nmsgid_plural "b"\nmsgstr[0] "c"\n', "plural forms"),
            ("no translation", 'msgid "a"\n', "has no msgstr"),
            ("unquoted", 'msgid "a"\nmsgstr c\n', "not a quoted string"),
        ]
        for what, text, complaint in cases:
            with self.subTest(what):
                result, _ = run(text)
                self.assertEqual(result.returncode, 1)
                self.assertIn(complaint, result.stderr)
        result, _ = run(SAMPLE, name="Czech.po")
        self.assertIn("language code", result.stderr)


if __name__ == "__main__":
    unittest.main()
