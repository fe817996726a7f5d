#!/usr/bin/env python3
"""Packs files into an asset bundle: a Qt binary resource file (rcc --binary).

Each file is stored under its own file name at the bundle's root, so the game
lists it as that name (AssetBundle::AllAssetNames) and reads it from the
bundle's mount root. A music bundle holds one clip: the track.

    tools/pack_bundle.py -o assets/content/Music/track_01.bundle track_01.wav

Qt's resource compiler is taken from $RCC, else /usr/lib/qt6/libexec/rcc
(Debian's qt6-base-dev-tools), else `rcc` on the PATH.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape, quoteattr

DEBIAN_RCC = "/usr/lib/qt6/libexec/rcc"


def find_rcc():
    for candidate in (os.environ.get("RCC"), DEBIAN_RCC, shutil.which("rcc")):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    sys.exit("pack_bundle: Qt's rcc not found (install qt6-base-dev-tools or set RCC)")


def pack(output, files):
    names = [os.path.basename(path) for path in files]
    duplicates = sorted({name for name in names if names.count(name) > 1})
    if duplicates:
        sys.exit("pack_bundle: two files named " + ", ".join(duplicates))
    entries = "\n".join(
        "    <file alias={}>{}</file>".format(quoteattr(name), escape(os.path.abspath(path)))
        for name, path in sorted(zip(names, files)))
    qrc = '<!DOCTYPE RCC>\n<RCC version="1.0">\n<qresource prefix="/">\n{}\n</qresource>\n</RCC>\n'.format(entries)
    with tempfile.TemporaryDirectory() as work:
        qrc_path = os.path.join(work, "bundle.qrc")
        with open(qrc_path, "w", encoding="utf-8") as out:
            out.write(qrc)
        # zlib rather than zstd: every Qt build reads it. Format version 1 keeps
        # no modification times, so packing the same files gives the same bytes.
        command = [find_rcc(), "--binary", "--compress-algo", "zlib", "--format-version", "1",
                   "-o", os.path.abspath(output), qrc_path]
        result = subprocess.run(command, capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit("pack_bundle: rcc failed:\n" + result.stderr)


def main():
    parser = argparse.ArgumentParser(description="Pack files into an asset bundle (Qt binary resource file).")
    parser.add_argument("-o", "--output", required=True, help="the bundle file to write")
    parser.add_argument("files", nargs="+", help="files to pack, each stored under its file name")
    args = parser.parse_args()
    for path in args.files:
        if not os.path.isfile(path):
            sys.exit("pack_bundle: no file " + path)
    folder = os.path.dirname(os.path.abspath(args.output))
    os.makedirs(folder, exist_ok=True)
    pack(args.output, args.files)


if __name__ == "__main__":
    main()
