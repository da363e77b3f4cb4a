"""Serves the web build's folder on 127.0.0.1: the page and its files, each
sent gzipped (from its .gz twin) to a browser that accepts that, and with the
types the browser wants (WebAssembly must come as application/wasm)."""
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".txt": "text/plain; charset=utf-8",
    ".ogg": "audio/ogg",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        kind = TYPES.get(os.path.splitext(path)[1])
        gzipped = path + ".gz"
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        # Only the page's files, its music and the licences, not the build beside them.
        place = os.path.relpath(os.path.dirname(path), self.directory)
        if kind is None or place not in (".", "licences", "bgm") or not os.path.isfile(path):
            self.send_error(404, "not found")
            return None
        sent = gzipped if accepts and os.path.isfile(gzipped) else path
        file = open(sent, "rb")
        self.send_response(200)
        self.send_header("Content-Type", kind)
        if sent == gzipped:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(file.fileno()).st_size))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return file

    def log_message(self, format, *args):
        pass  # quiet: the page's own messages are what matters


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    handler = lambda *a, **k: Handler(*a, directory=folder, **k)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"morvane: the game is at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
