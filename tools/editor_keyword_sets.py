#!/usr/bin/env python3
"""Prints the nine keyword sets (0 to 8, one line each) that the editor sends
to the lexer for a language file, by the editor's own rule: a set is sent only
for a WordsStyle of the language's LexerType that carries a keywordClass
attribute, and it is that WordsStyle's text, a space, and the text of the
Language's Keywords element of the same class. A set no WordsStyle names is
an empty line.

Usage: editor_keyword_sets.py LANGUAGE-XML [LANGUAGE-NAME]   (default ColdFusion)
"""
import sys
import xml.etree.ElementTree as ElementTree

CLASSES = ["instre1", "instre2"] + ["type%d" % n for n in range(1, 8)]


def keyword_sets(path, language_name):
    root = ElementTree.parse(path).getroot()
    language = root.find("./Languages/Language[@name='%s']" % language_name)
    lexer_type = root.find("./LexerStyles/LexerType[@name='%s']" % language_name)
    if language is None or lexer_type is None:
        raise SystemExit("error: %s has no Language and LexerType named %s" % (path, language_name))
    keywords = {element.get("name"): element.text or "" for element in language.findall("Keywords")}
    sets = [""] * len(CLASSES)
    for style in lexer_type.findall("WordsStyle"):
        keyword_class = style.get("keywordClass")
        if keyword_class in CLASSES:
            sets[CLASSES.index(keyword_class)] = (style.text or "") + " " + keywords.get(keyword_class, "")
    return sets


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    name = sys.argv[2] if len(sys.argv) == 3 else "ColdFusion"
    for line in keyword_sets(sys.argv[1], name):
        # One line per set: a line break inside a text would start the next
        # set, so it becomes a space (a separator either way); nothing else
        # changes, since the lexer cuts a long text at a fixed length.
        sys.stdout.write(line.replace("\r\n", " ").replace("\r", " ").replace("\n", " "))
        sys.stdout.write("\n")


if __name__ == "__main__":
    main()
