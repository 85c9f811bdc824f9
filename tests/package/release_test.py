"""The command line the release's checks share:

    SCRIPT SOURCE_DIR VERSION

VERSION is CMake's project version, the one the program prints; the build
passes the application id in VELMARIN_APP_ID. Each fault a check finds is
printed; the exit status is 0 when there are none, 1 when there are, and
77 (skipped) when a tool the check needs is missing.
"""

import os
import sys

import scenario_runner

APP_ID = os.environ["VELMARIN_APP_ID"]


def main(argv, faults, passed, missing=list):
    """Runs faults(source_dir, version), a list; passed(version) is the
    line that says all holds; missing() names the tools this machine lacks."""
    if len(argv) != 3:
        print(f"usage: {argv[0]} SOURCE_DIR VERSION", file=sys.stderr)
        return 2
    lacking = missing()
    if lacking:
        return scenario_runner.skip(lacking)
    found = faults(*argv[1:])
    for fault in found:
        print(fault)
    if not found:
        print(passed(argv[2]))
    return 1 if found else 0
