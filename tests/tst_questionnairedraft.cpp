// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The questionnaire's draft: its text and reading it back, refusing what is no complete draft,
// where it lives, the drafts left behind, and the keeper that writes it on a thread of its own.
#include "nativename.h"
#include "questionnairedraft.h"
#include "testsupport.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimeZone>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace testsupport;

namespace {

QuestionnaireDraft draftWith(int answered, const QDateTime& changed) {
    QuestionnaireDraft draft;
    draft.changed = changed;
    for (int q = 1; q <= answered; ++q)
        draft.answers.setCode(q, q % 5);
    return draft;
}

const QDateTime kChanged(QDate(2026, 12, 13), QTime(10, 42, 5), QTimeZone(3600));

} // namespace

Q_DECLARE_METATYPE(QuestionnaireDraft)

class QuestionnaireDraftTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(scratch_.enter()); }
    void cleanup() { scratch_.leave(); }

    void roundTrip_data() {
        QTest::addColumn<QuestionnaireDraft>("draft");
        QTest::newRow("empty questionnaire") << draftWith(0, kChanged);
        QuestionnaireDraft opened = draftWith(37, kChanged);
        opened.entry = RecordEntry::InBrowser;
        // A name that is not UTF-8, and one with the characters percent-encoding must escape.
        opened.file = fileNameFromNative("/home/a/M\xFC"
                                         "ller %2F\n.dat");
        QTest::newRow("an opened file") << opened;
        QuestionnaireDraft paper = draftWith(96, kChanged);
        paper.entry = RecordEntry::FromPaper;
        paper.folder = QStringLiteral("/home/a/Bögen");
        paper.saved = 12;
        paper.checkEntry = true;
        paper.firstTyping = draftWith(90, kChanged).answers;
        QTest::newRow("second typing of a paper form") << paper;
    }
    void roundTrip() {
        QFETCH(QuestionnaireDraft, draft);
        const QByteArray bytes = draftBytes(draft);
        QVERIFY(bytes.startsWith("KALMIR-Entwurf 1\nzeit=2026-12-13T10:42:05+01:00\n"));
        const std::optional<QuestionnaireDraft> back = parseDraft(bytes);
        QVERIFY(back.has_value());
        QCOMPARE(back->answers, draft.answers);
        QCOMPARE(back->file, draft.file);
        QCOMPARE(back->folder, draft.folder);
        QVERIFY(*back == draft);
        QCOMPARE(back->changed.offsetFromUtc(), 3600);
    }

    // Anything but a complete draft is none; a key of a later version is passed over.
    void malformed_data() {
        QTest::addColumn<QByteArray>("change");
        QTest::addColumn<QByteArray>("with");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("as written") << QByteArray() << QByteArray() << true;
        QTest::newRow("a later key")
            << QByteArray("kontrolle=0\n") << QByteArray("kontrolle=0\nfarbe=blau\n") << true;
        QTest::newRow("other first line")
            << QByteArray("Entwurf 1") << QByteArray("Entwurf 2") << false;
        QTest::newRow("cut off") << QByteArray("kontrolle=0\n") << QByteArray("kontrolle=0")
                                 << false;
        QTest::newRow("95 answers")
            << QByteArray("antworten=2") << QByteArray("antworten=") << false;
        QTest::newRow("a level 6")
            << QByteArray("antworten=2") << QByteArray("antworten=6") << false;
        QTest::newRow("no time") << QByteArray("zeit=") << QByteArray("uhr=") << false;
        QTest::newRow("entry kind 9")
            << QByteArray("erfassung=1") << QByteArray("erfassung=9") << false;
        QTest::newRow("a key twice")
            << QByteArray("kontrolle=0\n") << QByteArray("kontrolle=0\nkontrolle=1\n") << false;
        QTest::newRow("a line without =")
            << QByteArray("kontrolle=0\n") << QByteArray("kontrolle=0\nunsinn\n") << false;
        // No path holds a zero byte, and what a draft names must come back as it is.
        QTest::newRow("a zero byte in a path")
            << QByteArray("kontrolle=0\n") << QByteArray("kontrolle=0\nordner=/tmp/a%00b\n")
            << false;
        QTest::newRow("a stray percent sign and a byte of another encoding in a path")
            << QByteArray("kontrolle=0\n") << QByteArray("kontrolle=0\nordner=/tmp/%\xF3x\n")
            << true;
        QTest::newRow("first typing outside paper forms")
            << QByteArray("kontrolle=0\n")
            << QByteArray("kontrolle=1\nerste=" + QByteArray(96, '-') + '\n') << false;
    }
    void malformed() {
        QFETCH(QByteArray, change);
        QFETCH(QByteArray, with);
        QFETCH(bool, accepted);
        QByteArray bytes = draftBytes(draftWith(5, kChanged));
        if (!change.isEmpty()) {
            QVERIFY(bytes.contains(change));
            bytes.replace(change, with);
        }
        QCOMPARE(parseDraft(bytes).has_value(), accepted);
    }

    void folderFromEnvironment_data() {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QString>("folder");
        QTest::newRow("XDG_STATE_HOME")
            << QByteArray("/tmp/zustand") << "/tmp/zustand/kalmir-auswertung";
        QTest::newRow("unset") << QByteArray()
                               << QDir::homePath() + "/.local/state/kalmir-auswertung";
        QTest::newRow("relative, so ignored")
            << QByteArray("zustand") << QDir::homePath() + "/.local/state/kalmir-auswertung";
    }
    void folderFromEnvironment() {
        QFETCH(QByteArray, state);
        QFETCH(QString, folder);
        const QByteArray before = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", state);
        const QString found = draftFolder();
        qputenv("XDG_STATE_HOME", before);
        QCOMPARE(found, folder);
    }

    // The keeper creates the private folder, writes only the newest content, and discards it.
    void keeperWritesAndDiscards() {
        const QString folder = scratch_.path() + QStringLiteral("/zustand/kalmir-auswertung");
        const QString path = ownDraftPath(folder);
        QVERIFY(path.endsWith(QStringLiteral("/fragebogen-%1.entwurf").arg(::getpid())));
        {
            DraftKeeper keeper(path);
            for (int answered = 0; answered <= 96; ++answered)
                keeper.keep(draftBytes(draftWith(answered, kChanged)));
            QVERIFY(keeper.flush());
            QCOMPARE(readWholeFile(path), draftBytes(draftWith(96, kChanged)));
            QCOMPARE(QFileInfo(folder).permissions() & 0x0077, QFileDevice::Permissions());
            keeper.keep("neu\n");
        }
        // What was waiting is written before the keeper ends.
        QCOMPARE(readWholeFile(path), QByteArray("neu\n"));
        DraftKeeper again(path);
        again.keep("noch einmal\n");
        again.discard();
        QVERIFY(!QFile::exists(path));
        QCOMPARE(folderEntries(folder), QStringList());
    }

    void keeperReportsFailure() {
        QVERIFY(writeFile(QStringLiteral("datei"), "kein Ordner"));
        DraftKeeper keeper(scratch_.path() + QStringLiteral("/datei/kalmir-auswertung/x.entwurf"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "nicht geschrieben: Ordner nicht vorhanden")));
        keeper.keep("x\n");
        QString reason;
        QVERIFY(!keeper.flush(&reason));
        QCOMPARE(reason, QStringLiteral("Ordner nicht vorhanden"));
        QCOMPARE(keeper.failure(), reason);
    }

    // Left drafts, newest first: this process's own (left by a window of the same number
    // before a restart) and one of a process that no longer runs; nothing that is no draft.
    void leftDraftsNewestFirst() {
        const QString folder = scratch_.path();
        QVERIFY(writeFile(ownDraftPath(folder), draftBytes(draftWith(3, kChanged))));
        QVERIFY(writeFile(folder + QStringLiteral("/fragebogen-999999999.entwurf"),
                          draftBytes(draftWith(7, kChanged.addSecs(60)))));
        QVERIFY(writeFile(folder + QStringLiteral("/fragebogen-1.entwurf"), "kaputt"));
        QVERIFY(writeFile(folder + QStringLiteral("/fragebogen-x.entwurf"),
                          draftBytes(draftWith(1, kChanged))));
        QVERIFY(writeFile(folder + QStringLiteral("/anderes.entwurf"),
                          draftBytes(draftWith(1, kChanged))));
        const QList<LeftDraft> drafts = leftDrafts(folder);
        QCOMPARE(drafts.size(), 2);
        QCOMPARE(drafts[0].draft.answers.answeredCount(), 7);
        QCOMPARE(drafts[1].path, ownDraftPath(folder));
        QVERIFY(leftDrafts(folder + QStringLiteral("/fehlt")).isEmpty());
    }

    // Only a regular file of at most a draft's size is read as one, and never through a link: a
    // link to a file of /proc, which claims no size and never ends, is passed over without
    // being read.
    void leftDraftsReadOnlyRegularFiles_data() {
        QTest::addColumn<QString>("linkTarget");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("offered");
        const QByteArray draft = draftBytes(draftWith(3, kChanged));
        QTest::newRow("a draft") << QString() << draft << true;
        QTest::newRow("a draft of 4096 bytes")
            << QString() << draft + "farbe=" + QByteArray(4096 - draft.size() - 7, 'x') + '\n'
            << true;
        QTest::newRow("a draft of 4097 bytes")
            << QString() << draft + "farbe=" + QByteArray(4097 - draft.size() - 7, 'x') + '\n'
            << false;
        QTest::newRow("a link to a draft") << QStringLiteral("echt.entwurf") << draft << false;
        QTest::newRow("a link to /proc/self/pagemap")
            << QStringLiteral("/proc/self/pagemap") << QByteArray() << false;
    }
    void leftDraftsReadOnlyRegularFiles() {
        QFETCH(QString, linkTarget);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, offered);
        const QString folder = scratch_.path();
        const QString path = folder + QStringLiteral("/fragebogen-999999999.entwurf");
        if (linkTarget.isEmpty()) {
            QVERIFY(writeFile(path, bytes));
        } else {
            if (!bytes.isEmpty())
                QVERIFY(writeFile(folder + QLatin1Char('/') + linkTarget, bytes));
            QVERIFY(QFile::link(linkTarget, path));
        }
        const QList<LeftDraft> drafts = leftDrafts(folder);
        QCOMPARE(drafts.size(), offered ? 1 : 0);
        if (offered)
            QCOMPARE(drafts[0].draft.answers.answeredCount(), 3);
    }

    // A window killed a moment ago whose parent has not yet reaped it still has a process
    // number, but runs no more: its draft is offered at once.
    void draftOfKilledWindowBeforeReaping() {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            for (;;)
                ::pause();
        }
        const auto reap = qScopeGuard([child] {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        });
        const QString folder = scratch_.path();
        QVERIFY(writeFile(folder + QStringLiteral("/fragebogen-%1.entwurf").arg(child),
                          draftBytes(draftWith(40, kChanged))));
        // A copy of this program, running: its draft stays its own.
        QVERIFY(leftDrafts(folder).isEmpty());
        QCOMPARE(::kill(child, SIGKILL), 0);
        // Waits until the child has ended, leaving it unreaped.
        siginfo_t ended{};
        QCOMPARE(::waitid(P_PID, id_t(child), &ended, WEXITED | WNOWAIT), 0);
        QCOMPARE(::kill(child, 0), 0);
        const QList<LeftDraft> drafts = leftDrafts(folder);
        QCOMPARE(drafts.size(), 1);
        QCOMPARE(drafts[0].draft.answers.answeredCount(), 40);
    }

private:
    ScratchFolder scratch_;
};

QTEST_GUILESS_MAIN(QuestionnaireDraftTest)
#include "tst_questionnairedraft.moc"
