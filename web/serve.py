"""Serves the web build's folder on 127.0.0.1: the page and its files, each
sent gzipped (from its .gz twin) to a browser that accepts that, and with the
types the browser wants (WebAssembly must come as application/wasm).

Every answer carries an ETag and Last-Modified, and a revalidation of an
unchanged file gets 304 with no body. The page names its files with the
build's version (morvane.wasm?v=VERSION): those addresses never change
content, so the browser keeps them for a year (an address with another
build's version is not found, so no page gets a mix of two builds); the page itself, the service
worker and the manifest are asked again at every load (no-cache), which is
how a new build reaches the player."""
import email.utils
import http.server
import os
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".txt": "text/plain; charset=utf-8",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
    ".ogg": "audio/ogg",
}
VERSIONED = "public, max-age=31536000, immutable"
REVALIDATED = "no-cache"
VERSION_FILE = "version.txt"  # written by the build: the version the page's addresses carry


def etag(info, gzipped):
    """From the file's size and time: a new build writes new files."""
    return '"%x-%x%s"' % (info.st_size, info.st_mtime_ns, "-gz" if gzipped else "")


def unchanged(headers, tag, modified):
    """Whether the browser's copy is current (If-None-Match wins over If-Modified-Since)."""
    matches = headers.get("If-None-Match")
    if matches is not None:
        return tag in [m.strip() for m in matches.split(",")] or matches.strip() == "*"
    since = headers.get("If-Modified-Since")
    if since is None:
        return False
    try:
        return int(modified) <= email.utils.parsedate_to_datetime(since).timestamp()
    except (TypeError, ValueError):
        return False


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
        info = os.fstat(file.fileno())
        tag = etag(info, sent == gzipped)
        asked = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query).get("v")
        versioned = asked is not None
        if versioned and asked != [self.build_version()]:
            # Another build's file under this one's name would mix two builds.
            file.close()
            self.send_error(404, "not this build's version")
            return None
        if unchanged(self.headers, tag, info.st_mtime):
            file.close()
            self.send_response(304)
            self.send_validators(tag, info, versioned)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", kind)
        if sent == gzipped:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(info.st_size))
        self.send_validators(tag, info, versioned)
        self.end_headers()
        return file

    def build_version(self):
        try:
            with open(os.path.join(self.directory, VERSION_FILE)) as version:
                return version.read().strip()
        except OSError:
            return None

    def send_validators(self, tag, info, versioned):
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", email.utils.formatdate(info.st_mtime, usegmt=True))
        self.send_header("Cache-Control", VERSIONED if versioned else REVALIDATED)
        self.send_header("Vary", "Accept-Encoding")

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
