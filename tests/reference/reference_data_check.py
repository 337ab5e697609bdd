#!/usr/bin/env python3
"""The committed data files against the reference they are derived from:
each converter, run again on the reference, gives the committed bytes, and
the facts arrive whole (every function, tag and member form).

    reference_data_check.py SOURCE-DIR REFERENCE-DIR

Exit status 77 (skipped) when REFERENCE-DIR is missing.
"""

import json
import os
import subprocess
import sys
import tempfile


def run(source, *args):
    subprocess.run([sys.executable] + list(args), check=True, cwd=source)


def read(path):
    with open(path, encoding="utf-8", newline="") as f:
        return f.read()


def function_lines(text):
    """{display name: (fields, [parameter lines], [member lines])}."""
    functions = {}
    current = None
    for line in text.split("\n"):
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        if fields[0]:
            current = functions.setdefault(fields[0], (fields[1:], [], []))
        elif fields[1] == "member of":
            current[2].append(fields[2:])
        else:
            current[1].append(fields[1:])
    return functions


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    source, reference = argv[1], argv[2]
    functions_json = os.path.join(reference, "cfml-functions.json")
    tags_json = os.path.join(reference, "cfml-tags.json")
    if not os.path.isfile(functions_json) or not os.path.isfile(tags_json):
        print("no reference data at %s" % reference)
        return 77
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        outputs = {
            "data/functions.tsv": os.path.join(scratch, "functions.tsv"),
            "data/reference-tags.tsv": os.path.join(scratch, "reference-tags.tsv"),
        }
        run(source, "tools/convert_functions.py", functions_json, outputs["data/functions.tsv"])
        run(source, "tools/convert_reference_tags.py", tags_json, outputs["data/reference-tags.tsv"])
        outputs["reference/TagEnginesData.inc"] = os.path.join(scratch, "TagEnginesData.inc")
        run(source, "tools/convert_tag_engines.py", tags_json, outputs["reference/TagEnginesData.inc"])
        # The language files are written from the committed function list.
        light = os.path.join(scratch, "Brindlewick.xml")
        dark = os.path.join(scratch, "Brindlewick.dark.xml")
        run(source, "tools/generate_language_config.py", tags_json, light, dark)
        outputs["data/Brindlewick.xml"] = light
        outputs["data/Brindlewick.dark.xml"] = dark
        for committed, fresh in outputs.items():
            if read(os.path.join(source, committed)) != read(fresh):
                problems.append("%s is not what its converter makes of the reference" % committed)

    with open(functions_json, encoding="utf-8") as f:
        reference_functions = json.load(f)
    with open(tags_json, encoding="utf-8") as f:
        reference_tags = json.load(f)
    functions = function_lines(read(os.path.join(source, "data/functions.tsv")))
    by_key = {name.lower(): facts for name, facts in functions.items()}

    def expect(condition, message):
        if not condition:
            problems.append(message)

    expect(len(functions) == len(reference_functions) == 806,
           "%d functions, the reference has %d" % (len(functions), len(reference_functions)))
    members = [(entry["name"], entry["member"]) for entry in reference_functions if "member" in entry]
    expect(len(members) == 214, "%d member forms in the reference" % len(members))
    for name, member in members:
        facts = by_key.get(name.lower())
        method = member["name"][0].lower() + member["name"][1:]
        expect(facts is not None and [member["of"], method] in [line[:2] for line in facts[2]],
               "the member form %s.%s of %s is not in data/functions.tsv" % (member["of"], method, name))
    expect(sum(len(facts[2]) for facts in functions.values()) == 214, "member lines beyond the reference's")

    # A few entries whole.
    exact = {
        "QueryExecute": (["Query", "11", "4.5"],
                         [["sql", "String", "required"], ["params", "Any", "optional"],
                          ["options", "Struct", "optional"]], []),
        "ArrayMap": (["Array", "11", "+"],
                     [["array", "Array", "required"], ["callback", "Any", "required"],
                      ["parallel", "Boolean", "optional"], ["maxthreads", "Numeric", "optional"]],
                     [["array", "map", "array"]]),
        "DateDiff": (["Numeric", "+", "+"],
                     [["datepart", "String", "required"], ["date1", "DateTime", "required"],
                      ["date2", "DateTime", "required"]], [["date", "diff", "date2"]]),
        "HTMLEditFormat": (["String", "+ deprecated 11 removed 2025", "+"],
                           [["string", "String", "required"], ["version", "Numeric", "optional"]], []),
        "Argon2CheckHash": (["Boolean", "-", "5.3.8"],
                            [["input", "String", "required"], ["hash", "String", "required"],
                             ["variant", "String", "optional"]], []),
        "Len": (["Numeric", "+", "+"], [["object", "Object", "required"]], []),
    }
    for name, facts in exact.items():
        expect(functions.get(name) == facts, "%s is %r, not %r" % (name, functions.get(name), facts))

    tags = [line for line in read(os.path.join(source, "data/reference-tags.tsv")).split("\n")
            if line and not line.startswith(("#", "\t"))]
    expect(len(tags) == len(reference_tags) == 170, "%d tags, the reference has %d" % (len(tags), len(reference_tags)))
    tag_text = read(os.path.join(source, "data/reference-tags.tsv"))
    expect("(component name)" not in tag_text, "a placeholder is offered as a value")
    expect("\tTrue" not in tag_text and "\tFalse" not in tag_text, "true or false in capitals")
    expect("\n\tclientmanagement\tboolean\toptional\ttrue\tfalse\n" in tag_text, "cfapplication's clientmanagement")

    for problem in problems:
        print("reference_data_check: " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
