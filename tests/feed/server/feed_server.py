#!/usr/bin/env python3
"""A small HTTP server on 127.0.0.1 for the feed reader's network tests.

It listens on free ports: plain HTTP, HTTPS with a fresh self-signed
certificate (that no client trusts) and a silent port whose connection queue
is full, so that connecting there never completes; and it holds a port that
refuses every connection. It prints the four ports on the first line of
standard output ("HTTP HTTPS SILENT REFUSED"; 0 for HTTPS when no certificate
could be made), serves the same paths over HTTP and HTTPS, and ends when
standard input closes (so it never outlives the test that started it).

Paths:
  /feed?item=A&item=B        200, an RSS 2.0 feed with those item titles
  /status/CODE[?item=...]    CODE; the feed as body when items are given,
                             an empty body otherwise
  /redirect/N[?item=...]     N redirects (302) in a row, then the feed
  /redirect-to?url=U         one redirect (302) to U
  /stall?seconds=S           200 with half a feed, then silence for S seconds
  /cut-short                 200 announcing a whole feed, half of it, then the
                             connection closes
  /validated?etag=E&modified=M[&item=...]
                             200 with ETag E and Last-Modified M; 304 when the
                             request's If-None-Match is E or If-Modified-Since M
  /sleep-headers?seconds=S   silence for S seconds before any answer
  /endless                   200 without length; data until the client leaves
  /large?bytes=N             200 with Content-Length N and N bytes of data
  /gzip[?item=...]           the feed gzip-compressed, when the client offers gzip
  /gzip-bomb?bytes=N         N zero bytes, gzip-compressed (a tiny transfer)
  /set-cookie?value=V        200, sets the cookie lumivane=V
  /cookie                    200, a feed whose one item title is the Cookie header
  /headers                   200, text/plain: the request line and headers
  /counter                   200, a feed whose one item title counts the requests
                             to this path: "Request 1", "Request 2", ...

/stall and /sleep-headers take mark=FILE: the file is made when the silence
begins, so that a test can wait for that moment.
"""

import gzip
import http.server
import io
import os
import socket
import socketserver
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
from xml.sax.saxutils import escape


def rss(titles):
    items = "".join(
        "<item><title>%s</title><link>http://example.invalid/%d</link>"
        "<description>Item %d</description></item>" % (escape(t), i, i)
        for i, t in enumerate(titles))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<rss version="2.0"><channel><title>Test feed</title>'
            '<link>http://example.invalid/</link><description>Served for tests'
            '</description>%s</channel></rss>\n' % items).encode("utf-8")


def gzipped(data):
    out = io.BytesIO()
    with gzip.GzipFile(fileobj=out, mode="wb", compresslevel=9) as f:
        f.write(data)
    return out.getvalue()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, code, body=b"", content_type="application/rss+xml", headers=()):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        parts = url.path.strip("/").split("/")
        route = getattr(self, "route_" + parts[0].replace("-", "_"), None)
        if route is None:
            self.answer(404)
            return
        try:
            route(parts[1:], query)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def fall_silent(self, query):
        if "mark" in query:
            open(query["mark"][0], "w").close()
        time.sleep(float(query["seconds"][0]))

    def route_feed(self, _args, query):
        self.answer(200, rss(query.get("item", [])))

    def route_status(self, args, query):
        items = query.get("item")
        self.answer(int(args[0]), rss(items) if items else b"")

    def route_redirect(self, args, query):
        hops = int(args[0])
        if hops == 0:
            self.route_feed([], query)
            return
        target = "/redirect/%d" % (hops - 1)
        if url_query := urllib.parse.urlencode(query, doseq=True):
            target += "?" + url_query
        self.answer(302, headers=[("Location", target)])

    def route_redirect_to(self, _args, query):
        self.answer(302, headers=[("Location", query["url"][0])])

    def route_stall(self, _args, query):
        body = rss(["Stalled"])
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body[: len(body) // 2])
        self.wfile.flush()
        self.fall_silent(query)

    def route_cut_short(self, _args, _query):
        body = rss(["Cut short"])
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body[: len(body) // 2])
        self.close_connection = True

    def route_validated(self, _args, query):
        etag = query["etag"][0]
        modified = query["modified"][0]
        headers = [("ETag", etag), ("Last-Modified", modified)]
        if (self.headers.get("If-None-Match") == etag
                or self.headers.get("If-Modified-Since") == modified):
            self.send_response(304)
            for name, value in headers:
                self.send_header(name, value)
            self.end_headers()
            return
        self.answer(200, rss(query.get("item", [])), headers=headers)

    def route_sleep_headers(self, _args, query):
        self.fall_silent(query)
        self.answer(200, rss(["Late"]))

    def route_endless(self, _args, _query):
        self.send_response(200)
        self.send_header("Content-Type", "application/rss+xml")
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(b"<rss version=\"2.0\"><channel>")
        chunk = b"<item><title>again</title></item>" * 2048
        while True:
            self.wfile.write(chunk)

    def route_large(self, _args, query):
        size = int(query["bytes"][0])
        self.send_response(200)
        self.send_header("Content-Length", str(size))
        self.end_headers()
        chunk = b"x" * 65536
        while size > 0:
            self.wfile.write(chunk[:size])
            size -= len(chunk)

    def route_gzip(self, _args, query):
        if "gzip" not in self.headers.get("Accept-Encoding", ""):
            self.answer(406)
            return
        body = gzipped(rss(query.get("item", ["Compressed"])))
        self.answer(200, body, headers=[("Content-Encoding", "gzip")])

    def route_gzip_bomb(self, _args, query):
        body = gzipped(b"\0" * int(query["bytes"][0]))
        self.answer(200, body, headers=[("Content-Encoding", "gzip")])

    def route_set_cookie(self, _args, query):
        value = query["value"][0]
        self.answer(200, rss(["Cookie set"]),
                    headers=[("Set-Cookie", "lumivane=%s; Path=/" % value)])

    def route_cookie(self, _args, _query):
        self.answer(200, rss([self.headers.get("Cookie", "")]))

    def route_headers(self, _args, _query):
        text = self.requestline + "\r\n" + str(self.headers)
        self.answer(200, text.encode("latin-1"), content_type="text/plain")


    def route_counter(self, _args, _query):
        with COUNTER_LOCK:
            COUNTER[0] += 1
            count = COUNTER[0]
        self.answer(200, rss(["Request %d" % count]))


COUNTER = [0]
COUNTER_LOCK = threading.Lock()


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        pass  # clients that hang up early are what several tests do on purpose


def tls_context():
    with tempfile.TemporaryDirectory() as folder:
        cert = os.path.join(folder, "cert.pem")
        key = os.path.join(folder, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                        "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key,
                        "-out", cert, "-subj", "/CN=127.0.0.1", "-days", "1"],
                       check=True, capture_output=True)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        return context


def serve(server):
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def silent_port(keep):
    """A listening socket that never accepts, its queue filled by connections of its own:
    further connection attempts get no answer at all."""
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(0)
    keep.append(listener)
    for _ in range(3):
        filler = socket.socket()
        filler.setblocking(False)
        try:
            filler.connect(listener.getsockname())
        except BlockingIOError:
            pass
        keep.append(filler)
    return listener.getsockname()[1]


def refused_port(keep):
    """A port bound to a socket that does not listen: connecting there is refused."""
    holder = socket.socket()
    holder.bind(("127.0.0.1", 0))
    keep.append(holder)
    return holder.getsockname()[1]


def main():
    sockets = []
    http_port = serve(Server(("127.0.0.1", 0), Handler))
    https_port = 0
    try:
        secure = Server(("127.0.0.1", 0), Handler)
        secure.socket = tls_context().wrap_socket(secure.socket, server_side=True)
        https_port = serve(secure)
    except (OSError, subprocess.CalledProcessError):
        pass
    print(http_port, https_port, silent_port(sockets), refused_port(sockets), flush=True)
    sys.stdin.read()  # until the test closes its end or exits


if __name__ == "__main__":
    main()
