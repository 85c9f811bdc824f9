"""The README and the developer guide against the tree: the README stays a
short page for users that gives the two commands before anything else,
every tools/dev command either names is one tools/dev takes, every picture
the README shows is one tools/screenshot retakes, and every file,
folder or program of the repository either names is there."""

import pathlib
import re
import sys

README_LINES = 200  # a page a newcomer reads whole


def dev_commands(root):
    """The commands tools/dev takes: the labels of its closing case."""
    script = (root / "tools/dev").read_text(encoding="utf-8")
    body = script[script.rindex('case "${1:-}" in'):]
    return set(re.findall(r"^([a-z-]+)\)$", body, re.MULTILINE))


def named_paths(text, top_level):
    """Repository paths the text names in backquotes or links: words with a
    slash whose first part is a file or folder at the top of the tree."""
    words = re.findall(r"`([^`\s]+)`", text) + re.findall(r"\]\(([^)\s]+)\)", text)
    for word in words:
        parts = word.split("/")
        if len(parts) > 1 and parts[0] in top_level and "<" not in word and "…" not in word:
            yield word


def problems(root):
    readme = root / "README.md"
    guide = root / "docs/developing.md"
    # Build folders (build/, build-asan/, ...) and dist/ are made by tools/dev,
    # not kept in the tree.
    top_level = {entry.name for entry in root.iterdir()
                 if not entry.name.startswith("build") and entry.name != "dist"}
    commands = dev_commands(root)
    text = readme.read_text(encoding="utf-8")
    lines = text.splitlines()
    if len(lines) > README_LINES:
        yield f"README.md has {len(lines)} lines, more than {README_LINES}"
    first_block = text[:text.find("![")]
    for command in ("tools/dev run", "tools/dev test"):
        if command not in first_block:
            yield f"README.md does not give `{command}` before its screenshot"
    # One command retakes every picture: tools/screenshot --all names each.
    screenshot = (root / "tools/screenshot").read_text(encoding="utf-8")
    for picture in re.findall(r"!\[[^]]*\]\(docs/([^)\s]+)\)", text):
        if f'"{picture}"' not in screenshot:
            yield f"README.md shows docs/{picture}, which tools/screenshot --all does not take"
    for document in (readme, guide):
        text = document.read_text(encoding="utf-8")
        name = document.relative_to(root)
        for command in re.findall(r"tools/dev ([a-z][a-z-]*)", text):
            if command not in commands:
                yield f"{name} names `tools/dev {command}`, which tools/dev does not take"
        for path in named_paths(text, top_level):
            # A program is named by its source's path without the suffix.
            candidates = [document.parent / path, root / path, root / (path + ".cpp"),
                          root / (path + ".py")]
            if not any(candidate.exists() for candidate in candidates):
                yield f"{name} names {path}, which is not in the tree"


def main():
    root = pathlib.Path(sys.argv[1])
    found = list(problems(root))
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
