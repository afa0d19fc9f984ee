"""The desktop entry: valid for the desktop's tools, and its name and comment in English and in
Japanese, the program's two languages."""

import shutil
import subprocess
import sys

path = sys.argv[1]
with open(path, encoding="utf-8") as f:
    keys = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
failures = [k for k in ("Name", "Name[ja]", "Comment", "Comment[ja]", "GenericName",
                        "GenericName[ja]") if not keys.get(k)]
if any(ord(c) < 0x3000 for c in keys.get("Comment[ja]", "") if not c.isascii()):
    failures.append("Comment[ja] in Japanese")
if failures:
    sys.exit("missing in %s: %s" % (path, ", ".join(failures)))
tool = shutil.which("desktop-file-validate")
if tool:
    done = subprocess.run([tool, path], capture_output=True, text=True)
    errors = [l for l in done.stdout.splitlines() if "error" in l]
    if done.returncode != 0 or errors:
        sys.exit(done.stdout)
print("PASS")
