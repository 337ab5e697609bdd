#!/usr/bin/env python3
"""The plug-in list's rules in scripts/release.py: a well-formed entry passes,
and each way an entry breaks a rule is reported. Exits 0 when all hold."""
import copy
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import release  # noqa: E402

DIGEST = "ab" * 32
GOOD = {
    "folder-name": "Brindlewick",
    "display-name": "ColdFusion Lexer",
    "version": "0.6.0",
    "npp-compatible-versions": "[7.8,]",
    "id": DIGEST,
    "repository": "https://brindlewick.example.org/releases/Brindlewick-0.6.0-x64.zip",
    "description": "d",
    "author": "a",
    "homepage": "https://brindlewick.example.org/",
}

# (what is wrong, change to the good entry, a word the report must hold)
BROKEN = [
    ("no folder name", lambda e: e.pop("folder-name"), "folder-name is required"),
    ("no display name", lambda e: e.pop("display-name"), "display-name is required"),
    ("no version", lambda e: e.pop("version"), "version is required"),
    ("no id", lambda e: e.pop("id"), "id is required"),
    ("no repository", lambda e: e.pop("repository"), "repository is required"),
    ("five numbers", lambda e: e.update(version="0.6.0.0.1"), "one to four numbers"),
    ("a letter in the version", lambda e: e.update(version="0.6.0-beta"), "one to four numbers"),
    ("a number as version", lambda e: e.update(version=6), "one to four numbers"),
    ("short id", lambda e: e.update(id="ab" * 31), "64 hex digits"),
    ("id not hex", lambda e: e.update(id="zz" * 32), "64 hex digits"),
    ("id of another zip", lambda e: e.update(id="cd" * 32), "not the zip's SHA-256"),
    ("repository not a URI", lambda e: e.update(repository="releases/x.zip"), "repository"),
    ("homepage with a space", lambda e: e.update(homepage="https://example.org/a b"), "homepage"),
    ("no bracket", lambda e: e.update({"npp-compatible-versions": "7.8"}), "npp-compatible-versions"),
    ("bracket without bounds", lambda e: e.update({"npp-compatible-versions": "[,]"}), "npp-compatible-versions"),
    ("bracket with a word", lambda e: e.update({"npp-compatible-versions": "[7.8,latest]"}),
     "npp-compatible-versions"),
]

ACCEPTED_FORMS = ["[5.9,]", "[,8.3]", "[7.8,8.6.9]", "[8,8.4.1.2]"]


def main():
    failures = 0

    def check(ok, what):
        nonlocal failures
        print("%s %s" % ("ok  " if ok else "FAIL", what))
        failures += not ok

    check(release.list_entry_problems(GOOD, "x64", DIGEST) == [], "a well-formed entry passes")
    upper = dict(GOOD, id=DIGEST.upper())
    check(release.list_entry_problems(upper, "x64", DIGEST) == [], "the id's case does not matter")
    for form in ACCEPTED_FORMS:
        entry = dict(GOOD, **{"npp-compatible-versions": form})
        check(release.list_entry_problems(entry, "x64", DIGEST) == [], "editor versions %s accepted" % form)
    for what, change, word in BROKEN:
        entry = copy.deepcopy(GOOD)
        change(entry)
        problems = release.list_entry_problems(entry, "x64", DIGEST)
        check(any(word in p for p in problems), "%s is reported (%s)" % (what, "; ".join(problems) or "nothing"))
    check(release.four_numbers("0.6") == (0, 6, 0, 0), "a version is filled out to four numbers")
    check(release.pe_versions(b"MZ" + b"\0" * 100) is None, "a file that is no PE has no version")
    print("%s: %d failure(s)" % ("FAILED" if failures else "passed", failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
