#!/usr/bin/env python3
"""Writes data/reference-tags.tsv, the tag facts the reference database is built from.

Run once by hand when the tag facts change, and commit the result:
    tools/convert_reference_tags.py TAGS.json [OUTPUT.tsv]

TAGS.json is a list of {name, attributes: [{name, type, required, values}]}.
The output is line based, one field per tab, UTF-8:
    - a line starting with "#" is a comment;
    - a line without a leading tab names a tag;
    - a line with one leading tab is an attribute of the tag above it:
      name, type word, "required" or "optional", then the allowed values.
Tag and attribute names are lower case because the plug-in looks them up in
lower case; type words and values are kept as given, only repeated values of
one attribute are dropped so that a completion list shows each value once,
blanks around a value are trimmed, a placeholder in parentheses such as
"(component name)" is dropped (it names what to write, it is nothing to
insert), and true and false are written as CFML writes them, in lower case.
An attribute spelt under two names, "result (CF10+)/returnvariable (lucee)",
becomes one attribute per name, without the remarks in parentheses.
"""

import re
import sys

import fact_conversion

HEADER = """\
# ColdFusion tags and their attributes, the input of tools/build_reference_db.
# Written by tools/convert_reference_tags.py; edit the source facts, not this file.
# A line without a leading tab names a tag. A line with one leading tab is an
# attribute of the tag above: name, type, required|optional, allowed values.
# Fields are separated by tabs. Names are lower case.
"""


def fail(message):
    sys.exit("convert_reference_tags: " + message)


def checked_field(text, where):
    if not isinstance(text, str):
        fail("%s is not text" % where)
    if "\t" in text or "\n" in text or "\r" in text:
        fail("%s holds a tab or line break: %r" % (where, text))
    return text


def checked_name(text, where):
    name = checked_field(text, where).strip().lower()
    if not name:
        fail("%s is empty" % where)
    return name


def is_placeholder(value):
    return value.startswith("(") and value.endswith(")")


def unique_values(values, where):
    kept = []
    for index, value in enumerate(values):
        value = checked_field(value, "%s value %d" % (where, index)).strip()
        if value == "":
            fail("%s has an empty value" % where)
        if value.lower() in ("true", "false"):
            value = value.lower()
        if not is_placeholder(value) and value not in kept:
            kept.append(value)
    return kept


def attribute_names(attribute, tag_name):
    text = checked_field(attribute.get("name"), "an attribute of %s" % tag_name)
    spellings = re.sub(r"\([^)]*\)", "", text).split("/")
    names = [checked_name(spelling, "an attribute of %s" % tag_name) for spelling in spellings]
    for name in names:
        if not re.fullmatch(r"[a-z_][a-z0-9_:.-]*", name):
            fail("%s has an attribute named %r" % (tag_name, text))
    return names


def attribute_line(attribute, name, tag_name):
    where = "%s.%s" % (tag_name, name)
    type_word = checked_field(attribute.get("type"), where + " type").strip()
    if not type_word:
        fail("%s has no type" % where)
    required = attribute.get("required")
    if not isinstance(required, bool):
        fail("%s has no true/false required flag" % where)
    fields = [name, type_word, "required" if required else "optional"]
    fields += unique_values(attribute.get("values") or [], where)
    return "\t" + "\t".join(fields)


def tag_lines(tag):
    tag_name = checked_name(tag.get("name"), "a tag name")
    lines = [tag_name]
    seen = set()
    for attribute in tag.get("attributes") or []:
        for name in attribute_names(attribute, tag_name):
            if name in seen:
                fail("%s lists the attribute %s twice" % (tag_name, name))
            seen.add(name)
            lines.append(attribute_line(attribute, name, tag_name))
    return tag_name, lines


def convert(tags):
    if not isinstance(tags, list):
        fail("the input is not a list of tags")
    lines = []
    seen = set()
    for tag in tags:
        tag_name, tag_text = tag_lines(tag)
        if tag_name in seen:
            fail("the tag %s is listed twice" % tag_name)
        seen.add(tag_name)
        lines += tag_text
    return HEADER + "\n".join(lines) + "\n"


if __name__ == "__main__":
    fact_conversion.run(sys.argv, __doc__, "reference-tags.tsv", convert)
