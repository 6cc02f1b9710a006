#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
"""Gives every file of the tree its licence header, as `reuse lint` wants it.

    scripts/spdx.py          adds the two SPDX lines to every file that lacks them
    scripts/spdx.py --check  only lists those files; exits 1 when there is any

A file gets the lines as comments in its own syntax, after a "#!" line or an XML declaration.
Files whose format has no comments are covered by a pattern in .reuse/dep5; any other file
without a known comment syntax gets a "<name>.license" file beside it. Running it twice changes
nothing the second time.
"""
import fnmatch
import pathlib
import subprocess
import sys

# Split, so that `reuse` does not read these as the header of this file.
COPYRIGHT = "SPDX" + "-FileCopyrightText: 2026 Dornhag"
LICENSE = "SPDX" + "-License-Identifier: GPL-3.0-or-later"
HEAD_LINES = 20

# Comment syntax by file name suffix or by whole file name: (start, end).
HASH = ("# ", "")
SLASHES = ("// ", "")
XML = ("<!-- ", " -->")
ROFF = ('.\\" ', "")
BY_SUFFIX = {
    ".cpp": SLASHES, ".h": SLASHES,
    ".txt": HASH, ".cmake": HASH, ".sh": HASH, ".py": HASH, ".supp": HASH,
    ".desktop": HASH, ".yml": HASH, ".yaml": HASH, ".toml": HASH,
    ".md": XML, ".qrc": XML, ".conf": XML, ".xml": XML, ".in": None,
    ".1": ROFF, ".js": SLASHES, ".css": ("/* ", " */"),
}
BY_NAME = {".gitignore": HASH, ".clang-format": HASH}

root = pathlib.Path(__file__).resolve().parent.parent


def tree_files():
    out = subprocess.run(
        ["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
        cwd=root, check=True, capture_output=True).stdout.decode()
    for name in sorted(set(filter(None, out.split("\0")))):
        path = root / name
        if path.is_file() and not path.is_symlink():
            yield name


def dep5_patterns():
    patterns = []
    dep5 = root / ".reuse" / "dep5"
    if not dep5.exists():
        return patterns
    in_files = False
    for line in dep5.read_text(encoding="utf-8").splitlines():
        if line.startswith("Files:"):
            in_files = True
            patterns += line[len("Files:"):].split()
        elif in_files and line.startswith((" ", "\t")):
            patterns += line.split()
        else:
            in_files = False
    return patterns


def exempt(name, patterns):
    base = name.rsplit("/", 1)[-1]
    if name.startswith(("LICENSES/", ".reuse/", ".git/")) or name.endswith(".license"):
        return True
    if base.startswith(("LICENSE", "COPYING")):
        return True
    return any(fnmatch.fnmatchcase(name, p) for p in patterns)


def has_header(path):
    try:
        with open(path, encoding="utf-8") as f:
            head = [next(f, "") for _ in range(HEAD_LINES)]
    except UnicodeDecodeError:
        return False
    return any("SPDX-License-Identifier" in line for line in head)


def syntax_of(name, text):
    base = name.rsplit("/", 1)[-1]
    if base in BY_NAME:
        return BY_NAME[base]
    suffix = pathlib.PurePosixPath(base).suffix
    if suffix in BY_SUFFIX:
        return BY_SUFFIX[suffix]
    if text is not None and text.startswith("#!"):
        return HASH
    return None


def add_header(name):
    path = root / name
    try:
        text = path.read_text(encoding="utf-8")
    except UnicodeDecodeError:
        text = None
    syntax = syntax_of(name, text)
    if syntax is None or text is None:
        sidecar = path.with_name(path.name + ".license")
        if not sidecar.exists():
            sidecar.write_text(f"{COPYRIGHT}\n{LICENSE}\n", encoding="utf-8")
        return
    start, end = syntax
    header = f"{start}{COPYRIGHT}{end}\n{start}{LICENSE}{end}\n"
    lines = text.splitlines(keepends=True)
    keep = 1 if lines and (lines[0].startswith("#!") or lines[0].startswith("<?xml")) else 0
    path.write_text("".join(lines[:keep]) + header + "".join(lines[keep:]), encoding="utf-8")


def main():
    check = "--check" in sys.argv[1:]
    patterns = dep5_patterns()
    missing = []
    for name in tree_files():
        if exempt(name, patterns) or has_header(root / name):
            continue
        if (root / (name + ".license")).exists():
            continue
        missing.append(name)
    if check:
        for name in missing:
            print(f"ohne Lizenzkopf: {name}", file=sys.stderr)
        if missing:
            print("scripts/spdx.py ergänzt die Köpfe.", file=sys.stderr)
        return 1 if missing else 0
    for name in missing:
        add_header(name)
        print(f"Lizenzkopf ergänzt: {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
