// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialog of both programs: one existing answer file.
#pragma once

#include <QFileDialog>

class QComboBox;
class QLabel;
class QLineEdit;

// Qt's own dialog (not the desktop's), which cannot show files whose names are not valid UTF-8.
// Such a name can still be chosen: typed in its shown form ("M\xFCller.dat", see nativename.h),
// or picked from an extra row below the file type that lists the folder's "*.dat" files of
// that kind and is hidden when there are none.
class AnswerFileDialog : public QFileDialog {
public:
    explicit AnswerFileDialog(QWidget* owner);

    // The chosen file's full path, escaped bytes included; empty before a choice.
    QString chosenPath() const;

    // The folder's "*.dat" files that this dialog cannot list, in their shown form.
    static QStringList hiddenAnswerFiles(const QString& folder);

    void accept() override;

private:
    // The path of an existing regular file that the typed name stands for by its escaped bytes;
    // empty when there is none.
    QString escapedChoice() const;
    void refreshHiddenFiles(const QString& folder);
    void updateOpenButton();

    QLineEdit* nameEdit_ = nullptr;
    QLabel* hiddenLabel_ = nullptr;
    QComboBox* hiddenFiles_ = nullptr;
    QString escapedChoice_;
};
