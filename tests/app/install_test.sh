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
            share/applications/orchard.desktop share/icons/hicolor/scalable/apps/orchard.svg share/man/man6/orchard.6; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
grep -qx 'Exec=orchard' "$prefix/share/applications/orchard.desktop" || { echo "the desktop entry does not start orchard"; exit 1; }

cd "$prefix"
# A scene only the installed assets have shows which folder the app reads.
echo '{}' > "$prefix/share/orchard/scenes/installed_only.json"
help=$(env -u ORCHARD_ASSETS "$prefix/bin/orchard" --help)
grep -q 'installed_only' <<< "$help" || { echo "the installed app does not read its installed assets:"; echo "$help"; exit 1; }
rm "$prefix/share/orchard/scenes/installed_only.json"

# In a sanitizer build, what the system libraries never free is no part of this test.
env -u ORCHARD_ASSETS ASAN_OPTIONS=detect_leaks=0 "$(dirname "$0")/../../scripts/on-virtual-display" \
  "$prefix/bin/orchard" --level 1 --seed 2 --screenshot "$prefix/level.png" --data-dir "$prefix/data" > "$prefix/run.log" 2>&1 \
  || { echo "the installed app failed:"; cat "$prefix/run.log"; exit 1; }
[ -s "$prefix/level.png" ] || { echo "no screenshot from the installed app"; exit 1; }
if grep -v -e '^audio: no device (' -e '^screenshot saved to ' "$prefix/run.log"; then
  echo "unexpected output from the installed app (above)"; exit 1
fi
echo "installed app ran from $prefix"
