#!/usr/bin/env python3
"""The keyword sets the real-host checks send, derived as the editor derives
them: only for a WordsStyle with a keywordClass, its own text first."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "editor_keyword_sets.py")

XML = """<?xml version="1.0" encoding="UTF-8" ?>
<NotepadPlus>
    <Languages>
        <Language name="ColdFusion" ext="cfm">
            <Keywords name="instre1">div span</Keywords>
            <Keywords name="instre2">cfif
cfset</Keywords>
            <Keywords name="type1">never sent</Keywords>
            <Keywords name="type5">select from</Keywords>
        </Language>
        <Language name="Other" ext="x">
            <Keywords name="instre1">other words</Keywords>
        </Language>
    </Languages>
    <LexerStyles>
        <LexerType name="ColdFusion" desc="ColdFusion" excluded="no">
            <WordsStyle name="DEFAULT" styleID="0" />
            <WordsStyle name="HTML TAG" styleID="1" keywordClass="instre1" />
            <WordsStyle name="CF TAG" styleID="2" keywordClass="instre2">cfmine</WordsStyle>
            <WordsStyle name="CFSCRIPT KEYWORD" styleID="14" />
            <WordsStyle name="STYLESHEET KEYWORD" styleID="23" keywordClass="type6">color</WordsStyle>
            <WordsStyle name="QUERY KEYWORD" styleID="21" keywordClass="type5" />
        </LexerType>
        <LexerType name="Other" desc="Other" excluded="no">
            <WordsStyle name="X" styleID="1" keywordClass="instre1" />
        </LexerType>
    </LexerStyles>
</NotepadPlus>
"""


def run(xml, *extra):
    with tempfile.NamedTemporaryFile("w", suffix=".xml", delete=False) as handle:
        handle.write(xml)
        path = handle.name
    try:
        result = subprocess.run([sys.executable, SCRIPT, path, *extra], capture_output=True, text=True)
    finally:
        os.unlink(path)
    return result


class EditorKeywordSets(unittest.TestCase):
    def test_only_classed_styles_send_their_text_then_the_keywords(self):
        result = run(XML)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.split("\n"), [
            " div span",          # instre1: no text of its own
            "cfmine cfif cfset",  # instre2: a line break in the keywords is a separator
            "",                   # type1 has keywords but no style names it
            "", "", "",           # type2 to type4
            " select from",       # type5
            "color ",             # type6: no Keywords element
            "",
            "",                   # after the ninth line's end
        ])

    def test_another_language_by_name(self):
        self.assertEqual(run(XML, "Other").stdout.split("\n")[0], " other words")

    def test_a_missing_language_fails(self):
        self.assertNotEqual(run(XML, "Missing").returncode, 0)


if __name__ == "__main__":
    unittest.main()
