#!/usr/bin/python3
"""How Velmarin starts and ends outside the everyday path, as real processes:
no display, --help and --version with and without one, arguments it does not
take, Qt's own options, no font that draws Japanese, and Wayland: a
compositor alone, beside an X display, with a platform name Qt does not know
and without Qt's Wayland plugin.

    startup_cases.py BINARY VERSION

Each case checks the exit status and exactly what the program writes. Exit
status 0 when every case passes, 1 when one fails, 77 (skipped) when the X
tools or Python modules it needs are not installed.
"""

import contextlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import traceback

sys.dont_write_bytecode = True  # no __pycache__ in the source tree

import scenario_runner  # noqa: E402

SKIP = scenario_runner.SKIP
MISSING = scenario_runner.missing_modules(["Xlib"])
if MISSING:
    sys.exit(scenario_runner.skip(MISSING))

import wayland_session  # noqa: E402
from x11_session import App, Process, Session, exit_on_sigterm, missing_tools, wait_until  # noqa: E402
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
    X screen, "closed" for an X display name nobody serves, "wayland" for the
    private compositor alone, "both" for the compositor and the X screen,
    "wayland without plugin" and "both without plugin" for those with a Qt
    that lacks its Wayland plugin. A pattern must match the whole text; the window, when one
    opens, is closed through the window manager, and the status is the one
    after that. Status None: the window must open on Wayland, and the test
    ends the program there (the compositor has no input to close it with)."""
    usage = r"Usage: velmarin \[options\]\n(.+\n)+\nOptions:\n  -h, --help .*\n  -v, --version .*\n"
    qt_said = r"(  Qt: .*\n)+"  # Qt's own words, after the line that names the cause
    no_display = (r"velmarin: no display to open \(DISPLAY and WAYLAND_DISPLAY are not set\); "
                  r"run it inside a desktop session\n")
    unexpected = (r'velmarin: unexpected argument "{}"; type the year and month into the window '
                  r"\(see velmarin --help\)\n")
    unknown = r'velmarin: unknown option "{}" \(see velmarin --help\)\n'
    return [
        ("no display", [], None, {}, 1, "", no_display),
        ("a display nobody serves", [], "closed", {}, 1, "",
         r'velmarin: no X server answers on the display ":\d+"; run it inside a desktop session\n'
         + qt_said),
        ("--help without a display", ["--help"], None, {}, 0, usage, ""),
        ("-h on a display", ["-h"], "session", {}, 0, usage, ""),
        ("--version without a display", ["--version"], None, {}, 0, rf"velmarin {re.escape(version)}\n", ""),
        ("-v on a display", ["-v"], "session", {}, 0, rf"velmarin {re.escape(version)}\n", ""),
        ("--help after Qt's options", ["-platform", "xcb", "-reverse", "--help"], None, {}, 0, usage, ""),
        ("no arguments", [], "session", {}, 0, "", ""),
        ("Qt's own options", ["-style", "Windows", "-reverse"], "session", {}, 0, "", ""),
        ("a word it does not take", ["2024"], "session", {}, 2, "", unexpected.format("2024")),
        ("a year and month without a display", ["2024", "1"], None, {}, 2, "",
         unexpected.format("2024")),
        ("a negative year", ["-4712"], "session", {}, 2, "", unexpected.format("-4712")),
        ("a single-dash option it does not know", ["-bogus"], "session", {}, 2, "",
         unknown.format("-bogus")),
        ("a single letter it does not know", ["-x"], "session", {}, 2, "", unknown.format("-x")),
        ("an option it does not know", ["--year=2024"], "session", {}, 2, "",
         unknown.format("--year=2024")),
        ("an option it does not know, without a display", ["--bogus"], None, {}, 2, "",
         unknown.format("--bogus")),
        ("no font that draws Japanese", [], "session", {"FONTCONFIG_FILE": "latin-only"}, 0, "",
         NO_JAPANESE_FONT + r"\n"),
        ("a platform name Qt does not know", ["-platform", "nosuch"], "session", {}, 1, "",
         r'velmarin: there is no Qt platform plugin "nosuch"; the available ones are '
         r"([a-z-]+, )*xcb(, [a-z-]+)*\n" + qt_said),
        ("-platform xcb with only a Wayland socket", ["-platform", "xcb"], "wayland", {}, 1, "",
         r"velmarin: no X11 display to open \(DISPLAY is not set\) for the xcb platform; leave "
         r"out -platform xcb or QT_QPA_PLATFORM=xcb to use Wayland\n" + qt_said),
        ("-platform wayland with no socket", ["-platform", "wayland"], None, {}, 1, "",
         r'velmarin: no Wayland compositor answers on the socket "wayland-0"; run it inside a '
         r"desktop session\n" + qt_said),
        ("Wayland without Qt's Wayland plugin", [], "wayland without plugin", {}, 1, "",
         r'velmarin: the Qt platform plugin "wayland" is not installed \(install the Debian '
         r"package qt6-wayland\)\n" + qt_said),
        ("WAYLAND_DISPLAY alone", [], "wayland", {}, None, "", ""),
        ("DISPLAY and WAYLAND_DISPLAY: native Wayland", [], "both", {}, None, "", ""),
        ("QT_QPA_PLATFORM=xcb beside Wayland: X11", [], "both", {"QT_QPA_PLATFORM": "xcb"}, 0,
         "", ""),
        ("-platform xcb beside Wayland: X11", ["-platform", "xcb"], "both", {}, 0, "", ""),
        ("no Wayland plugin beside X11: X11", [], "both without plugin", {}, 0, "",
         r'qt.qpa.plugin: Could not find the Qt platform plugin "wayland" in ""\n'),
    ]


WAYLAND_DISPLAYS = ("wayland", "both", "wayland without plugin", "both without plugin")


def run_case(binary, session, compositor, workdir, case):
    name, arguments, display, extra, status, stdout_pattern, stderr_pattern = case
    if display == "session":
        env = session.environment()
    elif display in ("both", "both without plugin"):
        env = session.environment()
        env.pop("QT_QPA_PLATFORM")  # Qt chooses
        env.update(WAYLAND_DISPLAY=compositor.socket, XDG_SESSION_TYPE="wayland",
                   XDG_RUNTIME_DIR=compositor.environment()["XDG_RUNTIME_DIR"])
    elif display in WAYLAND_DISPLAYS:
        env = compositor.environment()
    else:
        env = {key: value for key, value in os.environ.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env["XDG_RUNTIME_DIR"] = session.environment()["XDG_RUNTIME_DIR"]
        if display == "closed":
            env["DISPLAY"] = ":" + str(unused_display_number())
    if display in ("wayland without plugin", "both without plugin"):
        binary = without_wayland_plugin(binary, workdir)
    if extra.get("FONTCONFIG_FILE") == "latin-only":
        config = os.path.join(workdir, "latin-only.conf")
        with open(config, "w", encoding="utf-8") as f:
            f.write(LATIN_ONLY_FONTS.format(cache=os.path.join(workdir, "font-cache")))
        env["FONTCONFIG_FILE"] = config
    elif extra:
        env.update(extra)

    out_path = os.path.join(workdir, "stdout.txt")
    err_path = os.path.join(workdir, "stderr.txt")
    with open(out_path, "wb") as out, open(err_path, "wb") as err:
        process = Process([binary] + arguments, env=env, stdout=out, stderr=err)
    try:
        if status is None:
            # Native on Wayland: the compositor shows it, the X screen does not.
            wait_until(lambda: any(v.title == TITLE for v in compositor.views(process.pid))
                       or process.popen.poll() is not None, TIMEOUT, "the window in the compositor")
            check(process.popen.poll() is None, f"exit status {process.popen.poll()}")
            check(App(session, process, err_path).windows() == [], "a window on the X screen")
            process.end()
            got = None
        else:
            if display in ("session", "both", "both without plugin") and status == 0 \
                    and not stdout_pattern:
                # The window opens on X11; it must carry the program's icon, and
                # the window manager's close ends the program.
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


def without_wayland_plugin(binary, workdir):
    """A copy of the program whose Qt finds every platform plugin but
    Wayland's, as where qt6-wayland is not installed: qt.conf beside a
    program names Qt's plugin folder for it."""
    folder = os.path.join(workdir, "no-wayland-plugin")
    if not os.path.isdir(folder):
        plugins = subprocess.run(["qtpaths6", "--query", "QT_INSTALL_PLUGINS"],
                                 capture_output=True, text=True, check=True).stdout.strip()
        platforms = os.path.join(folder, "plugins", "platforms")
        os.makedirs(platforms)
        for name in os.listdir(os.path.join(plugins, "platforms")):
            if "wayland" not in name:
                os.symlink(os.path.join(plugins, "platforms", name), os.path.join(platforms, name))
        os.mkdir(os.path.join(folder, "bin"))
        shutil.copy(binary, os.path.join(folder, "bin"))
        with open(os.path.join(folder, "bin", "qt.conf"), "w", encoding="utf-8") as f:
            f.write(f"[Paths]\nPlugins = {os.path.join(folder, 'plugins')}\n")
    return os.path.join(folder, "bin", os.path.basename(binary))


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
    wayland_missing = wayland_session.missing_tools()
    if not wayland_session.wayland_plugin_installed():
        wayland_missing.append("Qt's Wayland plugin (qt6-wayland)")
    failed = 0
    with contextlib.ExitStack() as stack:
        session = stack.enter_context(Session())
        compositor = None if wayland_missing else stack.enter_context(wayland_session.Session())
        workdir = stack.enter_context(tempfile.TemporaryDirectory(prefix="velmarin-startup-"))
        for case in cases(version):
            if compositor is None and case[2] in WAYLAND_DISPLAYS:
                print(f"{case[0]}: skipped: not installed: {', '.join(wayland_missing)}")
                continue
            try:
                run_case(binary, session, compositor, workdir, case)
                print(f"{case[0]}: passed")
            except Exception:
                failed += 1
                print(f"{case[0]}: FAILED")
                traceback.print_exc(file=sys.stdout)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
