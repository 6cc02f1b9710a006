// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The capture of a window: the rectangle it takes, and the window drawing itself where the screen
// cannot be read (KALMIR_CAPTURE=fenster forces that path here, on any platform).
#include "capture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QtTest>

namespace {

// A window whose client area is one colour, with a marker pixel at its bottom-right corner.
class PlainWindow : public QRasterWindow {
public:
    explicit PlainWindow(QColor colour)
        : colour_(colour) {}

    QImage drawn() const {
        QImage image(size(), QImage::Format_RGB32);
        image.fill(colour_);
        image.setPixelColor(width() - 1, height() - 1, Qt::yellow);
        return image;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, drawn());
    }

private:
    QColor colour_;
};

// The target as a window under a frame of `margins` would give it.
CaptureTarget targetOf(PlainWindow& window, QMargins margins) {
    CaptureTarget target;
    target.window = &window;
    target.client = window.geometry();
    target.frame = target.client.marginsAdded(margins);
    target.drawClient = [&window] { return window.drawn(); };
    return target;
}

} // namespace

class CaptureTest : public QObject {
    Q_OBJECT

private slots:
    void captureRectangle_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<int>("cut");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("result window")
            << QRect(236, 207, 808, 609) << 80 << QRect(236, 207, 808, 529);
        QTest::newRow("area window 1") << QRect(0, 0, 752, 527) << 78 << QRect(0, 0, 752, 449);
        QTest::newRow("no cut") << QRect(5, 6, 30, 40) << 0 << QRect(5, 6, 30, 40);
        QTest::newRow("one row left") << QRect(5, 6, 30, 81) << 80 << QRect(5, 6, 30, 1);
        QTest::newRow("as tall as the cut") << QRect(5, 6, 30, 80) << 80 << QRect();
        QTest::newRow("shorter than the cut") << QRect(5, 6, 30, 40) << 80 << QRect();
        QTest::newRow("cut from a negative 16-bit height")
            << QRect(0, 0, 752, 200) << 65535 << QRect();
        QTest::newRow("no window") << QRect() << 80 << QRect();
    }
    void captureRectangle() {
        QFETCH(QRect, frame);
        QFETCH(int, cut);
        QFETCH(QRect, expected);
        QCOMPARE(captureRect(frame, std::uint16_t(cut)), expected);
    }

    void sourceForcedByTheEnvironment() { QCOMPARE(captureSource(), CaptureSource::WindowDrawing); }

    // Drawn by the window: the picture is as wide as the frame and as tall as the frame less the
    // cut; the frame is black, the client area sits at the frame's offset.
    void windowDrawsItself_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<int>("cut");
        QTest::addColumn<QSize>("picture");
        QTest::newRow("result window, no frame")
            << QSize(808, 609) << QMargins() << 80 << QSize(808, 529);
        QTest::newRow("result window, framed")
            << QSize(800, 580) << QMargins(4, 25, 4, 4) << 80 << QSize(808, 529);
        QTest::newRow("area window 4, framed")
            << QSize(744, 324) << QMargins(4, 25, 4, 4) << 76 << QSize(752, 277);
        QTest::newRow("cut into the client's last row")
            << QSize(100, 60) << QMargins(2, 10, 2, 2) << 3 << QSize(104, 69);
    }
    void windowDrawsItself() {
        QFETCH(QSize, client);
        QFETCH(QMargins, frame);
        QFETCH(int, cut);
        QFETCH(QSize, picture);
        const QColor colour(40, 120, 200);
        PlainWindow window(colour);
        window.resize(client);
        window.setPosition(300, 200);
        const QImage bitmap = captureWindow(targetOf(window, frame), std::uint16_t(cut));
        QCOMPARE(bitmap.size(), picture);
        // The frame's rows and columns are black.
        for (int y = 0; y < frame.top(); ++y)
            QCOMPARE(bitmap.pixelColor(bitmap.width() / 2, y), QColor(Qt::black));
        for (int x = 0; x < frame.left(); ++x)
            QCOMPARE(bitmap.pixelColor(x, bitmap.height() / 2), QColor(Qt::black));
        // One pixel of the client area, where the client area lies in the picture.
        QCOMPARE(bitmap.pixelColor(frame.left(), frame.top()), colour);
        const int lastClientRow = frame.top() + client.height() - 1;
        if (lastClientRow < bitmap.height())
            QCOMPARE(bitmap.pixelColor(frame.left() + client.width() - 1, lastClientRow),
                     QColor(Qt::yellow));
    }

    // A window no taller than its cut gives no picture at all.
    void windowShorterThanTheCut_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("cut");
        QTest::newRow("as tall as the cut") << 80 << 80;
        QTest::newRow("shorter") << 40 << 80;
        QTest::newRow("negative 16-bit cut") << 200 << 65535;
    }
    void windowShorterThanTheCut() {
        QFETCH(int, height);
        QFETCH(int, cut);
        PlainWindow window(Qt::red);
        window.resize(120, height);
        QVERIFY(captureWindow(targetOf(window, QMargins()), std::uint16_t(cut)).isNull());
    }
};

int main(int argc, char* argv[]) {
    // The window drawing itself is the path of screens that cannot be read; forced here, chosen
    // once per process.
    qputenv("KALMIR_CAPTURE", "fenster");
    QGuiApplication app(argc, argv);
    CaptureTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_capture.moc"
