"""Editing the colour list with ordinary mouse habits and while the list changes, read back from
the saved file: a second click on a cell after a pause (the usual way to start editing), a
double and a triple click change no text by themselves; Add, Delete and Move while a comment
is being typed keep every typed text with its own row; Ctrl+End shows the last row whole, above
the horizontal scroll bar too; a row dragged by its number shows where it will land and is the
current row once dropped."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import layout  # noqa: E402
import mainui  # noqa: E402

args = harness.arguments()
ROWS = [(10, 20, 30, "one"), (40, 50, 60, "two"), (70, 80, 90, "three")]
# Longer than the double-click interval: the second click is a click of its own. (A wait on
# time itself: nothing on the screen tells that the interval is over.)
PAUSE = 0.8


def end_edit(ui):
    ui.key("Return")


def reclicks(s):
    """Clicks on cells with the editor opening under the pointer: the row's colour drag ends
    over the editor and the program's own windows, and must change nothing."""
    ui = mainui.MainWindow(s, args.tintora, ROWS)
    ways = [
        ("second click on a comment", (6, 2), lambda p: (ui.click(*p), time.sleep(PAUSE),
                                                         ui.click(*p))),
        ("second click on a blue cell", (5, 3), lambda p: (ui.click(*p), time.sleep(PAUSE),
                                                           ui.click(*p))),
        ("double click on a comment", (6, 1), lambda p: ui.click(*p, repeat=2)),
        ("triple click on a blue cell", (5, 1), lambda p: ui.click(*p, repeat=3)),
    ]
    for what, (col, row), gesture in ways:
        idle = ui.cell_pixels(col, row)
        gesture(ui.cell(col, row))
        # Every one of these gestures opens the editor: Return must find it open.
        ui.wait_editor(col, row, idle)
        end_edit(ui)
        s.check_equal(ui.saved(), ROWS, "the list after a %s" % what)
    # A row dragged onto the program's own colour field and onto its own list.
    s.drag(ui.cell(3, 2), ui.field_text_point(0))
    # Pressing on the row made it current: its colour is in the editor, and nothing else.
    s.check_equal(ui.field_text(0), "40", "the red field after a row was dropped on it")
    s.drag(ui.cell(2, 1), ui.cell(6, 3))
    s.check_equal(ui.saved(), ROWS, "the list after a row was dropped on a comment")
    ui.p.end()


def edit_comment(ui, row, text):
    """Opens the comment editor of a row with a second click and types text over the comment."""
    p = ui.cell(6, row)
    idle = ui.cell_pixels(6, row)
    ui.click(*p)
    time.sleep(PAUSE)
    ui.click(*p)
    ui.wait_editor(6, row, idle)
    ui.s.type(text)


def list_changes(s):
    """Add, Delete and Move while the editor is open on a comment with typed text in it."""
    cases = [
        # Add twice, typing each comment without Enter.
        ("add", None, lambda ui: (ui.key("ctrl+Insert"), ui.s.type("first"),
                                  ui.key("ctrl+Insert"), ui.s.type("second"), end_edit(ui)),
         ROWS + [(70, 80, 90, "first"), (70, 80, 90, "second")]),
        # The typed text goes with the deleted row; what is typed next starts a new edit of
        # the row that took its place.
        ("delete", "XYZ", lambda ui: (ui.key("ctrl+Delete"), ui.s.type("Q"), end_edit(ui)),
         [ROWS[0], ROWS[2][:3] + ("Q",)]),
        ("delete by button", "XYZ", lambda ui: (ui.click(*ui.button("delete")),
                                                ui.wait_swatches([ROWS[0], ROWS[2]]),
                                                ui.s.type("Q"), end_edit(ui)),
         [ROWS[0], ROWS[2][:3] + ("Q",)]),
        # The typed text moves with its row.
        ("move up", "XYZ", lambda ui: (ui.key("ctrl+u"),),
         [ROWS[1][:3] + ("XYZ",), ROWS[0], ROWS[2]]),
        ("move down", "XYZ", lambda ui: (ui.key("ctrl+d"),),
         [ROWS[0], ROWS[2], ROWS[1][:3] + ("XYZ",)]),
        # Dragged by its number above the first row: the row takes its text along and stays
        # the current row, so what is typed next goes into its comment, a new edit.
        ("dragging the row by its number", "XYZ",
         lambda ui: (ui.s.drag(ui.cell(0, 2), ui.cell(0, 1), steps=8),
                     ui.wait_swatches([ROWS[1], ROWS[0], ROWS[2]]),
                     ui.s.type("Q"), end_edit(ui)),
         [ROWS[1][:3] + ("Q",), ROWS[0], ROWS[2]]),
    ]
    for n, (what, typed, action, expected) in enumerate(cases):
        ui = mainui.MainWindow(s, args.tintora, ROWS, name="list%d" % n)
        if typed:
            edit_comment(ui, 2, typed)
        else:
            ui.click(*ui.cell(3, 3))
        action(ui)
        ui.wait_swatches(expected)
        s.check_equal(ui.saved(), expected, "the list after %s during an edit" % what)
        ui.p.end()


def last_row_in_view(s):
    """Ctrl+End makes the last row current and shows it whole."""
    for n, hbar in ((61, False), (2000, True)):
        rows = [(i % 200, 100, 100, "") for i in range(n - 1)] + [(255, 0, 0, "last")]
        ui = mainui.MainWindow(s, args.tintora, rows, name="long%d" % n)
        if hbar:
            # A wide colour column brings the horizontal scroll bar (columns are sized by
            # dragging their heading's edge).
            x0 = ui.grid_x + sum(layout.COL_WIDTHS[:3]) + 3 + layout.COL_WIDTHS[3]
            y0 = ui.grid_y - layout.ROW_HEIGHT // 2 - 1
            s.drag((x0 - 1, y0), (x0 + 300, y0), steps=10)
        ui.click(*ui.cell(3, 1))
        # The last cell of the last row, then the row's first cell (its swatch, in view again
        # when the bar scrolled the columns).
        ui.key("ctrl+End", "Home")
        x = ui.cell(1, 0)[0]
        # The swatch is red; the current cell's dotted focus frame inverts some of its pixels.
        swatch = ((255, 0, 0), (0, 255, 255))

        def red_rows():
            shot = s.screenshot()
            ys = [y for y in range(ui.grid_y, ui.y + ui.h) if shot.pixel(x, y) in swatch]
            return ys if ys else None
        s.wait_for(red_rows, "the last row's swatch")
        # Scrolled into view, the row may still be painted in parts: read it once two
        # screenshots in a row agree.
        seen = [None]

        def settled():
            ys, before = red_rows(), seen[0]
            seen[0] = ys
            return ys if ys == before else None
        ys = s.wait_for(settled, "the last row's swatch to stay as it is", 5)
        s.check_equal(len(ys), layout.ROW_HEIGHT,
                      "pixel rows of the last row's swatch shown (%d rows%s)"
                      % (n, ", horizontal scroll bar" if hbar else ""))
        ui.p.end()


def row_drag(s):
    """A row dragged by its number shows where it will land, a line in the highlight colour on
    the edge between rows, and once dropped it is the current row, highlighted."""
    ui = mainui.MainWindow(s, args.tintora, ROWS, name="drag")
    ui.click(*ui.cell(6, 2))
    cx, cy = ui.cell(6, 2)
    plain = ((255, 255, 255), (0, 0, 0))
    shot = s.screenshot_when(lambda shot: shot.pixel(cx + 15, cy) not in plain)
    highlight = shot.pixel(cx + 15, cy)
    s.check(highlight not in plain, "the current comment is highlighted")

    def lines_at(x, shot):
        return [y for y in range(ui.grid_y - 3, ui.grid_y + 5 * (layout.ROW_HEIGHT + 1))
                if shot.pixel(x, y) == highlight]

    x_red = ui.cell(3, 0)[0]
    s.check_equal(lines_at(x_red, s.screenshot()), [], "highlight pixels in the red column")
    def grid_line_above(row):
        return ui.grid_y + row * (layout.ROW_HEIGHT + 1) - 1

    cases = [
        # Up onto the first row: the line on its top edge, between the heading and row 1.
        ((0, 3), (0, 1), grid_line_above(1), [ROWS[2], ROWS[0], ROWS[1]]),
        # Down onto the last row: the line on its bottom edge.
        ((0, 1), (0, 3), grid_line_above(4), [ROWS[0], ROWS[1], ROWS[2]]),
    ]
    for (fc, fr), (tc, tr), line_y, expected in cases:
        ui.go(*ui.cell(fc, fr))
        s.press()
        x0, y0 = ui.cell(fc, fr)
        x1, y1 = ui.cell(tc, tr)
        for i in range(1, 9):
            s.move(x0 + (x1 - x0) * i // 8, y0 + (y1 - y0) * i // 8)
            # Paced: the drag's own event loop, started at the threshold, must see the pointer
            # move on (moves sent all at once are merged into one).
            time.sleep(0.02)
        shown = s.wait_for(lambda: lines_at(x_red, s.screenshot()) or None,
                           "a drop line while row %d is dragged onto row %d" % (fr, tr), 5)
        s.check(shown == [line_y - 1, line_y],
                "the drop line of row %d onto row %d: pixel rows %r (the edge at %d)"
                % (fr, tr, shown, line_y))
        s.release()

        def current_rows(shot):
            return [r for r in (1, 2, 3)
                    if shot.pixel(ui.cell(6, r)[0] + 15, ui.cell(6, r)[1]) == highlight]
        shot = s.screenshot_when(lambda shot: not lines_at(x_red, shot)
                                 and current_rows(shot) == [tr])
        s.check_equal(lines_at(x_red, shot), [], "highlight in the red column after the drop")
        s.check_equal(current_rows(shot), [tr],
                      "the highlighted row after row %d was dropped on row %d" % (fr, tr))
        s.check_equal(ui.saved(), expected, "the list after row %d was dropped on row %d"
                      % (fr, tr))
    ui.p.end()


def test(s):
    row_drag(s)
    reclicks(s)
    list_changes(s)
    last_row_in_view(s)


if not args.tintora:
    sys.exit("test_listedit.py needs --tintora PATH")
harness.run(test)
