"""Not a test: where the main window's parts are, for every test that works them with the
pointer: the grey line below the menu bar the tests find the client area's top by, the toolbar's
height, the eyedropper box on it, and the colour list's columns and rows (widths, one-pixel grid
lines, 17-pixel rows)."""

GRAY = (128, 128, 128)
TOOLBAR = 34
# The eyedropper box at the toolbar's right end: its left edge in the client area, its top
# below the grey line (the toolbar's 2-pixel bevel and the buttons' 6-pixel margin), its side.
EYEDROPPER_LEFT = 256
EYEDROPPER_TOP = 2 + 6
EYEDROPPER_SIZE = 24
# Its centre, from the client area's left edge and the grey line's row (in logical pixels: a
# scaled screen multiplies it).
EYEDROPPER = (EYEDROPPER_LEFT + EYEDROPPER_SIZE // 2, EYEDROPPER_TOP + EYEDROPPER_SIZE // 2)
# The list's columns from the left: number, swatch, hex, red, green, blue (the comment takes
# the rest; 40 pixels are surely inside it).
COL_WIDTHS = (26, 32, 60, 32, 30, 30)
COMMENT_WIDTH = 40
ROW_HEIGHT = 17


def eyedropper(left, line):
    """The centre of the eyedropper box on the screen, the client area's left edge at left and
    the grey line's row at line."""
    return left + EYEDROPPER[0], line + EYEDROPPER[1]


def cell_centre(grid_x, grid_y, col, row):
    """The centre of the list's cell (col, row) on the screen, the grid's top left at
    (grid_x, grid_y), rows counted from the top one shown."""
    x = grid_x + sum(COL_WIDTHS[:col]) + col
    y = grid_y + row * (ROW_HEIGHT + 1)
    width = COL_WIDTHS[col] if col < len(COL_WIDTHS) else COMMENT_WIDTH
    return x + width // 2, y + ROW_HEIGHT // 2
