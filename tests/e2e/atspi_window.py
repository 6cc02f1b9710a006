# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
"""Finding a window of a running program over AT-SPI, for the readers atspi_gauges.py and
atspi_statements.py."""
import sys

import pyatspi
from gi.repository import GLib


def find_window(program, caption):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or app.name != program:
            continue
        for window in app:
            if window is not None and window.name == caption:
                return window
    return None


def wait_for_window(program, caption, seconds):
    """The window, once it shows up; None after `seconds`, with what there is on stderr.

    Between two looks it waits for the accessibility bus to report a new or renamed window,
    not for time to pass; `seconds` only ends the wait when something is broken."""
    window = find_window(program, caption)
    if window is None:
        context = GLib.MainContext.default()
        ended = []
        timer = GLib.timeout_add_seconds(seconds, lambda: ended.append(True) and False)
        events = ["window:create", "window:activate", "object:property-change:accessible-name"]

        def changed(_event):
            pass

        pyatspi.Registry.registerEventListener(changed, *events)
        while window is None and not ended:
            context.iteration(True)
            window = find_window(program, caption)
        pyatspi.Registry.deregisterEventListener(changed, *events)
        if not ended:
            GLib.source_remove(timer)
    if window is None:
        print(f"Fenster \"{caption}\" von {program} nicht über AT-SPI gefunden; da sind:",
              file=sys.stderr)
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None:
                names = [window.name for window in app if window is not None]
                print(f"  {app.name}: {names}", file=sys.stderr)
    return window
