"""Python's int() as a second opinion on the field conversion rule.

Reads one text per line, written as UTF-16 code units in hex separated by
spaces (an empty line is the empty text), and answers each with a line: the
value in ASCII decimal, or "reject". Lone surrogates pass through as they
are, the way QString keeps them.
"""

import sys


def text_of(line):
    units = bytes()
    for unit in line.split():
        units += int(unit, 16).to_bytes(2, "little")
    return units.decode("utf-16-le", "surrogatepass")


def answer(text):
    try:
        return str(int(text))
    except ValueError:
        return "reject"


def main():
    if hasattr(sys, "set_int_max_str_digits"):
        sys.set_int_max_str_digits(0)
    out = [answer(text_of(line)) for line in sys.stdin.read().split("\n")[:-1]]
    sys.stdout.write("".join(a + "\n" for a in out))


main()
