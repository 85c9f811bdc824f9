"""A private Wayland desktop: weston's headless compositor, and ways to see
what it sees.

Session starts weston with its headless backend and pixman renderer on a
socket of its own (ready when the socket appears) and, as asked, a session
bus and the accessibility (AT-SPI) bus; runs programs there as native
Wayland clients; reads the windows as the compositor holds them (weston's
debug scene graph and protocol log) and its pixels (weston-screenshooter).
Headless weston has no input seat, so programs are driven over AT-SPI; for
a real pointer, weston runs with its x11 backend in a window on a private
Xvfb screen instead. The processes, deadlines, buses and X input are
x11_session's.

    python3 -m wayland_session [--screen WxH] [--session-bus] -- COMMAND...

runs COMMAND on such a desktop and exits with its status.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

import x11_session
from x11_session import START_TIMEOUT, Process, wait_until

SOCKET = "velmarin-wayland"
DEBUG_TIMEOUT = 10.0
POINTER_MARGIN = 20


def missing_tools(session_bus=False, accessibility_bus=False):
    """What a Session with these parts needs and this machine lacks, by
    Debian package; empty when it can start."""
    # Xvfb too, for weston's x11 backend.
    missing = x11_session.missing_tools(window_manager=False, session_bus=session_bus,
                                        accessibility_bus=accessibility_bus)
    for tool, package in (("weston", "weston"), ("weston-debug", "weston"),
                          ("weston-screenshooter", "weston")):
        if shutil.which(tool) is None:
            missing.append(f"{tool} ({package})")
    return missing


def wayland_plugin_installed(environment=None):
    """Whether Qt finds its Wayland platform plugin (Debian package
    qt6-wayland), asked of Qt's own plugin folder."""
    folder = subprocess.run(
        ["qtpaths6", "--query", "QT_INSTALL_PLUGINS"], capture_output=True, text=True,
        env=environment, check=False).stdout.strip() if shutil.which("qtpaths6") else ""
    folder = folder or "/usr/lib/x86_64-linux-gnu/qt6/plugins"
    return os.path.exists(os.path.join(folder, "platforms", "libqwayland-generic.so"))


class View:
    """A surface as weston's scene graph shows it: its role, the client's
    process, title and application id (for an xdg toplevel), parent and
    geometry in output coordinates."""

    def __init__(self, header, body):
        self.header = header
        self.role = _field(r"role ([^,]+)", header)
        pid = _field(r"PID (\d+)", header)
        self.pid = int(pid) if pid else None
        self.title = _field(r"window '(.*)' of ", header)
        self.app_id = _field(r"window '.*' of ([^ ,]+)", header)
        self.body = body
        position = re.search(r"position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)", body)
        self.position = tuple(int(n) for n in position.groups()) if position else None

    @property
    def size(self):
        left, top, right, bottom = self.position
        return right - left, bottom - top

    def __repr__(self):
        return f"View({self.header!r}, position={self.position})"


def _field(pattern, text):
    match = re.search(pattern, text)
    return match.group(1) if match else None


def parse_scene_graph(text):
    """The views in weston's scene-graph text, in its order (top first)."""
    views = []
    blocks = re.split(r"^\t(?=View \d+ )", text, flags=re.MULTILINE)
    for block in blocks[1:]:
        header, _, body = block.partition("\n")
        views.append(View(header, body))
    return views


class Session(x11_session.Session):
    """weston on a socket of its own in a private runtime folder, with a
    private session bus and accessibility bus when asked; a context
    manager. Programs started here see only Wayland (no DISPLAY)."""

    def __init__(self, screen_size=(1280, 1024), session_bus=False, accessibility_bus=False,
                 backend="headless"):
        super().__init__(screen_size=screen_size, window_manager=False, session_bus=session_bus,
                         accessibility_bus=accessibility_bus)
        # "headless", or "x11": weston in a window on a private Xvfb screen,
        # which gives it a pointer and keyboard that click() and key() drive.
        self.backend = backend
        self.display_name = None
        self.socket = None

    def _start_server(self):
        width, height = self.screen_size
        env = self.environment()
        if self.backend == "x11":
            # Weston's window sits at the X screen's top-left corner; the
            # margin beyond it is room for the pointer to leave it (point_at()).
            self._start_xvfb((width + POINTER_MARGIN, height + POINTER_MARGIN))
            env["DISPLAY"] = self.display_name
        with self._log("weston.log") as log:
            self.processes.append(Process(
                ["weston", f"--backend={self.backend}-backend.so", "--use-pixman", "--debug",
                 "--idle-time=0", f"--socket={SOCKET}", f"--width={width}", f"--height={height}"],
                env=env, stdout=log, stderr=log))
        self.weston = self.processes[-1]
        path = os.path.join(env["XDG_RUNTIME_DIR"], SOCKET)
        wait_until(lambda: os.path.exists(path) or self._weston_ended(), START_TIMEOUT,
                   "weston's socket")
        if self._weston_ended():
            raise RuntimeError("weston ended while starting:\n" + self.compositor_log())
        self.socket = SOCKET

    def point_at(self, x, y):
        """Brings the pointer to (x, y) on weston's output (x11 backend).
        Weston learns where the X pointer is only when it enters weston's
        window, and from then on adds up the pointer's steps: if it missed
        where the pointer was when its window appeared under it, every
        later point is off. So the pointer leaves the window first and
        comes back in at the point."""
        width, height = self.screen_size
        self.move_pointer(width + POINTER_MARGIN // 2, height + POINTER_MARGIN // 2)
        self.move_pointer(x, y)

    def click(self, x, y, button=1):
        self.point_at(x, y)
        self.press_button(button)

    def _weston_ended(self):
        return self.weston.popen.poll() is not None

    def _map_extra_chars(self):
        pass  # text goes in over AT-SPI

    def compositor_log(self):
        with open(os.path.join(self.workdir, "weston.log"), encoding="utf-8",
                  errors="replace") as f:
            return f.read()

    def environment(self):
        """The environment of a native Wayland client here: the X11 one
        without its display, with this compositor's socket."""
        env = super().environment()  # its DISPLAY is weston's own, for the x11 backend
        for name in ("DISPLAY", "QT_QPA_PLATFORM"):
            env.pop(name, None)
        if self.socket:
            env["WAYLAND_DISPLAY"] = self.socket
        env["XDG_SESSION_TYPE"] = "wayland"
        return env

    # --- what the compositor sees ------------------------------------------

    def scene_graph(self):
        done = subprocess.run(["weston-debug", "scene-graph"], env=self.environment(),
                              capture_output=True, text=True, timeout=DEBUG_TIMEOUT, check=True)
        return done.stdout

    def views(self, pid=None):
        views = parse_scene_graph(self.scene_graph())
        return [view for view in views if pid is None or view.pid == pid]

    def start_protocol_log(self):
        """Starts recording every client's requests as the compositor gets
        them; protocol_log() reads what came so far."""
        path = os.path.join(self.workdir, "protocol.log")
        with open(path, "wb") as log:
            self.processes.append(Process(["weston-debug", "proto"], env=self.environment(),
                                          stdout=log, stderr=subprocess.STDOUT))
        self.protocol_path = path

    def protocol_log(self):
        with open(self.protocol_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def toplevels(self):
        """{xdg_toplevel object: (title, parent object or None)} from the
        protocol log, for the clients started since start_protocol_log()."""
        found = {}
        for line in self.protocol_log().splitlines():
            request = re.search(r"rq (xdg_toplevel@\d+)\.(set_title|set_parent)\((.*)\)$", line)
            if not request:
                continue
            toplevel, what, argument = request.groups()
            title, parent = found.get(toplevel, (None, None))
            if what == "set_title":
                title = argument.strip('"')
            else:
                parent = None if argument == "nil" else argument
            found[toplevel] = (title, parent)
        return found

    def pointer_entries(self):
        """Where the compositor told clients the pointer came onto their
        surfaces, in surface coordinates and in order, from the protocol
        log (start_protocol_log())."""
        return [(round(float(x)), round(float(y))) for x, y in re.findall(
            r"ev wl_pointer@\d+\.enter\(\d+, wl_surface@\d+, ([-\d.]+), ([-\d.]+)\)",
            self.protocol_log())]

    def screenshot(self):
        """The whole output as a PIL image."""
        from PIL import Image

        folder = tempfile.mkdtemp(dir=self.workdir, prefix="shot-")
        subprocess.run(["weston-screenshooter"], env=self.environment(), cwd=folder,
                       capture_output=True, timeout=DEBUG_TIMEOUT, check=True)
        shots = [name for name in os.listdir(folder) if name.endswith(".png")]
        if len(shots) != 1:
            raise RuntimeError(f"weston-screenshooter wrote {shots}")
        with Image.open(os.path.join(folder, shots[0])) as image:
            return image.convert("RGB")


def main(argv):
    return x11_session.run_command(argv, "wayland_session", Session, missing_tools,
                                   "Runs COMMAND on a private headless weston.")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
