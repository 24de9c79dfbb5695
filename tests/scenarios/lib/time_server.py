#!/usr/bin/env python3
"""A time server for the scenario tests: answers every GET with the "Date" header read from a file
(so a test changes the date between runs), on a port of 127.0.0.1 it prints on its first line."""
import http.server
import sys

DATE_FILE = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(DATE_FILE) as f:
            date = f.read().strip()
        self.send_response_only(200)
        self.send_header("Date", date)
        self.send_header("Content-Length", "0")
        self.send_header("Connection", "close")
        self.end_headers()

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
