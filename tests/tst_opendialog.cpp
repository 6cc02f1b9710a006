// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialog of both programs: what it lists, the German names in its "Typ" column, and
// the folder it opens in.
#include "opendialog.h"
#include "startup.h"

#include <QDir>
#include <QFile>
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

        AnswerFileDialog dialog(nullptr);
        dialog.show();
        // Folders first, then the files by name, as Qt's own dialog sorts them.
        QTRY_COMPARE(shownColumn(dialog, 0),
                     QStringList({"Unterordner", "Team.A.dat", "x.DAT", "ZARLIK.dat"}));
        QTRY_COMPARE(shownColumn(dialog, 2), QStringList({"Verzeichnis", "Auswertungsdatei",
                                                          "Auswertungsdatei", "Auswertungsdatei"}));
    }

    void typeNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::newRow("answer file") << "ZARLIK.dat"
                                     << "Auswertungsdatei";
        QTest::newRow("dots in the name") << "Projekt.Stand.dat"
                                          << "Auswertungsdatei";
        QTest::newRow("picture") << "KALMIR-Gruppe.jpg"
                                 << "JPG-Datei";
        QTest::newRow("capital suffix") << "ZARLIK.DAT"
                                        << "Auswertungsdatei";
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

    // Whatever folder the user visited last, the dialog opens in the current one.
    void opensInTheCurrentFolder() {
        QTemporaryDir visited;
        QTemporaryDir current;
        {
            QFileDialog other(nullptr);
            other.setOption(QFileDialog::DontUseNativeDialog);
            other.setDirectory(visited.path());
            other.show();
            static_cast<QDialog&>(other).accept();
        }
        QDir::setCurrent(current.path());
        AnswerFileDialog dialog(nullptr);
        QCOMPARE(dialog.directory().canonicalPath(), QDir(current.path()).canonicalPath());
    }
};

QTEST_MAIN(OpenDialogTest)
#include "tst_opendialog.moc"
