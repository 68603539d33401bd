#!/usr/bin/env python3
"""Serves the web page (build/web) on this machine only, until Ctrl+C.

    tools/web_serve.py [DIR] [--port N]

Listens on 127.0.0.1 (port 8033 by default; 0 takes any free one) and prints
the address on its first line, so a script can read it. Any static web host
serves the same folder as well: the page needs nothing but its files.
"""

import argparse
import functools
import http.server
import sys
from pathlib import Path

DEFAULT_PORT = 8033
TYPES = {".wasm": "application/wasm", ".jsdos": "application/zip", ".js": "text/javascript",
         ".IMG": "application/octet-stream", ".ZIP": "application/zip", ".txt": "text/plain; charset=utf-8"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def log_message(self, format, *args):
        pass


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("dir", nargs="?", type=Path,
                    default=Path(__file__).resolve().parents[1] / "build" / "web")
    ap.add_argument("--port", type=int, default=DEFAULT_PORT)
    a = ap.parse_args()
    if not (a.dir / "index.html").is_file():
        print(f"web_serve: {a.dir} holds no index.html: run make web first", file=sys.stderr)
        return 1
    handler = functools.partial(Handler, directory=str(a.dir))
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", a.port), handler)
    except OSError as e:
        print(f"web_serve: cannot listen on 127.0.0.1:{a.port}: {e.strerror}", file=sys.stderr)
        return 1
    print(f"DUV's web page: http://127.0.0.1:{server.server_address[1]}/ (serving {a.dir}; Ctrl+C stops)",
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
