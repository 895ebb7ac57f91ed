#!/usr/bin/python3
"""Serves build-web/ as a web server should serve the page: the compressed copies web/publish.py
writes (.br, else .gz) to browsers that take them, the right types, and no query in the path.

    web/serve.py DIR PORT BIND
"""
import http.server
import os
import sys
import urllib.parse

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".png": "image/png", ".webmanifest": "application/manifest+json"}


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."

    def do_GET(self):
        path = urllib.parse.urlparse(self.path).path
        name = "index.html" if path.endswith("/") else path.lstrip("/")
        file = os.path.realpath(os.path.join(self.root, name))
        if not file.startswith(self.root + os.sep) or not os.path.isfile(file):
            self.send_error(404)
            return
        accepted = self.headers.get("Accept-Encoding", "")
        encoding = None
        for token, suffix in (("br", ".br"), ("gzip", ".gz")):
            if token in accepted and os.path.isfile(file + suffix):
                encoding, file = token, file + suffix
                break
        with open(file, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        self.wfile.write(body)


def main():
    root, port, bind = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    Handler.root = os.path.realpath(root)
    with http.server.ThreadingHTTPServer((bind, port), Handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
