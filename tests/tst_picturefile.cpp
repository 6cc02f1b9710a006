// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the picture file: the JPEG stream and its settings, and the file handling with its
// failures: replacing, links, the answer file, full disks and size limits, leftovers, rights.
#include "jpegwriter.h"
#include "kalmirGLOBAL.h"
#include "messages.h"
#include "nativename.h"
#include "picturefile.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QLoggingCategory>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// A picture with smooth areas, hard edges, text and every colour channel at work.
QImage testPattern(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           qRgb(x * 255 / std::max(1, size.width() - 1),
                                y * 255 / std::max(1, size.height() - 1),
                                (x + y) * 255 / std::max(1, size.width() + size.height() - 2)));
    QPainter painter(&image);
    painter.fillRect(
        QRect(size.width() / 8, size.height() / 4, size.width() / 5, size.height() / 2),
        QColor(0, 0, 128));
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QStringLiteral("Technik 57 %"));
    return image;
}

// The picture with grain that compresses badly, for large files.
QImage noisy(QImage image) {
    QRandomGenerator random(4711);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, image.pixel(x, y) ^ (random.generate() & 0x3F3F3F));
    return image;
}

// --- The JPEG stream, marker by marker -----------------------------------------------------

constexpr std::uint8_t SOI = 0xD8, EOI = 0xD9, SOF0 = 0xC0, DHT = 0xC4, DQT = 0xDB, DRI = 0xDD,
                       SOS = 0xDA, APP0 = 0xE0;

struct Segment {
    std::uint8_t marker;
    QByteArray payload; // without marker and length
};

// The marker segments of a JPEG stream in order; the entropy-coded data after each SOS is
// skipped up to the next marker. `ok` is false when the stream is malformed.
QList<Segment> segments(const QByteArray& data, bool* ok) {
    QList<Segment> result;
    *ok = false;
    auto byte = [&](qsizetype i) { return std::uint8_t(data.at(i)); };
    if (data.size() < 4 || byte(0) != 0xFF || byte(1) != SOI)
        return result;
    qsizetype pos = 2;
    while (pos + 1 < data.size()) {
        if (byte(pos) != 0xFF)
            return result;
        const std::uint8_t marker = byte(pos + 1);
        if (marker == EOI) {
            result.append(Segment{marker, QByteArray()});
            *ok = pos + 2 == data.size();
            return result;
        }
        if (pos + 3 >= data.size())
            return result;
        const int length = byte(pos + 2) << 8 | byte(pos + 3);
        if (length < 2 || pos + 2 + length > data.size())
            return result;
        result.append(Segment{marker, data.mid(pos + 4, length - 2)});
        pos += 2 + length;
        if (marker == SOS) {
            // Entropy-coded data: 0xFF 0x00 is a stuffed byte, 0xFF 0xD0..0xD7 a restart marker.
            while (pos + 1 < data.size() && !(byte(pos) == 0xFF && byte(pos + 1) != 0x00 &&
                                              (byte(pos + 1) < 0xD0 || byte(pos + 1) > 0xD7)))
                ++pos;
        }
    }
    return result;
}

QList<Segment> segmentsWith(const QList<Segment>& all, std::uint8_t marker) {
    QList<Segment> found;
    for (const Segment& segment : all)
        if (segment.marker == marker)
            found.append(segment);
    return found;
}

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

// The quantisation tables of the JPEG standard's Annex K, in natural (row by row) order.
constexpr std::array<int, 64> kLuminanceQuantisation = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr std::array<int, 64> kChrominanceQuantisation = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// Positions in natural order, listed in the zigzag order in which DQT stores the table.
std::array<int, 64> zigzagOrder() {
    std::array<int, 64> order{};
    int k = 0;
    for (int diagonal = 0; diagonal < 15; ++diagonal) {
        const int first = std::max(0, diagonal - 7), last = std::min(diagonal, 7);
        for (int i = 0; i <= last - first; ++i) {
            const int row = diagonal % 2 == 0 ? last - i : first + i;
            order[std::size_t(k++)] = row * 8 + (diagonal - row);
        }
    }
    return order;
}

// A DQT table as libjpeg builds it for `quality` with baseline limits (IJG scaling), zigzag order.
QByteArray scaledTable(const std::array<int, 64>& base, int quality) {
    const int scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
    QByteArray table;
    for (int position : zigzagOrder()) {
        const int value = (base[std::size_t(position)] * scale + 50) / 100;
        table.append(char(std::clamp(value, 1, 255)));
    }
    return table;
}

// The Huffman tables of Annex K: 16 code counts, then the symbols.
const QByteArray kDcLuminance =
    bytes({0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
const QByteArray kDcChrominance =
    bytes({0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
const QByteArray kAcLuminance =
    bytes({0,    2,    1,    3,    3,    2,    4,    3,    5,    5,    4,    4,    0,    0,    1,
           0x7d, 0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51,
           0x61, 0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15,
           0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a,
           0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44,
           0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63,
           0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
           0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98,
           0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5,
           0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2,
           0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7,
           0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa});
const QByteArray kAcChrominance =
    bytes({0,    2,    1,    2,    4,    4,    3,    4,    7,    5,    4,    4,    0,    1,    2,
           0x77, 0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07,
           0x61, 0x71, 0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23,
           0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17,
           0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43,
           0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a,
           0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79,
           0x7a, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96,
           0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3,
           0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9,
           0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6,
           0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa});

// Splits DQT or DHT payloads into their tables, keyed by the table's class/number byte.
QMap<int, QByteArray> quantisationTables(const QList<Segment>& dqt) {
    QMap<int, QByteArray> tables;
    for (const Segment& segment : dqt) {
        for (qsizetype pos = 0; pos + 65 <= segment.payload.size(); pos += 65)
            tables.insert(std::uint8_t(segment.payload.at(pos)), segment.payload.mid(pos + 1, 64));
    }
    return tables;
}

QMap<int, QByteArray> huffmanTables(const QList<Segment>& dht) {
    QMap<int, QByteArray> tables;
    for (const Segment& segment : dht) {
        qsizetype pos = 0;
        while (pos + 17 <= segment.payload.size()) {
            int symbols = 0;
            for (int i = 1; i <= 16; ++i)
                symbols += std::uint8_t(segment.payload.at(pos + i));
            tables.insert(std::uint8_t(segment.payload.at(pos)),
                          segment.payload.mid(pos + 1, 16 + symbols));
            pos += 17 + symbols;
        }
    }
    return tables;
}

// How a step run in a child process ended.
enum class ChildEnd { Succeeded, Failed, Killed };

// Runs `step` in a child process under the given file size limit, with the default disposition
// of SIGXFSZ, which ends the process at the first write past the limit unless the writer sees
// to it itself (this test process may already have changed it).
ChildEnd runWithFileSizeLimit(rlim_t limit, const std::function<bool()>& step) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit rl{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &rl) != 0)
            ::_exit(3);
        ::_exit(step() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return ChildEnd::Killed;
    return WEXITSTATUS(status) == 0 ? ChildEnd::Succeeded : ChildEnd::Failed;
}

const QString kPictureName = QStringLiteral("KALMIR.jpg");

} // namespace

class PictureFileTest : public QObject {
    Q_OBJECT

    testsupport::ScratchFolder folder_;

private slots:
    void initTestCase() {}

    void init() {
        resetProgramState();
        QVERIFY(folder_.enter());
    }

    void cleanup() { folder_.leave(); }

    void plainFileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("result picture") << QStringLiteral("KALMIR.jpg") << true;
        QTest::newRow("area picture") << QStringLiteral("KALMIR-Gruppe-7Linie-Projekt.jpg") << true;
        QTest::newRow("umlaut") << QStringLiteral("Prüfung.jpg") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("dot") << QStringLiteral(".") << false;
        QTest::newRow("dot dot") << QStringLiteral("..") << false;
        QTest::newRow("sub folder") << QStringLiteral("sub/KALMIR.jpg") << false;
        QTest::newRow("absolute") << QStringLiteral("/tmp/KALMIR.jpg") << false;
        QTest::newRow("parent") << QStringLiteral("../KALMIR.jpg") << false;
        QTest::newRow("NUL") << QStringLiteral("KALMIR.jpg").insert(3, QChar(0)) << false;
    }
    void plainFileNames() {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(isPlainFileName(name), plain);
    }

    // The picture of an answer file whose name is not valid UTF-8 lands under the matching
    // native name, beside it.
    void nativePictureName() {
        QTemporaryDir dir;
        const QString home = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        QImage bitmap(8, 8, QImage::Format_RGB32);
        bitmap.fill(Qt::red);
        const bool written = writeJpegFile(bitmap, fileNameFromNative("M\xfcller.jpg"));
        struct stat info {};
        const bool there = ::stat("M\xfcller.jpg", &info) == 0 && S_ISREG(info.st_mode);
        QDir::setCurrent(home);
        QVERIFY(written);
        QVERIFY(there);
    }

    // The written file carries exactly the settings of the picture export.
    void streamSettings_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("result window") << QSize(808, 529);
        QTest::newRow("area window 4") << QSize(752, 273);
        QTest::newRow("one pixel") << QSize(1, 1);
    }
    void streamSettings() {
        QFETCH(QSize, size);
        const QImage bitmap = testPattern(size);
        QVERIFY(writeJpegFile(bitmap, kPictureName));
        const QByteArray file = readWholeFile(kPictureName);
        QCOMPARE(file, encodeJpeg(bitmap).value_or(QByteArray()));

        bool ok = false;
        const QList<Segment> all = segments(file, &ok);
        QVERIFY2(ok, "malformed JPEG stream");

        // JFIF 1.01, no density unit, density 1:1, no thumbnail; the first segment.
        QCOMPARE(all.first().marker, APP0);
        QCOMPARE(all.first().payload, QByteArray("JFIF\0", 5) + bytes({1, 1, 0, 0, 1, 0, 1, 0, 0}));

        // Baseline, 8 bits, the bitmap's size, Y 2x2 with table 0, Cb and Cr 1x1 with table 1.
        const QList<Segment> frames = segmentsWith(all, SOF0);
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames.first().payload,
                 bytes({8, size.height() >> 8, size.height() & 0xFF, size.width() >> 8,
                        size.width() & 0xFF, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1}));
        for (std::uint8_t other : {0xC1, 0xC2, 0xC3, 0xC9, 0xCA})
            QVERIFY2(segmentsWith(all, other).isEmpty(), "not a baseline frame");

        const QMap<int, QByteArray> quant = quantisationTables(segmentsWith(all, DQT));
        QCOMPARE(quant.keys(), QList<int>({0, 1}));
        QCOMPARE(quant.value(0), scaledTable(kLuminanceQuantisation, 90));
        QCOMPARE(quant.value(1), scaledTable(kChrominanceQuantisation, 90));

        const QMap<int, QByteArray> huffman = huffmanTables(segmentsWith(all, DHT));
        QCOMPARE(huffman.keys(), QList<int>({0x00, 0x01, 0x10, 0x11}));
        QCOMPARE(huffman.value(0x00), kDcLuminance);
        QCOMPARE(huffman.value(0x10), kAcLuminance);
        QCOMPARE(huffman.value(0x01), kDcChrominance);
        QCOMPARE(huffman.value(0x11), kAcChrominance);

        QVERIFY(segmentsWith(all, DRI).isEmpty());
        // One sequential scan over all three components, whole spectrum, no approximation.
        const QList<Segment> scans = segmentsWith(all, SOS);
        QCOMPARE(scans.size(), 1);
        QCOMPARE(scans.first().payload, bytes({3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0}));
        QCOMPARE(all.last().marker, EOI);
    }

    void decodesCloseToOriginal() {
        const QImage bitmap = testPattern(QSize(808, 529));
        QVERIFY(writeJpegFile(bitmap, kPictureName));
        QImage decoded(kPictureName, "JPEG");
        QVERIFY(!decoded.isNull());
        QCOMPARE(decoded.size(), bitmap.size());
        decoded = decoded.convertToFormat(QImage::Format_RGB32);
        // Smooth areas come back almost exact; only sharp colour edges lose more, because the
        // colour is kept at half resolution.
        double total = 0;
        int far = 0;
        for (int y = 0; y < bitmap.height(); ++y) {
            for (int x = 0; x < bitmap.width(); ++x) {
                const QRgb a = bitmap.pixel(x, y), b = decoded.pixel(x, y);
                for (int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)}) {
                    total += std::abs(d);
                    far += std::abs(d) > 24 ? 1 : 0;
                }
            }
        }
        const double samples = 3.0 * bitmap.width() * bitmap.height();
        qInfo("mean deviation %.3f, %.4f%% of samples off by more than 24", total / samples,
              100.0 * far / samples);
        QVERIFY(total / samples < 1.5);
        QVERIFY(far / samples < 0.005);
    }

    // The stream is the one libjpeg's own cjpeg makes from the same pixels with these options.
    void identicalToReferenceEncoder_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("result window") << QSize(808, 529);
        QTest::newRow("odd size") << QSize(17, 9);
    }
    void identicalToReferenceEncoder() {
        QFETCH(QSize, size);
        const QString cjpeg = QStandardPaths::findExecutable(QStringLiteral("cjpeg"));
        if (cjpeg.isEmpty())
            QSKIP("cjpeg (package libjpeg-turbo-progs) is not installed");
        const QImage bitmap = testPattern(size);
        const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB888);
        QByteArray ppm =
            QStringLiteral("P6\n%1 %2\n255\n").arg(rgb.width()).arg(rgb.height()).toLatin1();
        for (int y = 0; y < rgb.height(); ++y)
            ppm.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
        QVERIFY(testsupport::writeFile(QStringLiteral("pattern.ppm"), ppm));

        QProcess process;
        process.start(cjpeg, {QStringLiteral("-quality"), QStringLiteral("90"),
                              QStringLiteral("-dct"), QStringLiteral("float"),
                              QStringLiteral("-baseline"), QStringLiteral("pattern.ppm")});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        const QByteArray reference = process.readAllStandardOutput();

        QVERIFY(writeJpegFile(bitmap, kPictureName));
        QCOMPARE(readWholeFile(kPictureName), reference);
    }

    void replacesExistingPicture() {
        QVERIFY(testsupport::writeFile(kPictureName, QByteArray(100000, 'x')));
        const QImage bitmap = testPattern(QSize(64, 48));
        QVERIFY(writeJpegFile(bitmap, kPictureName));
        QCOMPARE(readWholeFile(kPictureName), encodeJpeg(bitmap).value_or(QByteArray()));
        QCOMPARE(folderEntries(QStringLiteral(".")), QStringList{kPictureName});
        // A new picture is readable and replaceable by everyone, as far as the umask allows.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        struct stat status {};
        QCOMPARE(::stat("KALMIR.jpg", &status), 0);
        QCOMPARE(status.st_mode & 0777, 0666 & ~mask);
    }

    // A link of the picture's name is replaced by the picture; what it points to stays as it was.
    void linkIsReplacedNotFollowed() {
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QString outside = elsewhere.filePath(QStringLiteral("outside.jpg"));
        QVERIFY(testsupport::writeFile(outside, "outside"));
        QVERIFY(QFile::link(outside, kPictureName));
        const QImage bitmap = testPattern(QSize(64, 48));
        QVERIFY(writeJpegFile(bitmap, kPictureName));
        QVERIFY(!QFileInfo(kPictureName).isSymLink());
        QCOMPARE(readWholeFile(kPictureName), encodeJpeg(bitmap).value_or(QByteArray()));
        QCOMPARE(readWholeFile(outside), QByteArray("outside"));
    }

    // The answer file under evaluation is never replaced by a picture, whatever name or link of
    // it the picture's name is; another file of the same content is replaced as usual.
    void answerFileIsNeverReplaced_data() {
        QTest::addColumn<QString>("bound"); // the path the answer file was opened by
        QTest::addColumn<QString>("link");  // "hard", "symbolic" or "": how Team.jpg relates
        QTest::addColumn<bool>("kept");
        QTest::newRow("answer file of the picture's name")
            << QStringLiteral("Team.jpg") << "" << true;
        QTest::newRow("bound by its full path") << QStringLiteral("%1/Team.jpg") << "" << true;
        QTest::newRow("bound through a longer path")
            << QStringLiteral("%1/sub/../Team.jpg") << "" << true;
        QTest::newRow("hard link of the answer file")
            << QStringLiteral("Team.dat") << "hard" << true;
        QTest::newRow("symbolic link to the answer file")
            << QStringLiteral("Team.dat") << "symbolic" << true;
        QTest::newRow("answer file bound through a link of the picture's name")
            << QStringLiteral("Team.jpg") << "symbolic" << true;
        QTest::newRow("another file of the same content")
            << QStringLiteral("Team.dat") << "copy" << false;
    }
    void answerFileIsNeverReplaced() {
        QFETCH(QString, bound);
        QFETCH(QString, link);
        QFETCH(bool, kept);
        const QString pictureName = QStringLiteral("Team.jpg");
        const QByteArray answers = testsupport::recordBytes(testsupport::recordWithAll(2));
        QVERIFY(QDir().mkdir(QStringLiteral("sub")));
        // The answer file's data: under the picture's name itself, or in Team.dat.
        const QString dataName = link.isEmpty() ? pictureName : QStringLiteral("Team.dat");
        QVERIFY(testsupport::writeFile(dataName, answers));
        if (link == QLatin1String("hard"))
            QCOMPARE(::link("Team.dat", "Team.jpg"), 0);
        else if (link == QLatin1String("symbolic"))
            QVERIFY(QFile::link(QStringLiteral("Team.dat"), pictureName));
        else if (link == QLatin1String("copy"))
            QVERIFY(testsupport::writeFile(pictureName, answers));
        const QString answerPath =
            bound.contains(QLatin1String("%1")) ? bound.arg(folder_.path()) : bound;
        const QStringList before = folderEntries(QStringLiteral("."));

        const QImage bitmap = testPattern(QSize(64, 48));
        QCOMPARE(writeJpegFile(bitmap, pictureName, answerPath), !kept);
        QCOMPARE(readWholeFile(dataName), answers);
        if (kept) {
            QCOMPARE(folderEntries(QStringLiteral(".")), before);
            QCOMPARE(readWholeFile(pictureName), answers);
        } else {
            QCOMPARE(readWholeFile(pictureName), encodeJpeg(bitmap).value_or(QByteArray()));
        }
    }

    // Each failure writes nothing, leaves no temporary file and keeps what was there; with the
    // picture logging switched on, it tells why.
    void failedWriteChangesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("folderOccupiesName");
        QTest::addColumn<QString>("reason");
        const QString notPlain = QStringLiteral("kein Dateiname im aktuellen Ordner");
        QTest::newRow("folder of the picture's name")
            << kPictureName << QSize(64, 48) << true << systemErrorText(EISDIR);
        QTest::newRow("name in a sub folder")
            << QStringLiteral("sub/KALMIR.jpg") << QSize(64, 48) << false << notPlain;
        QTest::newRow("name in the parent folder")
            << QStringLiteral("../KALMIR.jpg") << QSize(64, 48) << false << notPlain;
        QTest::newRow("dot dot") << QStringLiteral("..") << QSize(64, 48) << false << notPlain;
        QTest::newRow("empty name") << QString() << QSize(64, 48) << false << notPlain;
        QTest::newRow("empty picture")
            << kPictureName << QSize() << false << QStringLiteral("leeres Bild");
        QTest::newRow("name too long for the file system")
            << QString(300, QLatin1Char('K')) + QStringLiteral(".jpg") << QSize(64, 48) << false
            << systemErrorText(ENAMETOOLONG);
    }
    void failedWriteChangesNothing() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(bool, folderOccupiesName);
        QFETCH(QString, reason);
        QVERIFY(QDir().mkdir(QStringLiteral("sub")));
        if (folderOccupiesName)
            QVERIFY(QDir().mkdir(name));
        QVERIFY(testsupport::writeFile(QStringLiteral("KALMIR.dat"), QByteArray(432, 'a')));
        const QStringList before = folderEntries(QStringLiteral("."));

        QLoggingCategory::setFilterRules(QStringLiteral("kalmir*=true"));
        QTest::ignoreMessage(
            QtInfoMsg,
            QStringLiteral("Bild %1 nicht geschrieben: %2").arg(name, reason).toUtf8().constData());
        const bool succeeded = writeJpegFile(size.isValid() ? testPattern(size) : QImage(), name);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(!succeeded);
        QCOMPARE(folderEntries(QStringLiteral(".")), before);
        QCOMPARE(folderEntries(QStringLiteral("sub")), QStringList());
        // The parent folder is shared with other programs: look only for what a write leaves.
        const QStringList written =
            QDir(QStringLiteral(".."))
                .entryList({QStringLiteral("KALMIR.jpg"), QStringLiteral(".kalmir-*")},
                           QDir::AllEntries | QDir::Hidden | QDir::System);
        QCOMPARE(written, QStringList());
        QCOMPARE(readWholeFile(QStringLiteral("KALMIR.dat")), QByteArray(432, 'a'));
    }

    // A write that breaks off half-way (a full disk, a file size limit) fails without ending
    // the program, keeps the earlier picture byte for byte and leaves no temporary file.
    void fileSizeLimit_data() {
        QTest::addColumn<qint64>("limit");         // in bytes
        QTest::addColumn<bool>("fromPictureSize"); // the limit is added to the picture's size
        QTest::addColumn<bool>("written");
        QTest::newRow("not a single byte") << qint64(0) << false << false;
        QTest::newRow("several buffers") << qint64(16 * 1024) << false << false;
        QTest::newRow("one byte short") << qint64(-1) << true << false;
        QTest::newRow("exactly the picture") << qint64(0) << true << true;
        QTest::newRow("far above the picture") << qint64(4 * 1024 * 1024) << false << true;
    }
    void fileSizeLimit() {
        QFETCH(qint64, limit);
        QFETCH(bool, fromPictureSize);
        QFETCH(bool, written);
        const QByteArray earlier = encodeJpeg(testPattern(QSize(80, 60))).value_or(QByteArray());
        QVERIFY(testsupport::writeFile(kPictureName, earlier));
        const QImage bitmap = noisy(testPattern(QSize(808, 529)));
        const QByteArray picture = encodeJpeg(bitmap).value_or(QByteArray());
        QVERIFY(picture.size() > 128 * 1024); // several buffers, far over the smaller limits
        if (fromPictureSize)
            limit += picture.size();

        const ChildEnd end = runWithFileSizeLimit(
            rlim_t(limit), [&] { return writeJpegFile(bitmap, kPictureName); });
        QCOMPARE(end, written ? ChildEnd::Succeeded : ChildEnd::Failed);
        QCOMPARE(readWholeFile(kPictureName), written ? picture : earlier);
        QCOMPARE(folderEntries(QStringLiteral(".")), QStringList{kPictureName});
    }

    // Temporary pictures that a killed program left behind are removed by the next export in
    // the folder; one that another running program is writing, or that may still be in use,
    // stays, and so does every other name and every link or folder.
    void staleTemporaryPictures_data() {
        QTest::addColumn<QString>("name");   // %1 stands for the writer's process id
        QTest::addColumn<QString>("writer"); // "gone", "running" or "this" process
        QTest::addColumn<int>("age");        // seconds since the last write
        QTest::addColumn<QString>("kind");   // "file", "link" or "folder"
        QTest::addColumn<bool>("removed");
        const QString part = QStringLiteral(".kalmir-%1-q7x0abc9zz.jpg.part");
        const QString file = QStringLiteral("file"), gone = QStringLiteral("gone"),
                      running = QStringLiteral("running");
        constexpr int kMinutes = 60;
        constexpr int kHours = 3600;
        QTest::newRow("writer gone") << part << gone << 2 * kMinutes << file << true;
        QTest::newRow("writer gone, file still young") << part << gone << 5 << file << false;
        QTest::newRow("writer running") << part << running << 2 * kMinutes << file << false;
        QTest::newRow("writer running, file written seconds ago")
            << part << running << 0 << file << false;
        QTest::newRow("writer's id in use, file two hours old")
            << part << running << 2 * kHours << file << true;
        QTest::newRow("this process's id, from an earlier process")
            << part << QStringLiteral("this") << 2 * kMinutes << file << true;
        QTest::newRow("older name without a process id")
            << QStringLiteral(".kalmir-q7x0abc9zz.jpg.part") << gone << 2 * kMinutes << file
            << true;
        QTest::newRow("older name without a process id, file young")
            << QStringLiteral(".kalmir-q7x0abc9zz.jpg.part") << gone << 20 << file << false;
        QTest::newRow("link of such a name")
            << part << gone << 2 * kHours << QStringLiteral("link") << false;
        QTest::newRow("folder of such a name")
            << part << gone << 2 * kHours << QStringLiteral("folder") << false;
        const QStringList others = {
            QStringLiteral("kalmir-%1-q7x0abc9zz.jpg.part"),
            QStringLiteral(".kalmir-%1-q7x0abc9z.jpg.part"),
            QStringLiteral(".kalmir-%1-q7x0abc9zzz.jpg.part"),
            QStringLiteral(".kalmir-%1-Q7X0ABC9ZZ.jpg.part"),
            QStringLiteral(".kalmir-%1-q7x0abc9zz.jpg"),
            QStringLiteral(".kalmir-%1-q7x0abc9zz.jpg.part~"),
            QStringLiteral(".kalmir-0%1-q7x0abc9zz.jpg.part"),
            QStringLiteral(".kalmir-0-q7x0abc9zz.jpg.part"),
            QStringLiteral(".kalmir--%1-q7x0abc9zz.jpg.part"),
            QStringLiteral(".kalmir-%1x-q7x0abc9zz.jpg.part"),
            QStringLiteral(".kalmir-99999999999999999999-q7x0abc9zz.jpg.part"),
            QStringLiteral(".Kalmir-%1-q7x0abc9zz.jpg.part"),
            QStringLiteral(".kalmir-q7x0abc9z.jpg.part"),
            QStringLiteral("KALMIR.dat"),
        };
        for (const QString& other : others)
            QTest::addRow("other name %s", qPrintable(other))
                << other << gone << 2 * kHours << file << false;
    }
    void staleTemporaryPictures() {
        QFETCH(QString, name);
        QFETCH(QString, writer);
        QFETCH(int, age);
        QFETCH(QString, kind);
        QFETCH(bool, removed);
        pid_t pid = ::getpid();
        if (writer == QLatin1String("running")) {
            pid = ::getppid();
            QCOMPARE(::kill(pid, 0) == 0 || errno == EPERM, true);
        } else if (writer == QLatin1String("gone")) {
            pid = ::fork(); // a process that has ended, and whose id is free
            if (pid == 0)
                ::_exit(0);
            QVERIFY(pid > 0);
            QCOMPARE(::waitpid(pid, nullptr, 0), pid);
        }
        name = name.contains(QLatin1String("%1")) ? name.arg(pid) : name;
        const QByteArray native = QFile::encodeName(name);
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("target"));
        QVERIFY(testsupport::writeFile(target, "target"));
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(target, name));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(name));
        else
            QVERIFY(testsupport::writeFile(name, "half a picture"));
        const timespec now{::time(nullptr) - age, 0};
        const std::array<timespec, 2> times{now, now};
        QCOMPARE(::utimensat(AT_FDCWD, native.constData(), times.data(), AT_SYMLINK_NOFOLLOW), 0);

        QVERIFY(writeJpegFile(testPattern(QSize(16, 16)), kPictureName));
        QCOMPARE(!QFileInfo(name).exists() && !QFileInfo(name).isSymLink(), removed);
        QStringList expected{kPictureName};
        if (!removed)
            expected << name;
        expected.sort();
        QCOMPARE(folderEntries(QStringLiteral(".")), expected);
        QCOMPARE(readWholeFile(target), QByteArray("target"));
    }

    // A program that dies while it writes a picture leaves its temporary file, named with its
    // process id; the next export keeps it while it may still be in use and removes it later.
    void killedWriterLeavesItsProcessId() {
        const pid_t child = ::fork();
        if (child == 0) {
            // Ends the process at the first write past the limit, in the middle of the picture.
            std::signal(SIGXFSZ, [](int) { ::_exit(0); });
            const rlimit rl{1024, 1024};
            ::setrlimit(RLIMIT_FSIZE, &rl);
            writeJpegFile(noisy(testPattern(QSize(808, 529))), kPictureName);
            ::_exit(1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const QStringList left = folderEntries(QStringLiteral("."));
        QCOMPARE(left.size(), 1);
        const QString leftover = left.first();
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^\\.kalmir-%1-[a-z0-9]{10}\\.jpg\\.part$").arg(child))
                     .match(leftover)
                     .hasMatch(),
                 qPrintable(leftover));
        QCOMPARE(QFileInfo(leftover).size(), 1024);

        QVERIFY(writeJpegFile(testPattern(QSize(16, 16)), kPictureName));
        QCOMPARE(folderEntries(QStringLiteral(".")), QStringList({leftover, kPictureName}));
        const timespec past{::time(nullptr) - 120, 0};
        const std::array<timespec, 2> times{past, past};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(leftover).constData(), times.data(), 0),
                 0);
        QVERIFY(writeJpegFile(testPattern(QSize(16, 16)), kPictureName));
        QCOMPARE(folderEntries(QStringLiteral(".")), QStringList{kPictureName});
    }

    // Permissions as an ordinary user (root, who may write anywhere, runs it as "nobody"): the
    // modes bind the folder's owner and everybody else alike.
    void permissions_data() {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("earlierPicture");
        QTest::addColumn<int>("pictureMode");
        QTest::addColumn<bool>("written");
        QTest::newRow("writable folder") << 0777 << false << 0 << true;
        QTest::newRow("writable folder, earlier picture") << 0777 << true << 0666 << true;
        QTest::newRow("write-protected folder") << 0555 << false << 0 << false;
        QTest::newRow("write-protected folder, earlier picture") << 0555 << true << 0666 << false;
        QTest::newRow("write-protected picture") << 0777 << true << 0444 << false;
    }
    void permissions() {
        QFETCH(int, folderMode);
        QFETCH(bool, earlierPicture);
        QFETCH(int, pictureMode);
        QFETCH(bool, written);
        const QByteArray earlier("earlier picture");
        if (earlierPicture) {
            QVERIFY(testsupport::writeFile(kPictureName, earlier));
            QCOMPARE(::chmod("KALMIR.jpg", mode_t(pictureMode)), 0);
        }
        QCOMPARE(::chmod(QFile::encodeName(folder_.path()).constData(), mode_t(folderMode)), 0);
        const QStringList before = folderEntries(QStringLiteral("."));
        const QImage bitmap = testPattern(QSize(64, 48));

        const std::optional<bool> result =
            testsupport::runAsOrdinaryUser([&] { return writeJpegFile(bitmap, kPictureName); });
        ::chmod(QFile::encodeName(folder_.path()).constData(), 0700);
        if (!result.has_value())
            QSKIP("cannot switch to the user nobody");
        QCOMPARE(*result, written);
        if (written) {
            QCOMPARE(readWholeFile(kPictureName), encodeJpeg(bitmap).value_or(QByteArray()));
            QCOMPARE(folderEntries(QStringLiteral(".")), QStringList{kPictureName});
        } else {
            QCOMPARE(folderEntries(QStringLiteral(".")), before);
            if (earlierPicture)
                QCOMPARE(readWholeFile(kPictureName), earlier);
        }
    }
};

QTEST_MAIN(PictureFileTest)
#include "tst_picturefile.moc"
