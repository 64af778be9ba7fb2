"""A loopback HTTP server for the inventory fetch tests.

Prints "PORT" on its first line once it listens, then serves until killed:
  /house.json   a good manifest
  /broken.json  a body that is not JSON
  /huge.json    a manifest far past the size bound, sent without a length
  /silent       accepts the request and never answers
  /silent/count how many /silent requests have arrived so far, as text
  /image/NAME.json  a manifest whose one creative has the imageUrl IMAGES[NAME]
  /cards/spring.svg a card image; /cards/photo.gif not SVG; /cards/huge.svg
                    an SVG far past the image bound, sent without a length;
                    /cards/NAME.svg for each of CARDS, the images a drawing
                    must refuse or draw at its own size
  anything else 404
"""
import http.server
import sys
import threading
import time

GOOD = b'{"creatives": [{"id": "remote", "formats": ["interstitial", "banner"], "image": "ad_winter"}]}'

IMAGES = {
    "relative": "cards/spring.svg",
    "absolute": "/cards/spring.svg",
    "missing": "cards/gone.svg",
    "gif": "cards/photo.gif",
    "huge": "cards/huge.svg",
    "ftp": "ftp://127.0.0.1/cards/spring.svg",
    "file": "file:///etc/hostname",
    "nan": "cards/nan.svg",
    "shapes": "cards/shapes.svg",
    "nested": "cards/nested.svg",
    "twice": "cards/twice.svg",
    "vast": "cards/vast.svg",
    "dashes": "cards/dashes.svg",
    "curves": "cards/curves.svg",
    "plain_http": "http://192.0.2.1/cards/spring.svg",
    "localhost": "http://localhost:%(port)d/image/cards/spring.svg",
}

SPRING = (b'<?xml version="1.0"?>\n<!-- spring card -->\n'
          b'<svg xmlns="http://www.w3.org/2000/svg" width="300" height="450">'
          b'<rect width="300" height="450" fill="#8c6"/></svg>')


SVG_OPEN = b'<svg xmlns="http://www.w3.org/2000/svg" '

CARDS = {
    # A width and height that are not numbers.
    "nan": SVG_OPEN + b'width="nan" height="nan"><rect width="300" height="450"/></svg>',
    # 5,000 shapes, each over the whole card: seconds to draw at any card size.
    "shapes": SVG_OPEN + b'width="300" height="450">' + b'<rect width="300" height="450"/>' * 5000 + b'</svg>',
    # An inner <svg> gives the drawing its size anew.
    "nested": SVG_OPEN + b'width="300" height="450"><svg width="1e39" height="1e39"/></svg>',
    # The drawing takes the last of two widths.
    "twice": SVG_OPEN + b'width="300" height="450" width="1e39"><rect width="3" height="4"/></svg>',
    # A short dashed line whose dashes run to tens of millions once scaled: minutes to draw.
    "dashes": SVG_OPEN + b'width="300" height="450"><path d="M0 0H300" stroke="#000" stroke-width="0.001" '
              b'stroke-dasharray="0.00001" transform="scale(1000)"/></svg>',
    # Three paths of 3,000 curves each across the card: about 20 s to draw.
    "curves": SVG_OPEN + b'width="300" height="450">' + b''.join(
        b'<path d="M0 0' + b''.join(b'C300 450 0 450 300 %d' % (i % 450) for i in range(3000)) +
        b'" fill="#8c6" stroke="#000" stroke-width="3"/>' for _ in range(3)) + b'</svg>',
    # A card that declares a size a thousand times its card's.
    "vast": SVG_OPEN + b'width="409600" height="614400" viewBox="0 0 300 450">'
            b'<rect width="300" height="450" fill="#8c6"/></svg>',
}


def manifest(image_url):
    return ('{"creatives": [{"id": "spring", "formats": ["interstitial", "banner"], "imageUrl": "%s"}]}'
            % image_url).encode()


silent_requests = 0
silent_lock = threading.Lock()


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
        elif self.path.startswith("/image/") and self.path.endswith(".json") and self.path[7:-5] in IMAGES:
            self.answer(manifest(IMAGES[self.path[7:-5]] % {"port": self.server.server_address[1]}))
        elif self.path.startswith("/image/cards/") and self.path.endswith(".svg") and self.path[13:-4] in CARDS:
            self.answer(CARDS[self.path[13:-4]])
        elif self.path == "/image/cards/spring.svg" or self.path == "/cards/spring.svg":
            self.answer(SPRING)
        elif self.path == "/image/cards/photo.gif":
            self.answer(b"GIF89a\x01\x00\x01\x00\x00\x00\x00;")
        elif self.path == "/image/cards/huge.svg":
            self.send_response(200)
            self.end_headers()
            try:
                self.wfile.write(b'<svg xmlns="http://www.w3.org/2000/svg" width="300" height="450"><!--')
                for _ in range(64):
                    self.wfile.write(b"x" * 16384)
                self.wfile.write(b'--></svg>')
            except (BrokenPipeError, ConnectionResetError):
                pass
        elif self.path == "/silent":
            global silent_requests
            with silent_lock:
                silent_requests += 1
            time.sleep(60)
        elif self.path == "/silent/count":
            with silent_lock:
                count = silent_requests
            self.answer(str(count).encode())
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
