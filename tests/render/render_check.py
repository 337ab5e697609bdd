#!/usr/bin/env python3
"""Checks brindlewick-render on a fixture page: its raw styles, its page and
its terminal colours, what it does with binary and large input and with
controls in the text or in a file name, which databases it uses, and its exit
status and message for files it cannot read or must not open.

Usage: render_check.py RENDER-PROGRAM FIXTURE.cfm SHIPPED-DATABASE
       render_check.py --large-page RENDER-PROGRAM   (a page over 10 MB: its progress line)
"""
import os
import re
import shutil
import sqlite3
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


def run(program, *args, stdin=None, timeout=120):
    return subprocess.run([program, *args], capture_output=True, stdin=stdin, timeout=timeout)


# What acts on a terminal or reorders what it shows: C0 controls but tabs and
# line feeds, DEL, the C1 controls, and the bidirectional embeddings, overrides and
# isolates.
CONTROLS = re.compile("[\x00-\x08\x0b-\x1f\x7f\x80-\x9f\u202a-\u202e\u2066-\u2069]")


def has_controls(output):
    return CONTROLS.search(output.decode("utf-8", "replace")) is not None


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


def large_page(program):
    """Styling a page over 10 MB takes long enough to be a ctest test of its own."""
    strange = "name\x1b]0;title\x07\u009b2J\u202e.cfm"
    with tempfile.TemporaryDirectory() as folder:
        large = os.path.join(folder, "large" + strange)
        with open(large, "w") as f:
            line = "<p>plain text on a large page, line after line</p>\n"
            f.write(line * (11 * 1024 * 1024 // len(line) + 1))
        result = run(program, "--styles", large)
        check(result.returncode == 0 and b"styling" in result.stderr and result.stderr.count(b"\n") == 1,
              "an input over 10 MB gets one progress line on stderr")
        check(not has_controls(result.stderr), "the progress line shows the file's name with its controls visible")
    print("%d failure(s)" % len(failures))
    return 1 if failures else 0


def main():
    if sys.argv[1] == "--large-page":
        return large_page(sys.argv[2])
    program, fixture, shipped = sys.argv[1], sys.argv[2], sys.argv[3]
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

        # The C1 controls CSI, OSC and ST would clear the screen and set the
        # title; the bidirectional ones would reorder the line.
        controls = os.path.join(folder, "controls.cfm")
        with open(controls, "w", encoding="utf-8") as f:
            f.write('<cfset a = "\u009b2J\u009d0;title\u009c"> \u0085 \u202e\u202a\u2066\u2069 #a#\n')
        for option in ("--ansi", "--html"):
            result = run(program, option, controls)
            shown = result.stdout.decode("utf-8", "replace")
            # The writer's own colour escapes aside.
            check(result.returncode == 0 and not CONTROLS.search(re.sub("\x1b\\[[0-9;]*m", "", shown)),
                  "C1 and bidirectional controls in the text do not reach %s output raw" % option)
            check(all(name in shown for name in ("<U+009B>", "<U+009D>", "<U+009C>", "<U+0085>", "<U+202E>",
                                                 "<U+202A>", "<U+2066>", "<U+2069>"))
                  if option == "--ansi" else "&lt;U+009B&gt;" in shown,
                  "%s shows each of them as its code" % option)

        # A name that would set the terminal's title, clear it and reverse the line.
        strange = "name\x1b]0;title\x07\u009b2J\u202e.cfm"
        result = run(program, "--styles", os.path.join(folder, strange))
        check(result.returncode == 2 and result.stderr.count(b"\n") == 1 and not has_controls(result.stderr),
              "a missing file's name reaches stderr with its controls made visible")

        small = run(program, "--styles", fixture)
        check(small.stderr == b"", "a small input gets no progress line")

        # Sparse: refused on its size, before a byte is read.
        huge = os.path.join(folder, "huge.cfm")
        with open(huge, "wb") as f:
            f.truncate(1 << 30)

        # Opening a FIFO for reading waits for a writer that never comes.
        fifo = os.path.join(folder, "fifo.cfm")
        os.mkfifo(fifo)
        for what, args in (("a FIFO as the page", [fifo]),
                           ("a FIFO as the configuration", ["--config", fifo, fixture]),
                           ("a FIFO as the database", ["--database", fifo, fixture]),
                           ("a device as the page", ["/dev/zero"])):
            try:
                result = run(program, *args, timeout=30)
                refused = (result.returncode == 2 and result.stderr.count(b"\n") == 1 and
                           b"not a regular file" in result.stderr and result.stdout == b"")
            except subprocess.TimeoutExpired:
                refused = False
            check(refused, "%s: exit 2 with one line, without opening it" % what)

        # The database is opened as the plug-in opens it: a file larger than
        # any document is used (the header says how much of it is the
        # database), and one with a view in place of a table is not.
        extended = os.path.join(folder, "extended.db3")
        shutil.copyfile(shipped, extended)
        with open(extended, "r+b") as f:
            f.truncate(3 << 30)
        result = run(program, "--styles", "--database", extended, fixture)
        check(result.returncode == 0 and
              style_of(styles_by_line(result.stdout), text, 2, "name") == KNOWN_ATTRIBUTE,
              "a 3 GB database is used without being read into memory")

        viewed = os.path.join(folder, "viewed.db3")
        shutil.copyfile(shipped, viewed)
        connection = sqlite3.connect(viewed)
        connection.executescript("ALTER TABLE tags RENAME TO stored_tags; CREATE VIEW tags AS SELECT * FROM stored_tags;")
        connection.close()
        result = run(program, "--styles", "--database", viewed, fixture)
        check(result.returncode == 0 and result.stderr == b"" and
              style_of(styles_by_line(result.stdout), text, 2, "name") == UNKNOWN_ATTRIBUTE,
              "a database with a view in place of a table is not used, as the plug-in does not")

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
