#!/usr/bin/env python3
"""Checks brindlewick-render on a fixture page: its raw styles, its page and
its terminal colours, what it does with binary and large input, and its exit
status and message for files it cannot read.

Usage: render_check.py RENDER-PROGRAM FIXTURE.cfm
"""
import os
import subprocess
import sys
import tempfile

# Style numbers the lexer writes (they never change, the editing assistant reads them back).
CF_TAG, HTML_TAG, CF_COMMENT, EXPRESSION = 2, 1, 12, 13
KNOWN_ATTRIBUTE, UNKNOWN_ATTRIBUTE, QUERY_KEYWORD, SCRIPT_KEYWORD = 15, 16, 21, 22
FOLD_HEADER = 0x2000

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def run(program, *args, stdin=None):
    return subprocess.run([program, *args], capture_output=True, stdin=stdin, timeout=120)


def styles_by_line(output):
    """{line number: (level, state, [style per byte])} from --styles output."""
    lines = {}
    for row in output.decode().splitlines():
        if row.startswith("#"):
            continue
        number, level, state, *runs = row.split("\t")
        styles = []
        for run_text in (runs[0].split() if runs else []):
            style, count = run_text.split("*")
            styles += [int(style)] * int(count)
        lines[int(number)] = (int(level, 16), int(state, 16), styles)
    return lines


def style_of(lines, text, line, word):
    """The style of the first byte of word on that line (1-based)."""
    column = text.splitlines()[line - 1].index(word)
    return lines[line][2][column]


def main():
    program, fixture = sys.argv[1], sys.argv[2]
    with open(fixture) as f:
        text = f.read()

    result = run(program, "--styles", fixture)
    check(result.returncode == 0, "--styles exits 0")
    lines = styles_by_line(result.stdout)
    check(len(lines) == text.count("\n") + 1, "--styles has a row per line, the one after the last line end too")
    check(style_of(lines, text, 1, "<!---") == CF_COMMENT, "ColdFusion comment styled as one")
    check(style_of(lines, text, 2, "<cfparam") == CF_TAG, "<cfparam styled as a ColdFusion tag")
    check(style_of(lines, text, 2, "name") == KNOWN_ATTRIBUTE, "cfparam's name known to the shipped database")
    check(style_of(lines, text, 8, "bogus") == UNKNOWN_ATTRIBUTE, "cfoutput's bogus attribute unknown")
    check(style_of(lines, text, 4, "SELECT") == QUERY_KEYWORD, "SELECT inside cfquery is a query keyword")
    check(style_of(lines, text, 9, "#id#") == EXPRESSION, "#id# styled as an expression")
    check(style_of(lines, text, 9, "<p") == HTML_TAG, "<p styled as an HTML tag")
    check(style_of(lines, text, 12, "var") == SCRIPT_KEYWORD, "var in a script block is a script keyword")
    check(lines[8][0] & FOLD_HEADER != 0 and lines[9][0] & 0xFFF > lines[8][0] & 0xFFF,
          "<cfoutput> opens a fold, its body lies deeper")
    check(lines[3][1] == lines[4][1] and lines[4][1] != 0, "the cfquery body carries the region in its line state")

    result = run(program, "--html", fixture)
    page = result.stdout.decode()
    check(result.returncode == 0 and page.startswith("<!DOCTYPE html>") and page.rstrip().endswith("</html>"),
          "--html writes a whole page")
    check(".s2{color:#800000;background:#FFFFFF;font-weight:bold;}" in page,
          "the page takes the ColdFusion tag's colour and bold from Brindlewick.xml")
    check('<span class="s2">&lt;cfparam</span>' in page and "<cfparam" not in page,
          "the page escapes the markup it shows")

    dark = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "Brindlewick.dark.xml")
    result = run(program, "--html", "--config", dark, fixture)
    page = result.stdout.decode()
    check(result.returncode == 0 and "body{margin:0;color:#DCDCCC;background:#3F3F3F;}" in page,
          "--config with the dark palette: the page in its default colours")
    check(".s2{color:#F0C878;background:#3F3F3F;font-weight:bold;}" in page,
          "a style of the dark palette takes its colours from the dark file")
    check("background:#E4E4E4" not in page, "the gutter of a dark page is dark")

    result = run(program, "--ansi", fixture)
    colours = result.stdout.decode()
    check(result.returncode == 0 and "\x1b[0;38;2;128;0;0;1m<cfparam" in colours,
          "--ansi writes the ColdFusion tag in its 24-bit colour, bold")
    check(all(row.endswith("\x1b[0m") for row in colours.splitlines()), "--ansi resets the colours at every line end")

    with subprocess.Popen([program, fixture], stdout=subprocess.PIPE, stderr=subprocess.PIPE) as piped:
        out, _ = piped.communicate(timeout=120)
    check(out.decode().startswith("<!DOCTYPE html>"), "without a choice and not to a terminal, a page")

    with tempfile.TemporaryDirectory() as folder:
        binary = os.path.join(folder, "binary.cfm")
        data = bytes(range(256)) * 64 + b"<cfset \x1b[31m \x00 \xff\xfe #x# <cfif"
        with open(binary, "wb") as f:
            f.write(data)
        for option in ("--html", "--ansi", "--styles"):
            result = run(program, option, binary)
            check(result.returncode == 0, "binary input through %s exits 0" % option)
            try:
                result.stdout.decode("utf-8")
                valid = True
            except UnicodeDecodeError:
                valid = False
            check(valid, "binary input through %s gives valid UTF-8" % option)
        result = run(program, "--ansi", binary)
        check(b"\x1b[31m" not in result.stdout, "an escape in the input never reaches the terminal")

        large = os.path.join(folder, "large.cfm")
        with open(large, "w") as f:
            line = "<p>plain text on a large page, line after line</p>\n"
            f.write(line * (11 * 1024 * 1024 // len(line) + 1))
        result = run(program, "--styles", large)
        check(result.returncode == 0 and b"styling" in result.stderr and result.stderr.count(b"\n") == 1,
              "an input over 10 MB gets one progress line on stderr")

        small = run(program, "--styles", fixture)
        check(small.stderr == b"", "a small input gets no progress line")

        # Sparse: refused on its size, before a byte is read.
        huge = os.path.join(folder, "huge.cfm")
        with open(huge, "wb") as f:
            f.truncate(1 << 30)

        missing = os.path.join(folder, "missing.cfm")
        for what, args in (("a missing file", [missing]),
                           ("a file too large for an editor document", [huge]),
                           ("a folder", [folder]),
                           ("a missing configuration", ["--config", missing, fixture]),
                           ("a missing database", ["--database", missing, fixture]),
                           ("an unknown option", ["--colour", fixture]),
                           ("no file", [])):
            result = run(program, *args)
            message = result.stderr.decode()
            check(result.returncode == 2 and message.startswith("brindlewick-render: ") and
                  message.count("\n") <= 2 and result.stdout == b"",
                  "%s: exit 2, a message on stderr, nothing on stdout" % what)
        check(not os.path.exists(missing), "a missing database is not created")

    print("%d failure(s)" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
