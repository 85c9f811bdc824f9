#!/usr/bin/python3
"""How Velmarin starts and ends outside the everyday path, as real processes:
no display, --help and --version with and without one, arguments it does not
take, Qt's own options, and no font that draws Japanese.

    startup_cases.py BINARY VERSION

Each case checks the exit status and exactly what the program writes. Exit
status 0 when every case passes, 1 when one fails, 77 (skipped) when the X
tools or Python modules it needs are not installed.
"""

import os
import re
import sys
import tempfile
import traceback

SKIP = 77
sys.dont_write_bytecode = True  # no __pycache__ in the source tree

try:
    from x11_session import App, Process, Session, exit_on_sigterm, missing_tools
except ModuleNotFoundError as missing:
    if missing.name.split(".")[0] not in ("PIL", "Xlib"):
        raise  # x11_session itself: PYTHONPATH lacks tests/support/python
    print(f"skipped: {missing} (Debian packages python3-xlib, python3-pil)")
    sys.exit(SKIP)

from layout_numbers import TITLE  # noqa: E402

TIMEOUT = 20.0

# Latin fonts only, with the system's aliases (Times New Roman, Helvetica):
# a machine where no font draws Japanese.
LATIN_ONLY_FONTS = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <dir>/usr/share/fonts/opentype/urw-base35</dir>
  <dir>/usr/share/fonts/type1/urw-base35</dir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <cachedir>{cache}</cachedir>
</fontconfig>
"""

NO_JAPANESE_FONT = (r"velmarin: warning: no installed font draws Japanese, so the kanji and kana "
                    r"will show as empty boxes; install fonts-ipaexfont-gothic or fonts-noto-cjk")


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def cases(version):
    """(name, arguments, display, extra environment, status, stdout pattern,
    stderr pattern). display: None for none at all, "session" for the private
    screen, "closed" for a display name nobody serves. A pattern must match the
    whole text; the window, when one opens, is closed through the window
    manager, and the status is the one after that."""
    usage = r"Usage: velmarin \[options\]\n(.+\n)+\nOptions:\n  -h, --help .*\n  -v, --version .*\n"
    no_display = (r"velmarin: no display to open \(DISPLAY and WAYLAND_DISPLAY are not set\); "
                  r"run it inside a desktop session\n")
    return [
        ("no display", [], None, {}, 1, "", no_display),
        ("a display nobody serves", [], "closed", {}, 1, "",
         r'velmarin: cannot open the display ":\d+"; run it inside a desktop session\n'),
        ("--help without a display", ["--help"], None, {}, 0, usage, ""),
        ("-h on a display", ["-h"], "session", {}, 0, usage, ""),
        ("--version without a display", ["--version"], None, {}, 0, rf"velmarin {re.escape(version)}\n", ""),
        ("-v on a display", ["-v"], "session", {}, 0, rf"velmarin {re.escape(version)}\n", ""),
        ("--help after Qt's options", ["-platform", "xcb", "-reverse", "--help"], None, {}, 0, usage, ""),
        ("no arguments", [], "session", {}, 0, "", ""),
        ("Qt's own options", ["-style", "Windows", "-reverse"], "session", {}, 0, "", ""),
        ("a word it does not take", ["2024"], "session", {}, 2, "",
         r'velmarin: unexpected argument "2024"; type the year and month into the window '
         r"\(see velmarin --help\)\n"),
        ("an option it does not know", ["--year=2024"], "session", {}, 2, "",
         r'velmarin: unknown option "--year=2024" \(see velmarin --help\)\n'),
        ("no font that draws Japanese", [], "session", {"FONTCONFIG_FILE": "latin-only"}, 0, "",
         NO_JAPANESE_FONT + r"\n"),
    ]


def run_case(binary, session, workdir, case):
    name, arguments, display, extra, status, stdout_pattern, stderr_pattern = case
    if display == "session":
        env = session.environment()
    else:
        env = {key: value for key, value in os.environ.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env["XDG_RUNTIME_DIR"] = session.environment()["XDG_RUNTIME_DIR"]
        if display == "closed":
            env["DISPLAY"] = ":" + str(unused_display_number())
    if extra.get("FONTCONFIG_FILE") == "latin-only":
        config = os.path.join(workdir, "latin-only.conf")
        with open(config, "w", encoding="utf-8") as f:
            f.write(LATIN_ONLY_FONTS.format(cache=os.path.join(workdir, "font-cache")))
        env["FONTCONFIG_FILE"] = config

    out_path = os.path.join(workdir, "stdout.txt")
    err_path = os.path.join(workdir, "stderr.txt")
    with open(out_path, "wb") as out, open(err_path, "wb") as err:
        process = Process([binary] + arguments, env=env, stdout=out, stderr=err)
    try:
        if display == "session" and status == 0 and not stdout_pattern:
            # The window opens; it must carry the program's icon, and the
            # window manager's close ends the program.
            window = App(session, process, err_path).wait_for_window(TITLE, TIMEOUT)
            icon = session.property(window.xwindow, "_NET_WM_ICON")
            check(icon is not None and len(icon) > 2, "the window has no icon")
            window.request_close()
        got = process.wait_exit(TIMEOUT)
    finally:
        process.end()
    with open(out_path, encoding="utf-8", errors="replace") as f:
        stdout = f.read()
    with open(err_path, encoding="utf-8", errors="replace") as f:
        stderr = f.read()
    check(got == status, f"exit status {got}, not {status}; stderr:\n{stderr}")
    check(re.fullmatch(stdout_pattern, stdout, re.DOTALL) is not None, f"standard output:\n{stdout}")
    check(re.fullmatch(stderr_pattern, stderr) is not None, f"standard error:\n{stderr}")


def unused_display_number():
    number = 90
    while os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
        number += 1
    return number


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    missing = missing_tools()
    if missing:
        print(f"skipped: not installed: {', '.join(missing)}")
        return SKIP
    exit_on_sigterm()
    binary, version = argv[1], argv[2]
    failed = 0
    with Session() as session, tempfile.TemporaryDirectory(prefix="velmarin-startup-") as workdir:
        for case in cases(version):
            try:
                run_case(binary, session, workdir, case)
                print(f"{case[0]}: passed")
            except Exception:
                failed += 1
                print(f"{case[0]}: FAILED")
                traceback.print_exc(file=sys.stdout)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
