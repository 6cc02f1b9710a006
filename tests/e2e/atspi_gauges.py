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
import time

import pyatspi


def find_window(program, caption):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or app.name != program:
            continue
        for window in app:
            if window is not None and window.name == caption:
                return window
    return None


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
    deadline = time.monotonic() + seconds
    window = find_window(program, caption)
    while window is None and time.monotonic() < deadline:
        time.sleep(0.2)
        window = find_window(program, caption)
    if window is None:
        print(f"Fenster \"{caption}\" von {program} nicht über AT-SPI gefunden; da sind:",
              file=sys.stderr)
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None:
                names = [window.name for window in app if window is not None]
                print(f"  {app.name}: {names}", file=sys.stderr)
        return 1
    for bar in progress_bars(window):
        value = bar.queryValue().currentValue
        print(f"{value:g}\t{bar.name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
