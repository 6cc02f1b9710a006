// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialog of both programs: what it lists, the German names in its "Typ" column, and
// the folder it opens in.
#include "opendialog.h"
#include "startup.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

bool touch(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(432, '\0')) == 432;
}

// One column of the rows the dialog shows for its current folder, in the order shown.
QStringList shownColumn(const QFileDialog& dialog, int column) {
    QStringList texts;
    const auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (view == nullptr)
        return texts;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        texts << view->model()->index(row, column, view->rootIndex()).data().toString();
    return texts;
}

} // namespace

class OpenDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        keepNoSettings();
        speakGerman();
    }

    // Answer files (the suffix in any case, as Qt's own filter has it) and folders are listed;
    // other files, hidden ones and names that merely contain ".dat" are not. The type is named
    // from the name alone, in German.
    void listing() {
        QTemporaryDir dir;
        for (const char* name : {"ZARLIK.dat", "Team.A.dat", "x.DAT", "bild.jpg", "notiz.dat.txt",
                                 ".versteckt.dat", "ohne"})
            QVERIFY(touch(dir.filePath(QString::fromLatin1(name))));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Unterordner")));
        QDir::setCurrent(dir.path());

        AnswerFileDialog dialog(nullptr, QDir::currentPath());
        dialog.show();
        // Folders first, then the files by name, as Qt's own dialog sorts them.
        QTRY_COMPARE_WITH_TIMEOUT(shownColumn(dialog, 0),
                                  QStringList({"Unterordner", "Team.A.dat", "x.DAT", "ZARLIK.dat"}),
                                  testsupport::kPatienceMs);
        QTRY_COMPARE_WITH_TIMEOUT(
            shownColumn(dialog, 2),
            QStringList({"Verzeichnis", "Antwortdatei", "Antwortdatei", "Antwortdatei"}),
            testsupport::kPatienceMs);
    }

    void typeNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::newRow("answer file") << "ZARLIK.dat"
                                     << "Antwortdatei";
        QTest::newRow("dots in the name") << "Projekt.Stand.dat"
                                          << "Antwortdatei";
        QTest::newRow("picture") << "KALMIR-Gruppe.jpg"
                                 << "JPG-Datei";
        QTest::newRow("capital suffix") << "ZARLIK.DAT"
                                        << "Antwortdatei";
        QTest::newRow("other capital suffix") << "SCAN.Pdf"
                                              << "PDF-Datei";
        QTest::newRow("no suffix") << "ZARLIK"
                                   << "Datei";
        QTest::newRow("trailing dot") << "ZARLIK."
                                      << "Datei";
    }
    void typeNames() {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QCOMPARE(fileTypeText(name), type);
    }

    // Whatever folder the user visited last, the dialog opens in the one it is given.
    void opensInTheGivenFolder() {
        QTemporaryDir visited;
        QTemporaryDir current;
        rememberFolder(visited.path());
        AnswerFileDialog dialog(nullptr, current.path());
        QCOMPARE(dialog.directory().canonicalPath(), QDir(current.path()).canonicalPath());
    }

    // A big folder the user visited before, in this run or an earlier one, is never listed: the
    // dialog lists its own folder from the start. Qt lists one folder after the other, so a
    // listing of the visited folder would have ended before that of the given one.
    void rememberedBigFolderIsNotListed() {
        QTemporaryDir big;
        for (int i = 0; i < 3000; ++i)
            QVERIFY(
                QFile(big.filePath(QStringLiteral("m%1.dat").arg(i))).open(QIODevice::WriteOnly));
        QTemporaryDir small;
        QVERIFY(touch(small.filePath(QStringLiteral("KALMIR.dat"))));
        rememberFolder(big.path());

        AnswerFileDialog dialog(nullptr, small.path());
        auto* model = dialog.findChild<QFileSystemModel*>();
        QVERIFY(model != nullptr);
        QCOMPARE(QDir(model->rootPath()).canonicalPath(), QDir(small.path()).canonicalPath());
        QStringList loaded;
        connect(model, &QFileSystemModel::directoryLoaded, this,
                [&loaded](const QString& folder) { loaded << QDir(folder).canonicalPath(); });
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(loaded.contains(QDir(small.path()).canonicalPath()),
                                 testsupport::kPatienceMs);
        QVERIFY2(!loaded.contains(QDir(big.path()).canonicalPath()), qPrintable(loaded.join(' ')));
    }

    // The type box names the type alone, without its pattern.
    void typeBoxWithoutPattern() {
        QTemporaryDir dir;
        AnswerFileDialog dialog(nullptr, dir.path());
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types != nullptr);
        QCOMPARE(types->currentText(), QStringLiteral("Antwortdatei"));
        QCOMPARE(types->count(), 1);
    }

    // Sizes and dates in German, also where the system speaks another language (the tests run
    // with LC_ALL=C.UTF-8).
    void detailsInGerman() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ZARLIK.dat"));
        QVERIFY(touch(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 13), QTime(10, 5)),
                                 QFileDevice::FileModificationTime));
        file.close();
        AnswerFileDialog dialog(nullptr, dir.path());
        dialog.show();
        const auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(view != nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(view->rootIndex()), 1,
                                  testsupport::kPatienceMs);
        const auto* delegate = dynamic_cast<FileDetailsDelegate*>(view->itemDelegate());
        QVERIFY(delegate != nullptr);
        const auto shown = [&](int column) {
            QStyleOptionViewItem option;
            delegate->initStyleOption(&option, view->model()->index(0, column, view->rootIndex()));
            return option.text;
        };
        QCOMPARE(shown(0), QStringLiteral("ZARLIK.dat"));
        QCOMPARE(shown(1), QStringLiteral("432 Bytes"));
        QCOMPARE(shown(3), QStringLiteral("13.12.26 10:05"));
        // Each detail column is wide enough for what it says.
        const QFontMetrics metrics(view->font());
        for (const auto& [column, text] : {std::pair{1, QStringLiteral("432 Bytes")},
                                           std::pair{2, QStringLiteral("Antwortdatei")},
                                           std::pair{3, QStringLiteral("13.12.26 10:05")}})
            QVERIFY2(view->header()->sectionSize(column) > metrics.horizontalAdvance(text) + 8,
                     qPrintable(text));
    }

private:
    // As if the user had chosen something in `folder` in an earlier dialog: Qt remembers it.
    void rememberFolder(const QString& folder) {
        QFileDialog other(nullptr);
        other.setOption(QFileDialog::DontUseNativeDialog);
        other.setDirectory(folder);
        other.show();
        static_cast<QDialog&>(other).accept();
    }
};

QTEST_MAIN(OpenDialogTest)
#include "tst_opendialog.moc"
