#!/usr/bin/env python3
"""Writes data/functions.tsv, the built-in function signatures of the call tips.

Run once by hand when the function facts change, and commit the result:
    tools/convert_functions.py CFML-FUNCTIONS.json [OUTPUT.tsv]

CFML-FUNCTIONS.json is a list of {name, returns, params: [{name, type,
required}], engines: {engine: {minimum_version, deprecated, removed}},
member: {of, name, syntax}}, one entry per built-in function. The output is
line based, one field per tab, in the order of the lower-case keys:
    - a line starting with "#" is a comment;
    - a line without a leading tab names a function, its result type, and
      what ColdFusion and Lucee say of it (see ENGINE FIELDS below);
    - a line with one leading tab is a parameter of the function above, in
      call order: name, type, "required" or "optional";
    - a line with one leading tab and "member of" in its first field is the
      function's member form: the receiver's type (array, struct, string,
      list, query, date, image or any), the method's name, and the parameter
      that becomes the receiver.
Types are written as the plug-in's value type names (String, Numeric, ...).

ENGINE FIELDS: "-" when the engine has no such function, "+" when it has
and its first version is not known, else that first version; then
" deprecated VERSION" and " removed VERSION" where the facts say so.

Display names keep the spelling the call-tip catalogue has always shown
(CATALOGUE_SPELLINGS); any other name is the reference's with its first
letter in capitals.

Three kinds of facts here take precedence over the input:
    - SIGNATURES: functions whose whole signature the plug-in fixes itself,
      whatever the input says;
    - RESULT_TYPES: results more specific than the input's type word, where
      the function name says so (CreateODBCDate gives an ODBC date);
    - PARAM_TYPES: parameters more specific than the input's type word (the
      pattern of the regular-expression functions, a query column).
Parameter names are lower-cased; a name given with alternatives or remarks
("value or callback", "number/row(s)") keeps its first alternative. Past
the ten slots a record has, further parameters are left out.
"""

import re
import sys

import fact_conversion

MAX_PARAMS = 10
CATALOGUE_SIZE = 806

VALUE_TYPES = ["Any", "Array", "Binary", "Boolean", "DateTime", "Node", "Numeric",
               "Object", "Query", "QueryColumn", "RegEx", "String", "Struct",
               "VariableName", "ODBCDateTime", "ODBCDate", "ODBCTime", "Image", "Void"]

TYPE_WORDS = {
    "string": "String", "numeric": "Numeric", "boolean": "Boolean", "any": "Any",
    "variableName": "VariableName", "date": "DateTime", "struct": "Struct",
    "array": "Array", "binary": "Binary", "query": "Query", "xml": "Node",
    "function": "Any", "uuid": "String", "void": "Void",
    "guid": "String", "component": "Object",
}

# The spellings of the catalogue's display names that are not simply the
# reference's name with a capital first letter.
CATALOGUE_SPELLINGS = """
ACos ASin BitSHLN BitSHRN CreateTimeSpan DE DotNetToCFType EntitytoQuery
GetComponentMetaData GetHttpRequestData GetHttpTimeString GetLocalHostIP
GetMetaData GetTimeZoneInfo GetVFSMetaData HTMLCodeFormat HTMLEditFormat
ImageGetIPTCTag ImageGrayscale ImageScaleToFit IsIPv6 IsLocalHost
IsXmlAttribute IsXmlDoc IsXmlElem IsXmlNode IsXmlRoot JSStringFormat
LSCurrencyFormat LSDateFormat LSEuroCurrencyFormat LSIsCurrency LSIsDate
LSIsNumeric LSNumberFormat LSParseCurrency LSParseDateTime
LSParseEuroCurrency LSParseNumber LSTimeFormat ORMClearSession
ORMCloseSession ORMEvictCollection ORMEvictEntity ORMEvictQueries
ORMExecuteQuery ORMFlush ORMGetSession ORMGetSessionFactory ORMReload REFind
REFindNoCase ReleaseComObject REMatch REMatchNoCase REReplace
REReplaceNoCase SpreadsheetAddImage SpreadsheetWrite TransactionSetSavePoint
URLDecode URLEncodedFormat URLSessionFormat
""".split()

ENGINES = ("coldfusion", "lucee")
MEMBER_TYPES = ("array", "struct", "string", "list", "query", "date", "image", "any")
# The reference's type word of a receiver of each member type.
RECEIVER_TYPE_WORDS = {"array": "array", "struct": "struct", "string": "string",
                       "list": "string", "query": "query", "date": "date"}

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
# A line without a leading tab names a function, its result type, and what
# ColdFusion and Lucee say of it: "-" not there, "+" there since a version not
# known, else the first version; then "deprecated V" and "removed V" where so.
# A line with one leading tab is a parameter of the function above, in call
# order: name, type, required|optional; or, with "member of" first, its member
# form: the receiver's type, the method's name and the receiving parameter.
# Types are the plug-in's value type names.
"""


def fail(message):
    sys.exit("convert_functions: " + message)


def checked_text(value, where):
    if not isinstance(value, str):
        fail("%s is not text" % where)
    return value


def function_name(entry, spellings):
    name = checked_text(entry.get("name"), "a function name")
    if not re.fullmatch(r"[A-Za-z][A-Za-z0-9_]*", name):
        fail("the function name %r is not letters, digits and underscores" % name)
    return spellings.get(name.lower(), name[0].upper() + name[1:])


def engine_field(entry, engine, name):
    engines = entry.get("engines")
    if not isinstance(engines, dict):
        fail("%s has no engines" % name)
    facts = engines.get(engine)
    if facts is None:
        return "-"
    since = checked_text(facts.get("minimum_version", ""), "%s %s version" % (name, engine)).strip()
    field = since or "+"
    for word in ("deprecated", "removed"):
        if word in facts:
            version = checked_text(facts[word], "%s %s %s" % (name, engine, word)).strip()
            field += " " + word + (" " + version if version else "")
    if not re.fullmatch(r"[-+0-9A-Za-z. ]+", field):
        fail("%s has the %s facts %r" % (name, engine, field))
    return field


def receiver_name(member, params, name):
    """The parameter that the member form's receiver stands for: the one the
    form's syntax names before its dot, else the first of the receiver's type,
    else the first parameter."""
    if not params:
        fail("%s has a member form but no parameter to receive it" % name)
    syntax = checked_text(member.get("syntax"), name + " member syntax")
    written = syntax.split(".", 1)[0].strip().lower()
    names = [pname for pname, _, _ in params]
    if written in names:
        return written
    type_word = RECEIVER_TYPE_WORDS.get(member["of"])
    for (pname, _, _), raw in zip(params, params_raw[name]):
        if type_word and raw == type_word:
            return pname
    return names[0]


def member_line(entry, name, params):
    member = entry.get("member")
    if member is None:
        return []
    if not isinstance(member, dict) or member.get("of") not in MEMBER_TYPES:
        fail("%s has a member form of no known type" % name)
    method = checked_text(member.get("name"), name + " member name")
    if not re.fullmatch(r"[A-Za-z][A-Za-z0-9_]*", method):
        fail("%s has the member name %r" % (name, method))
    # Methods are written as the reference's members are: a small first letter.
    method = method[0].lower() + method[1:]
    return ["\tmember of\t%s\t%s\t%s" % (member["of"], method, receiver_name(member, params, name))]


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
    # Words of one name ("extra options") are joined as the reference's own names are.
    name = re.sub(r"\s+", "_", re.split(r"/| or ", text)[0].strip().lower())
    if not re.fullmatch(r"[a-z][a-z0-9_]*", name):
        fail("%s is named %r" % (where, text))
    return name


# The reference's type words of each function's parameters, for finding a receiver.
params_raw = {}


def signature(entry, name):
    params_raw[name] = [param.get("type") for param in (entry.get("params") or [])][:MAX_PARAMS]
    if name in SIGNATURES:
        return SIGNATURES[name]
    result = RESULT_TYPES.get(name) or value_type(entry.get("returns"), name + " result", True)
    params = []
    for index, param in enumerate((entry.get("params") or [])[:MAX_PARAMS]):
        where = "%s parameter %d" % (name, index)
        pname = param_name(param.get("name"), where)
        ptype = PARAM_TYPES.get((name, pname)) or value_type(param.get("type"), where)
        required = param.get("required")
        if not isinstance(required, bool):
            fail("%s has no true/false required flag" % where)
        params.append((pname, ptype, required))
    return result, params


def function_lines(entry, name, result, params):
    if len(params) > MAX_PARAMS:
        fail("%s has %d parameters, more than the %d slots" % (name, len(params), MAX_PARAMS))
    for _, ptype, _ in params:
        if ptype not in VALUE_TYPES or ptype == "Void":
            fail("%s has a parameter of type %s" % (name, ptype))
    engines = [engine_field(entry, engine, name) for engine in ENGINES]
    lines = ["\t".join([name, result] + engines)]
    for pname, ptype, required in params:
        lines.append("\t%s\t%s\t%s" % (pname, ptype, "required" if required else "optional"))
    return lines + member_line(entry, name, params)


def convert(entries):
    if not isinstance(entries, list):
        fail("the input is not a list of functions")
    spellings = {name.lower(): name for name in CATALOGUE_SPELLINGS}
    entries = sorted(entries, key=lambda entry: checked_text(entry.get("name"), "a function name").lower())
    names = [function_name(entry, spellings) for entry in entries]
    keys = [name.lower() for name in names]
    if len(set(keys)) != len(keys):
        fail("two functions share a lower-case key")
    for spelling in spellings:
        if spelling not in keys:
            fail("the spelling %s names no function of the input" % spellings[spelling])
    if len(keys) != CATALOGUE_SIZE:
        fail("%d functions, not %d" % (len(keys), CATALOGUE_SIZE))
    for fixed in list(SIGNATURES) + list(RESULT_TYPES) + [n for n, _ in PARAM_TYPES]:
        if fixed not in names:
            fail("%s is fixed here but not in the input" % fixed)
    lines = []
    for entry, name in zip(entries, names):
        lines += function_lines(entry, name, *signature(entry, name))
    return HEADER + "\n".join(lines) + "\n"


if __name__ == "__main__":
    fact_conversion.run(sys.argv, __doc__, "functions.tsv", convert)
