// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "savedialog.h"

#include "opendialog.h"

SaveDialog::SaveDialog(QWidget* owner, Kind kind, const QString& folder, const QString& name)
    : QFileDialog(owner) {
    setObjectName(QStringLiteral("SaveDialog"));
    setOption(QFileDialog::DontUseNativeDialog);
    // The window asks before it replaces a file, naming it.
    setOption(QFileDialog::DontConfirmOverwrite);
    setOption(QFileDialog::HideNameFilterDetails);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    if (kind == Kind::AnswerFile) {
        setNameFilter(QStringLiteral("Auswertungsdatei (*.dat)"));
        setDefaultSuffix(QStringLiteral("dat"));
    } else {
        setNameFilter(QStringLiteral("PDF-Datei (*.pdf)"));
        setDefaultSuffix(QStringLiteral("pdf"));
    }
    // Types named from the names alone, so that listing a big folder reads no file.
    setIconProvider(new AnswerFileIconProvider(this));
    setDirectory(folder);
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
