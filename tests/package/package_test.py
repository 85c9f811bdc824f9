#!/usr/bin/python3
"""Builds the Debian package from the committed tree (git HEAD), as a
Debian user would get it, and checks what it holds:

    package_test.py SOURCE_DIR VERSION

tools/package builds it (without the unit tests, which the suite runs
anyway) and fails on any lintian error or warning. The .deb is unpacked with
dpkg-deb -x, never installed; its velmarin must print its version without a
display and draw January 2024 in a real window. Exit status 0 when all holds,
1 when not, 77 (skipped) when the packaging tools are not installed.
"""

import os
import shutil
import subprocess
import sys
import tempfile

from release_test import APP_ID, main

SKIP = 77
TOOLS = {"dpkg-buildpackage": "dpkg-dev", "dh": "debhelper", "lintian": "lintian",
         "readelf": "binutils"}

# What the package must put where, relative to the unpacked root.
INSTALLED = (
    "usr/bin/velmarin",
    "usr/share/man/man1/velmarin.1.gz",
    f"usr/share/applications/{APP_ID}.desktop",
    f"usr/share/metainfo/{APP_ID}.metainfo.xml",
    f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg",
    "usr/share/doc/velmarin/copyright",
)
# Dependencies that must be declared: the libraries dpkg-shlibdeps finds
# (libqt6gui6 brings Qt's X11 platform plugin) and the fonts the page needs.
DEPENDS = ("libqt6widgets6", "libqt6gui6", "libgmp10",
           "fonts-ipaexfont-gothic | fonts-noto-cjk")
RECOMMENDS = ("qt6-wayland", "fonts-liberation2", "fonts-urw-base35")


def run(argv, env=None, timeout=1800):
    """Runs a command; returns (exit status, standard output, standard error)."""
    done = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          stdin=subprocess.DEVNULL, text=True, timeout=timeout, env=env)
    return done.returncode, done.stdout, done.stderr


def relation_names(field):
    """A Depends-style field as a list of alternatives, versions dropped."""
    names = []
    for relation in field.split(","):
        alternatives = [alt.split("(")[0].strip() for alt in relation.split("|")]
        names.append(" | ".join(alt for alt in alternatives if alt))
    return names


def control_faults(deb):
    faults = []
    _, depends, _ = run(["dpkg-deb", "-f", deb, "Depends"])
    _, recommends, _ = run(["dpkg-deb", "-f", deb, "Recommends"])
    for wanted in DEPENDS:
        if wanted not in relation_names(depends):
            faults.append(f"Depends lacks {wanted!r}: {depends.strip()!r}")
    for wanted in RECOMMENDS:
        if wanted not in relation_names(recommends):
            faults.append(f"Recommends lacks {wanted!r}: {recommends.strip()!r}")
    return faults


def binary_faults(program):
    """Stripped (the symbols went to -dbgsym) and no library search path."""
    faults = []
    _, dynamic, _ = run(["readelf", "--dynamic", program])
    for tag in ("RPATH", "RUNPATH"):
        if f"({tag})" in dynamic:
            faults.append(f"the binary has a {tag}")
    _, sections, _ = run(["readelf", "--section-headers", "--wide", program])
    for section in (".symtab", ".debug_info"):
        if f" {section} " in sections:
            faults.append(f"the binary is not stripped: it has {section}")
    return faults


def version_faults(program, version):
    # No display at all: --version must not need one.
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    status, out, err = run([program, "--version"], env=env, timeout=30)
    if status != 0 or out != f"velmarin {version}\n":
        return [f"velmarin --version: exit status {status}, printed {out!r}, stderr {err!r}"]
    return []


def window_faults(program, source_dir):
    driver = os.path.join(source_dir, "tests", "e2e", "window_e2e.py")
    unpacked = os.path.dirname(os.path.dirname(os.path.dirname(program)))  # .../usr/bin/velmarin
    env = dict(os.environ, VELMARIN_DESKTOP_FILE=os.path.join(
        unpacked, "usr", "share", "applications", APP_ID + ".desktop"))
    status, out, err = run([sys.executable, driver, program, "january_2024"], env=env, timeout=300)
    if status == SKIP:
        print(f"window test skipped: {out.strip()}")
        return []
    if status != 0:
        return [f"the unpacked program in a window:\n{out}{err}"]
    return []


def check(source_dir, version, work):
    out_dir = os.path.join(work, "out")
    status, out, err = run([os.path.join(source_dir, "tools", "package"), out_dir, "--no-check"])
    print(out + err, end="")
    if status != 0:
        return ["tools/package failed (the build or lintian)"]

    arch = run(["dpkg", "--print-architecture"])[1].strip()
    deb = os.path.join(out_dir, f"velmarin_{version}_{arch}.deb")
    dbgsym = os.path.join(out_dir, f"velmarin-dbgsym_{version}_{arch}.deb")
    faults = [f"no {os.path.basename(path)} among {sorted(os.listdir(out_dir))}"
              for path in (deb, dbgsym) if not os.path.isfile(path)]
    if faults:
        return faults

    unpacked = os.path.join(work, "root")
    status, _, err = run(["dpkg-deb", "-x", deb, unpacked])
    if status != 0:
        return [f"dpkg-deb -x: {err}"]
    faults += [f"not in the package: {path}" for path in INSTALLED
               if not os.path.isfile(os.path.join(unpacked, path))]
    if faults:
        return faults
    program = os.path.join(unpacked, "usr", "bin", "velmarin")
    faults += control_faults(deb)
    faults += binary_faults(program)
    faults += version_faults(program, version)
    faults += window_faults(program, source_dir)
    return faults


def missing_tools():
    return [f"{tool} ({package})" for tool, package in TOOLS.items() if not shutil.which(tool)]


def faults(source_dir, version):
    with tempfile.TemporaryDirectory(prefix="velmarin-package-") as work:
        return check(source_dir, version, work)


if __name__ == "__main__":
    sys.exit(main(sys.argv, faults,
                  lambda version: f"velmarin {version}: package built, lint-clean, unpacked and run",
                  missing_tools))
