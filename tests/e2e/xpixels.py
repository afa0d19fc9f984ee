"""Not a test: exact pixels of an X screen for the tests, through python3-xlib. Windows filled
with a pixel value of the screen's own depth (10 bits a channel on a depth-30 screen, which no
toolkit's colours reach exactly), tiled patterns, root window properties, and pixels read back
with GetImage (xwd and convert misread depth-30 screens).

Debian's python3-xlib belongs to Debian's interpreter: a script that imports this module under
another python3 is started again under /usr/bin/python3."""

import os
import sys

try:
    from Xlib import X, Xatom, display as xdisplay
except ImportError:
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != \
            os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise


class Screen:
    """A connection to the test's X server, kept open for as long as its windows must stay."""

    def __init__(self, name):
        self.d = xdisplay.Display(name)
        self.screen = self.d.screen()
        self.root = self.screen.root
        self.depth = self.screen.root_depth
        visual = None
        for depth in self.screen.allowed_depths:
            for v in depth.visuals:
                if v.visual_id == self.screen.root_visual:
                    visual = v
        self.masks = (visual.red_mask, visual.green_mask, visual.blue_mask)
        self.windows = []

    def _shift(self, mask):
        s = 0
        while not (mask >> s) & 1:
            s += 1
        return s, mask >> s

    def channel_max(self):
        return tuple(self._shift(m)[1] for m in self.masks)

    def pixel_value(self, rgb):
        """The pixel value of (r, g, b), each 0..the channel's largest value."""
        v = 0
        for c, m in zip(rgb, self.masks):
            s, top = self._shift(m)
            if not 0 <= c <= top:
                raise ValueError("channel %d out of 0..%d" % (c, top))
            v |= c << s
        return v

    def fill(self, x, y, w, h, rgb):
        """A window at (x, y) of w x h filled with the colour, placed exactly (no window
        manager decides) and mapped; returns once the server has it."""
        win = self.root.create_window(x, y, w, h, 0, self.depth, X.InputOutput, X.CopyFromParent,
                                      background_pixel=self.pixel_value(rgb),
                                      override_redirect=True)
        return self._map(win)

    def tile(self, x, y, w, h, pattern):
        """A window filled with a repeating pattern: rows of (r, g, b), its top-left pixel at the
        window's top-left."""
        ph, pw = len(pattern), len(pattern[0])
        pixmap = self.root.create_pixmap(pw, ph, self.depth)
        for j, row in enumerate(pattern):
            for i, rgb in enumerate(row):
                gc = pixmap.create_gc(foreground=self.pixel_value(rgb))
                pixmap.fill_rectangle(gc, i, j, 1, 1)
                gc.free()
        win = self.root.create_window(x, y, w, h, 0, self.depth, X.InputOutput, X.CopyFromParent,
                                      background_pixmap=pixmap, override_redirect=True)
        return self._map(win)

    def _map(self, win):
        win.map()
        self.d.sync()
        self.windows.append(win)
        return win

    def raise_all(self):
        for w in self.windows:
            w.configure(stack_mode=X.Above)
        self.d.sync()

    def pixel(self, x, y):
        """The root window's pixel at (x, y) as (r, g, b) in the screen's own channels."""
        image = self.root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        bpp = len(data)
        v = int.from_bytes(bytes(data[:4 if bpp >= 4 else bpp]),
                           "little" if self.d.display.info.image_byte_order == 0 else "big")
        return tuple((v & m) >> self._shift(m)[0] for m in self.masks)

    def set_root_property(self, name, data):
        """The root window's property name (CARDINAL, format 8) set to the bytes data."""
        atom = self.d.intern_atom(name)
        self.root.change_property(atom, Xatom.CARDINAL, 8, data)
        self.d.sync()

    def close(self):
        self.d.close()
