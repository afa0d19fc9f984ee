"""The command line, against the real program: --help and --version print and exit without a
display; "tintora FILE" opens that list at start (in place of the last file, relative paths
taken from the working folder) and records it as the Open command does; a FILE that is missing
or cannot be read is the program's own "cannot open" box, then an empty, untitled list; a wrong
command line is refused with exit code 2."""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import faults  # noqa: E402
import harness  # noqa: E402

args = harness.arguments()
UNTITLED = "(無題) - Tintora"


def run_plain(s, *argv, display=False):
    env = s.env()
    if not display:
        env.pop("DISPLAY")
    return subprocess.run([os.path.abspath(args.tintora)] + list(argv), env=env, cwd=s.home,
                          capture_output=True, timeout=20)


def settings(s):
    text = (faults.read(faults.settings_path(s)) or b"").decode("utf-8")
    return dict(re.findall(r"^(\S+?)=(.*)$", text, re.M))


def test(s):
    # The texts that need no window.
    out = run_plain(s, "--help")
    s.check_equal((out.returncode, out.stdout.splitlines()[:1]), (0, [b"Usage: tintora [FILE]"]),
                  "--help without a display")
    out = run_plain(s, "--version")
    s.check(out.returncode == 0 and re.fullmatch(rb"Tintora \d+\.\d+\.\d+\n", out.stdout),
            "--version without a display: %r" % (out,))
    # Colours converted and compared without a display, by the program's own readers.
    for argv, code, out_text in (
            (["--convert", "#3399cc", "--format", "oklch"], 0, "oklch(64.75% 0.11866 235.02)\n"),
            (["--convert", "#3399cc", "--format", "lab"], 0, "lab(59.19% -16.95 -35.28)\n"),
            (["--convert", "#3399cc", "--format", "lch"], 0, "lch(59.19% 39.14 244.33)\n"),
            (["--convert", "#3399cc", "--format", "hwb"], 0, "hwb(200 20% 20%)\n"),
            (["--convert", "oklch(62.8% 0.2577 29.23)"], 0, "#FF0000\n"),
            (["--convert", "color: #FF8800;", "--format", "rgb"], 0, "rgb(255, 136, 0)\n"),
            (["--convert", "rgb(300, 0, 0)"], 2, ""),
            (["--convert", "#3399cc", "--format", "nope"], 2, ""),
            (["--contrast", "#777777", "#ffffff"], 0, None),
            (["--contrast", "#777777", "purplish"], 2, "")):
        out = run_plain(s, *argv)
        s.check_equal(out.returncode, code, "exit code of %r (%r)" % (argv, out))
        if out_text is not None:
            s.check_equal(out.stdout.decode(), out_text, "output of %r" % argv)
        if code:
            s.check(out.stderr.startswith(b"tintora: "), "the reason of %r: %r" % (argv, out))
    out = run_plain(s, "--contrast", "#777777", "#ffffff")
    s.check_equal(out.stdout.decode().splitlines(),
                  ["4.48:1", "AA normal text: fail", "AA large text: pass",
                   "AAA normal text: fail", "AAA large text: fail", "Graphics: pass",
                   "APCA Lc 71.1"], "--contrast '#777777' '#ffffff'")
    out = run_plain(s, "--help")
    for key in ("hex-lower", "oklch", "android", "--convert", "--contrast"):
        s.check(key.encode() in out.stdout, "--help names %s" % key)

    for wrong in (["--frobnicate"], ["a.txt", "b.txt"]):
        out = run_plain(s, *wrong, display=True)
        s.check(out.returncode == 2 and b"tintora: " in out.stderr and not out.stdout,
                "%r refused with exit code 2: %r" % (wrong, out))

    # The last file of the previous session is there, but the named one wins.
    last = os.path.join(s.home, "last.txt")
    faults.write(last, faults.rows_text(2))
    faults.write_settings(s, general={"LastFile": faults.ini_text(last)})
    faults.write(os.path.join(s.home, "lists", "three.txt"), faults.rows_text(3))
    p = faults.start(s, args.tintora, args=["lists/three.txt"])
    p.wait_main("three - Tintora")
    p.no_box()
    p.close()
    named = os.path.join(s.home, "lists", "three.txt")
    stored = settings(s)
    s.check_equal((stored.get("LastFile"), stored.get("H0")),
                  (named, named),
                  "the named file as the last file and the newest recent file")

    # A file that is not there, and a folder in a file's place: the program's own message,
    # then the untitled list; the recent files keep only what really opened.
    for name, make in (("missing.txt", None), ("folder.txt", os.mkdir)):
        path = os.path.join(s.home, name)
        if make:
            make(path)
        p = faults.start(s, args.tintora, args=[path])
        # The box comes while the window is being shown, before it is up.
        box = s.wait_for(lambda: ([w for w in p.windows() if s.window_name(w) == "Tintora"]
                                  or [None])[0], "the box for %s" % name)
        s.check_equal(p.box_text(0), "ファイル %s は開けません" % path + (
            ": 通常のファイルではありません (フォルダ、デバイスまたはパイプ)" if make else ""),
            "the box for %s" % name)
        p.answer(box, "Return")
        p.wait_main(UNTITLED)
        p.close()
        s.check_equal(settings(s).get("H0"), named,
                      "the newest recent file after %s" % name)


harness.run(test)
