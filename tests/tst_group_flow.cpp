// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The group evaluation flow, driven with its real dialogs and message boxes.
#include "KALMIRAuswg.h"
#include "KALMIRAuswgInfo.h"
#include "areawindow.h"
#include "boxes.h"
#include "catalogue.h"
#include "flowsupport.h"
#include "gauge.h"
#include "groupscan.h"
#include "messages.h"
#include "nativename.h"

#include <QCoreApplication>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;

namespace {

using FolderBuilder = std::function<bool(const QDir&)>;

// The text of the save question; questionsInOrder expects it as the second box the flow shows, and
// boxButtonsAnswerTheirKeysAtOnce asks it directly.
const QString kSaveQuestion = QStringLiteral("Sollen die Grafiken abgespeichert werden?");
// The series boxes offer this button to stop reporting one file per box. The ampersand marks A as
// its Alt mnemonic, which the "series ended with Alt+A" row types.
const QString kEndSeries = QStringLiteral("&Alle weiteren überspringen");
// A button text no box has, so that the script closes the box through its frame.
const QString kCloseBox = QStringLiteral("(Fenster schließen)");

// The not-openable message for file `name`.
QString notOpenable(const QString& name) {
    // Expected texts are built with this helper so that they match the flow's message word for
    // word.
    return QStringLiteral("Datei %1 lässt sich nicht öffnen").arg(name);
}

// `count` files of 431 bytes, "k001.dat" and so on.
// `count` short files; with `mixed`, every even one is no answer file instead (code 9 at
// statement 3).
bool writeShortFiles(const QDir& d, int count, bool mixed = false) {
    // Names are padded to four digits (k0001.dat, k0002.dat …), so a name sort keeps them in
    // number order, k0002 before k0010. The expected message order depends on this, and 1200 files
    // still fit in four digits.
    for (int i = 1; i <= count; ++i) {
        const QString name = QStringLiteral("k%1.dat").arg(i, 4, 10, QLatin1Char('0'));
        // With mixed, i = 2 becomes a full record whose statement 3 holds 9, and i = 3 becomes a
        // record cut to 431 bytes. Without mixed, every file is cut short.
        if (!(mixed && i % 2 == 0 ? writeAnswerFile(d, name, recordWith(2, {{3, 9}}))
                                  : writeAnswerFile(d, name, recordWithAll(2), 431)))
            return false;
    }
    // Reached only when every write succeeded; the first failing write returns false at once.
    return true;
}

} // namespace

// Registers the builder type so that QTest data columns can hold the lambdas and QFETCH can hand
// them back.
Q_DECLARE_METATYPE(FolderBuilder)

class GroupFlowTest : public QObject {
    Q_OBJECT

    // Runs the flow on `folder` (the file dialog picks `chosen` there, nothing when empty) with
    // the boxes answered by `buttons`; `window_` holds the window once the flow has finished.
    void run(const QString& folder, const QStringList& buttons, QStringList* texts = nullptr,
             const QString& chosen = QStringLiteral("a.dat"),
             FirstWindow first = FirstWindow::Read) {
        // Each run gets a fresh main window, owned by window_ so that the test body can inspect it
        // after run returns; cleanup destroys it.
        window_ = std::make_unique<Tkalmirauswgfrm>();
        // An empty optional means the file dialog is cancelled, not answered.
        std::optional<QString> path;
        // An empty chosen name leaves path unset; cancelledDialogEndsTheProgram uses this to
        // cancel the dialog.
        if (!chosen.isEmpty())
            path = QDir(folder).filePath(chosen);
        // Kept in flow_ so tests can still ask for titles, the dialog folder and whether the
        // prepared dialog ran.
        flow_ = std::make_unique<FlowRun>(path, buttons, first);
        // A QVERIFY failure here returns only from run, so each caller checks
        // QTest::currentTestFailed() before going on.
        QVERIFY(flow_->run(*window_) != LoopEnd::Hung);
        // The program-wide first-activation flag must have been used up by the flow;
        // secondActivationChangesNothing relies on it staying cleared.
        QVERIFY(!firstActivation);
        verifyOneDialogInStartFolder(*flow_, window_.get());
        // No box or dialog may still be open once the flow has finished.
        QVERIFY(!QApplication::activeModalWidget());
        // Texts are copied only when the caller asks; lastSeen_ is always filled, so
        // markupInFileNames can read the boxes without passing a list.
        if (texts != nullptr)
            *texts = flow_->script().texts();
        lastSeen_ = flow_->script().seen();
    }

private slots:
    // Program-wide variables and counters survive between test functions, so they are reset before
    // each one; otherwise participantCount from an earlier run would leak in.
    void init() {
        resetProgramState();
        KALMIRAuswg::resetCounters();
        // The box titles checked in unreadableSeries and messageBoxesCarryTheApplicationTitle
        // equal this name.
        QCoreApplication::setApplicationName(QStringLiteral("KALMIR Auswertung Gruppe Dornhag"));
        QVERIFY(dir_.isValid());
        // The flow changes the current directory to the chosen file's folder, so the starting
        // directory is remembered for cleanup.
        home_ = QDir::currentPath();
    }
    void cleanup() {
        window_.reset();
        flow_.reset();
        // The old directory is restored before the temporary folder is removed, so the process is
        // not left inside a deleted folder.
        QDir::setCurrent(home_);
        dir_.remove();
        // A new QTemporaryDir replaces the removed one, so the next test starts in a fresh, empty
        // folder.
        dir_ = QTemporaryDir();
    }

    void informationWindow() {
        Tkalmirauswginfofrm info;
        QCOMPARE(info.windowTitle(), QStringLiteral("Informationen zur KALMIR-Gruppenauswertung"));
        // Every window carries its class's name as its object name.
        QCOMPARE(info.objectName(), QStringLiteral("Tkalmirauswginfofrm"));
        // A temporary main window is built only to read its object name.
        QCOMPARE(Tkalmirauswgfrm().objectName(), QStringLiteral("Tkalmirauswgfrm"));
        QCOMPARE(info.Label2->text(),
                 QStringLiteral("Zum Start der Auswertung markieren Sie bitte eine beliebige "
                                "Datei in diesem Ordner. Die Grafik der Gesamtauswertung wird "
                                "als \"KALMIR-Gruppe.jpg\" im selben Ordner abgelegt."));
        // Geometries are pinned to exact pixels, so any layout change in the information window
        // fails here.
        QCOMPARE(info.Label3->geometry(), QRect(24, 144, 480, 73));
        QCOMPARE(info.Image1->geometry(), QRect(24, 224, 69, 97));
        QCOMPARE(info.BitBtn1->geometry(), QRect(184, 312, 153, 33));
        // As the default button, BitBtn1 is what Enter activates.
        QVERIFY(info.BitBtn1->isDefault());
    }

    void questionsInOrder() {
        // Information window first, then the save question, then the file dialog.
        const QDir d(dir_.path());
        // A single readable file, so no message box follows the two questions.
        QVERIFY(writeAnswerFile(d, "a.dat", recordWithAll(3)));
        QStringList texts;
        // "OK" closes the information window and "&Ja" answers the save question.
        run(dir_.path(), {"OK", "&Ja"}, &texts);
        QVERIFY(!QTest::currentTestFailed());
        // Only the information window and the save question appear; the readable file causes no
        // message.
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[1], kSaveQuestion);
        // Answering "&Ja" sets the program-wide save flag, and the pictures are named after the
        // group.
        QVERIFY(saveGraphics);
        QCOMPARE(graphicBaseName, QStringLiteral("KALMIR-Gruppe"));
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link.
        QCOMPARE(QDir::currentPath(), QDir(dir_.path()).canonicalPath());
    }

    // The file dialog comes after the save question, in the folder the program started in. It
    // is built while the user reads the information window, and that one is shown; a user who
    // answers the window before it is painted gets the same dialog, built when the flow
    // reaches it.
    void fileDialogPreparedWhileReading_data() { addFirstWindowRows(); }
    void fileDialogPreparedWhileReading() {
        // Each row from addFirstWindowRows says how the information window is answered and whether
        // the dialog prepared during reading is the one that runs.
        QFETCH(FirstWindow, first);
        QFETCH(bool, prepared);
        QVERIFY(writeAnswerFile(QDir(dir_.path()), "a.dat", recordWithAll(2)));
        // Makes the temporary folder the start folder, so the dialog is expected to open there.
        QDir::setCurrent(dir_.path());
        run(dir_.path(), {"OK", "&Nein"}, nullptr, QStringLiteral("a.dat"), first);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(flow_->titles(),
                 (QStringList{"Informationen zur KALMIR-Gruppenauswertung", "Bestätigung"}));
        // Only the two windows in titles come before the file dialog; neither is opened twice.
        QCOMPARE(flow_->windowsBeforeDialog(), 2);
        QCOMPARE(flow_->ranPreparedDialog(), prepared);
        QCOMPARE(QDir(flow_->dialogFolder()).canonicalPath(), QDir(dir_.path()).canonicalPath());
        // One readable file fills all eight bars.
        QCOMPARE(window_->barCount(), 8);
    }

    void cancelledDialogEndsTheProgram() {
        const QDir d(dir_.path());
        QVERIFY(writeAnswerFile(d, "a.dat", recordWithAll(3)));
        QStringList texts;
        // An empty chosen name cancels the file dialog after both questions have been answered.
        run(dir_.path(), {"OK", "&Ja"}, &texts, QString());
        QVERIFY(!QTest::currentTestFailed());
        auto& window = window_;
        // The window may hide after the flow returns, so the test waits up to kPatienceMs for it.
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), kPatienceMs);
        QCOMPARE(texts.size(), 2);
        // A cancelled dialog evaluates nothing, so no bar is drawn.
        QCOMPARE(window->barCount(), 0);
    }

    void outcomes_data() {
        QTest::addColumn<FolderBuilder>("build");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("participantLine");
        QTest::addColumn<QList<double>>("bars");
        QTest::addColumn<bool>("notice");
        QTest::addColumn<bool>("detailEnabled");

        // All codes at 2 show every bar at 60.
        QTest::newRow("one file") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "a.dat", recordWithAll(2));
        }) << QStringList{} << "1 Teilnehmer"
                                  << QList<double>{60, 60, 60, 60, 60, 60, 60, 60} << false << true;
        // Codes 4, 0 and 2 average 2 and give the same 60 bars as one file at 2; kurz.dat, cut to
        // 431 bytes, is reported and is not counted as a participant.
        QTest::newRow("three readable, one short")
            << FolderBuilder([](const QDir& d) {
                   return writeAnswerFile(d, "a.dat", recordWithAll(4)) &&
                          writeAnswerFile(d, "b.dat", recordWithAll(0)) &&
                          writeAnswerFile(d, "c.dat", recordWithAll(2)) &&
                          writeAnswerFile(d, "kurz.dat", recordWithAll(4), 431);
               })
            << QStringList{"Datei kurz.dat lässt sich nicht öffnen"} << "3 Teilnehmer"
            << QList<double>{60, 60, 60, 60, 60, 60, 60, 60} << false << true;
        // The third file is cut to 3 bytes. The expected message writes its unreadable byte as an
        // escape rather than the raw byte.
        QTest::newRow("Latin-1 names pooled and reported readably")
            << FolderBuilder([](const QDir& d) {
                   return writeAnswerFile(d, "a.dat", recordWithAll(2)) &&
                          writeAnswerFile(d, fileNameFromNative("M\xfcller.dat"),
                                          recordWithAll(2)) &&
                          writeAnswerFile(d, fileNameFromNative("Z\xfcrn.dat"), recordWithAll(2),
                                          3);
               })
            << QStringList{"Datei Z\\xFCrn.dat lässt sich nicht öffnen"} << "2 Teilnehmer"
            << QList<double>{60, 60, 60, 60, 60, 60, 60, 60} << false << true;
        // b.dat leaves question 15 unanswered. The bars still show 100 from the answered codes,
        // but the notice appears.
        QTest::newRow("missing answer shows the notice")
            << FolderBuilder([](const QDir& d) {
                   return writeAnswerFile(d, "a.dat", recordWithAll(4)) &&
                          writeAnswerFile(d, "b.dat", recordWith(4, {{15, -1}}));
               })
            << QStringList{} << "2 Teilnehmer"
            << QList<double>{100, 100, 100, 100, 100, 100, 100, 100} << true << true;
        // The first file answers only code 1 and lacks area 6. The other areas average codes 1 and
        // 3 to 2, which shows as 60, while area 6 takes b.dat's 3 alone and shows 80. The gap
        // raises the notice.
        QTest::newRow("unanswered area pooled when others answer it")
            << FolderBuilder([](const QDir& d) {
                   return writeAnswerFile(d, "0-zuerst.dat", withoutArea6(1)) &&
                          writeAnswerFile(d, "b.dat", recordWithAll(3));
               })
            << QStringList{} << "2 Teilnehmer" << QList<double>{60, 60, 60, 60, 60, 80, 60, 60}
            << true << true;
        // When no file answers area 6, the evaluation is abandoned: there is no participant line,
        // no bars, and the area windows stay disabled.
        QTest::newRow("area nobody answered abandons") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "a.dat", withoutArea6(1)) &&
                   writeAnswerFile(d, "b.dat", withoutArea6(3));
        }) << QStringList{"Keine oder nicht genügend Einzelauswertungen vorhanden"}
                                                       << QString() << QList<double>{} << false
                                                       << false;
        // a.dat is cut to 10 bytes and reported. b.jpg gets no message at all, so only a.dat is
        // reported before "nothing found"; the detail button stays enabled.
        QTest::newRow("nothing readable") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "a.dat", recordWithAll(2), 10) &&
                   writeAnswerFile(d, "b.jpg", recordWithAll(2));
        }) << QStringList{"Datei a.dat lässt sich nicht öffnen", "Keine auswertbare Datei gefunden"}
                                          << QString() << QList<double>{} << false << true;
    }
    void outcomes() {
        QFETCH(FolderBuilder, build);
        QFETCH(QStringList, messages);
        QFETCH(QString, participantLine);
        QFETCH(QList<double>, bars);
        QFETCH(bool, notice);
        QFETCH(bool, detailEnabled);
        QVERIFY(build(QDir(dir_.path())));

        QStringList texts;
        run(dir_.path(), {"OK", "&Ja"}, &texts);
        QVERIFY(!QTest::currentTestFailed());
        auto& window = window_;
        // The first two texts are the information window and the save question; the rest are the
        // messages.
        QCOMPARE(texts.mid(2), messages);
        // The main window stays visible whatever the outcome, even when the evaluation is
        // abandoned.
        QVERIFY(window->isVisible());

        QList<double> shown;
        for (int i = 0; i < window->barCount(); ++i)
            shown << window->barValue(i);
        QCOMPARE(shown, bars);
        // The title is the group heading, plus the participant line only when the row expects one.
        QStringList title{QStringLiteral("KALMIR-Gruppenauswertung")};
        if (!participantLine.isEmpty())
            title << participantLine;
        QCOMPARE(window->titleLines(), title);
        // Label1 carries the notice text and is empty otherwise.
        QCOMPARE(window->Label1->text().isEmpty(), !notice);
        if (notice)
            QCOMPARE(window->Label1->text(),
                     QStringLiteral("Es wurden nicht alle Fragen beantwortet, daher ist diese "
                                    "Grafik nicht genau"));
        QCOMPARE(window->detail->isEnabled(), detailEnabled);
        // An abandoned evaluation saves no pictures, whatever the answer was.
        QCOMPARE(saveGraphics, detailEnabled);
    }

    // The flow's program-wide variables and the windows give the numbers of
    // evaluateGroupFolder(): the bars, the gauges the area windows compute from answerBuffer and
    // questionAnswered, participantCount and its title line, the notice, the unreadable files,
    // and the outcome's message.
    void sameNumbersAsTheModel_data() {
        QTest::addColumn<FolderBuilder>("build");
        QTest::newRow("complete answers") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "a.dat", recordWithAll(4)) &&
                   writeAnswerFile(d, "b.dat", recordWith(1, {{15, 0}, {94, 3}}));
        });
        QTest::newRow("unanswered questions") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "a.dat", recordWith(2, {{15, -1}, {1, -1}})) &&
                   writeAnswerFile(d, "b.dat", recordWith(3, {{15, -1}, {40, -1}})) &&
                   writeAnswerFile(d, "c.dat", withoutArea6(4));
        });
        // Codes such as 9, -2, 400, -7 and 5 turn a file into a no-answer file, so this row checks
        // that those files are skipped with a reason.
        QTest::newRow("codes outside -1..4: no answer files") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "a.dat", recordWith(2, {{1, 9}, {15, -2}, {50, 400}})) &&
                   writeAnswerFile(d, "b.dat", recordWith(0, {{15, -7}, {94, 5}}));
        });
        QTest::newRow("no answer file beside answers") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "a.dat", recordWithAll(4)) &&
                   writeAnswerFile(d, "b.dat", recordWith(2, {{3, 9}})) &&
                   writeAnswerFile(d, "c.dat", recordWith(0, {{15, -1}}));
        });
        QTest::newRow("unreadable file in the folder") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "a.dat", recordWithAll(3)) &&
                   writeAnswerFile(d, "b.dat", recordWithAll(0), 431) &&
                   writeAnswerFile(d, "c.dat", recordWith(1, {{7, 4}}), 500);
        });
        QTest::newRow("nothing readable") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "a.dat", recordWithAll(2), 10) &&
                   writeAnswerFile(d, "b.jpg", recordWithAll(2));
        });
        // c.dat is written with 0 bytes, beside two files that both lack area 6.
        QTest::newRow("abandoned") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "a.dat", withoutArea6(1)) &&
                   writeAnswerFile(d, "b.dat", withoutArea6(3)) &&
                   writeAnswerFile(d, "c.dat", recordWithAll(3), 0);
        });
        // Twelve files with base codes 0 to 4 in turn. File i sets question 1 + i to (i + 2) % 5
        // and leaves question 96 - i unanswered, so each file changes different questions.
        QTest::newRow("several participants") << FolderBuilder([](const QDir& d) {
            for (int i = 0; i < 12; ++i)
                if (!writeAnswerFile(d, QStringLiteral("t%1.dat").arg(i, 2, 10, QLatin1Char('0')),
                                     recordWith(i % 5, {{1 + i, (i + 2) % 5}, {96 - i, -1}})))
                    return false;
            return true;
        });
    }
    void sameNumbersAsTheModel() {
        QFETCH(FolderBuilder, build);
        QVERIFY(build(QDir(dir_.path())));
        QStringList texts;
        run(dir_.path(), {"OK", "&Ja"}, &texts);
        QVERIFY(!QTest::currentTestFailed());
        // The model is run afterwards on the same folder, and every number the flow left behind is
        // compared with it.
        const EvaluationResult expected = evaluateGroupFolder(dir_.path());

        QCOMPARE(shownBars(*window_), resultBars(expected));
        // participantCount is cast so that both sides of QCOMPARE have the same type.
        QCOMPARE(std::uint64_t(KALMIRAuswg::participantCount), expected.participants);
        QStringList messages;
        // Each skipped file yields one message, in the model's order, before the outcome's own
        // message.
        for (const SkippedFile& file : expected.skipped)
            messages << file.text();
        QStringList title{QStringLiteral("KALMIR-Gruppenauswertung")};
        switch (expected.outcome) {
        case EvaluationResult::Outcome::Evaluated:
            title << QStringLiteral("%1 Teilnehmer").arg(expected.participants);
            break;
        case EvaluationResult::Outcome::NothingFound:
            messages << QStringLiteral("Keine auswertbare Datei gefunden");
            break;
        case EvaluationResult::Outcome::Abandoned:
            messages << QStringLiteral("Keine oder nicht genügend Einzelauswertungen vorhanden");
            break;
        case EvaluationResult::Outcome::Unreadable:
            // The model can report Unreadable, but a folder as a whole never should be, so
            // reaching it fails the test.
            QFAIL("a folder is never unreadable as a whole");
        }
        QCOMPARE(texts.mid(2), messages);
        QCOMPARE(window_->titleLines(), title);
        // The notice appears only when files were evaluated and some answer was missing.
        QCOMPARE(!window_->Label1->text().isEmpty(), expected.evaluated() && !expected.allAnswered);
        // The area windows can be opened unless the evaluation was abandoned.
        QCOMPARE(window_->detail->isEnabled(),
                 expected.outcome != EvaluationResult::Outcome::Abandoned);
        // Gauges are compared only when the area windows can be opened.
        if (window_->detail->isEnabled())
            QCOMPARE(shownGauges(window_.get()), resultGauges(expected));
    }

    // A handful of unreadable files get one plain box each. With more, every box but the last
    // offers to end the series; the files left are then reported in one box with their number,
    // their names in its details.
    void unreadableSeries_data() {
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("mixed"); // every even file no answer file instead of short
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("messages");
        // A non-empty entry such as "x" means that box should offer kEndSeries; an empty entry
        // means it should not.
        QTest::addColumn<QStringList>("endable"); // per box: whether it offers the end
        QTest::addColumn<QString>("details");     // of the last box

        const auto names = [](int from, int to) {
            QStringList list;
            for (int i = from; i <= to; ++i)
                list << QStringLiteral("k%1.dat").arg(i, 4, 10, QLatin1Char('0'));
            return list;
        };
        const auto messages = [&](int from, int to) {
            QStringList list;
            for (const QString& name : names(from, to))
                list << notOpenable(name);
            return list;
        };
        const auto mixedMessages = [&](int from, int to) {
            QStringList list;
            for (int i = from; i <= to; ++i) {
                const QString name = names(i, i).first();
                list << (i % 2 == 0
                             ? name + QStringLiteral(
                                          " ist keine Antwortdatei: Aussage 3 hat den Wert 9")
                             : notOpenable(name));
            }
            return list;
        };
        const QString nothing = QStringLiteral("Keine auswertbare Datei gefunden");
        // Five unreadable files each get a plain box, then "nothing found": six boxes, none
        // offering the end.
        QTest::newRow("five: plain boxes only")
            << 5 << false << QStringList{} << messages(1, 5) + QStringList{nothing}
            << QStringList{"", "", "", "", "", ""} << QString();
        // With seven files, every box but the last file's offers the end; the "nothing found" box
        // never does.
        QTest::newRow("seven, all confirmed")
            << 7 << false << QStringList{} << messages(1, 7) + QStringList{nothing}
            << QStringList{"x", "x", "x", "x", "x", "x", "", ""} << QString();
        // Ending at the second box folds files 3 to 7 into one summary, which counts 5 and lists
        // their names, one per line, in its details.
        QTest::newRow("seven, ended at the second")
            << 7 << false << QStringList{"OK", kEndSeries}
            << messages(1, 2) + QStringList{"Weitere 5 Dateien lassen sich nicht öffnen.", nothing}
            << QStringList{"x", "x", "", ""} << names(3, 7).join(QLatin1Char('\n'));
        // Closing the first box through its frame ends the series just as the end button does; the
        // summary counts the other 6.
        QTest::newRow("seven, ended by closing the first box")
            << 7 << false << QStringList{kCloseBox}
            << messages(1, 1) + QStringList{"Weitere 6 Dateien lassen sich nicht öffnen.", nothing}
            << QStringList{"x", "", ""} << QString();
        // Ending with one file left uses the singular wording instead of a count.
        QTest::newRow("seven, ended at the last but one")
            << 7 << false << QStringList{"OK", "OK", "OK", "OK", "OK", kEndSeries}
            << messages(1, 6) + QStringList{"Eine weitere Datei lässt sich nicht öffnen.", nothing}
            << QStringList{"x", "x", "x", "x", "x", "x", "", ""} << QString();
        // The count 1199 is written with a full stop as the thousands separator.
        QTest::newRow("1200, ended at once")
            << 1200 << false << QStringList{kEndSeries}
            << messages(1, 1) +
                   QStringList{"Weitere 1.199 Dateien lassen sich nicht öffnen.", nothing}
            << QStringList{"x", "", ""} << QString();
        // Files left out for either reason share one series; the summary names each with its
        // reason.
        QTest::newRow("seven of both kinds, all confirmed")
            << 7 << true << QStringList{} << mixedMessages(1, 7) + QStringList{nothing}
            << QStringList{"x", "x", "x", "x", "x", "x", "", ""} << QString();
        // Once the series mixes both kinds, the summary uses a wording that covers both, and its
        // details give each file's full reason.
        QTest::newRow("seven of both kinds, ended at the second")
            << 7 << true << QStringList{"OK", kEndSeries}
            << mixedMessages(1, 2) +
                   QStringList{"Weitere 5 Dateien werden nicht ausgewertet.", nothing}
            << QStringList{"x", "x", "", ""} << mixedMessages(3, 7).join(QLatin1Char('\n'));
    }
    void unreadableSeries() {
        QFETCH(int, files);
        QFETCH(bool, mixed);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, endable);
        QFETCH(QString, details);
        QVERIFY(writeShortFiles(QDir(dir_.path()), files, mixed));

        auto window = std::make_unique<Tkalmirauswgfrm>();
        // "&Nein" answers the save question, and the row's buttons then answer the series boxes in
        // order.
        FlowRun flow(QDir(dir_.path()).filePath("k0001.dat"), QStringList{"OK", "&Nein"} + buttons);
        QCOMPARE(flow.run(*window), LoopEnd::Running);
        const ModalScript& script = flow.script();
        // Two question boxes come first, then one box for each expected message.
        QCOMPARE(script.seen().size(), 2 + messages.size());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(script.texts().mid(2), messages);
        for (qsizetype i = 0; i < endable.size(); ++i) {
            const ModalScript::Seen& seen = script.seen()[2 + i];
            QCOMPARE(seen.title, QStringLiteral("KALMIR Auswertung Gruppe Dornhag"));
            QCOMPARE(seen.buttons.contains(kEndSeries), !endable[i].isEmpty());
        }
        // The summary box, when there is one, names every file it stands for.
        const ModalScript::Seen& summary = script.seen()[script.seen().size() - 2];
        if (!details.isEmpty())
            QCOMPARE(summary.details, details);
        // The details hold one line per file not shown on its own. messages.size() - 2 removes the
        // summary and "nothing found" from the count; for example, seven files ended at the second
        // box give 4 - 2 = 2 single boxes and 7 - 2 = 5 lines.
        if (summary.text.endsWith(QLatin1Char('.'))) // only the summary ends with a full stop
            QCOMPARE(summary.details.count(QLatin1Char('\n')) + 1,
                     qsizetype(files) - (messages.size() - 2));
        // No file was readable, so no bar is drawn.
        QCOMPARE(window->barCount(), 0);
    }

    // examples/team with what a team lead leaves beside it: the exported table, a report and a
    // note. The five answer files are pooled, the others named in the series of messages, and no
    // bar passes 100.
    void strayFilesInATeamFolder() {
        const QDir d(dir_.path());
        // Copies every file of the example team folder next to the stray files.
        for (const QString& name : QDir(KALMIR_EXAMPLES_DIR "/team").entryList(QDir::Files))
            QVERIFY(QFile::copy(KALMIR_EXAMPLES_DIR "/team/" + name, d.filePath(name)));
        // Each file a heading and lines repeated to 600 bytes.
        const auto repeated = [](QByteArray bytes, const QByteArray& line) {
            while (bytes.size() < 600)
                bytes += line;
            return bytes;
        };
        const QByteArray table = repeated("Art;Nr;Bereich;Text;Prozent\r\n",
                                          "Bereich;1;Strukturkompetenz;Strukturkompetenz;71\r\n");
        const QByteArray pdf = repeated("%PDF-1.4\n", "\x80 0 obj\n");
        const QByteArray note = repeated("Notiz\n", "Bitte bis Freitag abgeben. ");
        QVERIFY(writeFile(d.filePath("antworten.csv"), table));
        QVERIFY(writeFile(d.filePath("bericht.pdf"), pdf));
        QVERIFY(writeFile(d.filePath("notiz.txt"), note));
        QStringList texts;
        run(dir_.path(), {"OK", "&Nein"}, &texts, QStringLiteral("Ahrens.dat"));
        QVERIFY(!QTest::currentTestFailed());
        const QStringList messages = texts.mid(2);
        // Only the three stray files are reported; the copied answer files raise no message.
        QCOMPARE(messages.size(), 3);
        const QStringList names{"antworten.csv", "bericht.pdf", "notiz.txt"};
        // The messages arrive in name order, and each rejects its file at statement 1.
        for (qsizetype i = 0; i < names.size(); ++i)
            QVERIFY2(messages[i].startsWith(names[i] + " ist keine Antwortdatei: Aussage 1 hat den "
                                                       "Wert "),
                     qPrintable(messages[i]));
        QCOMPARE(KALMIRAuswg::participantCount, std::uint64_t(5));
        QCOMPARE(window_->titleLines().last(), QStringLiteral("5 Teilnehmer"));
        // Every bar must lie in 1..100, so the stray files cannot push a mean out of range.
        for (std::int64_t bar : shownBars(*window_))
            QVERIFY(bar > 0 && bar <= 100);
    }

    // Texts are shown as they are: a file name is never taken for markup.
    void markupInFileNames() {
        const QDir d(dir_.path());
        // A file cut to 431 bytes and another cut to 10 bytes both have names that look like
        // markup.
        QVERIFY(writeAnswerFile(d, "<b>fett<i>.dat", recordWithAll(2), 431));
        QVERIFY(writeAnswerFile(d, "&amp;.dat", recordWithAll(2), 10));
        QVERIFY(writeAnswerFile(d, "a.dat", recordWithAll(2)));
        run(dir_.path(), {"OK", "&Nein"});
        QVERIFY(!QTest::currentTestFailed());
        QStringList texts;
        QList<bool> literal;
        // run fills lastSeen_ even without a text list, so texts and literal flags are read from
        // it.
        for (const ModalScript::Seen& seen : lastSeen_) {
            texts << seen.text;
            literal << seen.literal;
        }
        // The listing sorts "&" before "<".
        QCOMPARE(texts.mid(2),
                 (QStringList{notOpenable("&amp;.dat"), notOpenable("<b>fett<i>.dat")}));
        // Every box, the two questions included, must have shown its text as plain text.
        QCOMPARE(literal, QList<bool>(texts.size(), true));
    }

    // A button chosen with its key answers at once: the box has closed when the key has been
    // handled, without the tenth of a second in which Qt first shows the button pressed.
    void boxButtonsAnswerTheirKeysAtOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<bool>("answer"); // "&Ja", or the series goes on
        QTest::newRow("Alt+J") << "confirmation" << int(Qt::Key_J) << true << true;
        QTest::newRow("Alt+N") << "confirmation" << int(Qt::Key_N) << true << false;
        QTest::newRow("N alone") << "confirmation" << int(Qt::Key_N) << false << false;
        QTest::newRow("series ended with Alt+A") << "series" << int(Qt::Key_A) << true << false;
    }
    void boxButtonsAnswerTheirKeysAtOnce() {
        QFETCH(QString, kind);
        QFETCH(int, key);
        QFETCH(bool, alt);
        QFETCH(bool, answer);
        bool closedAtOnce = false;
        // Typed once the box holds the keyboard: before, the key is not the box's.
        answerNextModal(
            [&](QWidget* modal) {
                // The key goes to the widget that holds focus in the box, or to the box itself
                // when no child has focus.
                QWidget* focus = modal->focusWidget() != nullptr ? modal->focusWidget() : modal;
                QTest::keyClick(focus, Qt::Key(key), alt ? Qt::AltModifier : Qt::NoModifier);
                // Visibility is read right after the key is handled; a box that waited for the
                // pressed-button animation would still be visible here.
                closedAtOnce = !modal->isVisible();
                // The box is closed anyway, so a failing case cannot leave it open and block the
                // test.
                modal->close();
            },
            Answerable::HoldsKeyboard);
        // askConfirmation yields true for "&Ja". For the series box, false means the series was
        // ended.
        const bool answered =
            kind == QLatin1String("confirmation")
                ? askConfirmation(nullptr, kSaveQuestion)
                : showPlainMessageOrEnd(nullptr, notOpenable("a.dat"), kEndSeries);
        QVERIFY(closedAtOnce);
        QCOMPARE(answered, answer);
    }

    void everyBoxShowsItsTextLiterally_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        // Four kinds of box times two texts give eight rows.
        for (const char* kind : {"plain", "series", "error", "confirmation"}) {
            QTest::addRow("%s, tags", kind) << kind << "Datei <b>fett<i>.dat kaputt";
            QTest::addRow("%s, entity and tag", kind) << kind << "<u>&amp;.dat</u> &lt;";
        }
    }
    void everyBoxShowsItsTextLiterally() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        // The script records each box shown while it lives; each call below shows exactly one.
        ModalScript script;
        if (kind == QLatin1String("plain"))
            showPlainMessage(nullptr, text);
        else if (kind == QLatin1String("series"))
            showPlainMessageOrEnd(nullptr, text, kEndSeries);
        else if (kind == QLatin1String("error"))
            showErrorMessage(nullptr, text);
        else
            askConfirmation(nullptr, text);
        QCOMPARE(script.seen().size(), 1);
        QCOMPARE(script.seen()[0].text, text);
        QVERIFY(script.seen()[0].literal);
    }

    void messageBoxesCarryTheApplicationTitle() {
        // A 5-byte file cannot be opened, so a message box follows the two questions.
        QVERIFY(writeAnswerFile(QDir(dir_.path()), "a.dat", recordWithAll(2), 5));
        auto window = std::make_unique<Tkalmirauswgfrm>();
        FlowRun flow(QDir(dir_.path()).filePath("a.dat"), {"OK", "&Nein"});
        QCOMPARE(flow.run(*window), LoopEnd::Running);
        const ModalScript& script = flow.script();
        // Four boxes: the information window, the confirmation, the not-openable message and
        // "nothing found".
        QCOMPARE(script.seen().size(), 4);
        QCOMPARE(script.seen()[1].title, QStringLiteral("Bestätigung"));
        QCOMPARE(script.seen()[2].title, QStringLiteral("KALMIR Auswertung Gruppe Dornhag"));
        QCOMPARE(script.seen()[3].title, QStringLiteral("KALMIR Auswertung Gruppe Dornhag"));
        // "&Nein" leaves the save flag cleared.
        QVERIFY(!saveGraphics);
    }

    void secondActivationChangesNothing() {
        QVERIFY(writeAnswerFile(QDir(dir_.path()), "a.dat", recordWithAll(2)));
        run(dir_.path(), {"OK", "&Nein"});
        QVERIFY(!QTest::currentTestFailed());
        auto& window = window_;
        QCOMPARE(window->barCount(), 8);
        QEvent activate(QEvent::WindowActivate);
        // The activation event is delivered synchronously, as a second activation of the window.
        QApplication::sendEvent(window.get(), &activate);
        // The flow would run from a queued call; let every queued call run.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(window->barCount(), 8);
        QCOMPARE(window->titleLines().size(), 2);
    }

    // Three hundred files cycle through codes 0 to 4, sixty files each, so the mean is 2 and the
    // first bar shows 60.
    void manyParticipants() {
        const QDir d(dir_.path());
        for (int i = 0; i < 300; ++i)
            QVERIFY(writeAnswerFile(d, QStringLiteral("t%1.dat").arg(i, 3, 10, QLatin1Char('0')),
                                    recordWithAll(i % 5)));
        run(dir_.path(), {"OK", "&Nein"}, nullptr, "t000.dat");
        QVERIFY(!QTest::currentTestFailed());
        auto& window = window_;
        // value(1) yields an empty string if the title has fewer lines, so the comparison fails
        // instead of crashing.
        QCOMPARE(window->titleLines().value(1), QStringLiteral("300 Teilnehmer"));
        QCOMPARE(window->barValue(0), 60.0);
    }

    void areaWindowsShowGroupMeans_data() {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<int>("gauge");
        // Codes 4 and 2 average 3, the -1 is left out, and the gauge shows 80. Codes 0, 0 and 1
        // average 1/3, and the gauge shows 26.
        QTest::newRow("4, 2 and unanswered") << QList<int>{4, 2, -1} << 80;
        QTest::newRow("0, 0 and 1") << QList<int>{0, 0, 1} << 26;
    }
    void areaWindowsShowGroupMeans() {
        // Question 15 is the first statement of area 1.
        QFETCH(QList<int>, codes);
        QFETCH(int, gauge);
        const QDir d(dir_.path());
        for (qsizetype i = 0; i < codes.size(); ++i)
            QVERIFY(writeAnswerFile(d, QStringLiteral("t%1.dat").arg(i),
                                    recordWith(3, {{15, codes[i]}})));
        run(dir_.path(), {"OK", "&Nein"}, nullptr, "t0.dat");
        QVERIFY(!QTest::currentTestFailed());
        // The area window reads the pooled answers left by the flow that has just run.
        KalmirAreaWindow area(1, window_.get());
        QCOMPARE(area.objectName(), QStringLiteral("Tkalmirausw1frm"));
        auto* first = area.findChild<Gauge*>(QStringLiteral("Gauge1"));
        QVERIFY(first != nullptr);
        QCOMPARE(first->value(), gauge);
        // Every file answers the second question of area 1 with 3, so its gauge shows 80.
        QCOMPARE(area.findChild<Gauge*>(QStringLiteral("Gauge2"))->value(), 80);
    }

    void nothingFoundLeavesEveryGaugeAtZero() {
        // A 100-byte file cannot be read, so nothing is pooled; yet the area windows stay enabled.
        QVERIFY(writeAnswerFile(QDir(dir_.path()), "a.dat", recordWithAll(4), 100));
        run(dir_.path(), {"OK", "&Nein"});
        QVERIFY(!QTest::currentTestFailed());
        auto& window = window_;
        QVERIFY(window->detail->isEnabled());
        for (int area = 1; area <= kAreaCount; ++area) {
            KalmirAreaWindow shown(area, window.get());
            const auto gauges = shown.findChildren<Gauge*>();
            // Each area window has one gauge per question of its area, and every one stays at 0.
            QCOMPARE(gauges.size(), areaInfo(area).questionCount);
            for (const Gauge* g : gauges)
                QCOMPARE(g->value(), 0);
        }
    }

private:
    // A fresh temporary folder is provided for each test; cleanup replaces it.
    QTemporaryDir dir_;
    QString home_;
    // The window of the last run, kept alive for inspection until cleanup.
    std::unique_ptr<Tkalmirauswgfrm> window_;
    std::unique_ptr<FlowRun> flow_;
    // The boxes seen in the last run, copied for tests that do not collect texts.
    QList<ModalScript::Seen> lastSeen_;
};

QTEST_MAIN(GroupFlowTest)
#include "tst_group_flow.moc"
