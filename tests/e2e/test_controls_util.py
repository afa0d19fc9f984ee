"""Not a test: helpers shared by the numeric edit's end-to-end tests: the demonstration program's path, its
fields on the screen and the points of their buttons, and the popup window."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

FORMS = ("Edits", "Bottom", "Left", "Right")
# The popup's frame (3), the panel's left (5) and the track's left in it (-1).
TRACK_LEFT = 3 + 5 - 1


def arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--editdemo", required=True)
    parser.add_argument("--droptarget")
    return parser.parse_args()


class Demo:
    def __init__(self, s, path, env=None):
        self.s = s
        self.app = s.start([path], env=env)
        self.app.wait_line("^ready$")
        self.edits = {}
        shift = (0, 0)
        for line in self.app.lines:
            if line.startswith("form "):
                # Where the window's client area ended up, once the window manager framed it.
                caption, rx, ry = line.split()[1:]
                x, y, _, _ = s.geometry(s.wait_window(self.app, name="^%s$" % caption))
                shift = (x - int(rx), y - int(ry))
            if line.startswith("edit "):
                name, *box = line.split()[1:]
                x, y, w, h = (int(v) for v in box)
                self.edits[name] = (x + shift[0], y + shift[1], w, h)

    def mark(self):
        """The index of the next line the program prints."""
        return len(self.app.lines)

    def lines(self, start, prefix):
        return [l for l in self.app.lines[start:] if l.startswith(prefix)]

    def changes(self, start, name):
        """(text, clock in ms) of every OnChange of the field since start."""
        return [(l.split()[2], int(l.split()[3])) for l in self.lines(start, "change %s " % name)]

    def track_button(self, name):
        x, y, w, h = self.edits[name]
        return x + w - 2 - 6, y + h // 2

    def spin_button(self, name, up=True):
        x, y, w, h = self.edits[name]
        return x + w - 2 - 12 - 6, y + 2 + (4 if up else 12)

    def go(self, x, y):
        """Moves the pointer there (xdotool's --sync would wait for ever when it already is)."""
        self.s.xdotool("mousemove", x, y)
        self.s.wait_for(lambda: self.pointer() == (x, y), "the pointer at %d, %d" % (x, y), 5)

    def pointer(self):
        out = self.s.xdotool("getmouselocation", "--shell")
        v = dict(l.split("=", 1) for l in out.split())
        return int(v["X"]), int(v["Y"])

    def popup_windows(self):
        """Geometries of the program's visible windows other than its three forms."""
        out = self.s.run_tool(["xdotool", "search", "--onlyvisible", "--pid", str(self.app.pid)],
                              check=False).decode().split()
        found = []
        for w in out:
            try:
                if self.s.window_name(int(w)) not in FORMS:
                    found.append(self.s.geometry(int(w)))
            except harness.Failure:
                pass  # the window went while it was being asked about
        return found

    def wait_popup(self, start, name):
        """Waits for the popup of the field: its placement as the program reports it, checked
        against the window the X server shows."""
        line = self.app.wait_line("^popup %s " % name, start=start)
        box = tuple(int(v) for v in line.split()[2:])
        self.s.wait_for(lambda: box in self.popup_windows(), "the popup window at %r" % (box,), 5)
        return box

    def wait_closed(self, start, name, timeout=5):
        self.app.wait_line("^modify end %s$" % name, start=start, timeout=timeout)
        self.s.wait_for(lambda: not self.popup_windows(), "the popup to go", timeout)


def thumb_offset(position, n, track_width):
    """The thumb's centre in the track: 8 pixels kept at each end."""
    return position * (track_width - 16) // (n - 1) + 8
