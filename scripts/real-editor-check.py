#!/usr/bin/env python3
"""The release inside the real Notepad++ (the real-hosts folder, under Wine).

Copies one editor folder, installs the release zip as Plugins Admin does (into
plugins/Brindlewick/ only), and starts the copy twice through the folder's
run.sh with a probe script:

  first start   the XML and the database are copied into plugins/Config, the
                pages of tests/windows/pages/ are styled as our own test host
                styles them (styles, fold levels, line states), and the typing
                scenarios of tests/notepad++/typing.txt show what they must;
  between       the user changes the XML (as the Style Configurator would);
  second start  the pages are styled again, nothing is copied again and the
                user's XML is left as it was;
  upgrade       plugins/Config gets the files of an older release (a database
                without a data version that knows no tag's attributes, an XML
                whose CF TAG set is empty) with a colour the user changed,
                the zip is unpacked again as Plugins Admin upgrades, and the
                third start must bring the shipped database and keyword sets
                in, keep the colour and a backup of the user's XML, and style
                the pages as our own host does with the shipped files.

Exits 77 (skipped) when the editor folder is missing. The zip must be there
and hold the DLL given (the tree's own, just built): a zip left from before a
code change would test an old DLL, so a missing or older zip fails the check.
Our own host is the renderer (tools/render), which styles with the plug-in's
lexer, the shipped XML's keyword sets and the shipped database, as the editor
does once the plug-in is ready.
Usage: real-editor-check.py --editor DIR --zip ZIP --dll DLL --renderer PROGRAM --work DIR
The Wine prefix of run.sh comes from NPP_WINEPREFIX.
"""
import argparse
import os
import shlex
import shutil
import sqlite3
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import release  # noqa: E402
PAGES = os.path.join(ROOT, "tests", "windows", "pages")
TABLE = os.path.join(ROOT, "tests", "notepad++", "typing.txt")
DATA_FILES = ("Brindlewick.xml", "Brindlewick.db3")
STYLE_DIGITS = "0123456789abcdefghijklmnopqrstuv"
USER_CHANGE = b"\n<!-- the user's own change -->\n"
SHOW_OFFER = "Show completion list or call tip"

failures = []


def fail(message):
    failures.append(message)
    print("FAIL " + message)


def ok(message):
    print("ok   " + message)


def decode(text):
    return text.replace("\\n", "\n").replace("\\t", "\t")


# The first of the editor's plug-in command numbers; the plug-ins' folders are
# loaded in name order, and ours comes before the probe's.
FIRST_COMMAND = 22000


def editor_version(editor):
    """(8, 9, 7) from a folder named v8.9.7-32."""
    name = os.path.basename(editor.rstrip("/"))
    try:
        return tuple(int(part) for part in name[1:].split("-")[0].split("."))
    except ValueError:
        return (0,)


class Row:
    def __init__(self, fields, number):
        self.known_fault = fields[0] == "known-fault"
        if self.known_fault:
            fields = fields[1:]
        # since-X.Y.Z: the row needs an editor of that version or later.
        self.since = (0,)
        if fields[0].startswith("since-"):
            self.since = tuple(int(part) for part in fields[0][len("since-"):].split("."))
            fields = fields[1:]
        if "=>" not in fields or fields.index("=>") < 3:
            raise ValueError("typing.txt:%d: NAME EXT PAGE STEP... => EXPECTATION..." % number)
        split = fields.index("=>")
        self.name, self.extension, page = fields[0], fields[1], decode(fields[2])
        self.steps = fields[3:split]
        self.expectations = fields[split + 1:]
        if page.count("|") != 1 or not self.expectations:
            raise ValueError("typing.txt:%d: one caret mark and an expectation needed" % number)
        self.caret = len(page[:page.index("|")].encode("utf-8"))
        self.page = page.replace("|", "", 1)


# The editor's default auto-completion, which every row is typed under: its
# word completion from the first letter, Enter and Tab inserting, the
# "brief" list off (where the editor knows it).
DEFAULT_AUTO_COMPLETION = ('autoCAction="3"', 'triggerFromNbChar="1"', 'insertSelectedItemUseENTER="yes"',
                           'insertSelectedItemUseTAB="yes"')


def auto_completion_settings(editor):
    """What is not the default in the copy's auto-completion settings."""
    path = os.path.join(editor, "config.xml")
    if not os.path.exists(path):
        return ["no config.xml"]
    with open(path, encoding="utf-8", errors="replace") as f:
        line = next((l for l in f if 'GUIConfig name="auto-completion"' in l), "")
    wrong = [setting for setting in DEFAULT_AUTO_COMPLETION if setting not in line]
    if 'autoCBrief="' in line and 'autoCBrief="no"' not in line:
        wrong.append('autoCBrief="no"')
    return wrong if line else ["no auto-completion settings"]


def read_table():
    rows = []
    with open(TABLE, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if line.strip() and not line.lstrip().startswith("#"):
                rows.append(Row(shlex.split(line), number))
    return rows


def read_state(path):
    state = {}
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition(" ")
            state[key] = value.replace("\\r", "\r").replace("\\n", "\n")
    return state


def mark_queries(row):
    """The positions the row asks the indicators of, in order."""
    return [int(e.partition(":")[2]) for e in row.expectations if e.partition(":")[0] in ("mark", "nomark")]


def read_marks(log, path):
    """The probe's answers to the indicator questions after the row's state:
    SCI_INDICATORALLONFOR at each position, in order."""
    if not os.path.exists(log):
        return []
    answers, inside = [], False
    with open(log, encoding="utf-8", errors="replace") as f:
        for line in f:
            if "> state %s.after" % path in line:
                inside = True
            elif inside and "> key Escape" in line:
                break
            elif inside and "sci 2506 -> " in line:
                answers.append(int(line.rsplit(" ", 1)[1]))
    return answers


def read_windows(path):
    """The titles of the visible windows of the editor's process (the probe's
    `windows`: depth, class, title, visible, size, separated by tabs)."""
    titles = set()
    if os.path.exists(path):
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                fields = line.rstrip("\n").split("\t")
                if len(fields) >= 4 and fields[3] == "1":
                    titles.add(fields[2])
    return titles


def judge(row, before, after, marks=(), windows=()):
    """What the row expected and did not get; empty when all is seen."""
    if before is None or after is None:
        return ["no state written"]
    marks = list(marks)
    misses = []
    sep = after.get("autoc_sep", " ") or " "
    items = after.get("autoc_items", "").split(sep) if after.get("autoc_active") == "1" else []
    for expectation in row.expectations:
        kind, _, value = expectation.partition(":")
        if kind in ("text", "notext"):
            value = decode(value)
        if kind == "list" and value not in items:
            misses.append("no open list holding %r (open: %s, items: %.80r)"
                          % (value, after.get("autoc_active"), sep.join(items)))
        elif kind == "nolist" and value in items:
            misses.append("the open list holds %r" % value)
        elif kind == "at" and (after.get("autoc_active") != "1" or after.get("autoc_current") != value):
            misses.append("no open list at %r (open: %s, at %r)"
                          % (value, after.get("autoc_active"), after.get("autoc_current")))
        elif kind == "tip" and (after.get("calltip_active") != "1" or value not in after.get("calltip_text", "")):
            misses.append("no call tip holding %r (open: %s, last: %.80r)"
                          % (value, after.get("calltip_active"), after.get("calltip_text")))
        elif kind == "text" and decode(value) not in after.get("text", ""):
            misses.append("the text does not hold %r: %.80r" % (value, after.get("text")))
        elif kind == "notext" and decode(value) in after.get("text", ""):
            misses.append("the text holds %r: %.80r" % (value, after.get("text")))
        elif kind == "notip" and after.get("calltip_active") != "0":
            misses.append("a call tip is still open: %.80r" % after.get("calltip_text"))
        elif kind in ("mark", "nomark"):
            answer = marks.pop(0) if marks else None
            if answer is None:
                misses.append("no answer about the indicators at %s" % value)
            elif (answer != 0) != (kind == "mark"):
                misses.append("indicators at %s: %#x" % (value, answer))
        elif kind == "window" and value not in windows:
            misses.append("no visible window titled %r" % value)
        elif kind == "caret" and after.get("caret") != value:
            misses.append("the caret is at %s, not %s" % (after.get("caret"), value))
        elif kind == "quiet":
            for count in ("autoc_shows", "calltip_shows"):
                if before.get(count) != after.get(count):
                    misses.append("%s went from %s to %s" % (count, before.get(count), after.get(count)))
        elif kind not in ("list", "nolist", "at", "tip", "text", "notext", "notip", "mark", "nomark", "quiet",
                          "caret", "window"):
            misses.append("unknown expectation %r" % expectation)
    return misses


def probe_steps(row):
    commands = []
    for step in row.steps:
        kind, _, value = step.partition(":")
        if kind in ("type", "key"):
            commands.append("%s %s" % (kind, value))
        elif kind == "menu":  # our menu's record, counted from 0
            commands.append("menu %d" % (FIRST_COMMAND + int(value)))
        elif kind == "sci":  # a message to the view: sci:M (both parameters 0) or sci:M:W:L
            parts = (value.split(":") + ["0", "0"])[:3]
            commands.append("sci %s %s %s" % tuple(parts))
        elif kind == "menuitem":  # a command of the editor's own menu, by the end of its path
            commands.append("menuitem %s" % value)
        elif kind == "file":  # written beside the row's page before the start
            pass
        else:
            raise ValueError("unknown step %r in row %r" % (step, row.name))
    return commands


def run_editor(run_sh, editor, script, lines, timeout):
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(lines + ["quit"]) + "\n")
    started = time.time()
    env = dict(os.environ, NPP_TIMEOUT=str(timeout))
    status = subprocess.call(["bash", run_sh, editor, script], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return status, time.time() - started


def file_identity(path):
    st = os.stat(path)
    return (st.st_ino, st.st_mtime_ns, st.st_size)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def our_dump(renderer, xml, db, page, out):
    """Our own host's dump (the renderer, with the zip's XML and database) in
    the probe's form: styles without the line ends, then levels and states."""
    with open(out, "wb") as stdout:
        status = subprocess.call([renderer, "--styles", "--config", xml, "--database", db, page],
                                 stdout=stdout, stderr=subprocess.DEVNULL)
    if status != 0:
        return None
    lines = read_bytes(page).splitlines(True)
    styles, fold = [], []
    for row in read_bytes(out).decode("ascii").splitlines():
        if row.startswith("#"):
            continue
        number, level, state, runs = (row.split("\t") + [""])[:4]
        text = ""
        for run in runs.split():
            style, count = run.split("*")
            text += STYLE_DIGITS[int(style) & 31] * int(count)
        n = int(number) - 1
        line = lines[n] if n < len(lines) else b""
        styles.append(text[:len(line.rstrip(b"\r\n"))])
        fold.append("%d %x %x" % (n, int(level, 16), int(state, 16)))
    return "".join(r + "\n" for r in styles) + "#FOLD\n" + "".join(f + "\n" for f in fold)


def check_shortcut(path):
    """Our command's default shortcut is on the menu and no other command of
    the editor has it."""
    if not os.path.exists(path):
        fail("the first start wrote no menu list")
        return
    commands = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 4:
                commands.append((fields[2], fields[3]))
    ours = [key for name, key in commands if name.endswith("ColdFusion Lexer/" + SHOW_OFFER)]
    if not ours or not ours[0].startswith("Ctrl+Alt+Shift+Space"):
        fail("the menu shows %r with the shortcut %r" % (SHOW_OFFER, ours[0] if ours else None))
        return
    others = [name for name, key in commands if key == ours[0] and not name.endswith(SHOW_OFFER)]
    if others:
        fail("the shortcut %s is also %s" % (ours[0], ", ".join(others)))
    else:
        ok("%s on the menu as %s, a shortcut no other command has" % (SHOW_OFFER, ours[0]))


USER_COLOUR = "123456"


def older_release(shipped_xml, shipped_db, xml_out, db_out):
    """The files an older release installed, as a user kept them: the shipped
    database without a data version and without any tag's attributes, the
    shipped XML with an empty CF TAG set and the user's colour for CF TAG."""
    shutil.copyfile(shipped_db, db_out)
    connection = sqlite3.connect(db_out)
    connection.execute("DELETE FROM tagattributes")
    connection.execute("PRAGMA user_version = 0")
    connection.commit()
    connection.close()
    text = read_bytes(shipped_xml).decode("utf-8")
    start = text.index('<Keywords name="instre2">') + len('<Keywords name="instre2">')
    text = text[:start] + text[text.index("</Keywords>", start):]
    style = text.index('styleID="2"')
    colour = text.index('fgColor="', style) + len('fgColor="')
    text = text[:colour] + USER_COLOUR + text[colour + 6:]
    with open(xml_out, "wb") as f:
        f.write(text.encode("utf-8"))


def language_sets(path):
    """{class: text} of the ColdFusion language's Keywords, and CF TAG's colour."""
    root = ElementTree.parse(path).getroot()
    language = root.find("./Languages/Language[@name='ColdFusion']")
    style = root.find("./LexerStyles/LexerType[@name='ColdFusion']/WordsStyle[@styleID='2']")
    sets = {k.get("name"): k.text or "" for k in language.findall("Keywords")}
    return sets, style.get("fgColor") if style is not None else None


def upgrade_start(args, work, plugin, config, pages, page_dir, dump_start):
    shipped_xml, shipped_db = (os.path.join(plugin, name) for name in DATA_FILES)
    xml, db = (os.path.join(config, name) for name in DATA_FILES)
    older_release(shipped_xml, shipped_db, xml, db)
    old_xml = read_bytes(xml)
    # The older files must style some page otherwise, or the start proves nothing.
    old_dumps = [our_dump(args.renderer, xml, db, os.path.join(page_dir, page), os.path.join(work, "old.styles"))
                 for page in pages]
    new_dumps = [our_dump(args.renderer, shipped_xml, shipped_db, os.path.join(page_dir, page),
                          os.path.join(work, "new.styles")) for page in pages]
    if old_dumps == new_dumps:
        fail("[upgrade] the older release's files style every page as the shipped ones")
    with zipfile.ZipFile(args.zip) as z:
        z.extractall(plugin)

    dump_start("upgrade")
    if read_bytes(db) == read_bytes(shipped_db):
        ok("[upgrade] the older database replaced by the shipped one")
    else:
        fail("[upgrade] plugins/Config/Brindlewick.db3 is not the shipped database")
    try:
        sets, colour = language_sets(xml)
        shipped_sets, _ = language_sets(shipped_xml)
    except (ElementTree.ParseError, AttributeError) as error:
        fail("[upgrade] the upgraded Brindlewick.xml does not parse: %s" % error)
        return
    if sets == shipped_sets:
        ok("[upgrade] the shipped keyword sets are in the installed XML")
    else:
        fail("[upgrade] keyword sets differ from the shipped ones: %s"
             % ", ".join(sorted(k for k in shipped_sets if sets.get(k) != shipped_sets[k])))
    if colour == USER_COLOUR:
        ok("[upgrade] the user's colour stays")
    else:
        fail("[upgrade] CF TAG's colour is %r, not the user's %s" % (colour, USER_COLOUR))
    backup = xml + ".bak"
    if os.path.exists(backup) and read_bytes(backup) == old_xml:
        ok("[upgrade] the user's XML kept as Brindlewick.xml.bak")
    else:
        fail("[upgrade] no backup of the user's XML")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--editor", required=True)
    parser.add_argument("--zip", required=True)
    parser.add_argument("--dll", required=True, help="the tree's DLL, which the zip must hold")
    parser.add_argument("--renderer", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--timeout", type=int, default=240)  # a guard against a hang, as run.sh's own
    args = parser.parse_args()

    if not os.path.isfile(os.path.join(args.editor, "notepad++.exe")):
        print("skipped: no editor at %s (set BRINDLEWICK_REAL_HOSTS_DIR)" % args.editor)
        return 77
    if not os.access(args.renderer, os.X_OK):
        print("skipped: no renderer %s (bash scripts/build.sh native)" % args.renderer)
        return 77
    if not os.path.isfile(args.dll):
        print("FAIL the tree's DLL %s is missing" % args.dll)
        return 1
    stale = release.zip_differences(args.zip, {"Brindlewick.dll": read_bytes(args.dll)})
    if stale:
        for problem in stale:
            print("FAIL %s: the package is not of this tree; bash scripts/build-package.sh" % problem)
        return 1
    ok("the zip holds the tree's DLL %s" % args.dll)
    version = editor_version(args.editor)
    rows = [row for row in read_table() if version >= row.since]
    run_sh = os.path.join(os.path.dirname(os.path.abspath(args.editor)), "run.sh")

    work = os.path.abspath(args.work)
    shutil.rmtree(work, ignore_errors=True)
    editor = os.path.join(work, "editor")
    shutil.copytree(args.editor, editor, symlinks=True)
    for folder, dirs, files in os.walk(editor):
        for name in dirs + files:
            os.chmod(os.path.join(folder, name), 0o755 if name in dirs else 0o644)
    os.chmod(editor, 0o755)
    plugin = os.path.join(editor, "plugins", "Brindlewick")
    config = os.path.join(editor, "plugins", "Config")
    # A released editor ships plugins\Config (its plug-in list lives there);
    # these copies lack it, and without it no lexer plug-in can be installed.
    os.makedirs(config, exist_ok=True)
    with zipfile.ZipFile(args.zip) as z:
        z.extractall(plugin)
    for name in DATA_FILES:
        if os.path.exists(os.path.join(config, name)):
            fail("%s is in plugins/Config before the first start" % name)
    wrong = auto_completion_settings(editor)
    if wrong:
        fail("the editor's auto-completion is not in its default settings: %s" % ", ".join(wrong))
    else:
        ok("the editor types with its default auto-completion (word completion from the first letter)")

    pages = sorted(os.listdir(PAGES))
    page_dir = os.path.join(work, "pages")
    shutil.copytree(PAGES, page_dir)
    typing_dir = os.path.join(work, "typing")
    os.makedirs(typing_dir)

    # First start: every page dumped, then the typing scenarios.
    first = []
    for page in pages:
        first += ["open " + os.path.join(page_dir, page), "dump %s/first.%s.dump" % (work, page)]
    for n, row in enumerate(rows):
        path = os.path.join(typing_dir, "row%02d.%s" % (n, row.extension))
        with open(path, "wb") as f:
            f.write(row.page.encode("utf-8"))
        for step in row.steps:
            if step.startswith("file:"):
                name, _, text = step[len("file:"):].partition("=")
                with open(os.path.join(typing_dir, name), "wb") as f:
                    f.write(decode(text).encode("utf-8"))
        first += ["open " + path, "wait 50", "caret %d" % row.caret, "state %s.before" % path]
        first += probe_steps(row)
        first += ["wait 250", "state %s.after" % path]
        if any(e.startswith("window:") for e in row.expectations):
            first += ["windows %s.windows" % path]
        first += ["sci 2506 %d 0" % position for position in mark_queries(row)]
        first += ["key Escape"]
    first += ["menus %s/first.menus" % work]
    status, seconds = run_editor(run_sh, editor, os.path.join(work, "first.probe"), first, args.timeout)
    print("first start: exit %d after %.1f s" % (status, seconds))
    if status != 0:
        fail("the first start ended with %d (see %s/first.probe.log)" % (status, work))

    shipped = {name: read_bytes(os.path.join(plugin, name)) for name in DATA_FILES}
    identities = {}
    for name in DATA_FILES:
        path = os.path.join(config, name)
        if not os.path.exists(path):
            fail("the first start did not copy %s into plugins/Config" % name)
        elif read_bytes(path) != shipped[name]:
            fail("plugins/Config/%s differs from the shipped one" % name)
        else:
            ok("the first start copied %s into plugins/Config" % name)
            identities[name] = file_identity(path)

    # Our own host: the plug-in's lexer with the shipped XML and database.
    expected = {}
    for page in pages:
        expected[page] = our_dump(args.renderer, os.path.join(plugin, "Brindlewick.xml"),
                                  os.path.join(plugin, "Brindlewick.db3"), os.path.join(page_dir, page),
                                  os.path.join(work, "ours.%s.styles" % page))
        if expected[page] is None:
            fail("[%s] our own host gave no dump" % page)
        else:
            with open(os.path.join(work, "ours.%s.dump" % page), "w") as f:
                f.write(expected[page])

    def compare(start, page):
        path = "%s/%s.%s.dump" % (work, start, page)
        if not os.path.exists(path):
            fail("[%s] the %s start wrote no dump" % (page, start))
            return
        lang, _, dump = read_bytes(path).decode("ascii", "replace").partition("\n")
        if not lang.endswith(" ColdFusion"):
            fail("[%s] the %s start shows the page as %r, not ColdFusion" % (page, start, lang))
        elif expected[page] is None:
            pass
        elif dump != expected[page]:
            fail("[%s] the %s start styles it otherwise than our own host (diff %s %s)"
                 % (page, start, path, os.path.join(work, "ours.%s.dump" % page)))
        else:
            ok("[%s] the %s start styles and folds it as our own host does" % (page, start))

    for page in pages:
        compare("first", page)

    for n, row in enumerate(rows):
        path = os.path.join(typing_dir, "row%02d.%s" % (n, row.extension))
        misses = judge(row, read_state(path + ".before"), read_state(path + ".after"),
                       read_marks(os.path.join(work, "first.probe.log"), path), read_windows(path + ".windows"))
        if misses and row.known_fault:
            ok("known fault, still there: %s (%s)" % (row.name, "; ".join(misses)))
        elif misses:
            fail("typing %s: %s" % (row.name, "; ".join(misses)))
        elif row.known_fault:
            fail("typing %s: passes now; drop its known-fault mark" % row.name)
        else:
            ok("typing " + row.name)

    check_shortcut(os.path.join(work, "first.menus"))

    # Between the starts the user changes the language file.
    xml = os.path.join(config, "Brindlewick.xml")
    if os.path.exists(xml):
        with open(xml, "ab") as f:
            f.write(USER_CHANGE)
        changed = read_bytes(xml)

    def dump_start(start):
        """A start that opens and dumps every page, each compared with our own host's."""
        lines = []
        for page in pages:
            lines += ["open " + os.path.join(page_dir, page), "dump %s/%s.%s.dump" % (work, start, page)]
        status, seconds = run_editor(run_sh, editor, os.path.join(work, start + ".probe"), lines, args.timeout)
        print("%s start: exit %d after %.1f s" % (start, status, seconds))
        if status != 0:
            fail("the %s start ended with %d (see %s/%s.probe.log)" % (start, status, work, start))
        for page in pages:
            compare(start, page)

    dump_start("second")
    if os.path.exists(xml):
        if read_bytes(xml) == changed:
            ok("the second start left the user's Brindlewick.xml as it was")
        else:
            fail("the second start changed the user's Brindlewick.xml")
    db = os.path.join(config, "Brindlewick.db3")
    if "Brindlewick.db3" in identities:
        if os.path.exists(db) and file_identity(db) == identities["Brindlewick.db3"]:
            ok("the second start did not copy Brindlewick.db3 again")
        else:
            fail("the second start copied or changed Brindlewick.db3")
    upgrade_start(args, work, plugin, config, pages, page_dir, dump_start)
    leftovers = [name for name in os.listdir(config) if name.endswith(".tmp")]
    if leftovers:
        fail("temporary files left in plugins/Config: %s" % ", ".join(leftovers))

    print("%s: %d failures" % (os.path.basename(args.editor.rstrip("/")), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
