#!/usr/bin/env python3
"""Serves the web build (build-web/dist) on the loopback interface.

The game runs threads, which browsers allow only on a cross-origin isolated page: every
response carries the two headers that make it so. Usage: web_server.py DIR [PORT]
(the port defaults to $BUBBLEPAWS_WEB_PORT, else 8000; 0 picks a free one). The address is
printed once the server listens.
"""
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("BUBBLEPAWS_WEB_QUIET"):
            return
        super().log_message(fmt, *args)


def main():
    if len(sys.argv) < 2 or not os.path.isdir(sys.argv[1]):
        sys.exit("usage: web_server.py DIR [PORT]  (DIR must be a folder)")
    port_text = sys.argv[2] if len(sys.argv) > 2 else os.environ.get("BUBBLEPAWS_WEB_PORT", "8000")
    try:
        port = int(port_text)
        if not 0 <= port <= 65535:
            raise ValueError
    except ValueError:
        sys.exit(f"web_server.py: the port must be a number from 0 to 65535, not '{port_text}'")
    handler = functools.partial(Handler, directory=sys.argv[1])
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as e:
        sys.exit(f"web_server.py: cannot listen on 127.0.0.1:{port}: {e.strerror}")
    print(f"Serving Bubble Paws at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
