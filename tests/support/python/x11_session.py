"""A private X11 desktop, and a user's hands on it.

Session starts Xvfb on a free display and, as asked, openbox on it, a
session bus and the accessibility (AT-SPI) bus; runs programs there; and
drives them from outside the way a user does: pointer and key events go
through the X server (XTEST), pixels are read back from the screen. Every
wait has a deadline, and every process started here is ended, with its
process group, on the way out. The window tests, the screen-reader test and
the start-up benchmark all run on it.

    python3 -m x11_session [--screen WxH] [--session-bus] -- COMMAND...

runs COMMAND on such a desktop (with openbox) and exits with its status.
"""

import argparse
import ctypes
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, display as xdisplay
from Xlib.error import BadWindow
from Xlib.ext import xtest
from Xlib.protocol import event as xevent

START_TIMEOUT = 20.0  # the machine may be busy with a parallel build or test run
POLL_INTERVAL = 0.05
ACCESSIBILITY_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    # A child that outlives a killed driver would hold the display forever.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def exit_on_sigterm():
    """Turns SIGTERM (a test runner's timeout) into SystemExit, so the
    sessions' clean-up runs before the driver goes."""
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(128 + signum))


def wait_until(condition, timeout, what):
    """Polls condition() until it returns something true; returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(POLL_INTERVAL)


def read_line(fd, what):
    """The first line a starting server writes to fd, without its newline.
    Servers may write it in pieces and die if the pipe closes in between."""
    deadline = time.monotonic() + START_TIMEOUT
    text = b""
    while not text.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0 or not select.select([fd], [], [], remaining)[0]:
            raise TimeoutError(f"{what} did not report its address in {START_TIMEOUT:g} s")
        chunk = os.read(fd, 256)
        if not chunk:
            raise RuntimeError(f"{what} ended before reporting its address")
        text += chunk
    return text.decode().strip()


def missing_tools(window_manager=True, session_bus=False, accessibility_bus=False):
    """What a Session with these parts needs and this machine lacks, by
    Debian package; empty when it can start."""
    wanted = [("Xvfb", "xvfb")]
    if window_manager:
        wanted.append(("openbox", "openbox"))
    if session_bus or accessibility_bus:
        wanted.append(("dbus-daemon", "dbus-daemon"))
    missing = [f"{tool} ({package})" for tool, package in wanted if shutil.which(tool) is None]
    if accessibility_bus and not os.access(ACCESSIBILITY_BUS_LAUNCHER, os.X_OK):
        missing.append(f"{ACCESSIBILITY_BUS_LAUNCHER} (at-spi2-core)")
    return missing


def keysym_for(char):
    """The keysym that types char: Latin-1 keysyms are the code point,
    every other character has the Unicode keysym 0x1000000 + code point."""
    code = ord(char)
    if 0x20 <= code <= 0x7E or 0xA0 <= code <= 0xFF:
        return code
    return 0x1000000 | code


class Process:
    """A child process in its own process group, so it ends with all its children."""

    def __init__(self, argv, env, stdout, stderr, pass_fds=()):
        self.argv = argv
        self.popen = subprocess.Popen(
            argv, env=env, stdin=subprocess.DEVNULL, stdout=stdout, stderr=stderr,
            pass_fds=pass_fds, start_new_session=True, preexec_fn=_die_with_parent)

    @property
    def pid(self):
        return self.popen.pid

    def wait_exit(self, timeout):
        """The exit status; raises TimeoutError if the process is still running."""
        try:
            return self.popen.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise TimeoutError(f"{self.argv[0]} still running after {timeout:g} s") from None

    def end(self):
        # Only while it is unreaped is its pid sure to name our group.
        if self.popen.poll() is not None:
            return
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(self.popen.pid, sig)
            except ProcessLookupError:
                return
            try:
                self.popen.wait(timeout=3.0)
                return
            except subprocess.TimeoutExpired:
                continue


class Window:
    """A top-level client window as the user sees it on the screen."""

    def __init__(self, session, xwindow):
        self.session = session
        self.xwindow = xwindow

    @property
    def id(self):
        return self.xwindow.id

    def title(self):
        return self.session.window_title(self.xwindow)

    def client_origin(self):
        """Top-left corner of the client area, in screen coordinates."""
        origin = self.session.root.translate_coords(self.xwindow, 0, 0)
        return origin.x, origin.y

    def client_size(self):
        geometry = self.xwindow.get_geometry()
        return geometry.width, geometry.height

    def frame(self):
        """The window manager's frame: its outer top-left corner on the screen."""
        window = self.xwindow
        while True:
            parent = window.query_tree().parent
            if parent.id == self.session.root.id:
                geometry = window.get_geometry()
                return geometry.x, geometry.y
            window = parent

    def frame_extents(self):
        """(left, right, top, bottom) as the window manager declares them."""
        value = self.session.property(self.xwindow, "_NET_FRAME_EXTENTS")
        return tuple(value) if value is not None else None

    def transient_for(self):
        value = self.session.property(self.xwindow, "WM_TRANSIENT_FOR")
        return value[0] if value is not None else None

    def capture(self, box=None):
        """The client area as it is on the screen now (overlapping windows
        included); box = (left, top, width, height) in client coordinates."""
        x, y = self.client_origin()
        if box is None:
            width, height = self.client_size()
            box = (0, 0, width, height)
        left, top, width, height = box
        return self.session.capture(x + left, y + top, width, height)

    def settled_capture(self, box=None, timeout=5.0, mask=None):
        """A capture that two looks 0.1 s apart agree on; mask(image) may
        blank out parts that change on their own (a blinking text cursor)."""
        view = (lambda: mask(self.capture(box))) if mask else (lambda: self.capture(box))
        previous = [view()]

        def stable():
            time.sleep(0.1)
            current = view()
            same = current.tobytes() == previous[0].tobytes()
            previous[0] = current
            return current if same else None

        return wait_until(stable, timeout, "the window to stop changing")

    def click(self, x, y, button=1):
        """Clicks at client coordinates (x, y)."""
        origin_x, origin_y = self.client_origin()
        self.session.click(origin_x + x, origin_y + y, button)

    def request_close(self):
        """Asks the window manager to close the window, as its close button does."""
        self.session.send_to_root(self.xwindow, "_NET_CLOSE_WINDOW", [X.CurrentTime, 2])

    def is_active(self):
        value = self.session.property(self.session.root, "_NET_ACTIVE_WINDOW")
        return value is not None and value[0] == self.id


class App:
    """A program running on the session's screen."""

    def __init__(self, session, process, stderr_path):
        self.session = session
        self.process = process
        self.stderr_path = stderr_path

    def windows(self):
        """This program's managed windows, as (title, Window) pairs."""
        found = []
        for window in self.session.client_list():
            try:
                pid = self.session.property(window, "_NET_WM_PID")
                if pid is not None and pid[0] == self.process.pid:
                    found.append((self.session.window_title(window), Window(self.session, window)))
            except BadWindow:
                continue  # closed while we looked
        return found

    def window_titled(self, title):
        for window_title, window in self.windows():
            if window_title == title:
                return window
        return None

    def wait_for_window(self, title, timeout=START_TIMEOUT):
        def shown():
            if self.process.popen.poll() is not None:
                raise RuntimeError(f"program ended with status {self.process.popen.returncode} "
                                   f"before showing {title!r}; stderr:\n{self.stderr()}")
            window = self.window_titled(title)
            if window and window.xwindow.get_attributes().map_state == X.IsViewable:
                return window
            return None

        return wait_until(shown, timeout, f"a window titled {title!r}")

    def stderr(self):
        with open(self.stderr_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def wait_exit(self, timeout=10.0):
        return self.process.wait_exit(timeout)


class Session:
    """Xvfb on a display nobody else uses, with openbox unless told not to,
    and a private session bus and accessibility bus when asked; a context
    manager."""

    def __init__(self, screen_size=(1280, 1024), extra_chars="", window_manager=True,
                 session_bus=False, accessibility_bus=False):
        self.screen_size = screen_size
        self.extra_chars = extra_chars
        self.window_manager = window_manager
        # The accessibility bus is found through the session bus.
        self.session_bus = session_bus or accessibility_bus
        self.accessibility_bus = accessibility_bus
        self.extra_keys = {}  # keysym: keycode, for the characters mapped here
        self.processes = []
        self.apps = []
        self.workdir = None
        self.display = None
        self.session_bus_address = None
        self.accessibility_bus_address = None

    def __enter__(self):
        try:
            self.workdir = tempfile.mkdtemp(prefix="velmarin-x11-")
            self._start_server()
            self._map_extra_chars()
            if self.session_bus:
                self._start_session_bus()
            if self.accessibility_bus:
                self._start_accessibility_bus()
            if self.window_manager:
                self._start_window_manager()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        for process in reversed(self.processes):
            process.end()
        self.processes.clear()
        if self.display is not None:
            try:
                self.display.close()
            except Exception:
                pass  # the server is gone already
            self.display = None
        if self.workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)
            self.workdir = None

    # --- start-up -----------------------------------------------------------

    def _log(self, name):
        return open(os.path.join(self.workdir, name), "wb")

    def _start_reporting(self, argv, name, env):
        """Starts a server that writes its address to the file descriptor
        named by "{fd}" in argv; returns the address."""
        read_end, write_end = os.pipe()
        try:
            with self._log(f"{name}.log") as log:
                self.processes.append(Process(
                    [arg.replace("{fd}", str(write_end)) for arg in argv],
                    env=env, stdout=log, stderr=log, pass_fds=(write_end,)))
            os.close(write_end)
            write_end = None
            return read_line(read_end, name)
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)

    def _start_server(self):
        self._start_xvfb(self.screen_size)

    def _start_xvfb(self, size):
        width, height = size
        number = self._start_reporting(
            ["Xvfb", "-displayfd", "{fd}", "-screen", "0", f"{width}x{height}x24",
             "-dpi", "96", "-nolisten", "tcp"], "Xvfb", os.environ.copy())
        if not number.isdigit():
            raise RuntimeError(f"Xvfb reported display {number!r}")
        self.display_name = f":{number}"
        self.display = xdisplay.Display(self.display_name)
        self.root = self.display.screen().root

    def _start_session_bus(self):
        self.session_bus_address = self._start_reporting(
            ["dbus-daemon", "--session", "--nofork", "--print-address={fd}"],
            "dbus-daemon", self.environment())

    def _start_accessibility_bus(self):
        """The AT-SPI bus and its registry, as a desktop session starts them.
        Starting the registry can be slow on a busy machine, and a registry
        now and then quits while it starts; wait for one that answers here,
        rather than inside libatspi's short timeouts."""
        from gi.repository import Gio, GLib

        with self._log("at-spi-bus-launcher.log") as log:
            self.processes.append(Process(
                [ACCESSIBILITY_BUS_LAUNCHER, "--launch-immediately"],
                env=self.environment(), stdout=log, stderr=log))

        def connect(address):
            return Gio.DBusConnection.new_for_address_sync(
                address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

        def call(bus, name, path, interface, method, reply_type, flags=Gio.DBusCallFlags.NONE):
            return bus.call_sync(name, path, interface, method, None, reply_type, flags, 5000, None)

        def answering(probe):
            try:
                return probe()
            except GLib.Error:
                return None

        session = connect(self.session_bus_address)
        try:
            self.accessibility_bus_address = wait_until(
                # No auto-start: D-Bus would start a second launcher of its own.
                lambda: answering(lambda: call(session, "org.a11y.Bus", "/org/a11y/bus",
                                               "org.a11y.Bus", "GetAddress", GLib.VariantType("(s)"),
                                               Gio.DBusCallFlags.NO_AUTO_START).unpack()[0]),
                START_TIMEOUT, "the AT-SPI bus")
        finally:
            session.close_sync(None)
        bus = connect(self.accessibility_bus_address)
        try:
            # The registry starts on demand, on the first call to it.
            wait_until(lambda: answering(lambda: call(
                bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                "org.a11y.atspi.Registry", "GetRegisteredEvents", None) or True),
                START_TIMEOUT, "the AT-SPI registry")
        finally:
            bus.close_sync(None)

    def _map_extra_chars(self):
        """Gives each character a key of its own before any program starts,
        so the programs read a keymap that already holds them (changing it
        under a running program races with the keys that follow)."""
        info = self.display.display.info
        first = info.min_keycode
        mapping = self.display.get_keyboard_mapping(first, info.max_keycode - first + 1)
        free = [first + i for i, row in enumerate(mapping) if not any(row)]
        wanted = [keysym_for(c) for c in dict.fromkeys(self.extra_chars)
                  if self.display.keysym_to_keycode(keysym_for(c)) == 0]
        if len(wanted) > len(free):
            raise RuntimeError(f"{len(wanted)} characters to type but {len(free)} free keys")
        width = len(mapping[0])
        for keycode, keysym in zip(free, wanted):
            self.display.change_keyboard_mapping(keycode, [(keysym,) * width])
            self.extra_keys[keysym] = keycode
        self.display.sync()

    def _start_window_manager(self):
        config = os.path.join(self.workdir, "config")
        os.mkdir(config)
        env = self.environment()
        env["XDG_CONFIG_HOME"] = config  # the stock configuration, not the user's
        with self._log("openbox.log") as log:
            self.processes.append(Process(["openbox", "--sm-disable"], env=env, stdout=log, stderr=log))
        selection = self.display.intern_atom("WM_S0")
        wait_until(lambda: self.display.get_selection_owner(selection) != X.NONE,
                   START_TIMEOUT, "openbox to manage the screen")

    def environment(self):
        """The environment of a program on this screen: X11, this session's
        buses, no scaling, input method or bus from the caller's desktop."""
        env = os.environ.copy()
        for name in ("WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                     "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING",
                     "QT_FONT_DPI", "QT_IM_MODULE", "XMODIFIERS", "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME",
                     "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
            env.pop(name, None)
        runtime = os.path.join(self.workdir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env.update(DISPLAY=self.display_name, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
        if self.session_bus_address:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.session_bus_address
        return env

    def start(self, argv, env=None):
        """Starts a program on this screen; env adds to its environment."""
        full_env = self.environment()
        full_env.update(env or {})
        stderr_path = os.path.join(self.workdir, f"stderr-{len(self.processes)}.txt")
        with open(stderr_path, "wb") as stderr, self._log(f"stdout-{len(self.processes)}.txt") as out:
            process = Process(argv, env=full_env, stdout=out, stderr=stderr)
        self.processes.append(process)
        app = App(self, process, stderr_path)
        self.apps.append(app)
        return app

    def stderr_logs(self):
        """What each program started here wrote to standard error."""
        return [app.stderr() for app in self.apps]

    # --- reading the screen ---------------------------------------------------

    def atom(self, name):
        return self.display.intern_atom(name)

    def property(self, window, name):
        prop = window.get_full_property(self.atom(name), X.AnyPropertyType)
        return prop.value if prop is not None else None

    def window_title(self, window):
        name = self.property(window, "_NET_WM_NAME")
        if name is None:
            name = self.property(window, "WM_NAME")
        if name is None:
            return None
        return name.decode("utf-8", "replace") if isinstance(name, bytes) else str(name)

    def client_list(self):
        ids = self.property(self.root, "_NET_CLIENT_LIST")
        return [self.display.create_resource_object("window", i) for i in (ids or [])]

    def capture(self, x, y, width, height):
        from PIL import Image  # only the tests that read pixels need python3-pil

        raw = self.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (width, height), raw.data, "raw", "BGRX")

    # --- the user's hands -----------------------------------------------------

    def move_pointer(self, x, y):
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        self.display.sync()

    def click(self, x, y, button=1):
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        self.press_button(button)

    def press_button(self, button=1):
        """Presses and releases a pointer button where the pointer is."""
        xtest.fake_input(self.display, X.ButtonPress, button)
        xtest.fake_input(self.display, X.ButtonRelease, button)
        self.display.sync()

    def _keycode(self, keysym):
        if keysym in self.extra_keys:
            return self.extra_keys[keysym], False
        for keycode, index in self.display.keysym_to_keycodes(keysym):
            if index in (0, 1):
                return keycode, index == 1
        raise ValueError(f"no key types keysym {keysym:#x}")

    def key(self, name, modifiers=()):
        """Presses and releases a key by keysym name, e.g. key("a", ["Control_L"])."""
        codes = [self._keycode(XK.string_to_keysym(m))[0] for m in modifiers]
        keycode, shifted = self._keycode(XK.string_to_keysym(name))
        if shifted:
            codes.append(self._keycode(XK.XK_Shift_L)[0])
        self._chord(codes, keycode)

    def type_text(self, text):
        shift = self._keycode(XK.XK_Shift_L)[0]
        for char in text:
            keycode, shifted = self._keycode(keysym_for(char))
            self._chord([shift] if shifted else [], keycode)

    def _chord(self, held, keycode):
        for code in held:
            xtest.fake_input(self.display, X.KeyPress, code)
        xtest.fake_input(self.display, X.KeyPress, keycode)
        xtest.fake_input(self.display, X.KeyRelease, keycode)
        for code in reversed(held):
            xtest.fake_input(self.display, X.KeyRelease, code)
        self.display.sync()

    def send_to_root(self, window, message, data):
        message_event = xevent.ClientMessage(
            window=window, client_type=self.atom(message),
            data=(32, (list(data) + [0] * 5)[:5]))
        self.root.send_event(message_event,
                             event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.display.sync()


def run_command(argv, module, session_class, find_missing, description):
    """Runs a command on a private desktop of session_class; its exit status
    is ours. The command line of `python3 -m x11_session` and of its kin."""
    prog = f"python3 -m {module}"
    parser = argparse.ArgumentParser(prog=prog, description=description)
    parser.add_argument("--screen", default="1280x1024", help="screen size, WxH")
    parser.add_argument("--session-bus", action="store_true", help="with a private session bus")
    parser.add_argument("command", nargs="+", help="the program and its arguments")
    args = parser.parse_args(argv[1:])
    width, height = (int(n) for n in args.screen.split("x"))
    missing = find_missing(session_bus=args.session_bus)
    if missing:
        print(f"{prog}: missing {', '.join(missing)}", file=sys.stderr)
        return 1
    exit_on_sigterm()
    with session_class(screen_size=(width, height), session_bus=args.session_bus) as session:
        # The command is the session's user: it sees the screen on stdout and
        # stderr as it is, and ends before the desktop does.
        done = subprocess.run(args.command, env=session.environment(), stdin=subprocess.DEVNULL)
    return done.returncode


def main(argv):
    return run_command(argv, "x11_session", Session, missing_tools,
                       "Runs COMMAND on a private Xvfb display with openbox.")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
