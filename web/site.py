"""Assembles the web app in a folder from the linked build (scripts/web).

    python3 web/site.py BUILT_SITE OUT

BUILT_SITE holds what the web build links and rasterises (orchard.js,
orchard.wasm, orchard.data, icons/). OUT receives them with the page
(index.html, from web/shell.html, with the title art and the icon inlined
and every download's size and digest), the service worker (sw.js, with the
files to keep offline, each with the digest of its content, and the build's
version, a digest of them all), the manifest and an empty settings.conf for
the operator.
"""

import base64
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


def digest(data):
    return hashlib.sha256(data).hexdigest()[:16]


# The title art as the loading scene shows it, drawn by the page before the game arrives.
logo = (web.parent / "assets" / "sprites" / "logo.svg").read_text()
logo = re.sub(r"<!--.*?-->", "", logo, flags=re.S)
logo = logo.replace("<svg ", '<svg role="img" aria-label="Orchard" ', 1).strip()
# The tab's icon inside the page: nothing to fetch (the app's PNG icons are for the manifest).
icon = (web.parent / "src" / "app" / "desktop" / "orchard.svg").read_bytes()
icon = "data:image/svg+xml;base64," + base64.b64encode(icon).decode()

downloads = {name: {"size": (out / name).stat().st_size, "digest": digest((out / name).read_bytes())} for name in program}
page = (web / "shell.html").read_text().replace("<!--@LOGO@-->", logo).replace("@ICON@", icon)
page = page.replace("/*@FILES@*/{}", json.dumps(downloads))
offline = program + icons + ["manifest.webmanifest", "settings.conf"]
kept = {name: digest((out / name).read_bytes()) for name in offline}
whole = hashlib.sha256(page.encode())
for name in sorted(kept):
    whole.update(name.encode() + kept[name].encode())
version = whole.hexdigest()[:16]
# The page is kept under the build's version, which changes with it.
kept["./"] = version
(out / "index.html").write_text(page.replace("@VERSION@", version))
worker = (web / "sw.js").read_text().replace("/*@FILES@*/{}", json.dumps(kept)).replace("@VERSION@", version)
(out / "sw.js").write_text(worker)
print(f"web/site.py: {out} holds version {version}")
