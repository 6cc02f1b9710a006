// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "opendialog.h"

#include "nativefolder.h"
#include "nativename.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>

#include <sys/stat.h>

// Examples: "a.DAT" gives "Antwortdatei", "bild.jpg" gives "JPG-Datei", and "README" or "name."
// gives "Datei". A leading dot counts too: ".profile" gives "PROFILE-Datei".
QString fileTypeText(const QString& fileName) {
    // The suffix of the dialog's filter, which Qt applies regardless of case.
    if (fileName.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive))
        return QStringLiteral("Antwortdatei");
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot + 1 == fileName.size())
        return QStringLiteral("Datei");
    return fileName.sliced(dot + 1).toUpper() + QStringLiteral("-Datei");
}

AnswerFileIconProvider::AnswerFileIconProvider(QObject* parent)
    : QObject(parent) {
    // Made here, on the interface's thread, and only copied afterwards.
    const QStyle* style = QApplication::style();
    file_ = style->standardIcon(QStyle::SP_FileIcon);
    folder_ = style->standardIcon(QStyle::SP_DirIcon);
    fileLink_ = style->standardIcon(QStyle::SP_FileLinkIcon);
    folderLink_ = style->standardIcon(QStyle::SP_DirLinkIcon);
}

// Only Folder and File have their own icons. Other types, such as Drive or Network, come from Qt's
// provider.
QIcon AnswerFileIconProvider::icon(IconType type) const {
    if (type == Folder)
        return folder_;
    if (type == File)
        return file_;
    return QFileIconProvider::icon(type);
}

// Every entry gets one of the four stored icons, chosen only by its directory and link flags.
// Anything that is not a directory gets a file icon.
QIcon AnswerFileIconProvider::icon(const QFileInfo& info) const {
    if (info.isDir())
        return info.isSymLink() ? folderLink_ : folder_;
    return info.isSymLink() ? fileLink_ : file_;
}

QString AnswerFileIconProvider::type(const QFileInfo& info) const {
    // Anything but a file reads nothing in Qt's own naming either.
    if (info.isFile())
        return fileTypeText(info.fileName());
    return QFileIconProvider::type(info);
}

void FileDetailsDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The cast fails for any model other than QFileSystemModel, and then the view keeps the text
    // Qt gave the cell.
    const auto* model = qobject_cast<const QFileSystemModel*>(index.model());
    if (model == nullptr)
        return;
    // QFileSystemModel's columns are 0 name, 1 size, 2 type and 3 date modified. Folders keep the
    // model's own text in the size column.
    if (index.column() == 1 && !model->isDir(index))
        option->text = QLocale().formattedDataSize(model->size(index));
    else if (index.column() == 3)
        option->text = QLocale().toString(model->lastModified(index), QLocale::ShortFormat);
}

void setUpFileDialog(QFileDialog& dialog) {
    // The Qt-drawn dialog is required because treeView, fileNameEdit and buttonBox, which this
    // file looks up, exist only in it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The provider is a child of the dialog, so it lives exactly as long as the dialog.
    dialog.setIconProvider(new AnswerFileIconProvider(&dialog));
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        details->setItemDelegate(new FileDetailsDelegate(details));
        // Room for what the columns say, whatever is listed: the widths come from the texts'
        // longest forms, not from measuring every row of a big folder.
        const QFontMetrics metrics(details->font());
        // Each fixed column gets the width of its sample text plus this padding. A longer text in
        // a row is elided by the view.
        const int padding = 2 * details->style()->pixelMetric(QStyle::PM_HeaderMargin) + 12;
        QHeaderView* header = details->header();
        // The name takes what the other columns leave.
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        header->resizeSection(1,
                              metrics.horizontalAdvance(QStringLiteral("1.023 Bytes")) + padding);
        header->resizeSection(2,
                              metrics.horizontalAdvance(QStringLiteral("Antwortdatei")) + padding);
        // The sample date has two-digit day, month, hour and minute, formatted in the current
        // locale just as column 3's cells are.
        header->resizeSection(
            3, metrics.horizontalAdvance(QLocale().toString(
                   QDateTime(QDate(2026, 12, 28), QTime(22, 58)), QLocale::ShortFormat)) +
                   padding);
    }
}

AnswerFileDialog::AnswerFileDialog(QWidget* owner, const QString& folder)
    : QFileDialog(owner, QString(), folder) {
    setObjectName(QStringLiteral("OpenDialog1"));
    setUpFileDialog(*this);
    // Only existing files are accepted through the dialog's own path. Escaped names take the route
    // in accept().
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilter(QStringLiteral("Antwortdatei (*.dat)"));

    // fileNameEdit is a child of Qt's dialog. If it is missing, nameEdit_ stays null,
    // escapedChoice() always returns empty and updateOpenButton is never connected.
    nameEdit_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // The completions of a big folder: one row height for all, instead of measuring every
    // name again with each key.
    if (nameEdit_ != nullptr && nameEdit_->completer() != nullptr) {
        if (auto* popup = qobject_cast<QListView*>(nameEdit_->completer()->popup()))
            popup->setUniformItemSizes(true);
    }
    // This extra row lists .dat files whose names hold escaped bytes. refreshHiddenFiles hides it
    // while there are none.
    hiddenLabel_ = new QLabel(QStringLiteral("&Weitere Dateien:"), this);
    hiddenLabel_->setObjectName(QStringLiteral("hiddenFilesLabel"));
    hiddenFiles_ = new QComboBox(this);
    hiddenFiles_->setObjectName(QStringLiteral("hiddenFiles"));
    hiddenFiles_->setToolTip(QStringLiteral(
        "Dateien, deren Namen Zeichen einer anderen Kodierung enthalten. Solche Zeichen "
        "erscheinen als \\x mit zwei Ziffern; der Name kann auch so eingegeben werden."));
    hiddenLabel_->setBuddy(hiddenFiles_);
    // The row is added below the grid's last row. If the layout is not a grid, the two widgets are
    // left unplaced.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        const int row = grid->rowCount();
        grid->addWidget(hiddenLabel_, row, 0);
        grid->addWidget(hiddenFiles_, row, 1);
    }
    // Choosing an entry copies its displayed name into the name field. That fires textChanged, so
    // updateOpenButton can enable Open for it.
    connect(hiddenFiles_, &QComboBox::activated, this, [this](int index) {
        if (nameEdit_ != nullptr && index >= 0)
            nameEdit_->setText(hiddenFiles_->itemText(index));
    });
    // After the dialog's own handling of the typed text, which refuses names it cannot list.
    if (nameEdit_ != nullptr)
        connect(nameEdit_, &QLineEdit::textChanged, this, [this] { updateOpenButton(); });
    // The list follows every folder change of the dialog's model. The call below fills it for the
    // starting folder.
    if (auto* model = findChild<QFileSystemModel*>())
        connect(model, &QFileSystemModel::rootPathChanged, this,
                [this](const QString& folder) { refreshHiddenFiles(folder); });
    refreshHiddenFiles(directory().absolutePath());
}

// A path set by accept() from an escaped name takes precedence. Otherwise the result is the first
// selected file, or empty when there is none.
QString AnswerFileDialog::chosenPath() const {
    if (!escapedChoice_.isEmpty())
        return escapedChoice_;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
}

QStringList AnswerFileDialog::hiddenAnswerFiles(const QString& folder) {
    QStringList names;
    // Only regular files are listed. A name qualifies when it has escaped bytes and ends in ".dat"
    // exactly as written here, lower case.
    const FolderNames listed = NativeFolder(folder).regularFiles().names;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const QString name = fileNameFromNative(listed[i]);
        if (hasEscapedBytes(name) && name.endsWith(QLatin1String(".dat")))
            names << displayFileName(name);
    }
    return names;
}

void AnswerFileDialog::accept() {
    // When the typed name is no escaped choice, QFileDialog's own accept runs, with its checks and
    // navigation. Otherwise QDialog::accept() closes the dialog directly, so QFileDialog never
    // judges the name, and chosenPath() returns escapedChoice_.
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
    // `typed` is the name as displayed; `name` is what fileNameFromDisplay makes of it.
    const QString name = fileNameFromDisplay(typed);
    // A name that exists as typed is the dialog's own business.
    if (!hasEscapedBytes(name) || QFileInfo::exists(directory().absoluteFilePath(typed)))
        return {};
    // An absolute name is kept as it is; a relative one is joined to the dialog's current folder.
    const QString path = name.startsWith(QLatin1Char('/'))
                             ? name
                             : directory().absolutePath() + QLatin1Char('/') + name;
    struct stat info {};
    // stat works on the native bytes of the path. A failed stat or a non-regular file, such as a
    // folder, gives empty; stat follows links, so a link to a regular file counts.
    if (::stat(nativeFileName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    return path;
}

void AnswerFileDialog::refreshHiddenFiles(const QString& folder) {
    const QStringList names = hiddenAnswerFiles(folder);
    hiddenFiles_->clear();
    hiddenFiles_->addItems(names);
    // Index -1 leaves no entry chosen, so the placeholder shows. With 3 names it reads "3 Dateien,
    // deren Namen oben fehlen"; with 1, the singular text.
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
    // This only enables the button, never disables it. Connected after the dialog's own
    // textChanged handling, it runs later and overrides that handling's disabling for an escaped
    // name.
    if (open != nullptr && !escapedChoice().isEmpty())
        open->setEnabled(true);
}
