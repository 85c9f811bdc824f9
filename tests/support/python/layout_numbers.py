"""The window's and the page's sizes and places as the program must show them.

Written out by hand here rather than read from the program, so that a wrong
number in the program shows up as a failure. The C++ tests have the same
numbers in tests/support/layout_numbers.h.
"""

TITLE = "Velmarin"
CLIENT_SIZE = (740, 730)
FRAME_TOP_LEFT = (50, 20)
YEAR_IN = (40, 60)  # top-left corners in the client area
MONTH_IN = (140, 60)
SHOW_CALENDAR = (250, 60)
QUIT = (660, 690)
FIELD_HEIGHT = 20  # at least; used to find the frame's left edge
INPUT_ROW = (55, 95)  # client y range of the fields and buttons
JULIAN_LABEL = (250, 100)
CANVAS = (10, 130, 720, 550)  # left, top, width, height in the client area
# On the canvas:
PAGE_FRAME = (10, 10, 710, 540)  # left, top, right, bottom, all inclusive
RULE_YS = (60, 140, 220, 300, 380, 460)
WEEKDAY_BAND = (10, 60)
FIRST_COLUMN_X = 60
COLUMN_PITCH = 100
FIRST_DAY_Y = 85
ROW_PITCH = 80
RED, BLACK, BLUE = (255, 0, 0), (0, 0, 0), (0, 0, 255)
WHITE = (255, 255, 255)
COLUMN_INK = (RED, BLACK, BLACK, BLACK, BLACK, BLACK, BLUE)  # columns 0 Sunday .. 6 Saturday
