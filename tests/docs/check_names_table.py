#!/usr/bin/env python3
"""docs/scenes.md's table of the game's component names against the registry.

Every component the game registers must have its row (scene name, class, file),
every row must name a registered component, and each row's header must declare
its class: a rename that forgets the table, or a table that forgets a rename,
fails here with the row that is wrong.
"""
import os
import re
import sys

root = sys.argv[1]
registry = open(os.path.join(root, "src/game/RegisterGameComponents.cpp")).read()
registered = {name: cls for cls, name in re.findall(r'add<(\w+)>\("(\w+)"\)', registry)}

doc = open(os.path.join(root, "docs/scenes.md")).read()
row = re.compile(r"^\| `(\w+)` \| `(\w+)` \| `(src/[\w/]+)\.h(?:/\.cpp)?` \|$", re.M)
rows = {name: (cls, stem) for name, cls, stem in row.findall(doc)}

problems = []
for name, cls in sorted(registered.items()):
    if name not in rows:
        problems.append(f'"{name}" ({cls}) is registered but has no row')
    elif rows[name][0] != cls:
        problems.append(f'"{name}" is class {cls}, the table says {rows[name][0]}')
for name, (cls, stem) in sorted(rows.items()):
    if name not in registered:
        problems.append(f'the row "{name}" names no registered component')
        continue
    header = os.path.join(root, stem + ".h")
    if not os.path.exists(header):
        problems.append(f'the row "{name}" names {stem}.h, which does not exist')
    elif not re.search(rf"^(class|struct) {cls}\b[^;]*$", open(header).read(), re.M):
        problems.append(f"{stem}.h does not declare {cls}")

for problem in problems:
    print(f"docs/scenes.md: {problem}")
sys.exit(1 if problems else 0)
