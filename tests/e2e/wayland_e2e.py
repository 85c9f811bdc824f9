#!/usr/bin/python3
"""Velmarin as a native Wayland client: started in weston with no X display
for it at all, driven over AT-SPI (headless weston has no input seat) or,
for the title bar, with a pointer through weston's x11 backend; checked
from the compositor's scene graph, its screenshots and the process (the
scenarios are in wayland_scenarios.py).

    wayland_e2e.py BINARY SCENARIO...
    wayland_e2e.py --list

Exit status 0 when every scenario passes, 1 when one fails, 77 (skipped)
when weston, Qt's Wayland plugin or the Python modules it needs are not
installed. VELMARIN_APP_ID names the application id the compositor must see.
"""

import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree

import scenario_runner  # noqa: E402

SCENARIOS = ("window", "january_2024", "out_of_range_box", "quit_button", "close_button",
             "month_table")

if __name__ == "__main__":
    sys.exit(scenario_runner.main(sys.argv, SCENARIOS, ("PIL", "Xlib", "gi", "pyatspi"),
                                  "wayland_scenarios"))
