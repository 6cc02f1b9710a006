#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the sample answer files in this folder.

KALMIR.dat is one respondent; team/ holds five respondents of one project team, one of whom
left a question unanswered. formular-export.csv is a team's answers as an online form's export
saved by a German spreadsheet (Windows-1252, ';', a time stamp and a name column), the input of
kalmir-import. The answers are drawn from a fixed seed, so running the script again gives the
same files.
"""
import pathlib
import random
import struct

HERE = pathlib.Path(__file__).resolve().parent


def record(codes, name):
    header = ("KALMIR 1.0 " + name).encode("latin-1")[:44].ljust(44, b"\0")
    assert len(codes) == 96
    return header + struct.pack("<96i", *codes) + b"\0\0\0\0"


def respondent(rng, leaning):
    # Most answers lie near the respondent's own leaning, a few further off.
    return [max(0, min(4, round(rng.gauss(leaning, 1.0)))) for _ in range(96)]


LEVELS = ["fast nie", "nur selten", "manchmal", "überwiegend", "fast immer"]


def form_export(path):
    rng = random.Random(815)
    lines = [";".join(["Zeitstempel", "Name"] + [f"Frage {n}" for n in range(1, 97)])]
    people = [("Jürgen Öztürk", 2.9), ("Maria Weiß", 2.1), ("Sören Lindqvist", 3.3),
              ("Anna-Lena Groß", 1.8), ("Tobias Kühn", 2.6), ("Fatma Demir", 3.0)]
    for minute, (name, leaning) in enumerate(people):
        cells = [LEVELS[code] for code in respondent(rng, leaning)]
        if minute == 3:
            cells[51] = "k.A."  # one statement left unanswered
        lines.append(";".join([f"03.03.2026 09:{14 + minute:02d}", name] + cells))
    path.write_bytes("\r\n".join(lines).encode("cp1252") + b"\r\n")


def main():
    rng = random.Random(4711)
    (HERE / "KALMIR.dat").write_bytes(record(respondent(rng, 2.6), "Einzel"))

    team = HERE / "team"
    team.mkdir(exist_ok=True)
    for name, leaning in [("Ahrens", 3.0), ("Brandt", 2.2), ("Celik", 2.8),
                          ("Dietz", 1.7), ("Engel", 3.4)]:
        codes = respondent(rng, leaning)
        if name == "Dietz":
            codes[37 - 1] = -1  # one statement left unanswered
        (team / f"{name}.dat").write_bytes(record(codes, name))

    form_export(HERE / "formular-export.csv")


if __name__ == "__main__":
    main()
