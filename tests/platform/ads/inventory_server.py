"""A loopback HTTP server for the inventory fetch tests.

Prints "PORT" on its first line once it listens, then serves until killed:
  /house.json   a good manifest
  /broken.json  a body that is not JSON
  /huge.json    a manifest far past the size bound, sent without a length
  /silent       accepts the request and never answers
  anything else 404
"""
import http.server
import sys
import threading
import time

GOOD = b'{"creatives": [{"id": "remote", "formats": ["interstitial", "banner"], "image": "ad_winter"}]}'


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def do_GET(self):
        if self.path == "/house.json":
            self.answer(GOOD)
        elif self.path == "/broken.json":
            self.answer(b'{"creatives": [')
        elif self.path == "/huge.json":
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.end_headers()
            try:
                self.wfile.write(b'{"creatives": [], "padding": "')
                for _ in range(64):
                    self.wfile.write(b"x" * 16384)
                self.wfile.write(b'"}')
            except (BrokenPipeError, ConnectionResetError):
                pass
        elif self.path == "/silent":
            time.sleep(60)
        else:
            self.send_error(404)

    def answer(self, body):
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
sys.stdin.read()  # serves until the test closes our input or kills us
