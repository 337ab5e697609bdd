#!/usr/bin/env python3
"""Writes reference/FunctionCatalogueData.inc, the function catalogue's data,
from data/functions.tsv (see tools/convert_functions.py for its format).

    tools/generate_function_catalogue.py            rewrite the committed file
    tools/generate_function_catalogue.py --check    fail when it is out of date
    tools/generate_function_catalogue.py [--check] DATA.tsv OUTPUT.inc

Run it after every change of data/functions.tsv and commit both; the test
suite runs the check, so the two cannot drift apart unnoticed.
"""

import os
import re
import sys

MAX_PARAMS = 10

VALUE_TYPES = ["Any", "Array", "Binary", "Boolean", "DateTime", "Node", "Numeric",
               "Object", "Query", "QueryColumn", "RegEx", "String", "Struct",
               "VariableName", "ODBCDateTime", "ODBCDate", "ODBCTime", "Image", "Void"]

HEADER = """\
// The function catalogue's entries, written by tools/generate_function_catalogue.py
// from data/functions.tsv: edit that file and run the tool, never this one.
// Included once, by reference/FunctionCatalogue.cpp.
"""


class DataError(Exception):
    pass


def value_type(word, where, result):
    if word not in VALUE_TYPES:
        raise DataError("%s has the unknown type %r" % (where, word))
    if word == "Void" and not result:
        raise DataError("%s is Void, which only a result can be" % where)
    return word


def parse(text):
    """Answers [(name, result, [(param, type, required)])] in file order."""
    functions = []
    for number, line in enumerate(text.split("\n"), 1):
        where = "line %d" % number
        if line == "" or line.startswith("#"):
            continue
        fields = line.split("\t")
        if fields[0]:
            if len(fields) != 2 or not re.fullmatch(r"[A-Za-z][A-Za-z0-9]*", fields[0]):
                raise DataError("%s is no function line: %r" % (where, line))
            functions.append((fields[0], value_type(fields[1], where, True), []))
            continue
        if not functions:
            raise DataError("%s is a parameter before any function" % where)
        if len(fields) != 4 or fields[3] not in ("required", "optional"):
            raise DataError("%s is no parameter line: %r" % (where, line))
        if not re.fullmatch(r"[a-z][a-z0-9_]*", fields[1]):
            raise DataError("%s names the parameter %r" % (where, fields[1]))
        params = functions[-1][2]
        if len(params) == MAX_PARAMS:
            raise DataError("%s is parameter %d of %s; only %d fit"
                            % (where, MAX_PARAMS + 1, functions[-1][0], MAX_PARAMS))
        params.append((fields[1], value_type(fields[2], where, False), fields[3] == "required"))
    keys = [name.lower() for name, _, _ in functions]
    for before, after in zip(keys, keys[1:]):
        if not before.encode() < after.encode():
            raise DataError("the key %s does not sort after %s" % (after, before))
    return functions


def generate(functions):
    params = ["constexpr CatalogueParam catalogueParams[] = {"]
    entries = ["constexpr CatalogueEntry catalogueEntries[] = {"]
    first = 0
    for name, result, fields in functions:
        if fields:
            params.append("    // %s" % name)
        for pname, ptype, required in fields:
            params.append('    {"%s", ValueType::%s, %s},' % (pname, ptype, "true" if required else "false"))
        entries.append('    {"%s", "%s", ValueType::%s, %d, %d},'
                       % (name.lower(), name, result, first, len(fields)))
        first += len(fields)
    params.append("};")
    entries.append("};")
    return HEADER + "\n" + "\n".join(params) + "\n\n" + "\n".join(entries) + "\n"


def main(argv):
    args = argv[1:]
    check = bool(args) and args[0] == "--check"
    if check:
        args = args[1:]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if len(args) == 0:
        args = [os.path.join(root, "data", "functions.tsv"),
                os.path.join(root, "reference", "FunctionCatalogueData.inc")]
    if len(args) != 2:
        sys.exit(__doc__)
    data_path, output_path = args
    with open(data_path, encoding="utf-8") as source:
        try:
            text = generate(parse(source.read()))
        except DataError as error:
            sys.exit("generate_function_catalogue: %s: %s" % (data_path, error))
    if check:
        try:
            with open(output_path, encoding="utf-8", newline="") as committed:
                current = committed.read()
        except OSError:
            current = None
        if current != text:
            sys.exit("generate_function_catalogue: %s is not what %s gives; run "
                     "tools/generate_function_catalogue.py and commit the result"
                     % (output_path, data_path))
        return
    with open(output_path, "w", encoding="utf-8", newline="\n") as target:
        target.write(text)


if __name__ == "__main__":
    main(sys.argv)
