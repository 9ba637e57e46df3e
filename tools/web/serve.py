#!/usr/bin/env python3
"""Serves the built site folder on this machine, as a static host should serve it.

    tools/web/serve.py [--bind ADDRESS] [--port PORT] SITE

- Files the site build compressed beforehand (NAME.br, NAME.gz beside NAME) are sent instead of
  NAME with Content-Encoding when the request's Accept-Encoding allows; nothing is compressed
  on the fly.
- A file asked for with the site's version in its address (?v=...) never changes under that
  address: it may be kept for a year without asking again. The page, its service worker, the
  manifest and everything else are asked again each time (no-cache), and an unchanged file is
  answered with 304 through its ETag.
- HTTP/1.1 with keep-alive, so a page's many requests share a few connections.
- Nothing outside SITE is served, whatever the address says.

PORT 0 takes a free port. The first line printed is the address served, e.g.
"http://127.0.0.1:8080/"; with --log, one JSON line follows for each request answered (path,
status, the file, the encoding and the bytes sent), for tests and measurements.
"""
import argparse
import email.utils
import json
import http.server
import os
import posixpath
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".otf": "font/otf",
    ".woff2": "font/woff2",
    ".ogg": "audio/ogg",
    ".txt": "text/plain; charset=utf-8",
}
# The encodings made beforehand, best first, with the file suffix that holds each.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
YEAR = 365 * 24 * 3600


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (q > 0)."""
    allowed, refused, star = set(), set(), False
    for part in (header or "").split(","):
        fields = part.strip().split(";")
        name = fields[0].strip().lower()
        if not name:
            continue
        q = 1.0
        for param in fields[1:]:
            key, _, value = param.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name == "*":
            star = q > 0
        elif q > 0:
            allowed.add(name)
        else:
            refused.add(name)
    if star:
        allowed |= {name for name, _ in ENCODINGS} - refused
    return allowed


class SiteHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "idiom-hunt-site"
    root = "."
    log = False
    log_lock = threading.Lock()  # one line at a time from the server's many threads

    def log_message(self, format, *args):  # quiet: requests are logged by note() when asked
        pass

    def note(self, status, path=None, encoding=None, sent=0):
        if not self.log:
            return
        line = json.dumps({"path": urllib.parse.urlsplit(self.path).path, "status": status, "file": path,
                           "encoding": encoding, "bytes": sent})
        with self.log_lock:
            print(line, flush=True)

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def local_path(self, url_path):
        """The file under the root for a URL path, or None when it would leave the root."""
        parts = [p for p in posixpath.normpath(urllib.parse.unquote(url_path)).split("/") if p]
        if any(p in ("..", ".") or "\0" in p or os.sep in p for p in parts):
            return None
        path = os.path.join(self.root, *parts)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        return path

    def refuse(self, status, body):
        # A plain answer that keeps the connection open, as a static host's would.
        text = b"Not found\n" if status == 404 else b"Forbidden\n"
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(text)))
        self.end_headers()
        if body:
            self.wfile.write(text)
        self.note(status)

    def answer(self, body):
        url = urllib.parse.urlsplit(self.path)
        path = self.local_path(url.path)
        if path is None or not os.path.isfile(path) or path.endswith((".br", ".gz")):
            self.refuse(404 if path else 403, body)
            return
        chosen, encoding = path, None
        allowed = accepted_encodings(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in allowed and os.path.isfile(path + suffix):
                chosen, encoding = path + suffix, name
                break
        stat = os.stat(chosen)
        etag = '"%x-%x%s"' % (stat.st_mtime_ns, stat.st_size, "-" + encoding if encoding else "")
        versioned = "v" in urllib.parse.parse_qs(url.query)
        headers = {
            "Content-Type": TYPES.get(os.path.splitext(path)[1].lower(), "application/octet-stream"),
            "Cache-Control": "public, max-age=%d, immutable" % YEAR if versioned else "no-cache",
            "ETag": etag,
            "Last-Modified": email.utils.formatdate(stat.st_mtime, usegmt=True),
            "Vary": "Accept-Encoding",
        }
        if encoding:
            headers["Content-Encoding"] = encoding
        if etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            for key in ("Cache-Control", "ETag", "Vary"):
                self.send_header(key, headers[key])
            self.send_header("Content-Length", "0")
            self.end_headers()
            self.note(304, path, encoding)
            return
        self.send_response(200)
        for key, value in headers.items():
            self.send_header(key, value)
        self.send_header("Content-Length", str(stat.st_size))
        self.end_headers()
        sent = 0
        if body:
            with open(chosen, "rb") as f:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)
                    sent += len(chunk)
        self.note(200, path, encoding, sent)


class SiteServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that closes a connection (a reload, a tab closed) is no error of ours.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description="Serves the built site folder.")
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--log", action="store_true", help="one JSON line for each request")
    parser.add_argument("site")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit(f"serve.py: no site at {args.site} (no index.html)")
    SiteHandler.root = os.path.realpath(args.site)
    SiteHandler.log = args.log
    server = SiteServer((args.bind, args.port), SiteHandler)
    host = args.bind if ":" not in args.bind else f"[{args.bind}]"
    print(f"http://{host}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
