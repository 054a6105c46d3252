#!/usr/bin/env python3
"""Imports the real pictures listed in content/provenance.json (`make import-pictures`).

For every row it downloads the Debian package named there with `apt-get download` (nothing is
installed), checks that the package has the version the row was checked against, extracts the
source file, applies the row's edit (mosaic, crop, pad, longitude roll, size) with ImageMagick and
writes the result to the row's file in the repository. The normal build only reads those files.

A package whose version moved on stops the import: read its credits again, then update the
version in the table. PICTURES_CACHE=DIR keeps the downloads in DIR for the next run.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "content", "provenance.json")
# Debian's ImageMagick; named by path so that no other `convert` on PATH is taken for it.
CONVERT = os.environ.get("IMAGEMAGICK_CONVERT", "/usr/bin/convert")
# Photographs are framed at about twice the detail view's picture box (380 × 260 CSS pixels).
PHOTO_BOX = (720, 480)
QUALITY = {"jpeg": 85, "webp": 85}
MAP_QUALITY = 90


def run(*command, cwd=None):
    subprocess.run(command, cwd=cwd, check=True)


def ensure_imagemagick():
    if os.access(CONVERT, os.X_OK):
        return
    if os.geteuid() != 0:
        sys.exit(f"import-pictures: {CONVERT} is missing; install the Debian package imagemagick")
    run("apt-get", "install", "-y", "-qq", "--no-install-recommends", "imagemagick")


def fetch(package, version, scratch):
    """Downloads and extracts a package; returns the folder it was extracted into."""
    if not any(name.startswith(package + "_") for name in os.listdir(scratch)):
        run("apt-get", "download", "-q", package, cwd=scratch)
    debs = [name for name in os.listdir(scratch) if name.startswith(package + "_") and name.endswith(".deb")]
    if len(debs) != 1:
        sys.exit(f"import-pictures: expected one {package} package, found {debs}")
    deb = os.path.join(scratch, debs[0])
    found = subprocess.run(["dpkg-deb", "-f", deb, "Version"], check=True, capture_output=True, text=True).stdout.strip()
    if found != version:
        sys.exit(f"import-pictures: {package} is now {found}, the table was checked against {version}; "
                 "check its credits and update the table")
    tree = os.path.join(scratch, package)
    if not os.path.isdir(tree):
        run("dpkg-deb", "-x", deb, tree)
    return tree


def qt_resource(archive, member):
    """The bytes of one file inside a Qt resource archive (.rcc, format versions 1 to 3)."""
    with open(archive, "rb") as f:
        data = f.read()
    if data[:4] != b"qres":
        sys.exit(f"import-pictures: {archive} is not a Qt resource archive")
    version, tree, payload, names = struct.unpack(">IIII", data[4:20])
    node_size = 22 if version >= 2 else 14

    def name_at(offset):
        length = struct.unpack(">H", data[names + offset:names + offset + 2])[0]
        return data[names + offset + 6:names + offset + 6 + 2 * length].decode("utf-16-be")

    node = 0
    for part in member.strip("/").split("/"):
        base = tree + node * node_size
        flags = struct.unpack(">H", data[base + 4:base + 6])[0]
        count, first = struct.unpack(">II", data[base + 6:base + 14])
        if not flags & 2:
            break
        children = [first + i for i in range(count)]
        match = [c for c in children if name_at(struct.unpack(">I", data[tree + c * node_size:tree + c * node_size + 4])[0]) == part]
        if not match:
            sys.exit(f"import-pictures: {member} not found in {archive}")
        node = match[0]
    base = tree + node * node_size
    flags = struct.unpack(">H", data[base + 4:base + 6])[0]
    offset = struct.unpack(">I", data[base + 10:base + 14])[0]
    size = struct.unpack(">I", data[payload + offset:payload + offset + 4])[0]
    blob = data[payload + offset + 4:payload + offset + 4 + size]
    if flags & 1:  # zlib, behind a 4-byte length
        blob = zlib.decompress(blob[4:])
    elif flags & 4:
        sys.exit(f"import-pictures: {member} is zstd-compressed, which this import does not read")
    return blob


def source_file(row, trees, scratch):
    path = os.path.join(trees[row["package"]], row["source"])
    if "member" not in row:
        return path
    extracted = os.path.join(scratch, row["id"] + "-" + os.path.basename(row["member"]))
    with open(extracted, "wb") as f:
        f.write(qt_resource(path, row["member"]))
    return extracted


def edit_arguments(row, source, tree):
    """ImageMagick arguments that turn the source into the shipped file, in the row's order."""
    edit = row["edit"]
    if "mosaic" in edit:
        tiles = edit["mosaic"]["tiles"]
        rows = [["(", *[os.path.join(tree, t) for t in line], "+append", ")"] for line in tiles]
        args = [part for line in rows for part in line] + ["-append"]
    else:
        args = [source]
    # Transparent surroundings become the night sky; 16-bit sources come down to 8 bits.
    args += ["-background", "black", "-alpha", "remove", "-alpha", "off", "-depth", "8", "-colorspace", "sRGB"]
    if "roll" in edit:  # degrees of longitude, east positive, as whole map columns
        columns = round(edit["roll"] / 360 * image_width(source))
        args += ["-roll", f"{columns:+d}+0"]
    if "level" in edit:  # stretch a dim source: input black and white points, in percent
        black, white = edit["level"]
        args += ["-level", f"{black}%,{white}%"]
    if "crop" in edit:
        x, y, w, h = edit["crop"]
        args += ["-crop", f"{w}x{h}+{x}+{y}", "+repage"]
    if "pad" in edit:
        w, h = edit["pad"]
        args += ["-gravity", "center", "-extent", f"{w}x{h}", "+repage", "-gravity", "northwest"]
    if row["kind"] == "photograph":
        args += ["-filter", "Lanczos", "-resize", f"{PHOTO_BOX[0]}x{PHOTO_BOX[1]}>"]
        quality = QUALITY[edit["format"]]
    else:
        if "width" in edit:
            args += ["-filter", "Lanczos", "-resize", f"{edit['width']}x{edit['width'] // 2}!"]
        quality = MAP_QUALITY
    return args + ["-strip", "-quality", str(quality)]


def image_width(path):
    identify = os.path.join(os.path.dirname(CONVERT), "identify")
    return int(subprocess.run([identify, "-format", "%w", path], check=True, capture_output=True, text=True).stdout)


def main():
    with open(TABLE, encoding="utf-8") as f:
        table = json.load(f)
    ensure_imagemagick()
    cache = os.environ.get("PICTURES_CACHE")
    scratch = cache or tempfile.mkdtemp(prefix="noctavia-import-")
    os.makedirs(scratch, exist_ok=True)
    try:
        trees = {}
        for row in table:
            if row["package"] not in trees:
                trees[row["package"]] = fetch(row["package"], row["version"], scratch)
        total = 0
        for row in table:
            source = source_file(row, trees, scratch)
            args = edit_arguments(row, source, trees[row["package"]])
            out = os.path.join(ROOT, row["file"])
            os.makedirs(os.path.dirname(out), exist_ok=True)
            run(CONVERT, *args, f"{row['edit']['format']}:{out}")
            total += os.path.getsize(out)
            print(f"{row['id']:>14}  {row['kind']:<12} {os.path.getsize(out):>8} bytes  {row['file']}")
        print(f"import-pictures: {len(table)} pictures, {total} bytes")
    finally:
        if not cache:
            shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
