// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "opendialog.h"

#include "nativefolder.h"
#include "nativename.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <sys/stat.h>

AnswerFileDialog::AnswerFileDialog(QWidget* owner)
    : QFileDialog(owner) {
    setObjectName(QStringLiteral("OpenDialog1"));
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilter(QStringLiteral("Auswertungsdatei (*.dat)"));

    nameEdit_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    hiddenLabel_ = new QLabel(QStringLiteral("&Weitere Dateien:"), this);
    hiddenLabel_->setObjectName(QStringLiteral("hiddenFilesLabel"));
    hiddenFiles_ = new QComboBox(this);
    hiddenFiles_->setObjectName(QStringLiteral("hiddenFiles"));
    hiddenFiles_->setToolTip(QStringLiteral(
        "Dateien, deren Namen Zeichen einer anderen Kodierung enthalten. Solche Zeichen "
        "erscheinen als \\x mit zwei Ziffern; der Name kann auch so eingegeben werden."));
    hiddenLabel_->setBuddy(hiddenFiles_);
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        const int row = grid->rowCount();
        grid->addWidget(hiddenLabel_, row, 0);
        grid->addWidget(hiddenFiles_, row, 1);
    }
    connect(hiddenFiles_, &QComboBox::activated, this, [this](int index) {
        if (nameEdit_ != nullptr && index >= 0)
            nameEdit_->setText(hiddenFiles_->itemText(index));
    });
    // After the dialog's own handling of the typed text, which refuses names it cannot list.
    if (nameEdit_ != nullptr)
        connect(nameEdit_, &QLineEdit::textChanged, this, [this] { updateOpenButton(); });
    if (auto* model = findChild<QFileSystemModel*>())
        connect(model, &QFileSystemModel::rootPathChanged, this,
                [this](const QString& folder) { refreshHiddenFiles(folder); });
    refreshHiddenFiles(directory().absolutePath());
}

QString AnswerFileDialog::chosenPath() const {
    if (!escapedChoice_.isEmpty())
        return escapedChoice_;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
}

QStringList AnswerFileDialog::hiddenAnswerFiles(const QString& folder) {
    QStringList names;
    for (const NativeFolder::Entry& entry : NativeFolder(folder).regularFiles()) {
        const QString name = fileNameFromNative(entry.name);
        if (hasEscapedBytes(name) && name.endsWith(QLatin1String(".dat")))
            names << displayFileName(name);
    }
    return names;
}

void AnswerFileDialog::accept() {
    escapedChoice_ = escapedChoice();
    if (escapedChoice_.isEmpty()) {
        QFileDialog::accept();
        return;
    }
    QDialog::accept();
}

QString AnswerFileDialog::escapedChoice() const {
    if (nameEdit_ == nullptr)
        return {};
    const QString typed = nameEdit_->text();
    const QString name = fileNameFromDisplay(typed);
    // A name that exists as typed is the dialog's own business.
    if (!hasEscapedBytes(name) || QFileInfo::exists(directory().absoluteFilePath(typed)))
        return {};
    const QString path = name.startsWith(QLatin1Char('/'))
                             ? name
                             : directory().absolutePath() + QLatin1Char('/') + name;
    struct stat info {};
    if (::stat(nativeFileName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    return path;
}

void AnswerFileDialog::refreshHiddenFiles(const QString& folder) {
    const QStringList names = hiddenAnswerFiles(folder);
    hiddenFiles_->clear();
    hiddenFiles_->addItems(names);
    hiddenFiles_->setCurrentIndex(-1);
    hiddenFiles_->setPlaceholderText(
        names.size() == 1
            ? QStringLiteral("1 Datei, deren Name oben fehlt")
            : QStringLiteral("%1 Dateien, deren Namen oben fehlen").arg(names.size()));
    hiddenLabel_->setVisible(!names.isEmpty());
    hiddenFiles_->setVisible(!names.isEmpty());
}

void AnswerFileDialog::updateOpenButton() {
    auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QPushButton* open = buttons != nullptr ? buttons->button(QDialogButtonBox::Open) : nullptr;
    if (open != nullptr && !escapedChoice().isEmpty())
        open->setEnabled(true);
}
