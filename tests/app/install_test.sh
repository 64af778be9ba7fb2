#!/bin/bash
# Installs the build into a fresh prefix and starts the installed app there:
# it must find its assets under the prefix, not in the source folder.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null
for file in bin/orchard share/orchard/scenes/loading.json share/orchard/sprites/fruit_1.svg \
            share/applications/alt.orchard.game.desktop share/metainfo/alt.orchard.game.metainfo.xml \
            share/icons/hicolor/scalable/apps/orchard.svg share/man/man6/orchard.6 share/doc/orchard/examples/level_1.replay; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
grep -qx 'Exec=orchard' "$prefix/share/applications/alt.orchard.game.desktop" || { echo "the desktop entry does not start orchard"; exit 1; }

# The icon's bitmap sizes, each a whole PNG of its size: the signature, every
# chunk's checksum, and image data that inflates to exactly its rows.
for size in 16 32 48 64 128 256; do
  png="share/icons/hicolor/${size}x${size}/apps/orchard.png"
  [ -f "$prefix/$png" ] || { echo "not installed: $png"; exit 1; }
  /usr/bin/python3 - "$prefix/$png" "$size" <<'CHECK' || exit 1
import struct, sys, zlib
path, size = sys.argv[1], int(sys.argv[2])
data = open(path, "rb").read()
def fail(why):
    sys.exit(f"{path}: {why}")
if data[:8] != b"\x89PNG\r\n\x1a\n":
    fail("not a PNG")
at, header, pixels = 8, None, b""
try:
    while True:
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (checksum,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) != checksum:
            fail(f"bad checksum in chunk {kind.decode(errors='replace')}")
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            pixels += body
        elif kind == b"IEND":
            break
        at += 12 + length
except struct.error:
    fail("cut short before its end chunk")
if header is None:
    fail("no header chunk")
width, height, depth, colour = header[:4]
if (width, height) != (size, size):
    fail(f"{width} x {height}, not {size} x {size}")
channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour)
if channels is None or header[6] != 0:
    fail(f"colour type {colour} with interlace {header[6]}")
try:
    rows = zlib.decompress(pixels)
except zlib.error as error:
    fail(f"image data does not inflate: {error}")
if len(rows) != height * (1 + (width * channels * depth + 7) // 8):
    fail("image data does not fill its rows")
CHECK
done

cd "$prefix"
# A scene only the installed assets have shows which folder the app reads.
echo '{}' > "$prefix/share/orchard/scenes/installed_only.json"
help=$(env -u ORCHARD_ASSETS "$prefix/bin/orchard" --help)
grep -q 'installed_only' <<< "$help" || { echo "the installed app does not read its installed assets:"; echo "$help"; exit 1; }
rm "$prefix/share/orchard/scenes/installed_only.json"

# In a sanitizer build, what the system libraries never free is no part of this test.
env -u ORCHARD_ASSETS ASAN_OPTIONS=detect_leaks=0 XDG_STATE_HOME="$prefix/state" "$(dirname "$0")/../../scripts/on-virtual-display" \
  "$prefix/bin/orchard" --level 1 --seed 2 --screenshot "$prefix/level.png" --data-dir "$prefix/data" > "$prefix/run.log" 2>&1 \
  || { echo "the installed app failed:"; cat "$prefix/run.log"; exit 1; }
[ -s "$prefix/level.png" ] || { echo "no screenshot from the installed app"; exit 1; }
if grep -v -e '^audio: no device (' -e '^screenshot saved to ' "$prefix/run.log"; then
  echo "unexpected output from the installed app (above)"; exit 1
fi
[ -s "$prefix/state/orchard/orchard.log" ] || { echo "the installed app wrote no log file"; exit 1; }
echo "installed app ran from $prefix"
