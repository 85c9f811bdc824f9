#!/usr/bin/env python3
"""Velmarin as a screen reader meets it, from outside, through AT-SPI.

Runs the real program on a private X server (Xvfb) and a private D-Bus
session with the AT-SPI registry, fills in the fields and presses Show
Calendar through AT-SPI, as an assistive tool can, and reads the month back:
the table, its headers and some cells. A screen reader learns of new and
vanished widgets from children-changed events, so every press must announce
the new table and header line, and a second press the old ones' removal.

usage: atspi_smoke.py VELMARIN_BINARY
Exits 77 (skipped) only when the AT-SPI tools are not installed.
"""

import importlib.util
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
INSIDE = "--inside-session"
WEEKDAYS = ["日", "月", "火", "水", "木", "金", "土"]

# Every wait is bounded by one of these (seconds).
START_TIMEOUT = 20
STEP_TIMEOUT = 10
EXIT_TIMEOUT = 10
SESSION_TIMEOUT = 150


def missing_tools():
    missing = [tool for tool in ("Xvfb", "dbus-run-session") if not shutil.which(tool)]
    if not os.access(BUS_LAUNCHER, os.X_OK):
        missing.append(BUS_LAUNCHER + " (at-spi2-core)")
    if importlib.util.find_spec("pyatspi") is None:
        missing.append("pyatspi (python3-pyatspi)")
    return missing


def fail(message):
    print("FAIL: " + message, flush=True)
    raise SystemExit(1)


def wait_for(what, probe, timeout=STEP_TIMEOUT):
    """Polls probe() until it returns something true; fails after timeout."""
    from gi.repository import GLib

    context = GLib.MainContext.default()
    deadline = time.monotonic() + timeout
    while True:
        # Delivers the AT-SPI events that came in meanwhile.
        while context.iteration(False):
            pass
        try:
            found = probe()
        except Exception:  # the tree may change under the walk; look again
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            fail("timed out waiting for " + what)
        time.sleep(0.05)


def start_xvfb(processes):
    """Starts Xvfb on a free display and returns the display's name."""
    read_end, write_end = os.pipe()
    processes.append(subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        start_new_session=True))
    os.close(write_end)
    # Xvfb writes the number and the newline apart, and dies if the pipe is
    # closed between the two.
    reported = b""
    deadline = time.monotonic() + START_TIMEOUT
    while not reported.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
        chunk = os.read(read_end, 64) if ready else b""
        if not chunk:
            break
        reported += chunk
    os.close(read_end)
    number = reported.decode().strip()
    if not reported.endswith(b"\n") or not number.isdigit():
        fail("Xvfb did not report a display")
    return ":" + number


def start_accessibility_bus(processes):
    """Starts the AT-SPI bus and its registry, and points this process and
    its children at them, never at a desktop's own."""
    processes.append(subprocess.Popen(
        [BUS_LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL, start_new_session=True))
    from gi.repository import Gio, GLib

    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def bus_address():
        # No auto-start: D-Bus would start a second launcher of its own.
        reply = session.call_sync(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
            GLib.VariantType("(s)"), Gio.DBusCallFlags.NO_AUTO_START, 1000, None)
        return reply.unpack()[0]

    address = wait_for("the AT-SPI bus", bus_address, START_TIMEOUT)
    # Starting the registry can be slow on a busy machine, and a registry
    # now and then quits while it starts; wait for one that answers, here,
    # rather than inside libatspi's short timeouts.
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

    def registry_answers():
        bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                      "org.a11y.atspi.Registry", "GetRegisteredEvents", None, None,
                      Gio.DBusCallFlags.NONE, 5000, None)
        return True

    wait_for("the AT-SPI registry", registry_answers, START_TIMEOUT)
    bus.close_sync(None)
    os.environ["AT_SPI_BUS_ADDRESS"] = address


def find(node, role, name=None):
    import pyatspi

    return pyatspi.utils.findDescendant(
        node, lambda n: n is not None and n.getRole() == role and (name is None or n.name == name))


def find_all(node, role):
    import pyatspi

    return pyatspi.utils.findAllDescendants(node, lambda n: n is not None and n.getRole() == role)


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail("%s offers no Press action: %r" % (button.name, names))
    action.doAction(names.index("Press"))


def type_text(field, text):
    field.queryEditableText().setTextContents(text)


def table_cell(table, row, column):
    cell = table.queryTable().getAccessibleAt(row, column)
    return cell.name if cell is not None else None


class change_log:
    """The children-changed events the program sends, as (kind, parent, child) paths."""

    def __init__(self):
        import pyatspi

        self.seen = set()
        # Qt sends removals only to those who also listen for state changes,
        # as screen readers do.
        pyatspi.Registry.registerEventListener(
            self.record, "object:children-changed", "object:state-changed")

    def record(self, event):
        if event.type.startswith("object:children-changed:"):
            kind = event.type.rsplit(":", 1)[1]
            self.seen.add((kind, event.source.path, getattr(event.any_data, "path", None)))

    def expect(self, kind, parent, child_path, what):
        wait_for("children-changed:%s for %s" % (kind, what),
                 lambda: (kind, parent.path, child_path) in self.seen)


def check_month(window, changes, year, month, cells, header_text, replaced=None):
    """Types year and month, presses Show Calendar, and checks what a reader finds.

    Returns the paths of the new table and header label."""
    import pyatspi

    type_text(find(window, pyatspi.ROLE_TEXT, "年"), year)
    type_text(find(window, pyatspi.ROLE_TEXT, "月"), month)
    press(find(window, pyatspi.ROLE_PUSH_BUTTON, "Show Calendar"))

    def wanted_table():
        tables = find_all(window, pyatspi.ROLE_TABLE)
        if len(tables) == 1 and all(table_cell(tables[0], r, c) == name
                                    for (r, c), name in cells.items()):
            return tables[0]
        return None

    table = wait_for("the table of %s-%s" % (year, month), wanted_table)
    grid = table.queryTable()
    if (grid.nRows, grid.nColumns) != (6, 7):
        fail("table is %d x %d" % (grid.nRows, grid.nColumns))
    headers = [grid.getColumnHeader(c).name for c in range(7)]
    if headers != WEEKDAYS:
        fail("column headers %r" % headers)
    label = wait_for("the header line " + header_text,
                     lambda: find(window, pyatspi.ROLE_LABEL, header_text))

    changes.expect("add", window, table.path, "the new table")
    changes.expect("add", window, label.path, "the new header line")
    for old_path in replaced or ():
        changes.expect("remove", window, old_path, "the old " + old_path)
    print("ok: %s-%s reads %r" % (year, month, cells), flush=True)
    return table.path, label.path


def run_inside(binary):
    processes = []
    runtime = tempfile.mkdtemp(prefix="velmarin-atspi-")
    app_log = os.path.join(runtime, "velmarin.log")
    try:
        # Everything started from here on sees only the private display and
        # buses, whatever desktop the test runs in.
        os.environ["DISPLAY"] = start_xvfb(processes)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        start_accessibility_bus(processes)

        import pyatspi
        from gi.repository import Atspi

        Atspi.set_timeout(STEP_TIMEOUT * 1000, START_TIMEOUT * 1000)

        changes = change_log()  # before the program starts, so it sends every event
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        # Qt 6.4 does not come up on the bus when given the address this
        # way; it finds the same bus through the display and the session.
        env.pop("AT_SPI_BUS_ADDRESS")
        with open(app_log, "w") as log:
            app = subprocess.Popen([binary], env=env, stdout=log, stderr=subprocess.STDOUT,
                                   start_new_session=True)
        processes.append(app)

        desktop = pyatspi.Registry.getDesktop(0)

        def velmarin_window():
            for application in desktop:
                if application is not None and application.get_process_id() == app.pid:
                    return find(application, pyatspi.ROLE_FRAME, "Velmarin")
            return None

        window = wait_for("the Velmarin window on the AT-SPI bus", velmarin_window, START_TIMEOUT)

        first = check_month(window, changes, "2024", "1",
                            {(0, 0): "", (0, 1): "1 甲子 (きのえね)", (1, 0): "7 庚午 (かのえうま)"},
                            "2024年 : 甲辰 (きのえたつ)")
        check_month(window, changes, "2025", "3",
                    {(0, 1): "", (0, 6): "1 己巳 (つちのとみ)"},
                    "2025年 : 乙巳 (きのとみ)", replaced=first)

        press(find(window, pyatspi.ROLE_PUSH_BUTTON, "QUIT"))
        try:
            app.wait(EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            fail("QUIT did not end the program")
        if app.returncode != 0:
            fail("the program exited with %d" % app.returncode)
        print("ok: QUIT ended the program", flush=True)
    except SystemExit:
        with open(app_log, errors="replace") as log:
            sys.stdout.write("program output:\n" + log.read())
        raise
    finally:
        for process in reversed(processes):
            stop(process)
        shutil.rmtree(runtime, ignore_errors=True)


def stop(process):
    """Ends a process started here if it still runs, with whatever it
    started in its process group."""
    if process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            pass
        os.killpg(process.pid, signal.SIGKILL)
    except (ProcessLookupError, PermissionError):
        pass  # the group is already gone
    process.wait(EXIT_TIMEOUT)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == INSIDE:
        run_inside(sys.argv[2])
        print("AT-SPI smoke test passed", flush=True)
        return 0
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    missing = missing_tools()
    if missing:
        print("SKIP: AT-SPI tools not installed: " + ", ".join(missing), flush=True)
        return SKIP
    # A private session bus, so the registry and the program see nothing else.
    session = subprocess.Popen(
        ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), INSIDE,
         os.path.abspath(sys.argv[1])], start_new_session=True)
    try:
        return session.wait(SESSION_TIMEOUT)
    except subprocess.TimeoutExpired:
        print("FAIL: the AT-SPI session did not finish in time", flush=True)
        return 1
    finally:
        stop(session)


if __name__ == "__main__":
    sys.exit(main())
