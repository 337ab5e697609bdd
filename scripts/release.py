#!/usr/bin/env python3
"""The release files: the zip that the editor's plug-in manager unpacks, and
the entry for the editor's plug-in list that names the zip by its hash.

  release.py zip --epoch SECONDS OUTPUT.zip FILE...
      Writes the files (by their base names, sorted) into OUTPUT.zip so that
      the same files give the same bytes: every entry dated at SECONDS (UTC),
      mode 0644, no extra fields.
  release.py entry --arch x86|x64 --version V --website URL --author NAME ZIP
      Prints the plug-in list entry (a JSON object) for ZIP.
  release.py check [--forbid TEXT]... [--skip-missing] DIST-DIR VERSION
      Checks both zips' layouts, that each entry's hash is its zip's, that
      each DLL has no time stamp and holds none of the TEXTs (build paths),
      and that zipping the same files again, at another time, in another
      order, gives the same bytes. Then the plug-in list's own rules: the
      entry's fields and their forms, the zip holding <folder-name>.dll (case
      ignored), and the DLL's file version (its VERSIONINFO resource) equal
      to the entry's version filled out to four numbers.
      With --tree-dll ARCH=DLL (for each of x86 and x64) the zip's DLL must
      also be that file, byte for byte: a check of an old package after a
      code change would test an old DLL.
  release.py fresh [--root DIR] [--build-root DIR] DIST-DIR VERSION
      Exits 0 when both zips hold exactly what the tree would put in them now
      (the DLLs of build/win32-build and build/win64-build, the data files,
      the database built in build/native-build, the README with Windows line
      ends); otherwise names what differs and exits 1.
  release.py dll-version DLL
      Prints the file and product versions of the DLL's VERSIONINFO.
"""
import argparse
import calendar
import hashlib
import json
import os
import random
import re
import sys
import tempfile
import time
import urllib.parse
import zipfile

FOLDER_NAME = "Brindlewick"
DISPLAY_NAME = "ColdFusion Lexer"
DESCRIPTION = ("ColdFusion (CFML) for Notepad++: a lexer for pages and components with "
               "highlighting and folding, completion of tags, attributes and values, and call "
               "tips for the built-in functions.")
LAYOUT = ["Brindlewick.dark.xml", "Brindlewick.db3", "Brindlewick.dll", "Brindlewick.xml", "README.txt",
          "THIRD-PARTY-NOTICES.txt"]
# The editors each build loads in: the 32-bit DLL in the old hosts on, the
# 64-bit one from the first 64-bit host with external lexers that it serves.
COMPATIBLE_VERSIONS = {"x86": "[5.9,]", "x64": "[7.8,]"}
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The DOS time of a zip entry cannot go before 1980.
EARLIEST_ZIP_TIME = 315532800


def zip_name(version, arch):
    return "Brindlewick-%s-%s.zip" % (version, arch)


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 16), b""):
            digest.update(block)
    return digest.hexdigest()


def write_zip(output, files, epoch):
    stamp = time.gmtime(max(epoch, EARLIEST_ZIP_TIME))[:6]
    temporary = output + ".tmp"
    with zipfile.ZipFile(temporary, "w") as archive:
        for path in sorted(files, key=os.path.basename):
            info = zipfile.ZipInfo(os.path.basename(path), date_time=stamp)
            info.create_system = 3
            info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                archive.writestr(info, f.read(), compresslevel=9)
    os.replace(temporary, output)


def entry(zip_path, arch, version, website, author):
    base = website.rstrip("/")
    return {
        "folder-name": FOLDER_NAME,
        "display-name": DISPLAY_NAME,
        "version": version,
        "npp-compatible-versions": COMPATIBLE_VERSIONS[arch],
        "id": sha256(zip_path),
        "repository": "%s/releases/%s" % (base, os.path.basename(zip_path)),
        "description": DESCRIPTION,
        "author": author,
        "homepage": website,
    }


def rezips_the_same(archive, path):
    """Unpacks the zip with fresh file times, zips it again in a shuffled
    order at the time its entries carry, and compares the bytes."""
    with tempfile.TemporaryDirectory() as folder:
        files = []
        for name in archive.namelist():
            target = os.path.join(folder, name)
            with open(target, "wb") as f:
                f.write(archive.read(name))
            os.chmod(target, 0o600)
            files.append(target)
        random.shuffle(files)
        epoch = calendar.timegm(archive.infolist()[0].date_time + (0, 0, 0))
        again = os.path.join(folder, "again.zip")
        write_zip(again, files, epoch)
        with open(again, "rb") as f, open(path, "rb") as g:
            return f.read() == g.read()


# The plug-in list's schema for an entry, as its validation applies it.
LIST_REQUIRED = ("folder-name", "display-name", "version", "id", "repository")
LIST_VERSION = re.compile(r"^[0-9]+(\.[0-9]+){0,3}$")
LIST_ID = re.compile(r"^[0-9a-fA-F]{64}$")
LIST_EDITOR_VERSION = r"[0-9]+(\.[0-9]+){0,3}"
LIST_COMPATIBLE = re.compile(r"^\[(%s)?,(%s)?\]$" % (LIST_EDITOR_VERSION, LIST_EDITOR_VERSION))


def is_uri(text):
    if not isinstance(text, str) or not text or any(c.isspace() for c in text):
        return False
    parts = urllib.parse.urlsplit(text)
    return parts.scheme in ("http", "https") and bool(parts.netloc)


def four_numbers(version):
    numbers = [int(n) for n in version.split(".")]
    return tuple(numbers + [0] * (4 - len(numbers)))


def list_entry_problems(listed, arch, digest):
    """What the plug-in list's validation would reject in one entry."""
    label = "plugin-list-%s.json" % arch
    problems = []
    for key in LIST_REQUIRED:
        if key not in listed:
            problems.append("%s: %s is required" % (label, key))
    for key in ("folder-name", "display-name"):
        if key in listed and (not isinstance(listed[key], str) or not listed[key]):
            problems.append("%s: %s must be a text" % (label, key))
    version = listed.get("version")
    if "version" in listed and (not isinstance(version, str) or not LIST_VERSION.match(version)):
        problems.append("%s: version %r is not one to four numbers" % (label, version))
    ident = listed.get("id")
    if "id" in listed and (not isinstance(ident, str) or not LIST_ID.match(ident)):
        problems.append("%s: id %r is not 64 hex digits" % (label, ident))
    elif isinstance(ident, str) and ident.lower() != digest:
        problems.append("%s: id %s is not the zip's SHA-256 %s" % (label, ident, digest))
    for key in ("repository", "homepage"):
        if key in listed and not is_uri(listed[key]):
            problems.append("%s: %s %r is not a URI" % (label, key, listed[key]))
    compatible = listed.get("npp-compatible-versions")
    if "npp-compatible-versions" in listed and (
            not isinstance(compatible, str) or not LIST_COMPATIBLE.match(compatible) or compatible == "[,]"):
        problems.append("%s: npp-compatible-versions %r is not of the form [from,to]" % (label, compatible))
    return problems


def listed_dll_problems(archive, path, listed):
    """The zip must hold <folder-name>.dll, whose file version is the entry's."""
    folder = listed.get("folder-name")
    version = listed.get("version")
    if not isinstance(folder, str) or not folder:
        return []
    names = [n for n in archive.namelist() if n.lower() == (folder + ".dll").lower()]
    if not names:
        return ["%s holds no %s.dll" % (path, folder)]
    versions = pe_versions(archive.read(names[0]))
    if versions is None:
        return ["%s: %s carries no version information (VERSIONINFO)" % (path, names[0])]
    if not isinstance(version, str) or not LIST_VERSION.match(version):
        return []
    problems = []
    expected = four_numbers(version)
    for kind, found in zip(("file", "product"), versions):
        if found != expected:
            problems.append("%s: %s has %s version %s, the entry %s (%s)" % (
                path, names[0], kind, ".".join(map(str, found)), version, ".".join(map(str, expected))))
    return problems


def zip_differences(path, expected):
    """The entries of expected (name -> bytes) that the zip at path lacks or
    holds other bytes under, each as a line; a missing zip is one line."""
    if not os.path.isfile(path):
        return ["%s is missing" % path]
    problems = []
    with zipfile.ZipFile(path) as archive:
        names = archive.namelist()
        for name, data in sorted(expected.items()):
            if name not in names:
                problems.append("%s holds no %s" % (path, name))
            elif archive.read(name) != data:
                problems.append("%s: %s is not the tree's" % (path, name))
    return problems


def read_file(path):
    with open(path, "rb") as f:
        return f.read()


def windows_line_ends(data):
    """What build-package.sh's sed 's/$/\\r/' makes of a text: a CR at every line's end."""
    lines = data.split(b"\n")
    last = lines.pop()
    return b"".join(line + b"\r\n" for line in lines) + (last + b"\r" if last else b"")


def tree_package(root, build_root, arch):
    """What the tree would put into the zip of arch now (name -> bytes); a
    file the tree does not have yet is left out and named in the second answer."""
    tree = os.path.join(build_root, {"x86": "win32-build", "x64": "win64-build"}[arch])
    sources = {
        "Brindlewick.dll": os.path.join(tree, "Brindlewick.dll"),
        "Brindlewick.xml": os.path.join(root, "data", "Brindlewick.xml"),
        "Brindlewick.dark.xml": os.path.join(root, "data", "Brindlewick.dark.xml"),
        "Brindlewick.db3": os.path.join(build_root, "native-build", "data", "Brindlewick.db3"),
        "README.txt": os.path.join(root, "data", "README.txt"),
    }
    files, missing = {}, []
    for name, source in sources.items():
        if not os.path.isfile(source):
            missing.append(source)
            continue
        data = read_file(source)
        files[name] = windows_line_ends(data) if name == "README.txt" else data
    return files, missing


def fresh(dist, version, root, build_root):
    problems = []
    for arch in ("x86", "x64"):
        files, missing = tree_package(root, build_root, arch)
        problems += ["the tree has no %s" % path for path in missing]
        problems += zip_differences(os.path.join(dist, zip_name(version, arch)), files)
    for problem in problems:
        print("package: " + problem)
    return 1 if problems else 0


def tree_dll_problems(dist, version, tree_dlls):
    """The zips' DLLs against the DLLs of the tree being tested (arch -> path)."""
    problems = []
    for arch, dll in sorted(tree_dlls.items()):
        if not os.path.isfile(dll):
            problems.append("the tree's DLL %s is missing: nothing to compare the %s zip's with" % (dll, arch))
            continue
        for problem in zip_differences(os.path.join(dist, zip_name(version, arch)), {"Brindlewick.dll": read_file(dll)}):
            problems.append(problem + ": the package is older than the tree; bash scripts/build-package.sh")
    return problems


def check(dist, version, forbidden, skip_missing, tree_dlls=None):
    if skip_missing and not os.path.isdir(dist):
        print("package check: no %s yet (bash scripts/build-package.sh makes it)" % dist)
        return 77
    problems = tree_dll_problems(dist, version, tree_dlls or {})
    for arch in ("x86", "x64"):
        path = os.path.join(dist, zip_name(version, arch))
        if not os.path.isfile(path):
            problems.append("%s is missing" % path)
            continue
        with zipfile.ZipFile(path) as archive:
            names = archive.namelist()
            if names != LAYOUT:
                problems.append("%s holds %s, not %s" % (path, names, LAYOUT))
            bad = archive.testzip()
            if bad:
                problems.append("%s: %s is damaged" % (path, bad))
            dll = archive.read("Brindlewick.dll") if "Brindlewick.dll" in names else b""
            machine, stamp = pe_header(dll)
            expected = {"x86": 0x14C, "x64": 0x8664}[arch]
            if machine != expected:
                problems.append("%s: the DLL is for machine %s, not %#x" % (path, machine, expected))
            if stamp:
                problems.append("%s: the DLL carries the time stamp %#x" % (path, stamp))
            for text in forbidden:
                if text.encode() in dll:
                    problems.append("%s: the DLL holds the build path %s" % (path, text))
            if not rezips_the_same(archive, path):
                problems.append("%s: zipping its files again gives other bytes" % path)
        digest = sha256(path)
        with open(path + ".sha256") as f:
            if f.read().split()[0] != digest:
                problems.append("%s.sha256 is not the zip's hash" % path)
        with open(os.path.join(dist, "plugin-list-%s.json" % arch)) as f:
            listed = json.load(f)
        if listed.get("id") != digest:
            problems.append("plugin-list-%s.json names hash %s, the zip's is %s" % (arch, listed.get("id"), digest))
        for key in ("folder-name", "display-name", "version", "npp-compatible-versions", "repository",
                    "description", "author", "homepage"):
            if not listed.get(key):
                problems.append("plugin-list-%s.json has no %s" % (arch, key))
        if listed.get("version") != version or listed.get("folder-name") != FOLDER_NAME:
            problems.append("plugin-list-%s.json: version or folder name do not match" % arch)
        if not listed.get("repository", "").endswith("/" + zip_name(version, arch)):
            problems.append("plugin-list-%s.json: the repository address does not name the zip" % arch)
        problems += list_entry_problems(listed, arch, digest)
        with zipfile.ZipFile(path) as archive:
            problems += listed_dll_problems(archive, path, listed)
    for problem in problems:
        print("package check: " + problem, file=sys.stderr)
    if not problems:
        print("package check: both zips laid out for the plug-in manager, hashes match their entries")
    return 1 if problems else 0


def pe_header(data):
    """The machine and time stamp fields of a PE file's header, or Nones."""
    if len(data) < 0x40 or data[:2] != b"MZ":
        return None, None
    offset = int.from_bytes(data[0x3C:0x40], "little")
    if data[offset:offset + 4] != b"PE\0\0":
        return None, None
    return (int.from_bytes(data[offset + 4:offset + 6], "little"),
            int.from_bytes(data[offset + 8:offset + 12], "little"))


def pe_sections(data):
    """The section table of a PE file: (virtual address, virtual size, file offset, file size)."""
    offset = int.from_bytes(data[0x3C:0x40], "little")
    count = int.from_bytes(data[offset + 6:offset + 8], "little")
    optional_size = int.from_bytes(data[offset + 20:offset + 22], "little")
    table = offset + 24 + optional_size
    sections = []
    for i in range(count):
        at = table + 40 * i
        sections.append((int.from_bytes(data[at + 12:at + 16], "little"),
                         int.from_bytes(data[at + 8:at + 12], "little"),
                         int.from_bytes(data[at + 20:at + 24], "little"),
                         int.from_bytes(data[at + 16:at + 20], "little")))
    return sections


def pe_file_offset(sections, rva):
    for address, size, raw, raw_size in sections:
        if address <= rva < address + max(size, raw_size):
            return raw + rva - address
    return None


def pe_resource(data, type_id, resource_id):
    """The bytes of the first language of one resource, or None."""
    if pe_header(data)[0] is None:
        return None
    offset = int.from_bytes(data[0x3C:0x40], "little")
    optional = offset + 24
    magic = int.from_bytes(data[optional:optional + 2], "little")
    directories = optional + (96 if magic == 0x10B else 112)
    count = int.from_bytes(data[directories - 4:directories], "little")
    if count < 3:
        return None
    rva = int.from_bytes(data[directories + 16:directories + 20], "little")
    if rva == 0:
        return None
    sections = pe_sections(data)
    base = pe_file_offset(sections, rva)
    if base is None:
        return None

    def entries(directory):
        named = int.from_bytes(data[directory + 12:directory + 14], "little")
        numbered = int.from_bytes(data[directory + 14:directory + 16], "little")
        for i in range(named + numbered):
            at = directory + 16 + 8 * i
            yield (int.from_bytes(data[at:at + 4], "little"), int.from_bytes(data[at + 4:at + 8], "little"))

    def find(directory, wanted):
        for name, target in entries(directory):
            if wanted is None or name == wanted:
                return target
        return None

    level = base
    for wanted in (type_id, resource_id, None):
        target = find(level, wanted)
        if target is None:
            return None
        if wanted is None and target & 0x80000000:
            return None
        level = base + (target & 0x7FFFFFFF)
    data_rva = int.from_bytes(data[level:level + 4], "little")
    size = int.from_bytes(data[level + 4:level + 8], "little")
    at = pe_file_offset(sections, data_rva)
    return None if at is None else data[at:at + size]


RT_VERSION = 16
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD


def pe_versions(data):
    """The file and product versions (four numbers each) of a PE file's
    VERSIONINFO, as the system's GetFileVersionInfo reports them, or None."""
    info = pe_resource(data, RT_VERSION, 1)
    if not info or len(info) < 40 + 52:
        return None
    key = "VS_VERSION_INFO".encode("utf-16-le") + b"\0\0"
    if info[6:6 + len(key)] != key:
        return None
    fixed = (6 + len(key) + 3) & ~3
    words = [int.from_bytes(info[fixed + 4 * i:fixed + 4 * i + 4], "little") for i in range(6)]
    if words[0] != FIXED_FILE_INFO_SIGNATURE:
        return None

    def split(high, low):
        return (high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF)

    return split(words[2], words[3]), split(words[4], words[5])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    z = commands.add_parser("zip")
    z.add_argument("--epoch", type=int, required=True)
    z.add_argument("output")
    z.add_argument("files", nargs="+")
    e = commands.add_parser("entry")
    e.add_argument("--arch", choices=sorted(COMPATIBLE_VERSIONS), required=True)
    e.add_argument("--version", required=True)
    e.add_argument("--website", required=True)
    e.add_argument("--author", required=True)
    e.add_argument("zip")
    c = commands.add_parser("check")
    c.add_argument("--forbid", action="append", default=[])
    c.add_argument("--skip-missing", action="store_true", help="exit 77 when DIST-DIR does not exist")
    c.add_argument("--tree-dll", action="append", default=[], metavar="ARCH=DLL",
                   help="the zip of ARCH must hold this DLL, byte for byte")
    c.add_argument("dist")
    c.add_argument("version")
    f = commands.add_parser("fresh")
    f.add_argument("--root", default=ROOT)
    f.add_argument("--build-root", default=None)
    f.add_argument("dist")
    f.add_argument("version")
    v = commands.add_parser("dll-version")
    v.add_argument("dll")
    args = parser.parse_args()
    if args.command == "zip":
        write_zip(args.output, args.files, args.epoch)
    elif args.command == "dll-version":
        with open(args.dll, "rb") as f:
            versions = pe_versions(f.read())
        if versions is None:
            print("%s: no version information" % args.dll, file=sys.stderr)
            return 1
        print("file %s product %s" % tuple(".".join(map(str, v)) for v in versions))
    elif args.command == "entry":
        print(json.dumps(entry(args.zip, args.arch, args.version, args.website, args.author), indent=4))
    elif args.command == "fresh":
        return fresh(args.dist, args.version, args.root, args.build_root or os.path.join(args.root, "build"))
    else:
        tree_dlls = {}
        for item in args.tree_dll:
            arch, _, dll = item.partition("=")
            if arch not in COMPATIBLE_VERSIONS or not dll:
                parser.error("--tree-dll takes x86=PATH or x64=PATH, not %r" % item)
            tree_dlls[arch] = dll
        return check(args.dist, args.version, args.forbid, args.skip_missing, tree_dlls)
    return 0


if __name__ == "__main__":
    sys.exit(main())
