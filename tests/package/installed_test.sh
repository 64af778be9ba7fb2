#!/bin/bash
# Unpacks the built Debian package into a scratch root and starts the program
# there: it must report the package's version, find its assets in the
# installed place (not the source folder it was built from) and play the
# shipped replay to its recorded end.
# Usage: installed_test.sh PACKAGE.deb [DBGSYM.deb]
set -euo pipefail
deb=$1
dbgsym=${2:-}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "installed package: $*" >&2; exit 1; }

dpkg-deb -x "$deb" "$root"
id=alt.orchard.game
for file in usr/games/orchard usr/share/games/orchard/scenes/loading.json usr/share/games/orchard/sounds/click.wav \
            usr/share/games/orchard/sprites/fruit_1.svg usr/share/applications/$id.desktop \
            usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/scalable/apps/orchard.svg \
            usr/share/icons/hicolor/48x48/apps/orchard.png usr/share/man/man6/orchard.6.gz \
            usr/share/doc/orchard/copyright usr/share/doc/orchard/changelog.gz \
            usr/share/doc/orchard/examples/level_1.replay; do
  [ -f "$root/$file" ] || fail "not installed: /$file"
done
# Software centres pair the two entries by these names.
grep -qx "  <id>$id</id>" "$root/usr/share/metainfo/$id.metainfo.xml" || fail "the AppStream entry's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/usr/share/metainfo/$id.metainfo.xml" \
  || fail "the AppStream entry does not launch $id.desktop"
grep -qx 'Exec=orchard' "$root/usr/share/applications/$id.desktop" || fail "the desktop entry does not start orchard"

# Stripped, with the debug symbols in the -dbgsym package under the program's build id.
program=$root/usr/games/orchard
if readelf -S "$program" | grep -q '\.debug_info'; then fail "/usr/games/orchard is not stripped"; fi
if [ -n "$dbgsym" ]; then
  build_id=$(readelf -n "$program" | sed -n 's/^ *Build ID: *//p')
  dpkg-deb -c "$dbgsym" > "$root/dbgsym.list"
  grep -q "/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug$" "$root/dbgsym.list" \
    || fail "the -dbgsym package has no symbols for build id $build_id"
fi

export HOME=$root/home XDG_STATE_HOME=$root/state
unset ORCHARD_ASSETS ORCHARD_DATA_DIR
version=$(dpkg-deb -f "$deb" Version)
[ "$("$program" --version)" = "orchard $version" ] || fail "--version does not say orchard $version: $("$program" --version)"

# A scene only the installed assets have shows which folder the program reads.
echo '{}' > "$root/usr/share/games/orchard/scenes/installed_only.json"
help=$("$program" --help)
grep -q 'installed_only' <<< "$help" || fail "the program does not read the installed assets: $help"
grep -q '\.\./share/games/orchard beside the program' <<< "$help" || fail "--help does not name the installed assets"
rm "$root/usr/share/games/orchard/scenes/installed_only.json"

"$program" --headless --replay "$root/usr/share/doc/orchard/examples/level_1.replay" --state "$root/state.json" \
  > "$root/run.log" 2>&1 || { cat "$root/run.log"; fail "the shipped replay did not play"; }
grep -q '"level":1,.*"won":true' "$root/state.json" || fail "the shipped replay did not end in a won level 1: $(cat "$root/state.json")"
[ -s "$root/state/orchard/orchard.log" ] || fail "the program wrote no log file"
echo "installed package ran from $root: $(cat "$root/state.json")"
