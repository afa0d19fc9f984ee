"""The Contrast window and the typed colour, against the real program: opened from the View
menu, a colour typed into its entry becomes the current colour and gives its ratio, a text that
is no colour says why and changes nothing, Ctrl+L types into it from the main window, Ctrl+B
makes the list's row the background, and the window follows the eyedropper while it is held.
Then a copy form of the user's own, written in its dialog: used by Copy, Copy Current Colour,
Copy As and the drag's text, by --convert --format NAME, and still there after a restart.

The window's readout comes from the program's output (the logging category tintora.boxes), its pixels from
the screen."""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import faults  # noqa: E402
import harness  # noqa: E402
import layout  # noqa: E402

args = harness.arguments()
GRAY = (128, 128, 128)
WIN_X, WIN_Y = 333, 123
FIELD = (20, 560, 200, 150)  # the colour field fixture, clear of both windows
TEMPLATE = "--brand: {hex}; /* L {lab.l:1}, {{r}}={r} */"
SKY_TEXT = "--brand: #3399CC; /* L 59.2, {r}=51 */"
ENV = {"QT_LOGGING_RULES": "tintora.boxes.debug=true"}


class Main:
    def __init__(self, s):
        self.s = s
        self.app = s.start([args.tintora], env=ENV)
        self.win = s.wait_window(self.app, name="Tintora$")
        shot = s.wait_for(lambda: (lambda sh: sh if sh.pixel(WIN_X + 400, WIN_Y + 100) != (0, 0, 0)
                                               else None)(s.screenshot()), "the window to paint")
        for dy in range(2, 60):
            if shot.pixel(WIN_X + 5, WIN_Y + dy) == GRAY:
                self.top = WIN_Y + dy
                break
        else:
            raise harness.Failure("no separator line below the menu bar")
        self.panel_x = WIN_X + 509 - 205

    def swatch(self):
        return self.s.pixel(self.panel_x + 60, self.top + 2 + 63)

    def spoit(self):
        return layout.eyedropper(WIN_X, self.top)

    def row_cell(self, row):
        return WIN_X + 26 + 32 + 2 + 30, self.top + 2 + 34 + row * 18 + 8

    def readout(self, fg, bg, ratio, start=0):
        pattern = r"^contrast %s on %s: %s" % (fg, bg, re.escape(ratio))
        return self.app.wait_line(pattern, start=start)

    def windows(self):
        return set(self.s.xdotool("search", "--onlyvisible", "--pid", str(self.app.pid)).split())

    def menu(self, *keys):
        """Focuses the main window and types keys into its menus, each once the one before
        has shown its effect (a menu opened or closed, a dialog shown); gives the windows shown
        before the first."""
        self.s.focus(self.win)
        first = self.windows()
        for k in keys:
            before = self.windows()
            self.s.key(k)
            self.s.wait_for(lambda: self.windows() != before, "the menus to answer %s" % k, 5)
        return first


def contrast_window(s, main):
    return s.wait_for(lambda: next((w for w in s.xdotool("search", "--onlyvisible", "--pid",
                                                          str(main.app.pid)).split()
                                    if s.window_name(w) == "コントラスト"), None),
                      "the Contrast window")


def wait_pixel(s, get, rgb, what):
    return s.wait_for(lambda: get() == rgb or None, "%s to show %s (shows %s)" % (what, rgb, get()))


def test(s):
    field = s.start([args.colourfield, "%d,%d,%d,%d" % FIELD, "00FF00"])
    field.wait_line("^ready$")
    main = Main(s)

    # --- the window from the View menu, a colour typed into it ----------------------------
    main.menu("alt+v", "c")
    cwin = contrast_window(s, main)
    main.readout("#000000", "#FFFFFF", "21.00:1")
    n = len(main.app.lines)
    s.type("#777777")
    main.readout("#777777", "#FFFFFF", "4.48:1 APCA Lc 71.1", start=n)
    wait_pixel(s, main.swatch, (119, 119, 119), "the main window's swatch")
    # The sample: its background white, its square in the text colour.
    x, y, w, h = s.geometry(cwin)
    shot = s.screenshot()
    s.check_equal(shot.pixel(x + 12, y + 226), (255, 255, 255), "the sample's background")
    s.check_equal(shot.pixel(x + 8 + 404 - 27, y + 224 + 27), (119, 119, 119),
                  "the sample's square")
    s.keep_on_failure(shot.save_png(os.path.join(s.tmp, "contrast.png")))

    # No colour: the reason, and the current colour stays.
    n = len(main.app.lines)
    s.key("ctrl+a")
    s.type("rgb(300, 0, 0)")
    main.app.wait_line("^contrast entry foreground: 成分が範囲を超えています$", start=n)
    s.check_equal(main.swatch(), (119, 119, 119), "the swatch after a text that is no colour")

    # --- Ctrl+L from the main window: any form paste reads --------------------------------
    main.menu()
    n = len(main.app.lines)
    s.key("ctrl+l")
    s.type("oklch(62.8% 0.2577 29.23)")
    main.readout("#FF0000", "#FFFFFF", "4.00:1", start=n)
    wait_pixel(s, main.swatch, (255, 0, 0), "the swatch after typing oklch()")

    # --- a list row as the background -----------------------------------------------------
    main.menu()
    s.key("ctrl+Insert")
    s.key("Return")
    s.key("ctrl+l")
    s.type("black")
    wait_pixel(s, main.swatch, (0, 0, 0), "the swatch after typing black")
    main.menu()
    n = len(main.app.lines)
    s.key("ctrl+b")
    main.readout("#000000", "#FF0000", "5.25:1", start=n)

    # --- live while the eyedropper is held ------------------------------------------------
    n = len(main.app.lines)
    s.move(*main.spoit())
    s.press()
    # The press and the moves reach the program in order; the readout tells the pick arrived.
    cx, cy = FIELD[0] + FIELD[2] // 2, FIELD[1] + FIELD[3] // 2
    sx, sy = main.spoit()
    for i in range(1, 11):
        s.move(sx + (cx - sx) * i // 10, sy + (cy - sy) * i // 10)
    held = main.readout("#00FF00", "#FF0000", "2.91:1", start=n)
    s.release()
    print("figures: while held: %s" % held)

    # --- a copy form of the user's own ----------------------------------------------------
    main.menu("alt+e", "m")
    dialog = s.wait_for(lambda: next((w for w in s.xdotool("search", "--onlyvisible", "--pid",
                                                            str(main.app.pid)).split()
                                      if s.window_name(w) == "コピーの形式"), None),
                        "the copy forms' dialog")
    s.xdotool("windowfocus", "--sync", dialog)
    s.type("brand")
    s.key("Tab")
    s.type(TEMPLATE)
    # The keys reach the dialog in order: Return comes after the last one typed.
    s.key("Return")  # OK keeps the form typed
    s.wait_for(lambda: dialog not in s.xdotool("search", "--onlyvisible", "--pid",
                                               str(main.app.pid)).split() or None,
               "the dialog to close")
    stored = (faults.read(faults.settings_path(s)) or b"").decode("utf-8")
    s.check("brand=" in stored, "the form in the settings: %r" % stored)

    # Form of Copy: the user's form after the program's 16 (the separator is skipped).
    shown = main.menu("alt+e", "k")
    s.key(*(["Down"] * 16), "Return")
    s.wait_for(lambda: main.windows() == shown, "the menus to close")
    # Copy Current Colour, with #3399CC typed.
    s.key("ctrl+l")
    s.type("#3399cc")
    wait_pixel(s, main.swatch, (51, 153, 204), "the swatch after typing #3399cc")
    main.menu()
    s.key("ctrl+shift+c")
    s.wait_for(lambda: s.clipboard() == SKY_TEXT or None,
               "Copy Current Colour in the user's form (clipboard %r)" % s.clipboard())
    # Copy of the list's row (red), and the row dragged onto a drop target.
    s.click(*main.row_cell(1))
    main.menu("alt+e", "c")
    red_text = "--brand: #FF0000; /* L 54.3, {r}=255 */"
    s.wait_for(lambda: s.clipboard() == red_text or None,
               "Copy of the row in the user's form (clipboard %r)" % s.clipboard())
    out = os.path.join(s.tmp, "drop.txt")
    target = s.start([args.droptarget, out, "--pos", "700,600"])
    twin = s.wait_window(target, name="^Drop target$")
    target.wait_line("^ready$")
    s.drag(main.row_cell(1), s.centre(twin))
    target.wait_line("^dropped [0-9]+$")
    with open(out, encoding="utf-8") as f:
        formats = dict(line.split(" ", 1) for line in f.read().splitlines())
    s.check_equal(formats.get("text/plain"), red_text.encode().hex(), "the drag's text")
    s.check_equal(formats.get("Plx_Color"), b"#FF0000\0".hex(), "the drag's Plx_Color")
    s.stop(target)

    # --- the command line, with the settings of the program -------------------------------
    env = s.env()
    env.pop("DISPLAY")
    done = subprocess.run([os.path.abspath(args.tintora), "--convert", "#3399cc", "--format",
                           "BRAND"], env=env, capture_output=True, timeout=20)
    s.check_equal((done.returncode, done.stdout.decode()), (0, SKY_TEXT + "\n"),
                  "--convert --format BRAND")
    done = subprocess.run([os.path.abspath(args.tintora), "--convert", "#3399cc", "--format",
                           "nobrand"], env=env, capture_output=True, timeout=20)
    s.check(done.returncode == 2 and b"brand" in done.stderr,
            "an unknown form is refused, the user's named: %r" % (done,))

    # --- after a restart: the form, and the choice of it, are still there -----------------
    s.stop(main.app)
    main = Main(s)
    main.menu()
    s.key("ctrl+l")
    s.type("#3399cc")
    wait_pixel(s, main.swatch, (51, 153, 204), "the swatch after the restart")
    main.menu()
    s.key("ctrl+shift+c")
    s.wait_for(lambda: s.clipboard() == SKY_TEXT or None,
               "Copy Current Colour after the restart (clipboard %r)" % s.clipboard())
    # Copy As offers it in the same place; the empty list's row copies as black.
    main.menu("alt+e", "f")
    s.key(*(["Down"] * 16), "Return")
    black = "--brand: #000000; /* L 0.0, {r}=0 */"
    s.wait_for(lambda: s.clipboard() == black or None,
               "Copy As in the user's form (clipboard %r)" % s.clipboard())


harness.run(test)
