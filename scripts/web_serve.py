#!/usr/bin/env python3
"""Serves the browser build (build/web) on this machine, with the headers it needs.

The game runs its threads as web workers on shared memory, which a browser allows only to a page
that is cross-origin isolated: every response carries Cross-Origin-Opener-Policy: same-origin and
Cross-Origin-Embedder-Policy: require-corp (and its own Cross-Origin-Resource-Policy). Nothing is
cached, so a rebuilt game is what the next reload gets. Only the page's files in the folder are
served (.html, .js, .wasm, .data; no listings, nothing outside it), on 127.0.0.1 unless told
otherwise.

    python3 scripts/web_serve.py [--port N] [--bind ADDRESS] [FOLDER]

The first line printed is "serving http://ADDRESS:PORT/" (with the real port when --port 0 asks
for a free one).
"""

import argparse
import functools
import http.server
import os
import sys

# The page's own kinds of file; nothing else in the folder (the build's other files) is served.
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1].lower(), "application/octet-stream")

    def send_head(self):
        # A folder is served only as its index.html: no listings.
        path = self.translate_path(self.path)
        if os.path.isdir(path) and not os.path.isfile(os.path.join(path, "index.html")):
            self.send_error(404, "Not found")
            return None
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        # translate_path drops ".." parts; a link inside the folder must not lead out of it either.
        root = os.path.realpath(self.directory)
        real = os.path.realpath(path)
        if os.path.commonpath([root, real]) != root or os.path.splitext(real)[1].lower() not in TYPES:
            self.send_error(404, "Not found")
            return None
        return super().send_head()

    def list_directory(self, path):
        self.send_error(404, "Not found")
        return None

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)


def main(argv):
    parser = argparse.ArgumentParser(description="Serve the browser build of Kestrova on this machine.")
    parser.add_argument("--port", type=int, default=8080, help="port (0: any free one; default 8080)")
    parser.add_argument("--bind", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    parser.add_argument("--quiet", action="store_true", help="do not log each request")
    parser.add_argument("folder", nargs="?", default="build/web", help="the folder to serve (default build/web)")
    args = parser.parse_args(argv)

    folder = os.path.abspath(args.folder)
    if not os.path.isfile(os.path.join(folder, "index.html")):
        print(f"web_serve: no index.html in {folder} (build it with make web)", file=sys.stderr)
        return 2
    handler = functools.partial(Handler, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    except OSError as e:
        print(f"web_serve: cannot listen on {args.bind}:{args.port}: {e.strerror}", file=sys.stderr)
        return 2
    server.quiet = args.quiet
    server.daemon_threads = True
    host, port = server.server_address[:2]
    print(f"serving http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
