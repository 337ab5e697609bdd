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
      order, gives the same bytes.
"""
import argparse
import calendar
import hashlib
import json
import os
import random
import sys
import tempfile
import time
import zipfile

FOLDER_NAME = "Brindlewick"
DISPLAY_NAME = "ColdFusion Lexer"
DESCRIPTION = ("ColdFusion (CFML) for Notepad++: a lexer for pages and components with "
               "highlighting and folding, completion of tags, attributes and values, and call "
               "tips for the built-in functions.")
LAYOUT = ["Brindlewick.db3", "Brindlewick.dll", "Brindlewick.xml", "README.txt"]
# The editors each build loads in: the 32-bit DLL in the old hosts on, the
# 64-bit one from the first 64-bit host with external lexers that it serves.
COMPATIBLE_VERSIONS = {"x86": "[5.9,]", "x64": "[7.8,]"}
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


def check(dist, version, forbidden, skip_missing):
    if skip_missing and not os.path.isdir(dist):
        print("package check: no %s yet (bash scripts/build-package.sh makes it)" % dist)
        return 77
    problems = []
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
    c.add_argument("dist")
    c.add_argument("version")
    args = parser.parse_args()
    if args.command == "zip":
        write_zip(args.output, args.files, args.epoch)
    elif args.command == "entry":
        print(json.dumps(entry(args.zip, args.arch, args.version, args.website, args.author), indent=4))
    else:
        return check(args.dist, args.version, args.forbid, args.skip_missing)
    return 0


if __name__ == "__main__":
    sys.exit(main())
