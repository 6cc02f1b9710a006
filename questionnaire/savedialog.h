// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The questionnaire's save dialogs: Qt's own dialog, like the evaluation programs' open dialog,
// for an answer file ("Antwortdatei (*.dat)"), the printed form ("PDF-Datei (*.pdf)") or the
// form as a web page ("Webseite (*.html)").
// Whether an existing file may be replaced is asked afterwards by the window, naming the file.
#pragma once

#include <QFileDialog>

class SaveDialog : public QFileDialog {
public:
    enum class Kind { AnswerFile, Pdf, WebPage };
    // Opens in `folder` with `name` suggested.
    SaveDialog(QWidget* owner, Kind kind, const QString& folder, const QString& name);

    // The chosen path (with the suffix added when it was typed without one); empty before a
    // choice.
    QString chosenPath() const;
};

// Runs the dialog; the chosen path, or nothing when the user cancelled.
QString askSavePath(QWidget* owner, SaveDialog::Kind kind, const QString& folder,
                    const QString& name);
