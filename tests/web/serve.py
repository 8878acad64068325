"""Serves a folder over HTTP on 127.0.0.1, in a thread (tests) or as a program (./run.sh web).

Usage: serve.py FOLDER [PORT]   (PORT 0 or none: any free port, as when PORT is taken; the
address is printed)
"""

import errno
import functools
import http.server
import sys
import threading

TYPES = {".wasm": "application/wasm", ".data": "application/octet-stream", ".js": "text/javascript"}


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        # Every load is fresh: a rebuilt page is never mixed with a cached one.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        pass


class Server:
    """The folder on http://127.0.0.1:PORT/ until close()."""

    def __init__(self, folder, port=0):
        handler = functools.partial(_Handler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        self.url = "http://127.0.0.1:%d/" % self.port
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 0
    try:
        server = Server(sys.argv[1], port)
    except OSError as error:
        if error.errno != errno.EADDRINUSE:
            raise
        print("port %d is taken; serving on another" % port, file=sys.stderr)
        server = Server(sys.argv[1], 0)
    print("Dribo is served at %sdribo.html (Ctrl-C stops)" % server.url, flush=True)
    try:
        server.thread.join()
    except KeyboardInterrupt:
        server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
