// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The context menu of the result window: the report of the evaluation shown, as kalmir-bericht
// writes it for the same input, saved as PDF or CSV or printed.
#pragma once

#include "evaluationresult.h"

#include <QString>

#include <functional>
#include <optional>

class QMenu;
class QWidget;

// The two dialogs of the entries that read another folder ("Verlauf als PDF speichern…",
// "Organisation als PDF speichern…"): a folder, opened in `folder`, and the PDF's name,
// `suggested` at first, each under `title`. Each returns nothing when cancelled.
struct FolderReportDialogs {
    std::function<std::optional<QString>(QWidget* parent, const QString& title,
                                         const QString& folder)>
        folder;
    std::function<std::optional<QString>(QWidget* parent, const QString& title,
                                         const QString& suggested)>
        pdfPath;

    // Qt's own: its folder dialog, showing folders only, and its save dialog.
    static FolderReportDialogs qt();
};

// The menu with "Bericht als PDF speichern…", "Werte als CSV speichern…", "Antworten als Tabelle
// speichern…" and "Drucken…" for `evaluation`, with `folderReports` also "Verlauf als PDF
// speichern…" and "Organisation als PDF speichern…"; without an evaluation (before the flow has
// evaluated its input) the entries are disabled. The menu copies the evaluation and the dialogs; it
// is owned by `parent`.
QMenu* makeReportMenu(QWidget* parent, const Evaluation* evaluation,
                      const FolderReportDialogs* folderReports = nullptr);

// What the entries do, without their file or print dialogs: write the PDF, the CSV or the table
// of all answers (rawtable.h, read afresh from the evaluated input) of `evaluation` to `path`. On
// failure false and the German message in `message`.
enum class ReportKind { Pdf, Csv, Answers };
bool saveReportOf(const Evaluation& evaluation, ReportKind kind, const QString& path,
                  QString* message);

// What "Verlauf als PDF speichern…" does once its dialogs are answered: writes to `path` what
// `kalmir-bericht --verlauf EARLIER CURRENT --pdf PATH` writes, with the evaluation of the folder
// `earlier` first and `current` last. On failure false and the German message in `message`.
bool saveTimelineOf(const QString& earlier, const Evaluation& current, const QString& path,
                    QString* message);

// What "Organisation als PDF speichern…" does once its dialogs are answered: writes to `path` what
// `kalmir-bericht --organisation FOLDER --pdf PATH` writes. On failure false and the German
// message in `message`.
bool saveOrganisationOf(const QString& folder, const QString& path, QString* message);
