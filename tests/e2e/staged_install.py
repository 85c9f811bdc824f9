#!/usr/bin/python3
"""Installs the build into a scratch prefix and checks what a desktop gets:

    staged_install.py CMAKE BUILD_DIR BINDIR DATADIR

the program, a desktop file and an AppStream description that pass their
validators and name each other, the binary and the icon correctly.
Exit status 0 when all holds, 1 when not, 77 (skipped) without the validators.
The build passes the application id in VELMARIN_APP_ID and the program's
file name in VELMARIN_PROGRAM.
"""

import configparser
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SKIP = 77
APP_ID = os.environ["VELMARIN_APP_ID"]
PROGRAM = os.environ["VELMARIN_PROGRAM"]


def run(argv):
    """Runs a command; returns (exit status, everything it printed)."""
    done = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          stdin=subprocess.DEVNULL, text=True, timeout=60)
    return done.returncode, done.stdout


def desktop_entry(path):
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str  # keys are case-sensitive
    parser.read(path, encoding="utf-8")
    return parser["Desktop Entry"]


def check_installed(prefix, bindir, datadir):
    faults = []
    program = os.path.join(prefix, bindir, PROGRAM)
    desktop = os.path.join(prefix, datadir, "applications", f"{APP_ID}.desktop")
    metainfo = os.path.join(prefix, datadir, "metainfo", f"{APP_ID}.metainfo.xml")
    icon = os.path.join(prefix, datadir, "icons", "hicolor", "scalable", "apps", f"{APP_ID}.svg")
    for path in (desktop, metainfo, icon):
        if not os.path.isfile(path):
            faults.append(f"not installed: {os.path.relpath(path, prefix)}")
    if not (os.path.isfile(program) and os.access(program, os.X_OK)):
        faults.append(f"no executable {os.path.relpath(program, prefix)}")
    if faults:
        return faults

    status, output = run(["desktop-file-validate", desktop])
    # Hints are advice; errors and warnings are faults.
    if status != 0 or "error:" in output or "warning:" in output:
        faults.append(f"desktop-file-validate:\n{output}")
    status, output = run(["appstreamcli", "validate", "--no-net", metainfo])
    if status != 0:
        faults.append(f"appstreamcli validate:\n{output}")
    # The tree check also finds the desktop file the metainfo launches.
    status, output = run(["appstreamcli", "validate-tree", "--no-net", prefix])
    if status != 0:
        faults.append(f"appstreamcli validate-tree:\n{output}")

    # The three files and the binary must name each other.
    entry = desktop_entry(desktop)
    exec_program = entry.get("Exec", "").split()[0:1]
    if exec_program != [PROGRAM]:
        faults.append(f"desktop file runs {entry.get('Exec')!r}, not the installed {PROGRAM}")
    if entry.get("Icon") != APP_ID:
        faults.append(f"desktop file's icon {entry.get('Icon')!r} is not the installed {APP_ID}")
    component = ET.parse(metainfo).getroot()
    if component.findtext("id") != APP_ID:
        faults.append(f"metainfo id {component.findtext('id')!r}")
    if component.findtext("launchable[@type='desktop-id']") != f"{APP_ID}.desktop":
        faults.append("metainfo does not launch the installed desktop file")
    if component.findtext("provides/binary") != PROGRAM:
        faults.append(f"metainfo names binary {component.findtext('provides/binary')!r}")

    svg = ET.parse(icon).getroot()
    view_box = svg.get("viewBox", "").split()
    if svg.tag != "{http://www.w3.org/2000/svg}svg" or len(view_box) != 4 \
            or view_box[2] != view_box[3]:
        faults.append("the icon is not a square SVG drawing")
    return faults


def main(argv):
    if len(argv) != 5:
        print(f"usage: {argv[0]} CMAKE BUILD_DIR BINDIR DATADIR", file=sys.stderr)
        return 2
    cmake, build_dir, bindir, datadir = argv[1:]
    missing = [tool for tool in ("desktop-file-validate", "appstreamcli") if not shutil.which(tool)]
    if missing:
        print(f"skipped: {', '.join(missing)} not installed "
              "(Debian packages desktop-file-utils, appstream)")
        return SKIP
    with tempfile.TemporaryDirectory(prefix="velmarin-install-") as prefix:
        status, output = run([cmake, "--install", build_dir, "--prefix", prefix])
        if status != 0:
            print(f"cmake --install failed:\n{output}")
            return 1
        faults = check_installed(prefix, bindir, datadir)
    for fault in faults:
        print(fault)
    if not faults:
        print("installed files are in place and valid")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
