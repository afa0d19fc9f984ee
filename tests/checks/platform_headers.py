#!/usr/bin/env python3
"""The platform layer's public headers name no Qt: everything outside src/platform is written
against them alone. A public header is every .h there but the private ones (*_p.h); it fails
when it includes a Qt header (<Q...>, <Qt...>, <q...> of the toolkit) or a private header.

The layer's rooms depend on each other one way: every file of a room includes headers of the
rooms below it only (the desktop services nothing of the Win32 services or the component
library; the Win32 services nothing of the component library)."""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
QT = re.compile(r"^(Qt\w*/|Q[A-Z]\w*$|q\w+\.h$|Qt\w*$)")
# What each room may include, besides itself.
BELOW = {
    "base": set(),
    "desktop": {"base"},
    "win32": {"base", "desktop"},
    "components": {"base", "desktop", "win32"},
}


def main(platform_dir):
    problems = []
    # The layer's headers sit in its rooms (one folder each), named alone when included.
    where = {}
    for room in sorted(os.listdir(platform_dir)):
        folder = os.path.join(platform_dir, room)
        if os.path.isdir(folder):
            for f in os.listdir(folder):
                if f.endswith(".h"):
                    where[f] = os.path.join(folder, f)
    headers = sorted(where)
    public = [h for h in headers if not h.endswith("_p.h")]

    def includes(name):
        with open(where[name], encoding="utf-8") as f:
            return INCLUDE.findall(f.read())

    # Each header is checked on its own, so a Qt header reached through another public one
    # is reported once, where it is included.
    for header in public:
        for kind, target in includes(header):
            base = target[len("platform/"):] if target.startswith("platform/") else target
            if kind == "<" and QT.match(target):
                problems.append("%s includes the Qt header <%s>" % (header, target))
            elif base.endswith("_p.h") and base in headers:
                problems.append("%s includes the private header %s" % (header, target))
    rooms = {room for room in os.listdir(platform_dir)
             if os.path.isdir(os.path.join(platform_dir, room))}
    for room in sorted(rooms - set(BELOW)):
        problems.append("%s is a room the check does not know" % room)
    for room in sorted(rooms & set(BELOW)):
        folder = os.path.join(platform_dir, room)
        for name in sorted(os.listdir(folder)):
            if not name.endswith((".h", ".cpp")):
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                found = INCLUDE.findall(f.read())
            for kind, target in found:
                if kind != '"' or target not in where:
                    continue
                other = os.path.basename(os.path.dirname(where[target]))
                if other != room and other not in BELOW[room]:
                    problems.append("%s/%s includes %s of the room %s above it"
                                    % (room, name, target, other))
    stray = [f for f in os.listdir(platform_dir) if f.endswith((".h", ".cpp"))]
    for f in sorted(stray):
        problems.append("%s stands at the layer's top, outside every room" % f)
    for p in problems:
        print(p)
    print("%d public headers checked, %d problems" % (len(public), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
