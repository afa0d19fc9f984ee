#!/usr/bin/env python3
"""The platform layer's public headers name no Qt: everything outside src/platform is written
against them alone. A public header is every .h there but the private ones (*_p.h); it fails
when it includes a Qt header (<Q...>, <Qt...>, <q...> of the toolkit) or a private header."""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
QT = re.compile(r"^(Qt\w*/|Q[A-Z]\w*$|q\w+\.h$|Qt\w*$)")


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
    for p in problems:
        print(p)
    print("%d public headers checked, %d problems" % (len(public), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
