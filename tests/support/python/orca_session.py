"""Orca, the GNOME screen reader, listening on a private desktop.

OrcaListener starts Orca on an x11_session.Session that has the
accessibility bus, with preferences of its own and its debug log in the
session's directory, and reads back what it speaks: the log's
"SPEECH OUTPUT" lines. Speech itself goes to speech-dispatcher, which Orca
starts; no sound device is needed, the log is written either way.

    python3 -m orca_session VELMARIN_BINARY [LOG_COPY]

walks the program as a blind user does (Show Calendar pressed, Tab into the
month, arrows, Tab on) and prints what Orca says after each key.
"""

import os
import re
import shutil
import sys
import time

from x11_session import START_TIMEOUT, Process, Session, exit_on_sigterm, missing_tools, wait_until

# Each log entry starts with a time stamp; an utterance may hold line breaks.
ENTRY = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ", re.MULTILINE)
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:\{.*\})?\s*$", re.DOTALL)
# Orca's own settings: speech on, its log verbose enough to hold every
# utterance; the rest as it ships.
PREFERENCES = """{
    "general": {"enableSpeech": true, "enableBraille": false, "enableSound": false,
                "speechServerFactory": "speechdispatcherfactory",
                "firstStart": false, "enableTutorialMessages": false},
    "keybindings": {}, "pronunciations": {}, "profiles": {
        "default": {"profile": ["Default", "default"]}}
}
"""

# Orca writes its log through a buffered file, so a line may wait for
# kilobytes more before it is seen; this runs Orca with that file line-buffered.
LINE_BUFFERED_ORCA = """
import builtins, runpy, sys
log = sys.argv[sys.argv.index("--debug-file") + 1]
plain_open = builtins.open
def open(file, mode="r", *args, **kwargs):
    if file == log:
        return plain_open(file, mode, buffering=1, encoding="utf-8")
    return plain_open(file, mode, *args, **kwargs)
builtins.open = open
sys.argv = sys.argv[1:]
runpy.run_path(sys.argv[0], run_name="__main__")
"""

SPEECHD_CONFIG = "/etc/speech-dispatcher/speechd.conf"
ESPEAK_MODULE = "/usr/lib/speech-dispatcher-modules/sd_espeak-ng"


def missing():
    """What the listener needs and this machine lacks, by Debian package."""
    found = missing_tools(window_manager=True, accessibility_bus=True)
    for tool, package in (("orca", "orca"), ("speech-dispatcher", "speech-dispatcher")):
        if shutil.which(tool) is None:
            found.append(f"{tool} ({package})")
    # Without a synthesizer speech-dispatcher has nothing to speak with and
    # Orca stops at start-up.
    if not os.path.exists(ESPEAK_MODULE):
        found.append(f"{ESPEAK_MODULE} (speech-dispatcher-espeak-ng)")
    return found


class OrcaListener:
    """Orca on the session, and the utterances it has logged so far."""

    def __init__(self, session):
        self.session = session
        prefs = os.path.join(session.workdir, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as f:
            f.write(PREFERENCES)
        # speech-dispatcher, which Orca starts, plays into ALSA's null device:
        # a test desktop has no sound server, and without one it stops
        # answering Orca, which then stops reading.
        config = os.path.join(session.workdir, "orca-config")
        os.makedirs(os.path.join(config, "speech-dispatcher"), exist_ok=True)
        with open(SPEECHD_CONFIG, encoding="utf-8") as f:
            speechd = f.read()
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w",
                  encoding="utf-8") as f:
            f.write(speechd + '\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n')
        env = session.environment()
        env["XDG_CONFIG_HOME"] = config
        self.log_path = os.path.join(session.workdir, "orca-debug.log")
        with open(os.path.join(session.workdir, "orca.out"), "wb") as out:
            self.process = Process(
                [sys.executable, "-c", LINE_BUFFERED_ORCA, shutil.which("orca"), "--replace",
                 "-u", prefs, "--debug-file", self.log_path],
                env=env, stdout=out, stderr=out)
        session.processes.append(self.process)
        self.read = 0  # utterances already handed out by take()

    def utterances(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                log = f.read()
        except FileNotFoundError:
            return []
        # The last entry may still be half written.
        entries = ENTRY.split(log)[1:-1]
        return [m.group(1) for m in map(SPOKEN.match, entries) if m]

    def ended(self):
        """Orca's exit status and what it wrote, once it has ended; None while it runs."""
        status = self.process.popen.poll()
        if status is None:
            return None
        try:
            with open(os.path.join(self.session.workdir, "orca.out"), encoding="utf-8",
                      errors="replace") as f:
                output = f.read()
        except FileNotFoundError:
            output = ""
        return status, output

    def log_has(self, text):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                return text in f.read()
        except FileNotFoundError:
            return False

    def wait_for(self, predicate, timeout, what):
        """Waits until predicate(new utterances) is true; returns them."""
        return wait_until(lambda: (lambda new: new if predicate(new) else None)(
            self.utterances()[self.read:]), timeout, what)

    def take(self):
        """The utterances logged since the last take()."""
        all_said = self.utterances()
        new, self.read = all_said[self.read:], len(all_said)
        return new

    def settle(self, quiet=1.5, timeout=15.0):
        """For the walk-through only: waits until Orca has logged nothing new
        for `quiet` seconds, then takes what it said."""
        deadline = time.monotonic() + timeout
        count, since = len(self.utterances()), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.1)
            now = len(self.utterances())
            if now != count:
                count, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                break
        return self.take()


def walk(binary, keep_log=None):
    with Session(screen_size=(1024, 768), accessibility_bus=True) as session:
        orca = OrcaListener(session)
        wait_until(lambda: orca.log_has("ORCA: Startup complete"),
                   START_TIMEOUT * 3, "Orca to start")
        orca.settle()
        app = session.start([binary], env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        app.wait_for_window("Velmarin")
        print("start:", orca.settle(), flush=True)
        steps = [("Tab", "Tab"), ("type 2024", "2024"), ("Tab", "Tab"), ("type 1", "1"),
                 ("Tab", "Tab"), ("Space (Show Calendar)", "space"),
                 ("Space again", "space"), ("Tab", "Tab"), ("Right", "Right"),
                 ("Down", "Down"), ("Left", "Left"), ("Up", "Up"), ("End", "End"),
                 ("Home", "Home"), ("Next", "Next"), ("Prior", "Prior"), ("Tab", "Tab"),
                 ("Shift+Tab", "shift+Tab"), ("Shift+Tab", "shift+Tab"),
                 ("Shift+Tab", "shift+Tab"), ("BackSpace", "BackSpace"), ("type 2", "2"),
                 ("Tab", "Tab"), ("Space (another month)", "space"), ("Tab", "Tab")]
        for what, key in steps:
            if key.isdigit():
                session.type_text(key)
            elif key.startswith("shift+"):
                session.key(key[len("shift+"):], ["Shift_L"])
            else:
                session.key(key)
            print(f"{what}: {orca.settle()}", flush=True)
        if keep_log:
            shutil.copyfile(orca.log_path, keep_log)
        return 0


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    lacking = missing()
    if lacking:
        print("missing: " + ", ".join(lacking), file=sys.stderr)
        return 1
    exit_on_sigterm()
    return walk(os.path.abspath(argv[1]), argv[2] if len(argv) == 3 else None)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
