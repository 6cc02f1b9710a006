// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "savedialog.h"

#include "opendialog.h"

SaveDialog::SaveDialog(QWidget* owner, Kind kind, const QString& folder, const QString& name)
    // The folder given before anything is listed, so that no other folder is listed first.
    : QFileDialog(owner, QString(), folder) {
    setObjectName(QStringLiteral("SaveDialog"));
    setUpFileDialog(*this);
    // The window asks before it replaces a file, naming it.
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    switch (kind) {
    case Kind::AnswerFile:
        setNameFilter(QStringLiteral("Antwortdatei (*.dat)"));
        setDefaultSuffix(QStringLiteral("dat"));
        break;
    case Kind::Pdf:
        setNameFilter(QStringLiteral("PDF-Datei (*.pdf)"));
        setDefaultSuffix(QStringLiteral("pdf"));
        break;
    case Kind::WebPage:
        setNameFilter(QStringLiteral("Webseite (*.html)"));
        setDefaultSuffix(QStringLiteral("html"));
        break;
    }
    selectFile(name);
}

QString SaveDialog::chosenPath() const {
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
}

QString askSavePath(QWidget* owner, SaveDialog::Kind kind, const QString& folder,
                    const QString& name) {
    SaveDialog dialog(owner, kind, folder, name);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.chosenPath();
}
