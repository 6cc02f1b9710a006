// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The shared atomic write: permissions under the user's umask, refusing to replace, syncing.
#include "atomicfile.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

mode_t modeOf(const char* name) {
    struct stat status {};
    return ::lstat(name, &status) == 0 ? status.st_mode & 07777 : mode_t(0);
}

} // namespace

class AtomicFileTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(scratch_.enter()); }
    void cleanup() { scratch_.leave(); }

    // A new file is created for everyone the umask lets in, so that a team's shared folder
    // (umask 002) gets files the group can replace.
    void modeFollowsUmask_data() {
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("mode");
        QTest::newRow("022") << 022 << 0644;
        QTest::newRow("002, a shared folder") << 002 << 0664;
        QTest::newRow("077") << 077 << 0600;
    }
    void modeFollowsUmask() {
        QFETCH(int, umask);
        QFETCH(int, mode);
        const mode_t before = ::umask(mode_t(umask));
        QString reason;
        const bool written = writeFileAtomically(QStringLiteral("bericht.csv"), "a;b\r\n", &reason);
        ::umask(before);
        QVERIFY2(written, qPrintable(reason));
        QCOMPARE(int(modeOf("bericht.csv")), mode);
    }

    // Without replacing, any entry of the name stays as it was: a file, a link to nothing.
    void refusesToReplace_data() {
        QTest::addColumn<bool>("link");
        QTest::newRow("file") << false;
        QTest::newRow("dangling link") << true;
    }
    void refusesToReplace() {
        QFETCH(bool, link);
        if (link)
            QCOMPARE(::symlink("nirgends.dat", "Bogen-001.dat"), 0);
        else
            QVERIFY(writeFile(QStringLiteral("Bogen-001.dat"), "earlier"));
        const QStringList before = folderEntries(QStringLiteral("."));
        QString reason;
        QVERIFY(!writeFileAtomically(QStringLiteral("Bogen-001.dat"), "new", &reason,
                                     {.sync = true, .replace = false}));
        QCOMPARE(reason, QStringLiteral("Datei ist schon vorhanden"));
        QCOMPARE(folderEntries(QStringLiteral(".")), before);
        if (!link)
            QCOMPARE(readWholeFile(QStringLiteral("Bogen-001.dat")), QByteArray("earlier"));
    }

    void writesNewFileSynced_data() {
        QTest::addColumn<bool>("replace");
        QTest::newRow("new name, not replacing") << false;
        QTest::newRow("new name, replacing") << true;
    }
    void writesNewFileSynced() {
        QFETCH(bool, replace);
        QString reason;
        QVERIFY2(writeFileAtomically(QStringLiteral("KALMIR.dat"), "content", &reason,
                                     {.sync = true, .replace = replace}),
                 qPrintable(reason));
        QCOMPARE(folderEntries(QStringLiteral(".")), QStringList{QStringLiteral("KALMIR.dat")});
        QCOMPARE(readWholeFile(QStringLiteral("KALMIR.dat")), QByteArray("content"));
    }

    // A drop folder (writable, not readable): the file stands under its name once renamed, so
    // that a folder entry which cannot be flushed is no failure.
    void syncedIntoDropFolder() {
        QVERIFY(QDir().mkdir(QStringLiteral("abgabe")));
        QCOMPARE(::chmod(QFile::encodeName(scratch_.path()).constData(), 0711), 0);
        QCOMPARE(::chmod("abgabe", 0333), 0);
        const std::optional<bool> written = runAsOrdinaryUser([] {
            return writeFileAtomically(QStringLiteral("abgabe/KALMIR.dat"), "content", nullptr,
                                       {.sync = true, .replace = false});
        });
        ::chmod("abgabe", 0700);
        ::chmod(QFile::encodeName(scratch_.path()).constData(), 0700);
        if (!written)
            QSKIP("cannot switch to the user nobody");
        QVERIFY(*written);
        QCOMPARE(readWholeFile(QStringLiteral("abgabe/KALMIR.dat")), QByteArray("content"));
    }

private:
    ScratchFolder scratch_;
};

QTEST_APPLESS_MAIN(AtomicFileTest)
#include "tst_atomicfile.moc"
