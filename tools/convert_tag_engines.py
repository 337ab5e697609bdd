#!/usr/bin/env python3
"""Writes reference/TagEnginesData.inc: which ColdFusion tags each engine
offers, for the tag-name list of the engines written for.

Run once by hand when the tag facts change, and commit the result:
    tools/convert_tag_engines.py CFML-TAGS.json [OUTPUT.inc]

CFML-TAGS.json is a list of {name, engines: {engine: {minimum_version,
deprecated, removed}}}. An engine offers a tag it has (whatever its first
version, known or not) and has not removed.
"""

import json
import os
import re
import sys

HEADER = """\
// The ColdFusion tags each engine offers, written by tools/convert_tag_engines.py
// from the reference's tag facts: run that tool, never edit this file.
// Included once, by reference/TagEngines.cpp.

// In ascending byte order of the names: {name, ColdFusion offers it, Lucee offers it}.
"""


def fail(message):
    sys.exit("convert_tag_engines: " + message)


def offers(tag, engine):
    facts = tag.get("engines", {}).get(engine)
    return isinstance(facts, dict) and "removed" not in facts


def convert(tags):
    if not isinstance(tags, list):
        fail("the input is not a list of tags")
    rows = []
    for tag in tags:
        name = tag.get("name")
        if not isinstance(name, str) or not re.fullmatch(r"cf[a-z_]*", name.strip().lower()):
            fail("a tag is named %r" % (name,))
        rows.append((name.strip().lower(), offers(tag, "coldfusion"), offers(tag, "lucee")))
    rows.sort()
    names = [row[0] for row in rows]
    if len(set(names)) != len(names):
        fail("a tag is listed twice")
    lines = ["constexpr TagEngines tagEngines[] = {"]
    for name, coldfusion, lucee in rows:
        lines.append('    {"%s", %s, %s},' % (name, "true" if coldfusion else "false", "true" if lucee else "false"))
    lines.append("};")
    return HEADER + "\n".join(lines) + "\n"


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit(__doc__)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    output = argv[2] if len(argv) == 3 else os.path.join(root, "reference", "TagEnginesData.inc")
    with open(argv[1], encoding="utf-8") as source:
        text = convert(json.load(source))
    with open(output, "w", encoding="utf-8", newline="\n") as target:
        target.write(text)


if __name__ == "__main__":
    main(sys.argv)
