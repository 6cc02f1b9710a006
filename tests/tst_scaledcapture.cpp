// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the window capture on a scaled screen (every logical pixel two pixels wide and high):
// the picture shows the whole window at the window's pixel size, and the saved file has that
// size, too. Runs on the offscreen platform, where the window draws itself into the picture, and
// again on an X server, where the picture is read from the screen.
#include "exporter.h"
#include "kalmirGLOBAL.h"
#include "modalsupport.h"
#include "windowgeometry.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

constexpr int kScale = 2;
const QColor kWindowColour(40, 120, 200);
const QColor kCornerColour(230, 160, 20);

void fill(QWidget* widget, QColor colour) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

} // namespace

class ScaledCaptureTest : public QObject {
    Q_OBJECT

    testsupport::ScratchFolder folder_;

private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("KALMIR Auswertung Dornhag"));
        QVERIFY(folder_.enter());
    }
    void cleanupTestCase() { folder_.leave(); }
    void init() { resetProgramState(); }

    void wholeWindowAtPixelSize_data() {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<int>("cut");
        // Small enough for a scaled 1280 x 1024 screen.
        QTest::newRow("wide window") << QSize(380, 260) << 80;
        QTest::newRow("tall window") << QSize(260, 380) << 82;
        QTest::newRow("no cut") << QSize(300, 200) << 0;
    }

    // The picture is the outer size less the cut, times the scale, and its last row and column
    // show the window's bottom-right corner above the cut.
    void wholeWindowAtPixelSize() {
        QFETCH(QSize, outer);
        QFETCH(int, cut);
        QWidget window;
        applyWindowLayout(&window, outer, QStringLiteral("Fenster"));
        fill(&window, kWindowColour);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, testsupport::kPatienceMs));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window, testsupport::kPatienceMs));
        QTRY_COMPARE_WITH_TIMEOUT(window.frameGeometry().size(), outer, testsupport::kPatienceMs);
        QCOMPARE(window.devicePixelRatio(), kScale);

        // A corner mark in the client area just above the cut, flush with its right edge.
        const QRect frame = window.frameGeometry();
        const QRect client = window.geometry().translated(-frame.topLeft()); // in the frame
        const int lastRow = std::min(client.bottom(), outer.height() - cut - 1);
        auto corner = std::make_unique<QWidget>(&window);
        fill(corner.get(), kCornerColour);
        corner->setGeometry(client.width() - 20, lastRow - client.top() - 19, 20, 20);
        corner->show();

        const QSize picture(outer.width() * kScale, (outer.height() - cut) * kScale);
        const QPoint cornerPixel(client.right() * kScale + kScale - 1,
                                 lastRow * kScale + kScale - 1);
        const QImage bitmap =
            testsupport::captureOnceDrawn(std::uint16_t(cut), &window, cornerPixel, kCornerColour);
        QCOMPARE(bitmap.size(), picture);
        QCOMPARE(bitmap.pixelColor(cornerPixel), kCornerColour);
        // The client area's top-left pixel, where the window starts inside its frame.
        QCOMPARE(bitmap.pixelColor(client.topLeft() * kScale), kWindowColour);

        saveGraphics = true;
        QImage buffer;
        QVERIFY(exportOnClose(&window, buffer, std::uint16_t(cut), QStringLiteral("KALMIR.jpg")));
        QCOMPARE(buffer.size(), picture);
        QCOMPARE(QImageReader(QStringLiteral("KALMIR.jpg")).size(), picture);
    }
};

// The scale is set before the application starts, as a scaled desktop would set it.
int main(int argc, char* argv[]) {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kScale));
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    ScaledCaptureTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scaledcapture.moc"
