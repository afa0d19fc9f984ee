"""The program in the user's language, chosen by the locale: Japanese for a Japanese locale
and for C, English for English and for German (any other). Each run checks the caption, what a
message box says and that the colour panel's labels are not cut at the window's edge, and
keeps screenshots of the main window, its menus, the About box and the box; a list saved and
the settings written are the same bytes in every language."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

args = harness.arguments()
GRAY = (128, 128, 128)
FACE = (212, 208, 200)
LIST = b"255,128,0,orange\r\n51,153,204,sky\r\n"
CASES = [
    # name, environment, English?
    ("ja", {"LANG": "ja_JP.UTF-8"}, False),
    ("en", {"LANG": "en_US.UTF-8"}, True),
    ("de", {"LANG": "de_DE.UTF-8"}, True),
    ("C", {"LANG": "C"}, False),
    ("LANGUAGE first", {"LANGUAGE": "en_GB:ja", "LANG": "ja_JP.UTF-8"}, True),
]
TEXTS = {
    False: {"untitled": "(無題) - Tintora", "titled": "list - Tintora",
            "question": "(無題) は変更されています。保存しますか？", "about": "Tintora について"},
    True: {"untitled": "(Untitled) - Tintora", "titled": "list - Tintora",
           "question": "(Untitled) has been changed. Save it?", "about": "About Tintora"},
}


def client(s, win):
    x, y, w, h = s.geometry(win)
    shot = s.screenshot()
    top = next((y + dy for dy in range(2, 60) if shot.pixel(x + 5, y + dy) == GRAY), None)
    s.check(top is not None, "no separator line below the menu bar")
    return x, top + 2, w, shot, y + h


def labels_not_cut(s, win, what):
    """The colour panel's labels end right of its left edge: the panel's first two columns
    of pixels are its face all the way down the fields."""
    x, top, w, shot, bottom = client(s, win)
    panel = x + w - 205
    for dx in (0, 1):
        # Down the fields, to the client area's bottom under a window manager's frame.
        for y in range(top + 40, min(top + 245, bottom)):
            if shot.pixel(panel + dx, y) != FACE:
                raise harness.Failure("%s: a label reaches the colour panel's edge at (%d, %d)"
                                      % (what, panel + dx, y))


def keep(s, name, shot=None):
    shot = shot or s.screenshot()
    s.keep_on_failure(shot.save_png(os.path.join(s.tmp, name + ".png")))


def run_case(s, name, env, english):
    texts = TEXTS[english]
    env = dict(env, QT_LOGGING_RULES="tintora.boxes.debug=true")
    for var in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
        env.setdefault(var, "")
    conf_dir = os.path.join(s.config_home, "VORNIX")
    os.makedirs(conf_dir, exist_ok=True)
    conf = os.path.join(conf_dir, "Tintora.conf")
    if os.path.exists(conf):
        os.remove(conf)
    app = s.start([args.tintora], env=env)
    win = s.wait_window(app, name="Tintora$")
    s.wait_for(lambda: s.window_name(win) == texts["untitled"],
               "%s: caption %r (it is %r)" % (name, texts["untitled"], s.window_name(win)))
    s.wait_for(lambda: s.pixel(s.geometry(win)[0] + 400, s.geometry(win)[1] + 100) != (0, 0, 0),
               "the window to paint")
    s.focus(win)
    labels_not_cut(s, win, name)
    keep(s, "%s-main" % name)

    def others():
        """The program's visible windows besides the main one: a menu, a box."""
        return [int(i) for i in s.run_tool(["xdotool", "search", "--onlyvisible", "--pid",
                                            str(app.pid)], check=False).decode().split()
                if int(i) != win]
    for key in ("alt+f", "alt+e", "alt+v", "alt+h"):
        s.key(key)
        s.wait_for(others, "%s: the menu of %s" % (name, key))
        keep(s, "%s-menu-%s" % (name, key[-1]))
        s.key("Escape", "Escape")
        s.wait_for(lambda: not others(), "%s: the menu of %s to close" % (name, key))
    s.focus(win)
    s.key("alt+h")
    menu = s.wait_for(others, "%s: the Help menu" % name)
    s.key("a")
    about = s.wait_for(lambda: next((w for w in others() if w not in menu), None),
                       "the About box")
    s.check_equal(s.window_name(about), texts["about"], "%s: the About box's caption" % name)
    keep(s, "%s-about" % name)
    s.focus(about)
    s.key("Return")
    s.wait_for(lambda: "Map State: IsViewable" not in s.run_tool(
        ["xwininfo", "-id", str(about)], check=False).decode(), "the About box to close")
    # A change, then New: the save question in the language, answered with Cancel.
    s.focus(win)
    s.key("ctrl+Insert")
    s.key("Escape")
    start = len(app.lines)
    s.key("ctrl+n")
    line = app.wait_line(r"^box: ", start=start)
    s.check_equal(line, "box: " + texts["question"], "%s: the save question" % name)
    app.wait_line(r"^box shown$", start=start)
    keep(s, "%s-box" % name)
    s.key("Escape")
    s.wait_for(lambda: s.window_name(win) != "", "the box to close")
    s.stop(app)

    # A list opened, changed, saved and the program closed: its file and the settings.
    path = os.path.join(s.home, "list.txt")
    with open(path, "wb") as f:
        f.write(LIST)
    with open(conf, "w") as f:
        f.write("[General]\nLastFile=%s\n" % path)
    app = s.start([args.tintora], env=env)
    win = s.wait_window(app, name="^list - Tintora$")
    s.focus(win)
    s.key("ctrl+d")
    s.key("ctrl+s")
    s.wait_for(lambda: s.window_name(win) == texts["titled"], "the list saved")
    s.key("alt+f")
    s.wait_for(others, "%s: the File menu" % name)
    s.key("x")
    s.wait_for(lambda: not app.running(), "the program to end", timeout=10)
    with open(path, "rb") as f:
        saved = f.read()
    with open(conf) as f:
        settings = f.read().replace(s.home, "HOME")
    return saved, settings


def test(s):
    results = {}
    for name, env, english in CASES:
        results[name] = run_case(s, name, env, english)
    first = results[CASES[0][0]]
    s.check_equal(first[0], b"51,153,204,sky\r\n255,128,0,orange\r\n", "the saved list")
    for name, _, _ in CASES[1:]:
        s.check_equal(results[name][0], first[0], "the list saved in %s" % name)
        s.check_equal(results[name][1], first[1], "the settings written in %s" % name)


if not args.tintora:
    sys.exit("test_language.py needs --tintora PATH")
harness.run(test)
