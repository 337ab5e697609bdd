#!/usr/bin/env python3
"""Writes data/functions.tsv, the built-in function signatures of the call tips.

Run once by hand when the function facts change, and commit the result:
    tools/convert_functions.py FUNCTIONS.json [OUTPUT.tsv]

FUNCTIONS.json is a list of {name, returns, params: [{name, type, required}]},
one entry per catalogue function in the order of the lower-case keys. The
output is line based, one field per tab:
    - a line starting with "#" is a comment;
    - a line without a leading tab names a function and its result type;
    - a line with one leading tab is a parameter of the function above, in
      call order: name, type, "required" or "optional".
Types are written as the plug-in's value type names (String, Numeric, ...).

Three kinds of facts here take precedence over the input:
    - SIGNATURES: functions whose whole signature the plug-in fixes itself,
      whatever the input says;
    - RESULT_TYPES: results more specific than the input's type word, where
      the function name says so (CreateODBCDate gives an ODBC date);
    - PARAM_TYPES: parameters more specific than the input's type word (the
      pattern of the regular-expression functions, a query column).
Parameter names are lower-cased; a name given with alternatives or remarks
("value or callback", "number/row(s)") keeps its first alternative.
"""

import re
import sys

import fact_conversion

MAX_PARAMS = 10
CATALOGUE_SIZE = 469

VALUE_TYPES = ["Any", "Array", "Binary", "Boolean", "DateTime", "Node", "Numeric",
               "Object", "Query", "QueryColumn", "RegEx", "String", "Struct",
               "VariableName", "ODBCDateTime", "ODBCDate", "ODBCTime", "Image", "Void"]

TYPE_WORDS = {
    "string": "String", "numeric": "Numeric", "boolean": "Boolean", "any": "Any",
    "variableName": "VariableName", "date": "DateTime", "struct": "Struct",
    "array": "Array", "binary": "Binary", "query": "Query", "xml": "Node",
    "function": "Any", "uuid": "String", "void": "Void",
}

REQUIRED, OPTIONAL = True, False

# Whole signatures: result type and (name, type, required) in slot order.
SIGNATURES = {
    "Abs": ("Numeric", [("number", "Numeric", REQUIRED)]),
    "ArrayToList": ("String", [("array", "Array", REQUIRED), ("delimiter", "String", OPTIONAL)]),
    "CreateDateTime": ("DateTime", [(name, "Numeric", REQUIRED) for name in
                                    ("year", "month", "day", "hour", "minute", "second")]),
    "CreateODBCDate": ("ODBCDate", [("date", "DateTime", REQUIRED)]),
    "EntityLoad": ("Void", [("entityname", "String", REQUIRED),
                            ("filtercriteria", "String", REQUIRED),
                            ("unique", "String", OPTIONAL),
                            ("sortorder", "String", OPTIONAL),
                            ("options", "String", OPTIONAL)]),
    "EntitytoQuery": ("Query", [("orm_object", "VariableName", REQUIRED),
                                ("entity_name", "String", OPTIONAL)]),
    "Find": ("Numeric", [("substring", "String", REQUIRED), ("string", "String", REQUIRED),
                         ("start", "Numeric", OPTIONAL)]),
    "ImageDrawRoundRect": ("Void", [("name", "String", REQUIRED)]
                           + [(name, "Numeric", REQUIRED) for name in
                              ("x", "y", "width", "height", "arcwidth", "archeight")]
                           + [("filled", "Boolean", OPTIONAL)]),
    "Len": ("Numeric", [("object", "Object", REQUIRED)]),
    "ListFindNoCase": ("Numeric", [("list", "String", REQUIRED), ("value", "String", REQUIRED),
                                   ("delimiters", "String", OPTIONAL)]),
    "ObjectLoad": ("Void", [("binaryobject", "Object", REQUIRED)]),
    "SpreadsheetAddImage": ("Void", [("spreadsheetobj", "VariableName", REQUIRED),
                                     ("imagedata", "String", REQUIRED),
                                     ("imagetype", "String", REQUIRED),
                                     ("anchor", "String", REQUIRED)]),
    # The one function that fills every slot. Apart from var its parameters
    # are all optional in the function's reference. Its further parameters
    # "top" and "abort" find no slot and are not shown.
    "WriteDump": ("Void", [("var", "VariableName", REQUIRED),
                           ("expand", "Boolean", OPTIONAL),
                           ("format", "String", OPTIONAL),
                           ("hide", "String", OPTIONAL),
                           ("keys", "Numeric", OPTIONAL),
                           ("label", "String", OPTIONAL),
                           ("metainfo", "Boolean", OPTIONAL),
                           ("output", "String", OPTIONAL),
                           ("show", "String", OPTIONAL),
                           ("showudfs", "Boolean", OPTIONAL)]),
}

RESULT_TYPES = {
    "CreateODBCDateTime": "ODBCDateTime",
    "CreateODBCTime": "ODBCTime",
    "CreateObject": "Object",
    "ImageCopy": "Image",
    "ImageGetBufferedImage": "Object",
    "ImageNew": "Image",
    "ImageRead": "Image",
    "ImageReadBase64": "Image",
}

PARAM_TYPES = {
    ("QuotedValueList", "column"): "QueryColumn",
    ("REFind", "reg_expression"): "RegEx",
    ("REFindNoCase", "reg_expression"): "RegEx",
    ("REMatch", "reg_expression"): "RegEx",
    ("REMatchNoCase", "reg_expression"): "RegEx",
    ("REReplace", "regex"): "RegEx",
    ("REReplaceNoCase", "reg_expression"): "RegEx",
    ("ValueList", "column"): "QueryColumn",
}

HEADER = """\
# ColdFusion built-in functions for the call tips, the input of
# tools/generate_function_catalogue.py.
# Written by tools/convert_functions.py; edit the source facts, not this file.
# A line without a leading tab names a function and its result type. A line
# with one leading tab is a parameter of the function above, in call order:
# name, type, required|optional. Types are the plug-in's value type names.
"""


def fail(message):
    sys.exit("convert_functions: " + message)


def checked_text(value, where):
    if not isinstance(value, str):
        fail("%s is not text" % where)
    return value


def function_name(entry):
    name = checked_text(entry.get("name"), "a function name")
    if not re.fullmatch(r"[A-Za-z][A-Za-z0-9]*", name):
        fail("the function name %r is not letters and digits" % name)
    return name


def value_type(word, where, result=False):
    word = checked_text(word, where)
    if word not in TYPE_WORDS:
        fail("%s has the unknown type %r" % (where, word))
    mapped = TYPE_WORDS[word]
    if mapped == "Void" and not result:
        fail("%s is void, which only a result can be" % where)
    return mapped


def param_name(text, where):
    text = re.sub(r"\([^)]*\)", "", checked_text(text, where))
    name = re.split(r"/| or ", text)[0].strip().lower()
    if not re.fullmatch(r"[a-z][a-z0-9_]*", name):
        fail("%s is named %r" % (where, text))
    return name


def signature(entry, name):
    if name in SIGNATURES:
        return SIGNATURES[name]
    result = RESULT_TYPES.get(name) or value_type(entry.get("returns"), name + " result", True)
    params = []
    for index, param in enumerate(entry.get("params") or []):
        where = "%s parameter %d" % (name, index)
        pname = param_name(param.get("name"), where)
        ptype = PARAM_TYPES.get((name, pname)) or value_type(param.get("type"), where)
        required = param.get("required")
        if not isinstance(required, bool):
            fail("%s has no true/false required flag" % where)
        params.append((pname, ptype, required))
    return result, params


def function_lines(name, result, params):
    if len(params) > MAX_PARAMS:
        fail("%s has %d parameters, more than the %d slots" % (name, len(params), MAX_PARAMS))
    for _, ptype, _ in params:
        if ptype not in VALUE_TYPES or ptype == "Void":
            fail("%s has a parameter of type %s" % (name, ptype))
    lines = ["%s\t%s" % (name, result)]
    for pname, ptype, required in params:
        lines.append("\t%s\t%s\t%s" % (pname, ptype, "required" if required else "optional"))
    return lines


def convert(entries):
    if not isinstance(entries, list):
        fail("the input is not a list of functions")
    names = [function_name(entry) for entry in entries]
    keys = [name.lower() for name in names]
    if len(set(keys)) != len(keys):
        fail("two functions share a lower-case key")
    if keys != sorted(keys):
        fail("the functions are not in the order of their lower-case keys")
    if len(keys) != CATALOGUE_SIZE:
        fail("%d functions, not %d" % (len(keys), CATALOGUE_SIZE))
    for fixed in list(SIGNATURES) + list(RESULT_TYPES) + [n for n, _ in PARAM_TYPES]:
        if fixed not in names:
            fail("%s is fixed here but not in the input" % fixed)
    lines = []
    for entry, name in zip(entries, names):
        lines += function_lines(name, *signature(entry, name))
    return HEADER + "\n".join(lines) + "\n"


if __name__ == "__main__":
    fact_conversion.run(sys.argv, __doc__, "functions.tsv", convert)
