#!/usr/bin/env python3
"""Writes the function catalogue's data from data/functions.tsv (see
tools/convert_functions.py for its format): reference/FunctionCatalogueData.inc
(the signatures), reference/FunctionEnginesData.inc (what ColdFusion and Lucee
say of each function) and reference/MemberFunctionsData.inc (the member forms).

    tools/generate_function_catalogue.py            rewrite the committed files
    tools/generate_function_catalogue.py --check    fail when one is out of date
    tools/generate_function_catalogue.py [--check] DATA.tsv OUTPUT-FOLDER

Run it after every change of data/functions.tsv and commit them all; the test
suite runs the check, so they cannot drift apart unnoticed.
"""

import os
import re
import sys

MAX_PARAMS = 10

VALUE_TYPES = ["Any", "Array", "Binary", "Boolean", "DateTime", "Node", "Numeric",
               "Object", "Query", "QueryColumn", "RegEx", "String", "Struct",
               "VariableName", "ODBCDateTime", "ODBCDate", "ODBCTime", "Image", "Void"]

MEMBER_TYPES = ["array", "struct", "string", "list", "query", "date", "image", "any"]

# The receiver a member tip names, by the receiver's type.
RECEIVER_WORDS = {"array": "someArray", "struct": "someStruct", "string": "someString",
                  "list": "someList", "query": "someQuery", "date": "someDate",
                  "image": "someImage", "any": "someValue"}

VERSION = r"[0-9][0-9A-Za-z.]*"
ENGINE_FIELD = re.compile(r"(-|\+|%s)( deprecated( %s)?)?( removed( %s)?)?" % (VERSION, VERSION, VERSION))


def header(what, user):
    return ("// %s, written by tools/generate_function_catalogue.py\n"
            "// from data/functions.tsv: edit that file and run the tool, never this one.\n"
            "// Included once, by reference/%s.cpp.\n" % (what, user))


class DataError(Exception):
    pass


def value_type(word, where, result):
    if word not in VALUE_TYPES:
        raise DataError("%s has the unknown type %r" % (where, word))
    if word == "Void" and not result:
        raise DataError("%s is Void, which only a result can be" % where)
    return word


def engine_facts(field, where):
    """(since, deprecated, removed): None where the engine says nothing, "" for
    a version not known; a since of None: the engine has no such function."""
    match = ENGINE_FIELD.fullmatch(field)
    if not match:
        raise DataError("%s has the engine field %r" % (where, field))
    since = None if match.group(1) == "-" else ("" if match.group(1) == "+" else match.group(1))
    if since is None and (match.group(2) or match.group(4)):
        raise DataError("%s: an engine without the function cannot deprecate it" % where)
    deprecated = (match.group(3) or " ")[1:] if match.group(2) else None
    removed = (match.group(5) or " ")[1:] if match.group(4) else None
    return since, deprecated, removed


def parse(text):
    """Answers [(name, result, [(param, type, required)], engines, members)] in
    file order; engines: two engine_facts, members: [(type, method, receiving slot)]."""
    functions = []
    for number, line in enumerate(text.split("\n"), 1):
        where = "line %d" % number
        if line == "" or line.startswith("#"):
            continue
        fields = line.split("\t")
        if fields[0]:
            if len(fields) != 4 or not re.fullmatch(r"[A-Za-z][A-Za-z0-9_]*", fields[0]):
                raise DataError("%s is no function line: %r" % (where, line))
            engines = (engine_facts(fields[2], where), engine_facts(fields[3], where))
            functions.append((fields[0], value_type(fields[1], where, True), [], engines, []))
            continue
        if not functions:
            raise DataError("%s is a parameter before any function" % where)
        name, _, params, _, members = functions[-1]
        if len(fields) > 1 and fields[1] == "member of":
            if len(fields) != 5 or fields[2] not in MEMBER_TYPES or \
                    not re.fullmatch(r"[A-Za-z][A-Za-z0-9_]*", fields[3]):
                raise DataError("%s is no member line: %r" % (where, line))
            slots = [pname for pname, _, _ in params]
            if fields[4] not in slots:
                raise DataError("%s: %s has no parameter %s to receive %s" % (where, name, fields[4], fields[3]))
            members.append((fields[2], fields[3], slots.index(fields[4])))
            continue
        if members:
            raise DataError("%s is a parameter after the member form" % where)
        if len(fields) != 4 or fields[3] not in ("required", "optional"):
            raise DataError("%s is no parameter line: %r" % (where, line))
        if not re.fullmatch(r"[a-z][a-z0-9_]*", fields[1]):
            raise DataError("%s names the parameter %r" % (where, fields[1]))
        if len(params) == MAX_PARAMS:
            raise DataError("%s is parameter %d of %s; only %d fit" % (where, MAX_PARAMS + 1, name, MAX_PARAMS))
        params.append((fields[1], value_type(fields[2], where, False), fields[3] == "required"))
    keys = [function[0].lower() for function in functions]
    for before, after in zip(keys, keys[1:]):
        if not before.encode() < after.encode():
            raise DataError("the key %s does not sort after %s" % (after, before))
    return functions


def generate(functions):
    params = ["constexpr CatalogueParam catalogueParams[] = {"]
    entries = ["constexpr CatalogueEntry catalogueEntries[] = {"]
    first = 0
    for name, result, fields, _, _ in functions:
        if fields:
            params.append("    // %s" % name)
        for pname, ptype, required in fields:
            params.append('    {"%s", ValueType::%s, %s},' % (pname, ptype, "true" if required else "false"))
        entries.append('    {"%s", "%s", ValueType::%s, %d, %d},'
                       % (name.lower(), name, result, first, len(fields)))
        first += len(fields)
    params.append("};")
    entries.append("};")
    return header("The function catalogue's entries", "FunctionCatalogue") + "\n" + \
        "\n".join(params) + "\n\n" + "\n".join(entries) + "\n"


def c_text(value):
    return "nullptr" if value is None else '"%s"' % value


def generate_engines(functions):
    lines = ["// One row per catalogue entry, in the catalogue's order: ColdFusion, then",
             "// Lucee, each {first version, deprecated since, removed since}: \"\" for a",
             "// version not known, null where the engine says nothing (a first version of",
             "// null: the engine has no such function).",
             "constexpr FunctionEngines functionEngines[] = {"]
    for name, _, _, engines, _ in functions:
        row = ", ".join("{%s}" % ", ".join(c_text(value) for value in facts) for facts in engines)
        lines.append("    {%s},  // %s" % (row, name))
    lines.append("};")
    return header("What ColdFusion and Lucee say of each catalogue function", "FunctionEngines") + \
        "\n" + "\n".join(lines) + "\n"


def completion_key(text):
    """The editing component's order with case ignored: bytes, only a to z folded to capitals."""
    return "".join(c.upper() if "a" <= c <= "z" else c for c in text)


def generate_members(functions):
    forms = []
    for index, (name, _, _, _, members) in enumerate(functions):
        for member_type, method, slot in members:
            forms.append((completion_key(method), MEMBER_TYPES.index(member_type), method, member_type,
                          index, slot, name))
    forms.sort()
    lines = ["// In the editing component's list order of the method names (case ignored),",
             "// then by receiver type: {method, lower-case key, receiver type, catalogue",
             "// index, receiving slot, name shown in the tip}.",
             "constexpr MemberForm memberForms[] = {"]
    for _, _, method, member_type, index, slot, name in forms:
        lines.append('    {"%s", "%s", MemberType::%s, %d, %d, "%s.%s"},  // %s'
                     % (method, method.lower(), member_type.capitalize(), index, slot,
                        RECEIVER_WORDS[member_type], method, name))
    lines.append("};")
    return header("The member forms of the catalogue's functions", "MemberFunctions") + \
        "\n" + "\n".join(lines) + "\n"


OUTPUTS = [("FunctionCatalogueData.inc", generate), ("FunctionEnginesData.inc", generate_engines),
           ("MemberFunctionsData.inc", generate_members)]


def main(argv):
    args = argv[1:]
    check = bool(args) and args[0] == "--check"
    if check:
        args = args[1:]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if len(args) == 0:
        args = [os.path.join(root, "data", "functions.tsv"), os.path.join(root, "reference")]
    if len(args) != 2:
        sys.exit(__doc__)
    data_path, output_folder = args
    with open(data_path, encoding="utf-8") as source:
        try:
            functions = parse(source.read())
        except DataError as error:
            sys.exit("generate_function_catalogue: %s: %s" % (data_path, error))
    for file_name, make in OUTPUTS:
        output_path = os.path.join(output_folder, file_name)
        text = make(functions)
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
            continue
        with open(output_path, "w", encoding="utf-8", newline="\n") as target:
            target.write(text)


if __name__ == "__main__":
    main(sys.argv)
