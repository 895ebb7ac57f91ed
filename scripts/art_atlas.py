#!/usr/bin/env python3
"""Packs the game's pictures (assets/art/*.svg) into one texture atlas at build time.

Every SVG becomes a nested <svg> of one composite SVG at its place in the atlas, and
rsvg-convert (librsvg) renders that composite once into atlas.png; atlas.txt lists where each
picture landed:

    atlas WIDTH HEIGHT
    NAME X Y W H SLICE        (pixels from the top-left; SLICE: the nine-slice border, 0 for none)

A picture's size is its root's width and height times --scale. A root attribute
data-slice="N" (in the picture's own units) marks a panel that stretches by nine slices.
"""
import argparse
import pathlib
import subprocess
import sys
import xml.etree.ElementTree as ET

SVG_NS = "http://www.w3.org/2000/svg"
XLINK_NS = "http://www.w3.org/1999/xlink"
PAD = 4  # transparent pixels around each picture, so filtering never reads a neighbour


def fail(message):
    print(f"art_atlas: {message}", file=sys.stderr)
    sys.exit(1)


def length(value, where):
    try:
        return float(str(value).removesuffix("px"))
    except ValueError:
        fail(f"{where}: width and height must be numbers of pixels, not {value!r}")


def read_picture(path, scale):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        fail(f"{path}: not well-formed XML: {e}")
    if root.tag != f"{{{SVG_NS}}}svg":
        fail(f"{path}: the root is not an <svg> element")
    if "width" not in root.attrib or "height" not in root.attrib:
        fail(f"{path}: the root needs width and height")
    w, h = length(root.get("width"), path), length(root.get("height"), path)
    if w <= 0 or h <= 0:
        fail(f"{path}: width and height must be above 0")
    slice_units = length(root.get("data-slice", "0"), path)
    prefix = path.stem + "-"
    # Ids are made unique per picture, as every picture shares the composite's id space.
    for el in root.iter():
        if "id" in el.attrib:
            el.set("id", prefix + el.get("id"))
        for key, value in list(el.attrib.items()):
            if "url(#" in value:
                el.set(key, value.replace("url(#", "url(#" + prefix))
            if key in ("href", f"{{{XLINK_NS}}}href") and value.startswith("#"):
                el.set(key, "#" + prefix + value[1:])
    if "viewBox" not in root.attrib:
        root.set("viewBox", f"0 0 {w:g} {h:g}")
    return {
        "name": path.stem,
        "root": root,
        "w": int(round(w * scale)),
        "h": int(round(h * scale)),
        "slice": int(round(slice_units * scale)),
    }


def pack(pictures, width):
    """Shelves, tallest first: simple, and the pictures are few."""
    x = y = shelf = 0
    for p in sorted(pictures, key=lambda p: (-p["h"], p["name"])):
        if p["w"] + 2 * PAD > width:
            fail(f"{p['name']}: {p['w']} px wide does not fit an atlas {width} px wide")
        if x + p["w"] + 2 * PAD > width:
            x, y, shelf = 0, y + shelf, 0
        p["x"], p["y"] = x + PAD, y + PAD
        x += p["w"] + 2 * PAD
        shelf = max(shelf, p["h"] + 2 * PAD)
    height = 1
    while height < y + shelf:
        height *= 2
    return height


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", required=True, type=pathlib.Path, help="the folder of the SVG files")
    parser.add_argument("--out", required=True, type=pathlib.Path, help="where atlas.png and atlas.txt go")
    parser.add_argument("--rsvg", default="rsvg-convert", help="the rsvg-convert program")
    parser.add_argument("--scale", type=float, default=2.0, help="atlas pixels per picture unit")
    parser.add_argument("--width", type=int, default=1024, help="the atlas's width in pixels")
    args = parser.parse_args()

    files = sorted(args.src.glob("*.svg"))
    if not files:
        fail(f"no SVG files in {args.src}")
    pictures = [read_picture(f, args.scale) for f in files]
    height = pack(pictures, args.width)

    ET.register_namespace("", SVG_NS)
    ET.register_namespace("xlink", XLINK_NS)
    composite = ET.Element(f"{{{SVG_NS}}}svg", {"width": str(args.width), "height": str(height)})
    for p in pictures:
        root = p["root"]
        root.attrib.pop("data-slice", None)
        root.set("x", str(p["x"]))
        root.set("y", str(p["y"]))
        root.set("width", str(p["w"]))
        root.set("height", str(p["h"]))
        root.set("preserveAspectRatio", "none")
        composite.append(root)

    args.out.mkdir(parents=True, exist_ok=True)
    composite_path = args.out / "atlas.svg"
    ET.ElementTree(composite).write(composite_path, encoding="utf-8", xml_declaration=True)
    png = args.out / "atlas.png"
    try:
        subprocess.run([args.rsvg, "--format=png", "-o", str(png), str(composite_path)], check=True)
    except FileNotFoundError:
        fail(f"cannot run {args.rsvg} (install librsvg2-bin: scripts/setup)")
    except subprocess.CalledProcessError as e:
        fail(f"{args.rsvg} failed ({e.returncode}) on {composite_path}")
    lines = [f"atlas {args.width} {height}"]
    lines += [f"{p['name']} {p['x']} {p['y']} {p['w']} {p['h']} {p['slice']}" for p in sorted(pictures, key=lambda p: p["name"])]
    (args.out / "atlas.txt").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
