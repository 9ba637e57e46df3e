#!/usr/bin/python3
"""Tests of serve.py on a small site folder, all over one kept-alive connection; CTest runs them
as WebServer."""

import gzip
import http.client
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SERVER = Path(__file__).resolve().parent / "serve.py"


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory(prefix="serve-test")
        site = Path(cls.dir.name) / "site"
        (site / "packs").mkdir(parents=True)
        (site / "index.html").write_text("<!doctype html><title>t</title>")
        (site / "game.js").write_text("plain")
        (site / "game.js.br").write_bytes(b"brotli bytes")
        (site / "game.js.gz").write_bytes(gzip.compress(b"plain"))
        (site / "packs" / "a.data").write_bytes(b"\0" * 10)
        (Path(cls.dir.name) / "secret.txt").write_text("outside the site")
        cls.server = subprocess.Popen([sys.executable, str(SERVER), "--port", "0", str(site)],
                                      stdout=subprocess.PIPE, text=True)
        url = cls.server.stdout.readline().strip()
        cls.port = int(url.rstrip("/").rsplit(":", 1)[1])
        cls.connection = http.client.HTTPConnection("127.0.0.1", cls.port, timeout=10)

    @classmethod
    def tearDownClass(cls):
        cls.connection.close()
        cls.server.terminate()
        cls.server.wait()
        cls.dir.cleanup()

    def get(self, path, **headers):
        self.connection.request("GET", path, headers=headers)
        response = self.connection.getresponse()
        return response, response.read()

    def test_the_compressed_copy_the_browser_accepts(self):
        cases = [
            ("br, gzip, deflate", "br", b"brotli bytes"),
            ("gzip, deflate", "gzip", gzip.compress(b"plain")),
            ("br;q=0, gzip", "gzip", gzip.compress(b"plain")),
            ("*", "br", b"brotli bytes"),
            ("identity", None, b"plain"),
            ("", None, b"plain"),
        ]
        for accepted, encoding, body in cases:
            response, data = self.get("/game.js?v=1", **{"Accept-Encoding": accepted})
            self.assertEqual(response.status, 200, accepted)
            self.assertEqual(response.getheader("Content-Encoding"), encoding, accepted)
            self.assertEqual(response.getheader("Content-Type"), "text/javascript; charset=utf-8")
            self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
            if encoding != "gzip":  # zopfli and Python may differ in bytes, not in content
                self.assertEqual(data, body, accepted)
            else:
                self.assertEqual(gzip.decompress(data), b"plain")

    def test_versioned_files_are_kept_and_the_rest_asked_again(self):
        cases = [
            ("/game.js?v=abc", "public, max-age=31536000, immutable"),
            ("/packs/a.data?v=abc", "public, max-age=31536000, immutable"),
            ("/", "no-cache"),
            ("/index.html?seed=5", "no-cache"),
            ("/game.js", "no-cache"),
        ]
        for path, rule in cases:
            response, _ = self.get(path)
            self.assertEqual(response.getheader("Cache-Control"), rule, path)
        response, _ = self.get("/index.html")
        again, body = self.get("/index.html", **{"If-None-Match": response.getheader("ETag")})
        self.assertEqual((again.status, body), (304, b""))

    def test_nothing_outside_the_site_and_no_compressed_copy_by_its_own_name(self):
        for path in ["/../secret.txt", "/%2e%2e/secret.txt", "/packs/../../secret.txt", "/game.js.br",
                     "/missing.js"]:
            response, body = self.get(path)
            self.assertIn(response.status, (403, 404), path)
            self.assertNotIn(b"outside the site", body, path)


if __name__ == "__main__":
    unittest.main()
