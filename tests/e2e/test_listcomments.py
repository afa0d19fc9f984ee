"""Comments of the list as a user writes them, read back from the saved file and the caption:
a list file whose bytes read in both Shift_JIS and UTF-8 opens in the one it was written in,
and File > Reopen with encoding reads it in the other, the caption naming the encoding;
a comment's editor opened and left without typing leaves the list unmarked (closed with Enter,
with Escape and by a click on another cell); a character Shift_JIS cannot hold ("café", an
emoji) is taken in a Shift_JIS list, and the save asks for UTF-8 and writes it so; in English a
backslash in a comment is drawn as a backslash."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import faults  # noqa: E402
import harness  # noqa: E402
import layout  # noqa: E402
import mainui  # noqa: E402

args = harness.arguments()
ROWS = [(10, 20, 30, "one"), (40, 50, 60, "two")]
# Longer than the double-click interval: the second click is a click of its own. (A wait on
# time itself: nothing on the screen tells that the interval is over.)
PAUSE = 0.8


def open_editor(ui, row):
    p = ui.cell(6, row)
    idle = ui.cell_pixels(6, row)
    ui.click(*p)
    time.sleep(PAUSE)
    ui.click(*p)
    ui.wait_editor(6, row, idle)


def untouched_editor(s):
    ui = mainui.MainWindow(s, args.tintora, ROWS, name="untouched")
    # Each way of leaving, and the cell then shown selected. The caption is set as the edit ends,
    # before the cells are painted again: once they show the editor closed, a mark would show.
    leaves = [
        ("Enter", lambda: ui.key("Return"), (6, 2)),
        ("Escape", lambda: ui.key("Escape"), (6, 2)),
        ("a click on another row", lambda: ui.click(*ui.cell(3, 1)), (3, 1)),
    ]
    for what, leave, current in leaves:
        open_editor(ui, 2)
        leave()
        s.wait_for(lambda: ui.selected(*current), "the editor closed by %s" % what, 5)
        s.check_equal(s.window_name(ui.win), ui.caption,
                      "the caption after the editor was left by %s without typing" % what)
    # A typed text that is typed away again is no change either; a real one is.
    open_editor(ui, 2)
    ui.key("End")
    s.type("x")
    ui.key("BackSpace", "Return")
    s.wait_for(lambda: ui.selected(6, 2), "the editor closed by Enter", 5)
    s.check_equal(s.window_name(ui.win), ui.caption, "the caption after 'x' was typed away")
    open_editor(ui, 2)
    s.type("x")
    ui.key("Return")
    ui.p.wait_caption("untouched(変更) - Tintora")
    ui.p.end()


def outside_shift_jis(s):
    ui = mainui.MainWindow(s, args.tintora, ROWS, name="latin")
    open_editor(ui, 1)
    s.type("caf")
    # By their key names: xdotool's type loses letters that the keyboard map lacks.
    ui.key("eacute", "space", "ntilde")
    ui.key("Return")
    ui.p.wait_caption("latin(変更) - Tintora")
    # An emoji pasted (xdotool's typing of a character the keyboard map lacks is unsure).
    faults.subprocess.run(["xclip", "-i", "-selection", "clipboard"],
                          input="\U0001F600".encode(), env=s.env(), timeout=5, check=True)
    s.wait_for(lambda: s.clipboard() == "\U0001F600", "the emoji on the clipboard", 5)
    open_editor(ui, 2)
    typed = ui.cell_pixels(6, 2)
    ui.key("ctrl+a", "ctrl+v")
    s.wait_for(lambda: ui.cell_pixels(6, 2) != typed, "the emoji pasted into the editor", 5)
    ui.key("Return")
    ui.key("ctrl+s")
    # The save asks before any file is touched; Yes (the default) saves UTF-8.
    box = ui.p.wait_box()
    s.check("UTF-8" in ui.p.box_text(0), "the save's question: %r" % ui.p.box_text(0))
    ui.p.answer(box, "Return")
    s.wait_for(lambda: "café".encode() in faults.read(ui.path), "the list saved as UTF-8")
    data = faults.read(ui.path)
    body = data[3:] if data.startswith(b"\xef\xbb\xbf") else data
    s.check_equal(body.decode("utf-8"),
                  "10,20,30,\"café ñ\"\r\n40,50,60,\U0001F600\r\n", "the saved list")
    s.check("UTF-8" in s.window_name(ui.win), "the caption names the encoding: %r"
            % s.window_name(ui.win))
    ui.p.end()


def comment_text(ui, row):
    """The comment as the user copies it from its editor."""
    sentinel = "nothing copied"
    faults.subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=sentinel.encode(),
                          env=ui.s.env(), timeout=5, check=True)
    ui.s.wait_for(lambda: ui.s.clipboard() == sentinel, "the clipboard cleared", 5)
    open_editor(ui, row)
    ui.key("ctrl+a", "ctrl+c")
    text = ui.s.wait_for(lambda: (lambda t: t if t != sentinel else None)(ui.s.clipboard()),
                         "the comment on the clipboard", 5)
    ui.key("Escape")
    return text


def reopen(ui, key):
    before = set(ui.p.windows())
    ui.p.key("alt+f")
    ui.s.wait_for(lambda: set(ui.p.windows()) - before, "the File menu", timeout=10)
    menu = set(ui.p.windows())
    ui.s.xdotool("key", "r")
    ui.s.wait_for(lambda: set(ui.p.windows()) - menu, "the Reopen with encoding menu", 10)
    ui.s.xdotool("key", key)


def encodings(s):
    # Half-width "ﾃｽ" in Shift_JIS, which UTF-8 reads as "ý".
    sjis = b"10,20,30,\xc3\xbd\r\n40,50,60,two\r\n"
    ui = mainui.MainWindow(s, args.tintora, None, name="kana", data=sjis)
    s.check_equal(comment_text(ui, 1), "ﾃｽ", "the comment of a Shift_JIS file")
    reopen(ui, "u")
    ui.caption = "kana [UTF-8] - Tintora"
    ui.p.wait_caption(ui.caption)
    s.check_equal(comment_text(ui, 1), "ý", "the comment read again as UTF-8")
    ui.saved()
    s.check_equal(faults.read(ui.path), sjis, "the file saved in the encoding chosen")
    reopen(ui, "s")
    ui.caption = "kana - Tintora"
    ui.p.wait_caption(ui.caption)
    s.check_equal(comment_text(ui, 1), "ﾃｽ", "the comment read again as Shift_JIS")
    ui.p.end()
    # Latin text in UTF-8 without a byte order mark reads in both as well.
    # The caption names it.
    ui = mainui.MainWindow(s, args.tintora, [(1, 2, 3, "café")], name="latin8",
                           caption="latin8 [UTF-8] - Tintora")
    s.check_equal(comment_text(ui, 1), "café", "the comment of a UTF-8 file")
    ui.p.end()


def backslash_slant(s, ui, row):
    """How the dark pixels of a one-character comment lean: the correlation of their x with
    their y, near 1 for a backslash (top left to bottom right), near 0 for a yen sign (a V on
    a stem, symmetric)."""
    x0 = ui.grid_x + sum(layout.COL_WIDTHS) + 6
    y0 = ui.grid_y + row * (layout.ROW_HEIGHT + 1)

    def dark_of(shot):
        return [(x, y) for x in range(x0 + 1, x0 + 30)
                for y in range(y0 + 1, y0 + layout.ROW_HEIGHT - 1) if sum(shot.pixel(x, y)) < 300]
    # The list is painted after the window's frame and menu bar: read it once drawn.
    dark = dark_of(s.screenshot_when(lambda shot: len(dark_of(shot)) >= 5))
    s.check(len(dark) >= 5, "the comment's character is drawn (%d dark pixels)" % len(dark))
    n = len(dark)
    mx = sum(x for x, _ in dark) / n
    my = sum(y for _, y in dark) / n
    sxy = sum((x - mx) * (y - my) for x, y in dark)
    sxx = sum((x - mx) ** 2 for x, _ in dark)
    syy = sum((y - my) ** 2 for _, y in dark)
    return sxy / (sxx * syy) ** 0.5 if sxx and syy else 0.0


def backslash(s):
    """In English a backslash in a comment is drawn as one; in Japanese as the yen sign that
    the Japanese fonts draw for its code."""
    for lang, want_backslash in (("en_US.UTF-8", True), ("ja_JP.UTF-8", False)):
        ui = mainui.MainWindow(s, args.tintora, None, name="slash",
                               data=b"1,2,3,x\r\n4,5,6,\\\r\n", env={"LANG": lang})
        slant = backslash_slant(s, ui, 2)
        if want_backslash:
            s.check(slant > 0.8, "%s: the comment \\ leans like a backslash (%.2f)" % (lang, slant))
        else:
            s.check(abs(slant) < 0.5, "%s: the comment \\ stands like a yen sign (%.2f)"
                    % (lang, slant))
        ui.p.end()


def test(s):
    backslash(s)
    encodings(s)
    untouched_editor(s)
    outside_shift_jis(s)


if not args.tintora:
    sys.exit("test_listcomments.py needs --tintora PATH")
harness.run(test)
