#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the sample answer files in this folder.

KALMIR.dat is one respondent; team/ holds five respondents of one project team, one of whom
left a question unanswered. team-herbst/ is the same team half a year later, after a new
process and a training in the PM standards: Dietz has left, Fischer and Gruber have joined,
processes and standards have risen, the interface to the line organisation has fallen.
organisation/ is a company of four teams, one of them too small to be shown alone.
formular-export.csv is a team's answers as an online form's export saved by a German
spreadsheet (Windows-1252, ';', a time stamp and a name column), the input of kalmir-import.
The answers are drawn from fixed seeds, so running the script again gives the same files.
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


# The questions of the areas that changed between the two evaluations of the team.
PROCESS = {11, 12, 13, 14, 20, 21, 22, 43, 44, 49, 50, 65, 66, 68, 83, 95}
STANDARDS = {8, 26, 27, 53, 78, 85, 91}
LINE = {3, 4, 32, 33, 34, 37, 55, 56, 59, 72, 73, 75, 88, 90}


def later_respondent(rng, leaning):
    # As respondent(), with the team's changes since the first evaluation.
    codes = []
    for question in range(1, 97):
        shift = 1.0 if question in PROCESS else 0.9 if question in STANDARDS else 0.0
        shift -= 0.8 if question in LINE else 0.0
        codes.append(max(0, min(4, round(rng.gauss(leaning + shift, 1.0)))))
    return codes


def organisation(folder):
    # Four teams of one company; Vertrieb is too small to be shown alone.
    rng = random.Random(4713)
    teams = {
        "Einkauf": [("Albers", 2.4), ("Bauer", 2.0), ("Conrad", 2.7), ("Dogan", 2.2),
                    ("Eckert", 1.9), ("Frank", 2.5)],
        "Entwicklung": [("Graf", 3.2), ("Haas", 2.9), ("Ivanova", 3.4), ("Jäger", 2.8),
                        ("Keller", 3.1), ("Lorenz", 2.6), ("Maier", 3.3), ("Nowak", 3.0)],
        "Service": [("Ott", 2.6), ("Peters", 2.3), ("Quast", 2.9), ("Roth", 2.1),
                    ("Schulz", 2.7)],
        "Vertrieb": [("Timm", 1.8), ("Ulrich", 2.4)],
    }
    for team, people in teams.items():
        (folder / team).mkdir(parents=True, exist_ok=True)
        for name, leaning in people:
            (folder / team / f"{name}.dat").write_bytes(record(respondent(rng, leaning), name))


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

    # Drawn from a seed of its own, so that the files above stay as they are.
    rng = random.Random(4712)
    later = HERE / "team-herbst"
    later.mkdir(exist_ok=True)
    for name, leaning in [("Ahrens", 3.0), ("Brandt", 2.3), ("Celik", 2.8), ("Engel", 3.4),
                          ("Fischer", 2.0), ("Gruber", 2.6)]:
        (later / f"{name}.dat").write_bytes(record(later_respondent(rng, leaning), name))

    organisation(HERE / "organisation")
    form_export(HERE / "formular-export.csv")


if __name__ == "__main__":
    main()
