// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Our own header and trailer of an answer record: the bytes, reading them back, the checksum.
#include "recordformat.h"
#include "testsupport.h"

#include <QTest>
#include <QTimeZone>

#include <cstring>

using namespace testsupport;

namespace {

// The first 44 bytes of the record's byte image are the header; the trailer and the answer codes
// are left out.
QByteArray headerBytes(const AnswerRecord& record) {
    return recordBytes(record).left(44);
}

} // namespace

class RecordFormatTest : public QObject {
    Q_OBJECT

private slots:
    // The check value of CRC-32 as zlib and PNG compute it, and the empty input.
    void checksum() {
        QCOMPARE(crc32("123456789", 9), 0xCBF43926u);
        QCOMPARE(crc32("", 0), 0u);
    }

    void headerBytes_data() {
        QTest::addColumn<int>("writer");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QDateTime>("saved");
        QTest::addColumn<QByteArray>("expected");
        // "KALMIR", format 1, writer, entry, version 1.0, seconds, minutes east of UTC, zeros.
        const auto header = [](const char* writerAndEntry, const char* seconds,
                               const char* minutes) {
            // The hex fields come to 6 + 2 + 2 + 2 + 8 + 2 = 22 bytes, and the 22 zero bytes bring
            // the header to the 44 bytes that headerBytes cuts off. Multi-byte values are low byte
            // first, so 0x6B1E659D is written as "9d651e6b".
            return QByteArray::fromHex(QByteArray("4b414c4d4952") + "0100" + writerAndEntry +
                                       "0100" + seconds + minutes)
                .append(QByteArray(22, '\0'));
        };
        // QTimeZone(3600) is a fixed offset of one hour east, so 10:30:05 local is 09:30:05 UTC.
        const QDateTime berlin(QDate(2026, 12, 13), QTime(10, 30, 5), QTimeZone(3600));
        // 2026-12-13 09:30:05 UTC = 1,797,154,205 s = 0x6B1E659D; +60 and -300 minutes.
        QTest::newRow("on screen, Berlin")
            << 1 << 1 << berlin << header("0101", "9d651e6b00000000", "3c00");
        QTest::newRow("from paper")
            << 1 << 2 << berlin << header("0102", "9d651e6b00000000", "3c00");
        QTest::newRow("imported, UTC")
            << 3 << 3 << QDateTime(QDate(1970, 1, 1), QTime(0, 0, 1), QTimeZone(0))
            << header("0303", "0100000000000000", "0000");
        QTest::newRow("web page, New York")
            << 2 << 4 << QDateTime(QDate(2026, 12, 13), QTime(4, 30, 5), QTimeZone(-5 * 3600))
            << header("0204", "9d651e6b00000000", "d4fe");
    }
    void headerBytes() {
        QFETCH(int, writer);
        QFETCH(int, entry);
        QFETCH(QDateTime, saved);
        QFETCH(QByteArray, expected);
        // The codes are set before stamping, so the checks below show that stamping leaves them as
        // they were.
        AnswerRecord record = recordWith(kUnanswered, {{1, 0}, {50, 4}});
        RecordOrigin origin = originNow(RecordWriter(writer), RecordEntry(entry), saved);
        // The version is pinned to 1.0 so that the expected bytes, which hold "0100" for it, do
        // not depend on what originNow fills in.
        origin.majorVersion = 1;
        origin.minorVersion = 0;
        stampRecord(record, origin);

        QCOMPARE(::headerBytes(record), expected);
        // The codes stay, and the trailer is the checksum of everything before it.
        QCOMPARE(record.code(1), 0);
        QCOMPARE(record.code(50), 4);
        QCOMPARE(record.code(2), kUnanswered);
        const QByteArray bytes = recordBytes(record);
        std::uint32_t trailer = 0;
        // The trailer is the four bytes at 428, copied in native byte order and compared with the
        // CRC-32 over bytes 0 to 427.
        std::memcpy(&trailer, bytes.constData() + 428, 4);
        QCOMPARE(trailer, crc32(bytes.constData(), 428));
        QVERIFY(checksumMatches(record));

        const std::optional<RecordOrigin> read = recordOrigin(record);
        QVERIFY(read.has_value());
        QCOMPARE(int(read->writer), writer);
        QCOMPARE(int(read->entry), entry);
        QCOMPARE(read->saved, saved);
        // QDateTime equality compares only the instant, so this line also checks that the saved
        // offset from UTC is read back.
        QCOMPARE(read->saved.offsetFromUtc(), saved.offsetFromUtc());
    }

    // Any change after writing shows; a header of another writer is no origin of ours.
    void changedOrForeign_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<char>("value");
        QTest::addColumn<bool>("ours");
        // Byte 44 + 4 * 11 = 88 lies in the codes after the 44-byte header; byte 12 is the first
        // byte of the seconds field, byte 6 is the format version, and byte 429 is inside the
        // trailer.
        QTest::newRow("a code changed") << 44 + 4 * 11 << char(3) << true;
        QTest::newRow("the time changed") << 12 << char(0x7F) << true;
        QTest::newRow("the trailer changed") << 429 << char(0x55) << true;
        QTest::newRow("another mark") << 0 << 'X' << false;
        QTest::newRow("an unknown format version") << 6 << char(2) << false;
    }
    void changedOrForeign() {
        QFETCH(int, offset);
        QFETCH(char, value);
        QFETCH(bool, ours);
        AnswerRecord record = recordWithAll(2);
        stampRecord(record, originNow(RecordWriter::Questionnaire, RecordEntry::OnScreen));
        QVERIFY(checksumMatches(record));
        // This writes one raw byte of the record, which relies on the object's memory being the
        // byte image that the checksum covers.
        reinterpret_cast<char*>(&record)[offset] = value;
        QVERIFY(!checksumMatches(record));
        QCOMPARE(recordOrigin(record).has_value(), ours);
    }

    void foreignRecord() {
        const AnswerRecord record = recordWithAll(1); // header 0xA5..., trailer 0x3C...
        QVERIFY(!recordOrigin(record).has_value());
        QVERIFY(!checksumMatches(record));
        // A default-constructed record carries no origin either.
        QVERIFY(!recordOrigin(AnswerRecord{}).has_value());
    }
};

QTEST_APPLESS_MAIN(RecordFormatTest)
#include "tst_recordformat.moc"
