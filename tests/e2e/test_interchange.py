"""Colours in and out of the program as other programs exchange them: a row and the swatch
dragged onto a colour button of another toolkit and onto a Qt drop target (the desktop's
colour format beside the program's two), colours dropped from other programs onto the
swatch and the list, Copy as in every form and Paste colour read back through xclip."""

import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import layout  # noqa: E402

# The harness's arguments and the GTK button's path.
parser = argparse.ArgumentParser()
parser.add_argument("--tintora")
parser.add_argument("--droptarget")
parser.add_argument("--colourfield")
parser.add_argument("--gtkcolour")
args = parser.parse_args()

WIN_X, WIN_Y = 333, 123
FIELDS = ((40, 92), (40, 116), (40, 140))


class Window:
    def __init__(self, s):
        self.s = s
        self.app = s.start([args.tintora])
        self.win = s.wait_window(self.app, name="Tintora$")
        shot = s.wait_for(lambda: (lambda sh: sh if sh.pixel(WIN_X + 400, WIN_Y + 100) != (0, 0, 0)
                                               else None)(s.screenshot()), "the window to paint")
        for dy in range(2, 60):
            if shot.pixel(WIN_X + 5, WIN_Y + dy) == layout.GRAY:
                self.top = WIN_Y + dy
                break
        else:
            raise harness.Failure("no separator line below the menu bar")
        self.grid_y = self.top + 2 + layout.TOOLBAR
        self.panel_x = WIN_X + 509 - 205

    def cell(self, col, row):
        return layout.cell_centre(WIN_X, self.grid_y, col, row)

    def swatch_point(self):
        return self.panel_x + 40 + 20, self.top + 2 + 42 + 21

    def swatch(self):
        return self.s.pixel(*self.swatch_point())

    def row_swatch(self, row):
        return self.s.pixel(*self.cell(1, row))

    def type_colour(self, rgb):
        for (x, y), value in zip(FIELDS, rgb):
            self.s.xdotool("mousemove", "--sync", self.panel_x + x + 10, self.top + 2 + y + 10,
                           "click", 1, "key", "--clearmodifiers", "ctrl+a")
            self.s.type(str(value))


def other_box(s, main):
    """A visible window called Tintora other than the main window, or None."""
    try:
        found = s.xdotool("search", "--onlyvisible", "--name", "^Tintora$").split()
    except harness.Failure:
        return None
    return next((int(x) for x in found if int(x) != int(main)), None)


def wait_pixel(s, get, rgb, what):
    return s.wait_for(lambda: get() == rgb or None, "%s to show %s (shows %s)" % (what, rgb, get()))


def test(s):
    w = Window(s)
    s.focus(w.win)
    w.type_colour((51, 153, 204))
    s.key("ctrl+Insert")
    s.key("Return")
    wait_pixel(s, lambda: w.row_swatch(1), (51, 153, 204), "row 1's swatch")

    # --- out: a row onto a Qt drop target ----------------------------------------------------
    out = os.path.join(s.tmp, "drop.txt")
    target = s.start([args.droptarget, out, "--pos", "700,500"])
    twin = s.wait_window(target, name="^Drop target$")
    target.wait_line("^ready$")
    s.drag(w.cell(3, 1), s.centre(twin))
    target.wait_line("^dropped [0-9]+$")
    with open(out, encoding="utf-8") as f:
        formats = dict(line.split(" ", 1) for line in f.read().splitlines())
    # A Qt receiver turns "application/x-color" into a colour value (its data() then gives
    # the name); the exact 16-bit values are what the GTK button below reports.
    s.check("application/x-color" in formats, "application/x-color offered: %s" % formats)
    s.check_equal(formats.get("colorData"), b"#ff3399cc".hex(), "QMimeData::colorData")
    s.check_equal(formats.get("Plx_Color"), b"#3399CC\0".hex(), "Plx_Color bytes")
    s.check_equal(formats.get("text/plain"), b"#3399CC".hex(), "text/plain bytes")

    # --- out: the swatch onto the Qt target, then a row and the swatch onto a GTK button --
    w.type_colour((255, 128, 0))
    wait_pixel(s, w.swatch, (255, 128, 0), "the swatch")
    drops = len(target.lines)
    s.drag(w.swatch_point(), s.centre(twin))
    target.wait_line("^dropped [0-9]+$", start=drops)
    with open(out, encoding="utf-8") as f:
        formats = dict(line.split(" ", 1) for line in f.read().splitlines())
    s.check_equal(formats.get("colorData"), b"#ffff8000".hex(), "the swatch's colorData")
    s.check_equal(formats.get("text/plain"), b"#FF8000".hex(), "the swatch's text")
    s.stop(target)
    gtk_results = "no GTK button (gtk+-3.0 missing)"
    if args.gtkcolour:
        gtk = s.start([args.gtkcolour, "--pos", "700,500", "--colour", "1,2,3"])
        gwin = s.wait_window(gtk, name="^GTK colour$")
        gtk.wait_line("^ready$")
        s.drag(w.cell(3, 1), s.centre(gwin))
        gtk.wait_line("^colour 13107 39321 52428 65535$")
        s.drag(w.swatch_point(), s.centre(gwin))
        gtk.wait_line("^colour 65535 32896 0 65535$")
        # --- in: the GTK button's colour dragged onto the swatch --------------------------
        s.drag(s.centre(gwin), w.swatch_point())
        wait_pixel(s, w.swatch, (255, 128, 0), "the swatch after the GTK drop")
        s.stop(gtk)
        gtk = s.start([args.gtkcolour, "--pos", "700,500", "--colour", "70,80,90"])
        gwin = s.wait_window(gtk, name="^GTK colour$")
        gtk.wait_line("^ready$")
        s.drag(s.centre(gwin), w.swatch_point())
        wait_pixel(s, w.swatch, (70, 80, 90), "the swatch after the GTK drop")
        s.stop(gtk)
        gtk_results = "GTK button took row and swatch; its drag set the swatch"

    # --- in: a Qt program's colour onto the swatch, its text onto the list -------------------
    src = s.start([args.droptarget, out, "--source", "--offer-colour", "10,20,30", "--pos", "700,500"])
    swin = s.wait_window(src, name="^Drag source$")
    src.wait_line("^ready$")
    s.drag(s.centre(swin), w.swatch_point())
    src.wait_line("^drag copied$")
    wait_pixel(s, w.swatch, (10, 20, 30), "the swatch after the Qt colour drop")
    s.stop(src)
    src = s.start([args.droptarget, out, "--source", "--offer-text", " rgb(40, 50, 60) ",
                   "--pos", "700,500"])
    swin = s.wait_window(src, name="^Drag source$")
    src.wait_line("^ready$")
    s.drag(s.centre(swin), w.cell(3, 4))
    src.wait_line("^drag copied$")
    wait_pixel(s, lambda: w.row_swatch(2), (40, 50, 60), "row 2's swatch after the text drop")
    s.check_equal(s.window_name(w.win), "(無題)(変更) - Tintora", "caption after the drop")
    # Text that is no colour is refused: no row is added.
    s.stop(src)
    src = s.start([args.droptarget, out, "--source", "--offer-text", "dark red", "--pos", "700,500"])
    swin = s.wait_window(src, name="^Drag source$")
    src.wait_line("^ready$")
    s.drag(s.centre(swin), w.cell(3, 4))
    src.wait_line("^drag cancelled$")
    s.check_equal(w.row_swatch(3), w.row_swatch(4), "no row 3 after a drop of no colour")
    s.stop(src)

    # --- copy as, in every form, through the clipboard -----------------------------------
    s.focus(w.win)
    s.click(*w.cell(3, 1))
    expected = ["#3399CC", "#3399cc", "rgb(51, 153, 204)", "hsl(200, 60%, 50%)", "51, 153, 204",
                "0x3399CC"]
    # The submenu keeps its order: the same place gives the same form every time.
    def menus():
        """The program's visible windows besides the main one: its open menus."""
        return set(s.run_tool(["xdotool", "search", "--onlyvisible", "--pid", str(w.app.pid)],
                              check=False).decode().split()) - {str(w.win)}
    for f in (2, 3, 0, 5, 4, 1, 2):
        s.wait_for(lambda: not menus(), "the menus of the last copy to close")
        s.key("alt+e")
        edit_menu = s.wait_for(menus, "the Edit menu")
        s.key("f")
        s.wait_for(lambda: menus() - edit_menu, "the Copy As submenu")
        s.key(*(["Down"] * f), "Return") if f else s.key("Return")
        s.wait_for(lambda: s.clipboard() == expected[f] or None,
                   "the clipboard to hold %r (holds %r)" % (expected[f], s.clipboard()))
    # The toolbar's Copy stays #RRGGBB whatever Copy As gave last.
    s.xdotool("mousemove", "--sync", WIN_X + 56 + 12, w.top + 2 + 18, "click", 1)
    s.wait_for(lambda: s.clipboard() == "#3399CC" or None,
               "Copy to give #3399CC (holds %r)" % s.clipboard())

    # --- paste colour, every form, then text that is none ---------------------------------
    pasted = []
    for text, rgb in (("#3399CC", (51, 153, 204)), ("#ff8000", (255, 128, 0)),
                      ("rgb(1, 2, 3)", (1, 2, 3)), ("hsl(120, 100%, 25%)", (0, 128, 0)),
                      ("4, 5, 6", (4, 5, 6)), ("0x070809", (7, 8, 9)),
                      ("rebeccapurple", (102, 51, 153)),
                      ("  color: #FF8800;\n  margin: 0;", (255, 136, 0)),
                      ("oklch(62.8% 0.2577 29.23)", (255, 0, 0)),
                      ("not a colour", (255, 0, 0)), ("rgb(300, 0, 0)", (255, 0, 0))):
        clip = subprocess.Popen(["xclip", "-i", "-selection", "clipboard"], env=s.env(),
                                stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        clip.communicate(text.encode("utf-8"), timeout=5)
        s.wait_for(lambda: s.clipboard() == text or None, "xclip to own the clipboard")
        s.focus(w.win)
        s.key("ctrl+shift+v")
        if text in ("not a colour", "rgb(300, 0, 0)"):
            # Refused in words: a box over the window, answered with Return.
            box = s.wait_for(lambda: other_box(s, w.win), "the box refusing %r" % text)
            s.keep_on_failure(s.screenshot().save_png(os.path.join(s.tmp, "refused.png")))
            s.xdotool("windowfocus", "--sync", box)
            s.xdotool("key", "--clearmodifiers", "Return")
            s.wait_for(lambda: not other_box(s, w.win) or None, "the box to close")
        wait_pixel(s, w.swatch, rgb, "the swatch after pasting %r" % text)
        pasted.append(text)
    print("figures: %s; pasted %d texts" % (gtk_results, len(pasted)))


if not args.tintora or not args.droptarget:
    sys.exit("test_interchange.py needs --tintora and --droptarget")
harness.run(test)
