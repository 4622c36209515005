#!/usr/bin/env python3
"""A small stand-in for the game's web service on a loopback TCP port, reached by the game through
http_proxy: it answers the network test with an encoded reply naming the master server given, and
every other post with two lines of text. For each request it prints one line to its log: the path,
then the names of the form's parts in order. Writes its port to the file given; ends after the
given number of seconds.

    fake_web_service.py <port file> <log file> <master server a.b.c.d:port> <seconds>
"""
import hashlib
import http.server
import re
import socketserver
import struct
import sys
import threading
import time


def encoded_reply(payload):
    return struct.pack("<II", 0x01020304, len(payload)) + hashlib.md5(payload).digest() + payload


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        path = re.sub(r"^http://[^/]*", "", self.path)
        parts = [p.decode(errors="replace") for p in re.findall(rb'[; ]name="([^"]*)"', body)]
        with open(self.server.log_path, "a") as log:
            log.write("%s %s %d\n" % (path, " ".join(parts), length))
        if path.endswith("/nettest.php"):
            reply = encoded_reply(("masterServer=%s\nmessage=Loopback web service\n" % self.server.master).encode())
        else:
            reply = b"Received.\r\nThank you.\r\n"
        self.send_response(200)
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    do_GET = do_POST

    def log_message(self, *args):
        pass


def main():
    port_file, log_path, master, seconds = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
    server = socketserver.TCPServer(("127.0.0.1", 0), Handler)
    server.log_path, server.master = log_path, master
    with open(port_file, "w") as f:
        f.write(str(server.server_address[1]))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    time.sleep(seconds)
    server.shutdown()


if __name__ == "__main__":
    main()
