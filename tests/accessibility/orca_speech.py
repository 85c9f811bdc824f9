#!/usr/bin/python3
"""What Orca, the screen reader, says as a blind user enters the month.

Runs the real program and Orca (orca_session) on a private desktop, types a
month with the keyboard, presses Show Calendar with Space and moves into the
month with Tab, then Right; and reads what Orca spoke from its log: each
field's name as Tab reaches it, the month the press showed, the table's name
and size, then the 1st's cell with its details, then the 2nd under its
weekday.

usage: orca_speech.py VELMARIN_BINARY
Exits 77 (skipped), saying why, when Orca, speech-dispatcher, its
synthesizer or the desktop's tools are not installed, or when Orca ends
before it has started; it is run once, never again to pass.
"""

import os
import sys

import scenario_runner

if __name__ == "__main__":
    MISSING = scenario_runner.missing_modules(["Xlib", "gi"])
    if MISSING:
        sys.exit(scenario_runner.skip(MISSING))

from orca_session import OrcaListener, missing  # noqa: E402
from x11_session import START_TIMEOUT, Session, exit_on_sigterm, wait_until  # noqa: E402

SPEECH_TIMEOUT = 20  # Orca is slow on a busy machine


def fail(message, orca):
    print("FAIL: " + message, flush=True)
    print("Orca said: %r" % orca.utterances(), flush=True)
    raise SystemExit(1)


def expect(orca, wanted, what):
    """Waits until Orca has said every utterance that wanted(...) lists."""

    def said_all(new):
        return all(any(check(u) for u in new) for check in wanted)

    try:
        new = orca.wait_for(said_all, SPEECH_TIMEOUT, what)
    except TimeoutError:
        fail("Orca did not say " + what, orca)
    orca.take()
    print("ok: %s: %r" % (what, new), flush=True)


def press(session, orca, key, echo):
    """A key, then Orca's echo of it: keys faster than Orca reads lose words,
    as they would for a user."""
    if key.isdigit():
        session.type_text(key)
    else:
        session.key(key)
    expect(orca, [lambda u: u == echo], "the echo of " + key)


def run(binary):
    with Session(screen_size=(1024, 768), accessibility_bus=True) as session:
        orca = OrcaListener(session)
        try:
            wait_until(lambda: orca.log_has("ORCA: Startup complete") or orca.ended(),
                       START_TIMEOUT * 3, "Orca to start")
        except TimeoutError:
            fail("Orca did not start", orca)
        ended = orca.ended()
        if ended and not orca.log_has("ORCA: Startup complete"):
            # This machine cannot run Orca at all (no display access for it,
            # a broken installation): nothing here to test the program with.
            status, output = ended
            lines = output.strip().splitlines()
            print("skipped: Orca ended with status %d before starting: %s"
                  % (status, lines[-1] if lines else "no output"), flush=True)
            return scenario_runner.SKIP
        orca.take()
        app = session.start([binary], env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        app.wait_for_window("Velmarin")
        expect(orca, [lambda u: u == "Velmarin frame."], "the window")
        # Each field is named as Tab reaches it, the first time too.
        for field, text in [("年", "2024"), ("月", "1")]:
            session.key("Tab")
            expect(orca, [lambda u: u == "tab ", lambda u, field=field: u == field + " text."],
                   "the field " + field)
            for key in text:
                press(session, orca, key, key + " ")
        session.key("Tab")
        expect(orca, [lambda u: u == "Show Calendar push button."], "Show Calendar")
        session.key("space")
        expect(orca, [lambda u: u == "notification 2024年1月 甲辰 (きのえたつ)"],
               "the month a press showed")
        session.key("Tab")
        expect(orca, [lambda u: u == "2024年1月 甲辰 (きのえたつ)",
                      lambda u: u.startswith("table with 6 rows 7 columns"),
                      lambda u: u == "1 甲子 (きのえね)",
                      lambda u: u.startswith("2024年1月1日 (月)")],
               "the month's name, its size and the 1st")
        session.key("Right")
        expect(orca, [lambda u: u == "火 column header 2 乙丑 (きのとうし)",
                      lambda u: u.startswith("2024年1月2日 (火)")],
               "the 2nd under its weekday")
    return 0


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    lacking = missing()
    if lacking:
        return scenario_runner.skip(lacking)
    exit_on_sigterm()
    status = run(os.path.abspath(sys.argv[1]))
    if status == 0:
        print("Orca speech test passed", flush=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
