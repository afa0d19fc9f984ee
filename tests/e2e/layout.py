"""Not a test: where the main window's parts are, for every test that works them with the
pointer: the grey line below the menu bar the tests find the client area's top by, the toolbar's
height, and the colour list's columns and rows (widths, one-pixel grid lines, 17-pixel rows)."""

GRAY = (128, 128, 128)
TOOLBAR = 34
# The list's columns from the left: number, swatch, hex, red, green, blue (the comment takes
# the rest; 40 pixels are surely inside it).
COL_WIDTHS = (26, 32, 60, 32, 30, 30)
COMMENT_WIDTH = 40
ROW_HEIGHT = 17


def cell_centre(grid_x, grid_y, col, row):
    """The centre of the list's cell (col, row) on the screen, the grid's top left at
    (grid_x, grid_y), rows counted from the top one shown."""
    x = grid_x + sum(COL_WIDTHS[:col]) + col
    y = grid_y + row * (ROW_HEIGHT + 1)
    width = COL_WIDTHS[col] if col < len(COL_WIDTHS) else COMMENT_WIDTH
    return x + width // 2, y + ROW_HEIGHT // 2
