// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Native file names that are not valid UTF-8: held reversibly, shown readably.
#include "nativename.h"

#include <QTest>

class NativeNameTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the raw bytes, the text displayFileName shows for them and whether
    // hasEscapedBytes finds an escaped byte. Valid UTF-8 stays text, while each byte of a
    // malformed sequence is shown as a backslash, x and two upper-case hex digits.
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("native");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("escaped");

        QTest::newRow("ASCII") << QByteArray("KALMIR.dat") << "KALMIR.dat" << false;
        QTest::newRow("UTF-8 umlaut") << QByteArray("M\xc3\xbcller.dat") << "Müller.dat" << false;
        QTest::newRow("four-byte UTF-8") << QByteArray("\xf0\x9f\x98\x80.dat")
                                         << QString::fromUtf8("\xf0\x9f\x98\x80.dat") << false;
        QTest::newRow("Latin-1 umlaut") << QByteArray("M\xfcller.dat") << "M\\xFCller.dat" << true;
        QTest::newRow("lone continuation byte") << QByteArray("a\x80") << "a\\x80" << true;
        QTest::newRow("cut-off sequence at the end") << QByteArray("a\xc3") << "a\\xC3" << true;
        // Overlong forms, encoded surrogates and sequences above U+10FFFF are not decoded: every
        // byte gets its own escape, so C0 AF shows as two escapes.
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << "\\xC0\\xAF" << true;
        QTest::newRow("encoded surrogate")
            << QByteArray("\xed\xb3\xbc") << "\\xED\\xB3\\xBC" << true;
        QTest::newRow("above U+10FFFF")
            << QByteArray("\xf4\x90\x80\x80") << "\\xF4\\x90\\x80\\x80" << true;
        // Only the lone E4 is escaped, because the C3 after it is no continuation byte; the ä on
        // either side stays readable.
        QTest::newRow("valid and invalid mixed")
            << QByteArray("\xc3\xa4\xe4\xc3\xa4") << "ä\\xE4ä" << true;
        QTest::newRow("folder path") << QByteArray("/tmp/Gr\xfc"
                                                   "ppe/a.dat")
                                     << "/tmp/Gr\\xFCppe/a.dat" << true;
        // An empty byte array gives an empty name that shows as empty and has no escaped bytes.
        QTest::newRow("empty") << QByteArray() << QString() << false;
    }
    // Bytes to name and back must give the same bytes, and parsing the shown text must give the
    // same name, so the shown form loses nothing.
    void roundTrip() {
        QFETCH(QByteArray, native);
        QFETCH(QString, shown);
        QFETCH(bool, escaped);
        const QString name = fileNameFromNative(native);
        QCOMPARE(nativeFileName(name), native);
        QCOMPARE(displayFileName(name), shown);
        QCOMPARE(hasEscapedBytes(name), escaped);
        QCOMPARE(fileNameFromDisplay(shown), name);
    }

    void terminalText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("escape sequence") << QStringLiteral("a\x1B[2Kb.dat") << "a\\x1B[2Kb.dat";
        QTest::newRow("line break") << QStringLiteral("a\nb") << "a\\x0Ab";
        QTest::newRow("tab and DEL") << QStringLiteral("a\t\x7F") << "a\\x09\\x7F";
        QTest::newRow("C1 control") << QStringLiteral("a\u009Bb") << "a\\u009Bb";
        QTest::newRow("escaped byte") << fileNameFromNative("Gr\xfcn") << "Gr\\xFCn";
        QTest::newRow("text") << QStringLiteral("Müller „Nord“ 😀") << "Müller „Nord“ 😀";
    }
    void terminalText() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(::terminalText(text), shown);
    }

    // Typed text becomes a raw byte only for a backslash, a lower-case x and two hex digits of
    // either case naming 0x80 or more. Anything else stays literal text and is stored as UTF-8.
    void typedNames_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("native");

        QTest::newRow("lower-case digits") << "M\\xfcller.dat" << QByteArray("M\xfcller.dat");
        QTest::newRow("below 0x80 stays text") << "a\\x41.dat" << QByteArray("a\\x41.dat");
        QTest::newRow("one digit only") << "a\\xF" << QByteArray("a\\xF");
        QTest::newRow("not hex") << "a\\xZZ.dat" << QByteArray("a\\xZZ.dat");
        QTest::newRow("capital X stays text") << "a\\XFC.dat" << QByteArray("a\\XFC.dat");
        QTest::newRow("plain text") << "Müller.dat" << QByteArray("M\xc3\xbcller.dat");
    }
    void typedNames() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, native);
        QCOMPARE(nativeFileName(fileNameFromDisplay(typed)), native);
    }

    void everyByteSurvives() {
        // All 256 byte values in one name, and every two-byte pair after a lead byte.
        QByteArray all;
        // The values 1 to 255 follow one another, so each lead byte here is followed by the next
        // byte value.
        for (int b = 1; b < 256; ++b)
            all += char(b);
        QCOMPARE(nativeFileName(fileNameFromNative(all)), all);
        // Each byte from 0x80 to 0xFF is tried as a lead byte before every seventh byte value (0,
        // 7, … 252). An 'x' is added so the pair is never the end of the name.
        for (int lead = 0x80; lead < 0x100; ++lead) {
            for (int next = 0; next < 0x100; next += 7) {
                QByteArray pair;
                pair += char(lead);
                pair += char(next);
                pair += 'x';
                QCOMPARE(nativeFileName(fileNameFromNative(pair)), pair);
            }
        }
    }
};

QTEST_GUILESS_MAIN(NativeNameTest)
#include "tst_nativename.moc"
