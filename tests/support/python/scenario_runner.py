"""The command line of the end-to-end scripts, which run named scenarios of
the real program, each on a private desktop of its own:

    SCRIPT BINARY SCENARIO...
    SCRIPT --list

--list prints the scenarios, one a line, for the build to make a test of
each; it and this module need nothing but Python's standard library, so
that a machine without the test-only modules (a package build daemon)
configures. Running scenarios exits 0 when all pass, 1 when one fails and
77 (skipped) when a module or tool is missing, naming what is.
"""

import importlib
import importlib.util
import os
import sys
import time
import traceback

SKIP = 77

# The test-only modules, by the Debian package that installs each.
PACKAGES = {"PIL": "python3-pil", "Xlib": "python3-xlib", "gi": "python3-gi",
            "pyatspi": "python3-pyatspi"}


def missing_modules(names):
    """Those of the modules that cannot be imported, with their packages."""
    return [f"{name} ({PACKAGES[name]})" for name in names
            if importlib.util.find_spec(name) is None]


def skip(missing):
    print(f"skipped: not installed: {', '.join(missing)}")
    return SKIP


def main(argv, names, modules, scenarios_module):
    """names: the scenarios, in order; modules: the test-only modules they
    import; scenarios_module: the module that holds them, imported only
    once those modules are there. It has a function per scenario, taking
    (session, binary); session(name), a new desktop for that scenario (a
    context manager with stderr_logs()); and missing_tools(), what of the
    desktop's tools this machine lacks."""
    if argv[1:] == ["--list"]:
        print("\n".join(names))
        return 0
    if len(argv) < 3 or any(name not in names for name in argv[2:]):
        print(f"usage: {argv[0]} BINARY SCENARIO...\n       {argv[0]} --list\n"
              f"scenarios: {' '.join(names)}", file=sys.stderr)
        return 2
    missing = missing_modules(modules)
    if missing:
        return skip(missing)
    scenarios = importlib.import_module(scenarios_module)
    missing = scenarios.missing_tools()
    if missing:
        return skip(missing)
    import x11_session

    x11_session.exit_on_sigterm()
    failed = False
    for name in argv[2:]:
        started = time.monotonic()
        try:
            with scenarios.session(name) as desktop:
                try:
                    getattr(scenarios, name)(desktop, os.path.abspath(argv[1]))
                finally:
                    for stderr in desktop.stderr_logs():
                        if stderr.strip():
                            print(f"--- program's standard error ---\n{stderr}", end="")
            print(f"{name}: passed in {time.monotonic() - started:.1f} s")
        except Exception:
            failed = True
            print(f"{name}: FAILED")
            traceback.print_exc(file=sys.stdout)
    return 1 if failed else 0
