#!/usr/bin/python3
"""Runs a test program on a private desktop where a screen reader could
listen: Xvfb, a session bus and the accessibility bus
(x11_session), with Qt's accessibility on as it is when a reader runs. Qt
sends accessibility events only then, so the in-process test of those
events runs here rather than headless.

usage: on_reader_desktop.py PROGRAM [ARGS...]
Exits with the program's status, or 77 (skipped) naming what is missing.
"""

import subprocess
import sys

import scenario_runner


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    lacking = scenario_runner.missing_modules(["Xlib", "gi"])
    if lacking:
        return scenario_runner.skip(lacking)
    from x11_session import Session, exit_on_sigterm, missing_tools

    # No window manager: the program's windows map and take the keyboard
    # at once, which is all an in-process test needs.
    lacking = missing_tools(window_manager=False, accessibility_bus=True)
    if lacking:
        return scenario_runner.skip(lacking)
    exit_on_sigterm()
    with Session(screen_size=(1024, 768), window_manager=False,
                 accessibility_bus=True) as session:
        env = session.environment()
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        return subprocess.run(sys.argv[1:], env=env, stdin=subprocess.DEVNULL).returncode


if __name__ == "__main__":
    sys.exit(main())
