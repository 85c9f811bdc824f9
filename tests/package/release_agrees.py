#!/usr/bin/python3
"""The version and date of this release, wherever they are written down:

    release_agrees.py SOURCE_DIR VERSION

VERSION is CMake's project version, the one the program prints. The newest
entry of debian/changelog, the newest <release> of the AppStream file and the
manual page's title line must all name it, with one date. Exit status 0 when
they agree, 1 when not.
"""

import email.utils
import os
import re
import sys
import xml.etree.ElementTree as ET

from release_test import APP_ID, main


def from_changelog(text):
    """(version, ISO date) of the newest entry."""
    head = re.match(r"velmarin \(([^)]+)\)", text)
    trailer = re.search(r"^ -- .+?>  (.+)$", text, re.MULTILINE)
    if not head or not trailer:
        return None, None
    when = email.utils.parsedate_to_datetime(trailer.group(1))
    return head.group(1), when.date().isoformat()


def from_metainfo(text):
    """(version, date) of the newest release; AppStream lists newest first."""
    release = ET.fromstring(text).find("releases/release")
    if release is None:
        return None, None
    return release.get("version"), release.get("date")


def from_manual_page(text):
    """(version, date) from the .TH line: .TH NAME 1 "DATE" "velmarin VERSION" ..."""
    title = re.search(r'^\.TH \S+ 1 "([^"]*)" "velmarin ([^"]*)"', text, re.MULTILINE)
    if not title:
        return None, None
    return title.group(2), title.group(1)


SOURCES = (
    ("debian/changelog", from_changelog),
    (f"data/{APP_ID}.metainfo.xml", from_metainfo),
    ("data/velmarin.1", from_manual_page),
)


def faults(source_dir, version):
    found = []
    for path, read in SOURCES:
        with open(os.path.join(source_dir, path), encoding="utf-8") as f:
            found.append((path, *read(f.read())))
    result = [f"{path}: no version and date found" for path, v, d in found if v is None]
    result += [f"{path} names version {v}, CMake's project version is {version}"
               for path, v, d in found if v is not None and v != version]
    dates = {d for path, v, d in found if d is not None}
    if len(dates) > 1:
        result.append("release dates differ: "
                      + ", ".join(f"{path} {d}" for path, v, d in found if d is not None))
    return result


if __name__ == "__main__":
    sys.exit(main(sys.argv, faults, lambda version: f"every release record names {version}"))
