// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the window capture on a real X server without a window manager (outer size = client
// size): the picture's size, what covers the window, and the parts beyond the screen.
#include "exporter.h"
#include "jpegwriter.h"
#include "kalmirGLOBAL.h"
#include "modalsupport.h"
#include "resultwindow.h"
#include "screencopy.h"

#include <QCoreApplication>

#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

// The result window without an evaluation flow.
class BareResultWindow : public ResultWindow {
public:
    BareResultWindow()
        : ResultWindow(ResultWindowLayout::single()) {}

protected:
    void FormActivate() override {}
};

const QColor kWindowColour(40, 120, 200);
const QColor kCoverColour(220, 30, 30);

// A plain window of outer size `size` at `position`, filled with `colour`.
std::unique_ptr<QWidget> makeWindow(QPoint position, QSize size, QColor colour,
                                    Qt::WindowFlags flags = {}) {
    auto window = std::make_unique<QWidget>(nullptr, flags);
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour);
    window->setPalette(palette);
    window->setGeometry(QRect(position, size));
    return window;
}

bool showAndActivate(QWidget* window) {
    window->show();
    if (!QTest::qWaitForWindowExposed(window, testsupport::kPatienceMs))
        return false;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, testsupport::kPatienceMs);
}

} // namespace

class X11CaptureTest : public QObject {
    Q_OBJECT

    testsupport::ScratchFolder folder_;

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCoreApplication::setApplicationName(QStringLiteral("KALMIR Auswertung Dornhag"));
        QVERIFY(folder_.enter());
    }
    void cleanupTestCase() { folder_.leave(); }
    void init() { resetProgramState(); }

    // The picture is as wide as the window and `cut` rows shorter; the file has the same size.
    void pictureSize_data() {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<int>("cut");
        QTest::addColumn<QSize>("picture");
        QTest::newRow("result window") << QSize(808, 609) << 80 << QSize(808, 529);
        QTest::newRow("taller result window") << QSize(808, 760) << 80 << QSize(808, 680);
        QTest::newRow("wider result window") << QSize(1000, 609) << 80 << QSize(1000, 529);
        QTest::newRow("area window 3") << QSize(752, 579) << 82 << QSize(752, 497);
    }
    void pictureSize() {
        QFETCH(QSize, outer);
        QFETCH(int, cut);
        QFETCH(QSize, picture);
        const auto window = makeWindow(QPoint(40, 30), outer, kWindowColour);
        QVERIFY(showAndActivate(window.get()));
        QCOMPARE(window->frameGeometry(), window->geometry()); // no window manager, no frame

        const QPoint lastRow(picture.width() - 1, picture.height() - 1);
        const QImage bitmap =
            testsupport::captureOnceDrawn(std::uint16_t(cut), window.get(), lastRow, kWindowColour);
        QCOMPARE(bitmap.size(), picture);
        QCOMPARE(bitmap.pixelColor(lastRow), kWindowColour);
        QCOMPARE(bitmap.pixelColor(0, 0), kWindowColour);

        saveGraphics = true;
        QImage buffer;
        QVERIFY(
            exportOnClose(window.get(), buffer, std::uint16_t(cut), QStringLiteral("KALMIR.jpg")));
        QCOMPARE(buffer.size(), picture);
        QCOMPARE(QImageReader(QStringLiteral("KALMIR.jpg")).size(), picture);
    }

    // The result window's close button saves the top 529 rows of the 808 x 609 window and closes.
    void resultWindowCloseButton() {
        saveGraphics = true;
        graphicBaseName = QStringLiteral("ZARLIK");
        BareResultWindow window;
        QVERIFY(showAndActivate(&window));
        QTRY_COMPARE_WITH_TIMEOUT(window.frameGeometry().size(), QSize(808, 609),
                                  testsupport::kPatienceMs);
        window.button_ende->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), testsupport::kPatienceMs);
        QCOMPARE(window.Image1->bitmap.size(), QSize(808, 529));
        QCOMPARE(QImageReader(QStringLiteral("ZARLIK.jpg")).size(), QSize(808, 529));
    }

    // The picture shows what the screen shows: a window in front is part of it.
    void coveringWindowIsInThePicture() {
        const auto window = makeWindow(QPoint(40, 30), QSize(808, 609), kWindowColour);
        QVERIFY(showAndActivate(window.get()));
        // Mapped later, so in front; it takes no focus, so the window below stays active.
        const auto cover = makeWindow(QPoint(340, 230), QSize(200, 150), kCoverColour,
                                      Qt::Window | Qt::WindowDoesNotAcceptFocus);
        cover->show();
        QVERIFY(QTest::qWaitForWindowExposed(cover.get(), testsupport::kPatienceMs));
        QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), testsupport::kPatienceMs);

        const QPoint insideCover(340 - 40 + 100, 230 - 30 + 75);
        const QImage bitmap =
            testsupport::captureOnceDrawn(80, window.get(), insideCover, kCoverColour);
        QCOMPARE(bitmap.size(), QSize(808, 529));
        QCOMPARE(bitmap.pixelColor(insideCover), kCoverColour);
        QCOMPARE(bitmap.pixelColor(300 - 1, 200 - 1), kWindowColour); // just outside the cover
        QCOMPARE(bitmap.pixelColor(500, 350), kWindowColour);

        // The same in the saved picture, within the JPEG's loss.
        saveGraphics = true;
        QImage buffer;
        QVERIFY(exportOnClose(window.get(), buffer, 80, QStringLiteral("KALMIR.jpg")));
        const QImage saved(QStringLiteral("KALMIR.jpg"));
        QCOMPARE(saved.size(), QSize(808, 529));
        const QColor seen = saved.pixelColor(insideCover);
        QVERIFY2(std::abs(seen.red() - kCoverColour.red()) < 8 &&
                     std::abs(seen.green() - kCoverColour.green()) < 8 &&
                     std::abs(seen.blue() - kCoverColour.blue()) < 8,
                 qPrintable(seen.name()));
    }

    // The active window is captured, whichever window's button asked for it.
    void activeWindowIsCaptured() {
        const auto other = makeWindow(QPoint(900, 600), QSize(300, 200), kCoverColour);
        other->show();
        QVERIFY(QTest::qWaitForWindowExposed(other.get(), testsupport::kPatienceMs));
        const auto window = makeWindow(QPoint(40, 30), QSize(808, 609), kWindowColour);
        QVERIFY(showAndActivate(window.get()));
        const QImage bitmap =
            testsupport::captureOnceDrawn(80, other.get(), QPoint(10, 10), kWindowColour);
        QCOMPARE(bitmap.size(), QSize(808, 529));
        QCOMPARE(bitmap.pixelColor(10, 10), kWindowColour);
    }

    // Parts of the window beyond the screen's edge stay black; the picture keeps its size.
    void partBeyondTheScreen() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const auto window =
            makeWindow(QPoint(screen.right() - 199, 100), QSize(808, 609), kWindowColour);
        QVERIFY(showAndActivate(window.get()));
        QCOMPARE(window->frameGeometry().x(), screen.right() - 199);
        const QImage bitmap =
            testsupport::captureOnceDrawn(80, window.get(), QPoint(199, 528), kWindowColour);
        QCOMPARE(bitmap.size(), QSize(808, 529));
        QCOMPARE(bitmap.pixelColor(199, 528), kWindowColour);
        QCOMPARE(bitmap.pixelColor(200, 0), QColor(Qt::black));
        QCOMPARE(bitmap.pixelColor(807, 528), QColor(Qt::black));
    }

    // The screen copy through shared memory gives the very pixels of the toolkit's copy, and so
    // byte for byte the same picture file, for windows of several sizes and a gradient that uses
    // every colour channel.
    void sharedMemoryCopyEqualsToolkitCopy_data() {
        QTest::addColumn<QRect>("rect");
        QTest::newRow("result window") << QRect(40, 30, 808, 529);
        QTest::newRow("odd size") << QRect(13, 7, 333, 217);
        QTest::newRow("one pixel") << QRect(100, 100, 1, 1);
    }
    void sharedMemoryCopyEqualsToolkitCopy() {
        QFETCH(QRect, rect);
        QImage pattern(808, 609, QImage::Format_RGB32);
        for (int y = 0; y < pattern.height(); ++y)
            for (int x = 0; x < pattern.width(); ++x)
                pattern.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 3) % 256));
        QLabel window;
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.setPixmap(QPixmap::fromImage(pattern));
        window.setGeometry(QRect(QPoint(0, 0), pattern.size()));
        QVERIFY(showAndActivate(&window));
        QScreen* screen = window.screen();
        QTRY_COMPARE_WITH_TIMEOUT(toolkitScreenCopy(screen, QRect(807, 608, 1, 1))->pixel(0, 0),
                                  pattern.pixel(807, 608), testsupport::kPatienceMs);

        const std::optional<QImage> shared = sharedMemoryScreenCopy(screen, rect);
        if (!shared)
            QSKIP("the X server offers no shared memory");
        const std::optional<QImage> toolkit = toolkitScreenCopy(screen, rect);
        QVERIFY(toolkit);
        QCOMPARE(shared->size(), rect.size());
        QCOMPARE(shared->format(), toolkit->format());
        QCOMPARE(*shared, *toolkit);
        QCOMPARE(*shared, pattern.copy(rect));
        QCOMPARE(encodeJpeg(*shared), encodeJpeg(*toolkit));
    }
};

QTEST_MAIN(X11CaptureTest)
#include "tst_x11_capture.moc"
