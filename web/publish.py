#!/usr/bin/python3
"""Makes the linked page in build-web/ ready to publish (run after each link of cellblock_page).

- The build's key: the game's version and a hash of the files the page loads. index.html gets
  it with the files' sizes (its loader counts the whole download against them and asks for
  each file by key, so a cached page never mixes two builds).
- sw.js, the service worker, from web/sw.js with the key and the files: it keeps this build for
  offline play and drops older ones when it takes over.
- The web app manifest and its icons.
- Compressed copies (.br and .gz) of what compresses, served in place of the file to browsers
  that take them (scripts/web serve, the browser test).
"""
import argparse
import gzip
import hashlib
import json
import pathlib
import shutil

import brotli

LOADED = ["index.js", "index.wasm", "index.data"]
PLACEHOLDER = "/*CELLBLOCK_BUILD*/null"
COMPRESSED = [".html", ".js", ".wasm", ".data", ".webmanifest"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True, type=pathlib.Path)
    parser.add_argument("--web", required=True, type=pathlib.Path, help="the web/ folder of the sources")
    parser.add_argument("--version", required=True)
    args = parser.parse_args()
    out, web = args.out, args.web

    digest = hashlib.sha256()
    sizes = {}
    for name in LOADED:
        data = (out / name).read_bytes()
        digest.update(data)
        sizes[name] = len(data)
    html = (out / "index.html").read_text()
    digest.update(html.encode())
    key = f"{args.version}-{digest.hexdigest()[:12]}"
    build = {"key": key, "sizes": sizes}
    if PLACEHOLDER not in html:
        raise SystemExit("publish.py: index.html has no build placeholder (web/shell.html changed?)")
    (out / "index.html").write_text(html.replace(PLACEHOLDER, json.dumps(build, sort_keys=True)))

    for name in ["manifest.webmanifest", "icon-192.png", "icon-512.png"]:
        shutil.copyfile(web / name, out / name)
    worker = (web / "sw.js").read_text()
    (out / "sw.js").write_text(worker.replace("/*CELLBLOCK_BUILD*/null", json.dumps(build, sort_keys=True)))

    for path in sorted(out.iterdir()):
        if path.suffix not in COMPRESSED:
            continue
        data = path.read_bytes()
        pathlib.Path(f"{path}.gz").write_bytes(gzip.compress(data, 9, mtime=0))
        pathlib.Path(f"{path}.br").write_bytes(brotli.compress(data, quality=11))
    print(f"publish.py: build {key}")


if __name__ == "__main__":
    main()
