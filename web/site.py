"""Assembles the web app in a folder from the linked build (scripts/web).

    python3 web/site.py BUILT_SITE OUT

BUILT_SITE holds what the web build links and rasterises (orchard.js,
orchard.wasm, orchard.data, icons/). OUT receives them with the page
(index.html, from web/shell.html, with the title art inlined and every
file's size for its progress bar), the service worker (sw.js, with the list
of files to keep offline and the build's version, a hash of their contents),
the manifest and an empty settings.conf for the operator.
"""

import hashlib
import json
import re
import shutil
import sys
from pathlib import Path

web = Path(__file__).resolve().parent
built, out = Path(sys.argv[1]), Path(sys.argv[2])
program = ["orchard.js", "orchard.wasm", "orchard.data"]
icons = sorted(p.relative_to(built).as_posix() for p in (built / "icons").rglob("*.png"))

if out.exists():
    shutil.rmtree(out)
out.mkdir(parents=True)
for name in program + icons:
    (out / name).parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(built / name, out / name)
shutil.copyfile(web / "manifest.webmanifest", out / "manifest.webmanifest")
shutil.copyfile(web / "settings.conf", out / "settings.conf")

# The title art as the loading scene shows it, drawn by the page before the game arrives.
logo = (web.parent / "assets" / "sprites" / "logo.svg").read_text()
logo = re.sub(r"<!--.*?-->", "", logo, flags=re.S)
logo = logo.replace("<svg ", '<svg role="img" aria-label="Orchard" ', 1).strip()

sizes = {name: (out / name).stat().st_size for name in program}
page = (web / "shell.html").read_text().replace("<!--@LOGO@-->", logo)
page = page.replace("/*@FILES@*/{}", json.dumps(sizes))
offline = program + icons + ["index.html", "manifest.webmanifest", "settings.conf"]
digest = hashlib.sha256(page.encode())
for name in sorted(offline):
    if name != "index.html":
        digest.update(name.encode() + (out / name).read_bytes())
version = digest.hexdigest()[:16]
(out / "index.html").write_text(page.replace("@VERSION@", version))
worker = (web / "sw.js").read_text().replace("/*@FILES@*/[]", json.dumps(offline)).replace("@VERSION@", version)
(out / "sw.js").write_text(worker)
print(f"web/site.py: {out} holds version {version}")
