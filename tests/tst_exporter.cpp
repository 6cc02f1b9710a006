// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the picture export of the windows: the capture rectangle and the export step of the
// close buttons with its error box.
#include "answerfile.h"
#include "capture.h"
#include "exporter.h"
#include "jpegwriter.h"
#include "kalmirGLOBAL.h"
#include "modalsupport.h"
#include "nativename.h"

#include <QCoreApplication>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <array>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// --- Answers to the error box ---------------------------------------------------------------

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Records the next message box and presses its "OK".
void acknowledgeNextBox(SeenBox* seen) {
    testsupport::answerNextModal([seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            modal->close();
            return;
        }
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            seen->buttons.append(button->text());
        box->button(QMessageBox::Ok)->click();
    });
}

// A plain window of outer size `size` filled with `colour`.
std::unique_ptr<QWidget> showWindow(QSize size, QColor colour) {
    auto window = std::make_unique<QWidget>();
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour);
    window->setPalette(palette);
    window->resize(size);
    window->show();
    window->activateWindow();
    return window;
}

const QString kPictureName = QStringLiteral("KALMIR.jpg");

} // namespace

class ExporterTest : public QObject {
    Q_OBJECT

    testsupport::ScratchFolder folder_;

private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("KALMIR Auswertung Dornhag"));
    }

    void init() {
        resetProgramState();
        QVERIFY(folder_.enter());
    }

    void cleanup() {
        folder_.leave();
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
    }

    void errorText() {
        QCOMPARE(exportErrorText(kPictureName),
                 QStringLiteral("Datei KALMIR.jpg kann nicht erstellt werden."));
        QCOMPARE(exportErrorText(QStringLiteral("KALMIR-Gruppe-8Technik.jpg")),
                 QStringLiteral("Datei KALMIR-Gruppe-8Technik.jpg kann nicht erstellt werden."));
        QCOMPARE(exportErrorText(QStringLiteral("%1.jpg")),
                 QStringLiteral("Datei %1.jpg kann nicht erstellt werden."));
        QCOMPARE(exportErrorText(fileNameFromNative("M\xfcller.jpg")),
                 QStringLiteral("Datei M\\xFCller.jpg kann nicht erstellt werden."));
    }

    void exportSkippedWithoutSaveGraphics() {
        const auto window = showWindow(QSize(808, 609), Qt::white);
        QVERIFY(QTest::qWaitForWindowExposed(window.get(), kPatienceMs));
        QImage bitmap(3, 3, QImage::Format_RGB32);
        bitmap.fill(Qt::red);
        const QImage before = bitmap;
        QVERIFY(exportOnClose(window.get(), bitmap, 80, kPictureName));
        QCOMPARE(bitmap, before);
        QCOMPARE(folderEntries(QStringLiteral(".")), QStringList());
    }

    // The picture is the window's outer width and outer height less the cut. Where the screen
    // cannot be read (Wayland), the window draws it itself: under Qt's own decoration there the
    // outer rectangle is the client area and that decoration, which stays black in the picture.
    void exportSavesCapturedWindow() {
        saveGraphics = true;
        const QColor colour(40, 120, 200);
        const auto window = showWindow(QSize(808, 609), colour);
        QVERIFY(QTest::qWaitForWindowExposed(window.get(), kPatienceMs));
        // On Wayland the compositor alone decides which window is active; the capture then
        // takes the window whose button was pressed.
        if (QGuiApplication::platformName() != QLatin1String("wayland"))
            QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), kPatienceMs);
        QImage bitmap;
        QVERIFY(exportOnClose(window.get(), bitmap, 80, kPictureName));
        QCOMPARE(bitmap.size(), captureRect(window->frameGeometry(), 80).size());
        QCOMPARE(bitmap.width(), window->frameGeometry().width());
        QCOMPARE(bitmap.pixel(bitmap.width() / 2, bitmap.height() - 1), colour.rgb());
        const QImage saved(kPictureName, "JPEG");
        QCOMPARE(saved.size(), bitmap.size());
        QCOMPARE(folderEntries(QStringLiteral(".")), QStringList{kPictureName});

        // A second export of the same window overwrites the buffer and replaces the file.
        window->resize(600, 300);
        QTRY_COMPARE_WITH_TIMEOUT(
            window->frameGeometry().height(),
            300 + window->frameGeometry().height() - window->geometry().height(), kPatienceMs);
        QVERIFY(exportOnClose(window.get(), bitmap, 80, kPictureName));
        QCOMPARE(bitmap.width(), window->frameGeometry().width());
        QCOMPARE(QImage(kPictureName, "JPEG").size(), bitmap.size());
    }

    // A picture that cannot be written is reported in the error box, and the caller learns it.
    void exportFailureShowsErrorBox_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("answerFileInTheWay"); // else a folder of the name KALMIR.jpg
        QTest::newRow("folder of the picture's name") << kPictureName << 609 << false;
        QTest::newRow("window shorter than the cut") << kPictureName << 60 << false;
        QTest::newRow("name outside the folder") << QStringLiteral("../KALMIR.jpg") << 609 << false;
        QTest::newRow("answer file of the picture's name") << kPictureName << 609 << true;
    }
    void exportFailureShowsErrorBox() {
        QFETCH(QString, name);
        QFETCH(int, height);
        QFETCH(bool, answerFileInTheWay);
        saveGraphics = true;
        if (answerFileInTheWay) {
            QVERIFY(testsupport::writeAnswerFile(kPictureName, testsupport::recordWithAll(1)));
            QVERIFY(readAnswerFile(kPictureName));
        } else {
            QVERIFY(QDir().mkdir(kPictureName));
        }
        const auto window = showWindow(QSize(808, height), Qt::white);
        QVERIFY(QTest::qWaitForWindowExposed(window.get(), kPatienceMs));
        const QStringList before = folderEntries(QStringLiteral("."));

        SeenBox seen;
        acknowledgeNextBox(&seen);
        QImage bitmap;
        QVERIFY(!exportOnClose(window.get(), bitmap, 80, name));
        QCOMPARE(seen.title, QStringLiteral("KALMIR Auswertung Dornhag"));
        QCOMPARE(seen.text, exportErrorText(name));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(folderEntries(QStringLiteral(".")), before);
        QVERIFY(window->isVisible());
    }

    // Without any window there is nothing to capture; that is reported like any failed picture.
    void exportWithoutWindow() {
        saveGraphics = true;
        QVERIFY(QApplication::activeWindow() == nullptr);
        QImage bitmap(3, 3, QImage::Format_RGB32);
        CaptureActiveWindow(bitmap, 80, nullptr);
        QVERIFY(bitmap.isNull());
        SeenBox seen;
        acknowledgeNextBox(&seen);
        QVERIFY(!exportOnClose(nullptr, bitmap, 80, kPictureName));
        QCOMPARE(seen.text, QStringLiteral("Datei KALMIR.jpg kann nicht erstellt werden."));
        QCOMPARE(folderEntries(QStringLiteral(".")), QStringList());
    }
};

QTEST_MAIN(ExporterTest)
#include "tst_exporter.moc"
