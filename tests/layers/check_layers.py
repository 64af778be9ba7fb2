#!/usr/bin/env python3
"""Fails when a file under src/ includes a header of a layer that its own layer may not use.

Run by CTest as `python3 check_layers.py REPOSITORY`; prints one line per include that goes
the wrong way, naming the file, the line and the arrow, and exits 1 if there is any.

The layers, bottom up (the README's layout section says the same); a folder belongs to the
layer of its longest listed prefix:
  platform      src/platform       phone-side services; uses nothing of ours
  platform/ads  src/platform/ads   the ad network; uses platform
  platform/mail src/platform/mail  the cash-out mail; uses platform
  engine        src/engine         the engine's core; uses platform, but neither the ad network
                                   nor the mail: what the app installs reaches it as a service
  engine/ui     src/engine/ui      the engine's widgets; use the engine's core and platform (idem)
  game/model    src/game/model     the rules; use nothing but the standard library
  game/levels   src/game/levels    the level list file; uses the rules (the board's size), platform
  game/session  src/game/session   one game's state kept across scenes; uses the rules, the
                                   level list, the engine and platform (the mail settings)
  game/looks    src/game/looks     shown/hidden looks and short-lived copies; the engine only
  game/board    src/game/board     the pieces, the spawner, the board's numbers; use the
                                   session, the looks, the rules and the engine
  game/core     src/game/core      the play scene's input, clock and chain resolution; use the board
  game/ads      src/game/ads       the game's advertising; uses the session and the ad network
  game/screens  src/game/screens   welcome, pause, win and game-over screens; use the play core
                                   and the ads
  game/cashout  src/game/cashout   the coin cash-out; uses the screens and the mail
  game/levelmap src/game/levelmap  the level map and level select; uses the screens
  game/shell    src/game/shell     loading, fade, screen fitting, sound keeper; uses the session
  game          src/game           the game's registry; may use every part of the game
  frontend_sdl  src/frontend_sdl   the window front end; uses the engine, platform and the ad
                                   network's image checks
  frontend_web  src/frontend_web   the browser front end; uses the window front end too
  headless      src/headless       the test front end; uses the engine, platform and the mail
  launch        src/launch         a game set up for a run (front end, data folder, session) for the
                                   app, the tools and the tests, and a level started directly; uses the
                                   game and both front ends
  replay        src/replay         recording a game's input and playing it back; uses launch and below
  app           src/app, main.cpp  wires everything
Tools and tests may use every layer, so they are not read here.

Every line is read as the compiler reads it: comments are blanked (an include inside one is no
include, and brackets, semicolons or quotes in them change nothing), backslash-newline splices
are joined, and both `"..."` and `<...>` forms are resolved the way the compiler searches them
(a quoted name beside the including file first, then from src/), `..` included.
"""

import os
import re
import sys

LAYERS = {
    "platform": {"platform", "platform/ads", "platform/mail"},
    "platform/ads": {"platform/ads", "platform"},
    "platform/mail": {"platform/mail", "platform"},
    "engine": {"engine", "platform"},
    "engine/ui": {"engine/ui", "engine", "platform"},
    "game/model": {"game/model"},
    "game/levels": {"game/levels", "game/model", "platform"},
    "game/session": {"game/session", "game/model", "game/levels", "engine", "engine/ui", "platform", "platform/mail"},
    "game/looks": {"game/looks", "engine", "platform"},
    "game/board": {"game/board", "game/looks", "game/session", "game/model", "game/levels", "engine", "engine/ui",
                   "platform", "platform/mail"},
    "game/core": {"game/core", "game/board", "game/looks", "game/session", "game/model", "game/levels", "engine",
                  "engine/ui", "platform", "platform/mail"},
    "game/ads": {"game/ads", "game/looks", "game/session", "game/model", "game/levels", "engine", "engine/ui",
                 "platform", "platform/ads", "platform/mail"},
    "game/screens": {"game/screens", "game/ads", "game/core", "game/board", "game/looks", "game/session", "game/model",
                     "game/levels", "engine", "engine/ui", "platform", "platform/ads", "platform/mail"},
    "game/cashout": {"game/cashout", "game/screens", "game/ads", "game/looks", "game/session", "game/model",
                     "game/levels", "engine", "engine/ui", "platform", "platform/ads", "platform/mail"},
    "game/levelmap": {"game/levelmap", "game/screens", "game/ads", "game/looks", "game/session", "game/model",
                      "game/levels", "engine", "engine/ui", "platform", "platform/ads", "platform/mail"},
    "game/shell": {"game/shell", "game/looks", "game/session", "game/model", "game/levels", "engine", "engine/ui",
                   "platform", "platform/mail"},
    "game": {"game", "game/model", "game/levels", "game/session", "game/looks", "game/board", "game/core", "game/ads",
             "game/screens", "game/cashout", "game/levelmap", "game/shell", "engine", "engine/ui", "platform",
             "platform/ads", "platform/mail"},
    "frontend_sdl": {"frontend_sdl", "engine", "engine/ui", "platform", "platform/ads"},
    "frontend_web": {"frontend_web", "frontend_sdl", "engine", "engine/ui", "platform", "platform/ads"},
    "headless": {"headless", "engine", "engine/ui", "platform", "platform/mail"},
    "launch": {"launch", "frontend_sdl", "headless", "game", "game/model", "game/levels", "game/session", "game/looks",
               "game/board", "game/core", "game/ads", "game/screens", "game/cashout", "game/levelmap", "game/shell",
               "engine", "engine/ui", "platform", "platform/ads", "platform/mail"},
    "replay": {"replay", "launch", "frontend_sdl", "headless", "game", "game/model", "game/levels", "game/session",
               "game/looks", "game/board", "game/core", "game/ads", "game/screens", "game/cashout", "game/levelmap",
               "game/shell", "engine", "engine/ui", "platform", "platform/ads", "platform/mail"},
    "app": None,  # may use every layer
}
# Longest prefix first, so that src/engine/ui wins over src/engine.
PREFIXES = sorted(((name + "/", name) for name in LAYERS), key=lambda p: -len(p[0]))

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*(?:"([^"\n]+)"|<([^>\n]+)>)')


def layer_of(path_in_src):
    """The layer of a path relative to src/, or None when it is not one of ours."""
    if path_in_src == "main.cpp":
        return "app"
    for prefix, name in PREFIXES:
        if path_in_src.startswith(prefix):
            return name
    return None


def blank_comments(text):
    """The text with every comment replaced by spaces (newlines kept, so line numbers hold).

    String and character literals are skipped over, raw strings included, so that a "/*" or
    "//" inside one does not start a comment.
    """
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            # A backslash at a line's end carries a line comment on to the next line.
            while end < n and end > 0 and text[end - 1] == "\\":
                nxt = text.find("\n", end + 1)
                end = n if nxt < 0 else nxt
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c == "R" and i + 1 < n and text[i + 1] == '"' and (i == 0 or not text[i - 1].isalnum()):
            open_paren = text.find("(", i + 2)
            if open_paren < 0:
                out.append(text[i:])
                break
            delimiter = ")" + text[i + 2:open_paren] + '"'
            end = text.find(delimiter, open_paren)
            end = n if end < 0 else end + len(delimiter)
            out.append(text[i:end])
            i = end
        elif c == '"' or (c == "'" and (i == 0 or not text[i - 1].isalnum())):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def logical_lines(text):
    """(first physical line number, logical line) pairs, backslash-newline splices joined."""
    physical = text.split("\n")
    number = 0
    while number < len(physical):
        start = number
        line = physical[number]
        while line.endswith("\\") and number + 1 < len(physical):
            number += 1
            line = line[:-1] + physical[number]
        yield start + 1, line
        number += 1


def resolve(src_root, including_dir, name, quoted):
    """The included file's path relative to src/, searched as the compiler does, or None."""
    candidates = []
    if quoted:
        candidates.append(os.path.normpath(os.path.join(including_dir, name)))
    candidates.append(os.path.normpath(os.path.join(src_root, name)))
    chosen = next((c for c in candidates if os.path.isfile(c)), candidates[-1])
    relative = os.path.relpath(chosen, src_root)
    if relative.startswith(".."):
        return None
    return relative.replace(os.sep, "/")


def check(repository):
    src_root = os.path.join(repository, "src")
    sources = []
    for folder, _, files in os.walk(src_root):
        for file in files:
            if file.endswith((".h", ".cpp")):
                sources.append(os.path.relpath(os.path.join(folder, file), src_root).replace(os.sep, "/"))
    sources.sort()

    wrong = 0
    for source in sources:
        layer = layer_of(source)
        if layer is None:
            print(f"src/{source}: in no known layer; add its folder to tests/layers/check_layers.py")
            wrong += 1
            continue
        allowed = LAYERS[layer]
        path = os.path.join(src_root, source)
        with open(path, encoding="utf-8", errors="replace") as f:
            text = blank_comments(f.read())
        for number, line in logical_lines(text):
            match = INCLUDE.match(line)
            if not match:
                continue
            name = match.group(1) or match.group(2)
            target = resolve(src_root, os.path.dirname(path), name, match.group(1) is not None)
            target_layer = layer_of(target) if target else None
            if target_layer is None or allowed is None or target_layer in allowed:
                continue
            form = f'"{name}"' if match.group(1) else f"<{name}>"
            print(f"src/{source}:{number}: {layer} -> {target_layer} goes the wrong way (#include {form})")
            wrong += 1

    if wrong:
        print(f"{wrong} include(s) against the layers in {len(sources)} files")
        return 1
    print(f"layers kept in {len(sources)} files")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: check_layers.py REPOSITORY")
    sys.exit(check(sys.argv[1]))
