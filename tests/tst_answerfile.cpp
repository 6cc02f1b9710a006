// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading answer files: sizes, header and trailer, special files and permissions.
#include "answerfile.h"
#include "messages.h"
#include "nativename.h"
#include "testsupport.h"

#include <QDir>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace testsupport;

// One temporary folder serves every test function. Each function writes its own file names into
// it.
class AnswerFileTest : public QObject {
    Q_OBJECT

private slots:
    // Clears the program's global state, such as answerFile and answerBuffer, which readAnswerFile
    // fills. This way no row sees a previous row's values.
    void init() {
        resetProgramState();
        QVERIFY(dir_.isValid());
    }

    // 432 bytes is one full record. Longer files still read, but any shorter size fails.
    void sizes_data() {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("readable");
        QTest::newRow("empty") << qsizetype(0) << false;
        QTest::newRow("431 bytes") << qsizetype(431) << false;
        QTest::newRow("432 bytes") << qsizetype(432) << true;
        QTest::newRow("433 bytes") << qsizetype(433) << true;
        QTest::newRow("500 bytes") << qsizetype(500) << true;
    }
    void sizes() {
        QFETCH(qsizetype, size);
        QFETCH(bool, readable);
        const AnswerRecord written = recordWith(2, {{1, 0}, {48, -1}, {96, 4}});
        const QString path = dir_.filePath(QStringLiteral("antwort.dat"));
        QVERIFY(writeAnswerFile(path, written, size));

        // The record is prefilled with code 7 so that a failed read can be shown to leave it
        // untouched.
        AnswerRecord read = recordWithAll(7);
        QCOMPARE(readAnswerRecord(path, read), readable);
        if (readable)
            QCOMPARE(read.answers, written.answers);
        else
            QCOMPARE(read.answers, recordWithAll(7).answers); // left untouched
    }

    // Unlike readAnswerRecord, readAnswerFile stores into the program's globals: the path into
    // answerFile and the codes into answerBuffer.
    void globalRead() {
        const QString path = dir_.filePath(QStringLiteral("KALMIR.dat"));
        QVERIFY(writeAnswerFile(path, recordWithAll(3)));
        QVERIFY(readAnswerFile(path));
        QCOMPARE(answerFile, path);
        QCOMPARE(answerBuffer.code(1), 3);
        QCOMPARE(answerBuffer.code(96), 3);
    }

    void codesAtTheirOffsets() {
        // Question n lies at offset 44 + 4 * (n - 1), little-endian.
        QByteArray bytes(432, '\0');
        for (int n = 1; n <= 96; ++n) {
            // The codes are distinct per question and span several bytes, so a wrong offset or
            // byte order shows. For example, question 96 gives 95993, which is 0x176F9, written as
            // F9 76 01 00.
            const qint32 code = n * 1000 - 7;
            for (int b = 0; b < 4; ++b)
                bytes[44 + 4 * (n - 1) + b] = char((code >> (8 * b)) & 0xFF);
        }
        const QString path = dir_.filePath(QStringLiteral("offsets.dat"));
        QVERIFY(writeFile(path, bytes));
        AnswerRecord read;
        QVERIFY(readAnswerRecord(path, read));
        for (int n = 1; n <= 96; ++n)
            QCOMPARE(read.code(n), n * 1000 - 7);
    }

    void headerAndTrailerIgnored_data() {
        QTest::addColumn<int>("offset");
        QTest::newRow("first header byte") << 0;
        QTest::newRow("last header byte") << 43;
        QTest::newRow("first trailer byte") << 428;
        QTest::newRow("last trailer byte") << 431;
    }
    void headerAndTrailerIgnored() {
        QFETCH(int, offset);
        const AnswerRecord record = recordWith(1, {{15, 4}, {94, 0}});
        QByteArray bytes = recordBytes(record);
        // Inverting every bit of one byte at each end of the header or trailer still yields the
        // same answers. Reading does not reject a changed header or a trailer that no longer
        // matches.
        bytes[offset] = char(bytes[offset] ^ 0xFF);
        const QString path = dir_.filePath(QStringLiteral("changed.dat"));
        QVERIFY(writeFile(path, bytes));
        AnswerRecord read;
        QVERIFY(readAnswerRecord(path, read));
        QCOMPARE(read.answers, record.answers);
    }

    void unreadablePaths_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("empty path") << "empty";
        QTest::newRow("directory") << "directory";
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("socket") << "socket";
        QTest::newRow("device") << "device";
    }
    void unreadablePaths() {
        // None of these may block or be opened: each fails at once.
        QFETCH(QString, kind);
        QString path = dir_.filePath(kind);
        if (kind == QLatin1String("empty")) {
            path.clear();
        } else if (kind == QLatin1String("directory")) {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("fifo")) {
            // A named pipe would block an open for reading until some writer appears.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
        } else if (kind == QLatin1String("socket")) {
            // Binding an AF_UNIX socket leaves a socket file at the path; closing the descriptor
            // does not remove that file.
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            QVERIFY(fd >= 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray native = QFile::encodeName(path);
            // The path must be shorter than sun_path, so the zero-initialised address keeps its
            // terminating zero.
            QVERIFY(size_t(native.size()) < sizeof address.sun_path);
            std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            ::close(fd);
        } else if (kind == QLatin1String("device")) {
            path = QStringLiteral("/dev/zero"); // would deliver endless zero records if opened
        }
        // The record is prefilled with 9, so the check on question 1 proves a failed read left it
        // untouched.
        AnswerRecord read = recordWithAll(9);
        QVERIFY(!readAnswerRecord(path, read));
        QCOMPARE(read.code(1), 9);
    }

    // With the model's logging switched on, every failure names the file and the reason.
    void failuresAreLoggedWithTheirReason_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qsizetype>("size"); // -1: no file at all
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "fehlt.dat" << qsizetype(-1) << systemErrorText(ENOENT);
        QTest::newRow("short") << "kurz.dat" << qsizetype(431) << "nur 431 von 432 Byte";
        // The name holds a Latin-1 byte that is not valid UTF-8. The expected message uses
        // displayFileName, so both build the name the same way.
        QTest::newRow("Latin-1 name")
            << fileNameFromNative("M\xfcller.dat") << qsizetype(3) << "nur 3 von 432 Byte";
    }
    void failuresAreLoggedWithTheirReason() {
        QFETCH(QString, name);
        QFETCH(qsizetype, size);
        QFETCH(QString, reason);
        const QString path = dir_.filePath(name);
        if (size >= 0)
            QVERIFY(writeAnswerFile(path, recordWithAll(1), size));
        // These filter rules turn on every category whose name starts with "kalmir".
        // QTest::ignoreMessage then fails the test unless exactly this info message is emitted.
        QLoggingCategory::setFilterRules(QStringLiteral("kalmir*=true"));
        QTest::ignoreMessage(QtInfoMsg, QStringLiteral("Antwortdatei %1 nicht lesbar: %2")
                                            .arg(displayFileName(path), reason)
                                            .toUtf8()
                                            .constData());
        AnswerRecord read;
        const bool ok = readAnswerRecord(path, read);
        // The rules are reset before the verification, so a failing QVERIFY cannot leave logging
        // switched on for later rows.
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(!ok);
    }

    void nativeNames_data() {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("UTF-8 name") << QByteArray() << QByteArray("M\xc3\xbcller.dat");
        QTest::newRow("Latin-1 name") << QByteArray() << QByteArray("M\xfcller.dat");
        QTest::newRow("Latin-1 folder") << QByteArray("Gr\xfcppe") << QByteArray("a.dat");
        QTest::newRow("broken UTF-8 at the end") << QByteArray() << QByteArray("a.dat\xc3");
    }
    void nativeNames() {
        // Every file the folder holds can be read, whatever bytes its path is made of.
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, name);
        // The path is built from raw bytes, so the folder and name keep whatever bytes the row
        // gives, even ones that are not valid in any encoding.
        QByteArray native = QFile::encodeName(dir_.path()) + '/';
        if (!folder.isEmpty()) {
            native += folder + '/';
            QCOMPARE(::mkdir(native.constData(), 0777), 0);
        }
        native += name;
        const QString path = fileNameFromNative(native);
        QVERIFY(writeAnswerFile(path, recordWithAll(4)));
        struct stat written {};
        // A stat on the raw bytes shows that the file exists under exactly those bytes, not under
        // a re-encoded name.
        QCOMPARE(::stat(native.constData(), &written), 0); // the very bytes were written
        AnswerRecord read;
        QVERIFY(readAnswerRecord(path, read));
        QCOMPARE(read.code(7), 4);
    }

    void symbolicLinkToAnswerFile() {
        const QString target = dir_.filePath(QStringLiteral("echt.dat"));
        QVERIFY(writeAnswerFile(target, recordWithAll(4)));
        const QString link = dir_.filePath(QStringLiteral("verweis.dat"));
        // The reader follows the link to its target.
        QVERIFY(QFile::link(target, link));
        AnswerRecord read;
        QVERIFY(readAnswerRecord(link, read));
        QCOMPARE(read.code(50), 4);
    }

    void writeProtectedFile() {
        // A file that cannot be opened for writing is unreadable, even though it is never
        // written. Root may write anyway, so the check runs as an unprivileged user.
        QTemporaryDir shared(QDir::tempPath() + QStringLiteral("/kalmir-XXXXXX"));
        QVERIFY(shared.isValid());
        QFile::setPermissions(shared.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                 QFileDevice::ExeOther);
        const QString path = shared.filePath(QStringLiteral("geschuetzt.dat"));
        QVERIFY(writeAnswerFile(path, recordWithAll(4)));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther));
        // An ordinary user is already bound by permissions, so the in-process check suffices.
        if (!runningAsRoot()) {
            AnswerRecord read;
            QVERIFY(!readAnswerRecord(path, read));
            return;
        }
        const auto readable = runUnprivileged([&] {
            AnswerRecord read;
            return readAnswerRecord(path, read);
        });
        // std::nullopt means the switch to "nobody" failed, so the permission check cannot be
        // made.
        if (!readable)
            QSKIP("cannot switch to an unprivileged user here");
        QVERIFY(!*readable);
        // The same file, writable for others, reads fine as that user.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther));
        const auto writable = runUnprivileged([&] {
            AnswerRecord read;
            return readAnswerRecord(path, read) && read.code(1) == 4;
        });
        // This requires both that the child ran and that it read code 4 back.
        QVERIFY(writable && *writable);
    }

private:
    QTemporaryDir dir_;
};

// No GUI objects are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(AnswerFileTest)
#include "tst_answerfile.moc"
