#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a window of a running program over AT-SPI, as a screen reader does.

    atspi_gauges.py <application title> <window caption> <seconds>

Waits up to <seconds> for the window, then prints one line per progress bar in it, in the
order of the accessibility tree: its current value, a tab and its name. Exits 1 when the window
does not show up in time.
"""
import sys

import pyatspi

from atspi_window import wait_for_window


def progress_bars(node):
    for child in node:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_PROGRESS_BAR:
            yield child
        else:
            yield from progress_bars(child)


def main():
    program, caption, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    window = wait_for_window(program, caption, seconds)
    if window is None:
        return 1
    for bar in progress_bars(window):
        value = bar.queryValue().currentValue
        print(f"{value:g}\t{bar.name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
