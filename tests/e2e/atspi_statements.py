#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the statements of the questionnaire window over AT-SPI, as a screen reader does.

    atspi_statements.py <application title> <window caption> <seconds> <count>

Waits up to <seconds> for the window, then prints the first <count> statements (the objects
whose name begins with "Aussage "), in the order of the accessibility tree: a line with the
role's name, a tab and the name, then one line per child, indented by a tab, with its role's
name, its name and "an" or "aus" for its checked state. Exits 1 when the window does not show up
in time.
"""
import sys

import pyatspi

from atspi_window import wait_for_window


def statements(node):
    for child in node:
        if child is None:
            continue
        if child.name.startswith("Aussage "):
            yield child
        else:
            yield from statements(child)


def main():
    program, caption = sys.argv[1], sys.argv[2]
    seconds, count = float(sys.argv[3]), int(sys.argv[4])
    window = wait_for_window(program, caption, seconds)
    if window is None:
        return 1
    for number, statement in enumerate(statements(window), 1):
        if number > count:
            break
        print(f"{statement.getRoleName()}\t{statement.name}")
        for child in statement:
            checked = child.getState().contains(pyatspi.STATE_CHECKED)
            print(f"\t{child.getRoleName()}\t{child.name}\t{'an' if checked else 'aus'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
