// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialog of both programs: one existing answer file.
#pragma once

#include <QFileDialog>
#include <QFileIconProvider>
#include <QStyledItemDelegate>

class QComboBox;
class QLabel;
class QLineEdit;

// The dialog's "Typ" text for a file, named from its name alone: "Antwortdatei" for the
// answer files' suffix (in any case, as the dialog's filter takes it), "JPG-Datei" and so on
// for other suffixes, "Datei" without one.
QString fileTypeText(const QString& fileName);

// Names types and gives icons from the names alone, so that listing a big folder reads no file.
// Folders keep Qt's own German type name. A child of the dialog, so that it outlives the
// dialog's model, which is made before it.
class AnswerFileIconProvider : public QObject, public QFileIconProvider {
public:
    explicit AnswerFileIconProvider(QObject* parent);
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QIcon file_, folder_, fileLink_, folderLink_;
};

// The size and date columns of the dialog's detail view in the application's language: Qt's
// file-system model writes them in the system's ("13 Dec 2026", "432 bytes"), whatever the
// programs speak.
class FileDetailsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Public, so that the texts can be checked.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// What every file dialog of the package has: Qt's own dialog, not the desktop's; the type box
// naming the type without its pattern; types and icons from the names alone, so that listing a
// big folder reads no file; sizes and dates in German.
void setUpFileDialog(QFileDialog& dialog);

// Qt's own dialog (not the desktop's), which cannot show files whose names are not valid UTF-8.
// Such a name can still be chosen: typed in its shown form ("M\xFCller.dat", see nativename.h),
// or picked from an extra row below the file type that lists the folder's "*.dat" files of
// that kind and is hidden when there are none.
class AnswerFileDialog : public QFileDialog {
public:
    // Opens in `folder`: given before anything is listed, so that a folder the user visited
    // before, however big, is never listed first.
    AnswerFileDialog(QWidget* owner, const QString& folder);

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
