#!/usr/bin/env python3
"""The package against the tree in scripts/release.py: a zip whose DLL (or
any other file) is not the tree's, a missing zip and a missing tree DLL are
each reported, and a zip of exactly the tree's files is fresh. Exits 0 when
all hold."""
import os
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import release  # noqa: E402

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    with tempfile.TemporaryDirectory() as root:
        build = os.path.join(root, "build")
        dist = os.path.join(root, "dist")
        files = {
            os.path.join(build, "win32-build", "Brindlewick.dll"): b"MZ the x86 DLL just built",
            os.path.join(build, "win64-build", "Brindlewick.dll"): b"MZ the x64 DLL just built",
            os.path.join(root, "data", "Brindlewick.xml"): b"<xml/>",
            os.path.join(root, "data", "Brindlewick.dark.xml"): b"<dark/>",
            os.path.join(root, "data", "README.txt"): b"line one\nline two\n",
            os.path.join(build, "native-build", "data", "Brindlewick.db3"): b"database",
        }
        for path, data in files.items():
            write(path, data)

        def zip_up(arch, changes=None):
            contents, missing = release.tree_package(root, build, arch)
            check(not missing, "%s: the tree has every file" % arch)
            contents.update(changes or {})
            os.makedirs(dist, exist_ok=True)
            with zipfile.ZipFile(os.path.join(dist, release.zip_name("1.0", arch)), "w") as z:
                for name, data in sorted(contents.items()):
                    z.writestr(name, data)

        zip_up("x86")
        zip_up("x64")
        check(release.fresh(dist, "1.0", root, build) == 0, "a package of the tree's files is fresh")
        check(release.tree_package(root, build, "x86")[0]["README.txt"] == b"line one\r\nline two\r\n",
              "the README is compared with Windows line ends, as it is packed")
        tree_dlls = {"x86": os.path.join(build, "win32-build", "Brindlewick.dll"),
                     "x64": os.path.join(build, "win64-build", "Brindlewick.dll")}
        check(release.tree_dll_problems(dist, "1.0", tree_dlls) == [], "the zips hold the tree's DLLs")

        zip_up("x86", {"Brindlewick.dll": b"MZ an older DLL"})
        problems = release.tree_dll_problems(dist, "1.0", tree_dlls)
        check(len(problems) == 1 and "x86" in problems[0] and "not the tree's" in problems[0],
              "an older DLL in the x86 zip is reported: %s" % problems)
        check(release.fresh(dist, "1.0", root, build) == 1, "and the package is not fresh")

        zip_up("x86", {"Brindlewick.db3": b"an older database"})
        check(release.tree_dll_problems(dist, "1.0", tree_dlls) == [], "the DLL check looks at the DLL")
        check(release.fresh(dist, "1.0", root, build) == 1, "an older database makes the package not fresh")

        os.remove(os.path.join(dist, release.zip_name("1.0", "x64")))
        problems = release.tree_dll_problems(dist, "1.0", tree_dlls)
        check(len(problems) == 1 and "missing" in problems[0], "a missing zip is reported: %s" % problems)

        zip_up("x64")
        os.remove(tree_dlls["x64"])
        problems = release.tree_dll_problems(dist, "1.0", tree_dlls)
        check(len(problems) == 1 and "nothing to compare" in problems[0],
              "a missing tree DLL is reported, not passed: %s" % problems)
        check(release.fresh(dist, "1.0", root, build) == 1, "and the package is not fresh")
    print("%d failure(s)" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
