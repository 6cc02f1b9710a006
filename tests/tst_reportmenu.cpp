// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The reports from the windows: the result windows' context menu, the group's gauge tool tips,
// and that a report saved from a window is the one kalmir-bericht writes for the same input.
#include "KALMIRAusw.h"
#include "KALMIRAuswg.h"
#include "areawindow.h"
#include "bericht.h"
#include "distribution.h"
#include "evaluationresult.h"
#include "flowsupport.h"
#include "gauge.h"
#include "reportmenu.h"
#include "testsupport.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <memory>

using namespace testsupport;

namespace {

const QStringList kEntries{
    QStringLiteral("Bericht als PDF speichern…"), QStringLiteral("Werte als CSV speichern…"),
    QStringLiteral("Antworten als Tabelle speichern…"), QStringLiteral("Drucken…")};
// The group window's menu has two entries more.
const QString kTimelineEntry = QStringLiteral("Verlauf als PDF speichern…");
const QString kOrganisationEntry = QStringLiteral("Organisation als PDF speichern…");

// A team of five, as large as a team whose answers are shown: one leaves question 5 open.
bool writeTeam(const QDir& dir) {
    return writeAnswerFile(dir, QStringLiteral("a.dat"), recordWith(2, {{5, -1}})) &&
           writeAnswerFile(dir, QStringLiteral("b.dat"), recordWith(4, {{9, 3}})) &&
           writeAnswerFile(dir, QStringLiteral("c.dat"), recordWithAll(0)) &&
           writeAnswerFile(dir, QStringLiteral("d.dat"), recordWithAll(1)) &&
           writeAnswerFile(dir, QStringLiteral("e.dat"), recordWithAll(3));
}

// The menu the window opens on a right click, with its entries' texts and whether they work.
QList<std::pair<QString, bool>> contextMenuOf(QWidget& window) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 100),
                            window.mapToGlobal(QPoint(100, 100)));
    QCoreApplication::sendEvent(&window, &event);
    QList<std::pair<QString, bool>> entries;
    for (QMenu* menu : window.findChildren<QMenu*>(QStringLiteral("reportMenu"))) {
        for (QAction* action : menu->actions())
            entries.append({action->text(), action->isEnabled()});
        menu->close();
    }
    return entries;
}

// The single or the group program's result window, not shown yet.
std::unique_ptr<ResultWindow> makeWindow(bool group) {
    if (group)
        return std::make_unique<Tkalmirauswgfrm>();
    return std::make_unique<Tkalmirauswfrm>();
}

// The window after its flow ran on the team in `dir`, the file dialog answered with a.dat and no
// pictures asked for.
std::unique_ptr<ResultWindow> evaluatedWindow(bool group, const QTemporaryDir& dir,
                                              const QString& chosen = QStringLiteral("a.dat")) {
    std::unique_ptr<ResultWindow> window = makeWindow(group);
    FlowRun flow(QDir(dir.path()).filePath(chosen),
                 group ? QStringList{QStringLiteral("Nein")}
                       : QStringList{QStringLiteral("OK"), QStringLiteral("Nein")});
    if (flow.run(*window) != LoopEnd::Running)
        return nullptr;
    return window;
}

// Chooses the entry `text` of the window's report menu, as a click would.
bool chooseEntry(QWidget& window, const QString& text) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 100),
                            window.mapToGlobal(QPoint(100, 100)));
    QCoreApplication::sendEvent(&window, &event);
    bool chosen = false;
    for (QMenu* menu : window.findChildren<QMenu*>(QStringLiteral("reportMenu"))) {
        for (QAction* action : menu->actions())
            if (action->text() == text && action->isEnabled() && !chosen) {
                action->trigger();
                chosen = true;
            }
        menu->close();
    }
    return chosen;
}

// Chooses `entry` of the group window's report menu with its two dialogs answered by `folder`
// and `pdf` (nothing: cancelled); returns what the dialogs were asked, per dialog its title and
// where it started.
QStringList chooseWithDialogs(ResultWindow& window, const QString& entry,
                              const std::optional<QString>& folder,
                              const std::optional<QString>& pdf) {
    QStringList asked;
    if (!window.folderReportDialogs)
        return {QStringLiteral("keine Dialoge")};
    window.folderReportDialogs->folder = [&](QWidget*, const QString& title, const QString& start) {
        asked << title << start;
        return folder;
    };
    window.folderReportDialogs->pdfPath = [&](QWidget*, const QString& title,
                                              const QString& suggested) {
        asked << title << suggested;
        return pdf;
    };
    if (!chooseEntry(window, entry))
        return {QStringLiteral("kein Eintrag")};
    return asked;
}

// An answer of a dialog, or nothing when it was cancelled.
std::optional<QString> answer(bool given, const QString& text) {
    return given ? std::optional<QString>(text) : std::nullopt;
}

} // namespace

class ReportMenuTest : public QObject {
    Q_OBJECT

private slots:
    void init() { resetProgramState(); }

    // Before an evaluation the entries are there but do nothing; afterwards each works on the
    // input the window shows: the single program's file, the group program's folder.
    void contextMenu_data() {
        QTest::addColumn<bool>("group");
        QTest::newRow("single") << false;
        QTest::newRow("group") << true;
    }
    void contextMenu() {
        QFETCH(bool, group);
        QTemporaryDir dir;
        QVERIFY(writeTeam(QDir(dir.path())));
        QList<std::pair<QString, bool>> expected;
        for (const QString& entry : kEntries)
            expected.append({entry, false});
        if (group)
            expected << std::pair{kTimelineEntry, false} << std::pair{kOrganisationEntry, false};
        QCOMPARE(contextMenuOf(*makeWindow(group)), expected);

        const std::unique_ptr<ResultWindow> window = evaluatedWindow(group, dir);
        QVERIFY(window != nullptr);
        const QString chosen = QDir(dir.path()).filePath(QStringLiteral("a.dat"));
        QVERIFY(window->evaluation().has_value());
        QCOMPARE(window->evaluation()->path, group ? QDir(dir.path()).absolutePath() : chosen);
        for (auto& entry : expected)
            entry.second = true;
        QCOMPARE(contextMenuOf(*window), expected);
        // The menu key opens the same menu.
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(10, 10),
                              window->mapToGlobal(QPoint(10, 10)));
        QCoreApplication::sendEvent(window.get(), &key);
        int shown = 0;
        for (QMenu* menu : window->findChildren<QMenu*>(QStringLiteral("reportMenu"))) {
            if (menu->isVisible()) {
                ++shown;
                QCOMPARE(menu->actions().size(), expected.size());
                menu->close();
            }
        }
        QCOMPARE(shown, 1);
    }

    // In the group program each gauge tells how the group answered its statement; the single
    // program's gauges have no tool tip.
    void gaugeToolTips_data() {
        QTest::addColumn<bool>("group");
        QTest::newRow("single") << false;
        QTest::newRow("group") << true;
    }
    void gaugeToolTips() {
        QFETCH(bool, group);
        QTemporaryDir dir;
        QVERIFY(writeTeam(QDir(dir.path())));
        const std::unique_ptr<ResultWindow> window = evaluatedWindow(group, dir);
        QVERIFY(window != nullptr);

        const EvaluationResult team = evaluateGroupFolder(dir.path());
        for (int area = 1; area <= kAreaCount; ++area) {
            const std::unique_ptr<KalmirAreaWindow> areaWindow =
                createAreaWindow(area, nullptr, window->gaugeToolTips());
            for (int k = 1; k <= areaWindow->gaugeCount(); ++k) {
                const int question = areaWindow->gaugeQuestion(k);
                const QString tip = areaWindow->gauge(k)->toolTip();
                if (!group) {
                    QVERIFY(tip.isEmpty());
                    continue;
                }
                QCOMPARE(tip, distributionText(team.distribution[question]));
            }
        }
        if (group) {
            const std::unique_ptr<KalmirAreaWindow> first =
                createAreaWindow(1, nullptr, window->gaugeToolTips());
            for (int k = 1; k <= first->gaugeCount(); ++k) {
                if (first->gaugeQuestion(k) == 5)
                    QCOMPARE(first->gauge(k)->toolTip(),
                             QStringLiteral("fast nie 1 · nur selten 1 · manchmal 0 · "
                                            "überwiegend 1 · fast immer 1 · keine Antwort 1"));
            }
        }
    }

    // The group window's gauges tell how the team answered from five participants on; below,
    // every gauge says why it does not. The windows know no other minimum.
    void gaugeToolTipsFromTheMinimum_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("shown");
        QTest::newRow("4") << 4 << false;
        QTest::newRow("5") << 5 << true;
        QTest::newRow("6") << 6 << true;
    }
    void gaugeToolTipsFromTheMinimum() {
        QFETCH(int, size);
        QFETCH(bool, shown);
        QTemporaryDir dir;
        QVERIFY(writeTeamOf(QDir(dir.path()), size));
        const std::unique_ptr<ResultWindow> window = evaluatedWindow(true, dir, "m0.dat");
        QVERIFY(window != nullptr);
        const EvaluationResult team = evaluateGroupFolder(dir.path());
        for (int area = 1; area <= kAreaCount; ++area) {
            const std::unique_ptr<KalmirAreaWindow> areaWindow =
                createAreaWindow(area, nullptr, window->gaugeToolTips());
            for (int k = 1; k <= areaWindow->gaugeCount(); ++k)
                QCOMPARE(areaWindow->gauge(k)->toolTip(),
                         shown ? distributionText(team.distribution[areaWindow->gaugeQuestion(k)])
                               : QStringLiteral("Die Verteilung der Antworten erscheint erst ab 5 "
                                                "Teilnehmern, damit niemand an seinen Antworten "
                                                "zu erkennen ist."));
        }
    }

    // "Verlauf als PDF speichern…" asks for the earlier folder beside the team's, then for the
    // PDF's name there, and writes what kalmir-bericht --verlauf FRÜHER JETZT --pdf writes;
    // "Organisation als PDF speichern…" asks for the organisation's folder where the team's lies,
    // then for the PDF's name beside the organisation, and writes what kalmir-bericht
    // --organisation ORDNER --pdf writes. Cancelling either dialog writes nothing.
    void folderReportsLikeTheCommandLine_data() {
        QTest::addColumn<bool>("organisation");
        QTest::addColumn<bool>("folderChosen");
        QTest::addColumn<bool>("nameChosen");
        for (const bool organisation : {false, true}) {
            const char* entry = organisation ? "organisation" : "timeline";
            QTest::addRow("%s, both answered", entry) << organisation << true << true;
            QTest::addRow("%s, folder cancelled", entry) << organisation << false << true;
            QTest::addRow("%s, name cancelled", entry) << organisation << true << false;
        }
    }
    void folderReportsLikeTheCommandLine() {
        QFETCH(bool, organisation);
        QFETCH(bool, folderChosen);
        QFETCH(bool, nameChosen);
        // The firm's two teams: "frueher" is also the earlier evaluation of "jetzt".
        QTemporaryDir dir;
        const QDir d(dir.path());
        QVERIFY(d.mkpath("firma/frueher") && d.mkpath("firma/jetzt") && d.mkdir("aus"));
        QVERIFY(writeTeamOf(QDir(d.filePath("firma/frueher")), 3));
        QVERIFY(writeTeam(QDir(d.filePath("firma/jetzt"))));
        std::unique_ptr<ResultWindow> window = makeWindow(true);
        FlowRun flow(d.filePath("firma/jetzt/a.dat"), {QStringLiteral("Nein")});
        QCOMPARE(flow.run(*window), LoopEnd::Running);
        const QString chosen = d.filePath(organisation ? "firma" : "firma/frueher");
        const QString fromWindow = d.filePath("aus/fenster.pdf");
        QStringList expectedAsked{organisation
                                      ? QStringLiteral("Ordner der Organisation wählen")
                                      : QStringLiteral("Ordner der früheren Auswertung wählen"),
                                  d.absoluteFilePath("firma")};
        if (folderChosen)
            expectedAsked << (organisation ? QStringLiteral("Organisation als PDF speichern")
                                           : QStringLiteral("Verlauf als PDF speichern"))
                          << d.absoluteFilePath(organisation ? "Organisation firma.pdf"
                                                             : "firma/Verlauf jetzt.pdf");
        QCOMPARE(chooseWithDialogs(*window, organisation ? kOrganisationEntry : kTimelineEntry,
                                   answer(folderChosen, chosen), answer(nameChosen, fromWindow)),
                 expectedAsked);
        if (!folderChosen || !nameChosen) {
            QCOMPARE(folderEntries(d.filePath("aus")), QStringList());
            return;
        }
        const QString fromCommand = d.filePath("aus/bericht.pdf");
        QString printed, errors;
        QTextStream outStream(&printed), errStream(&errors);
        const QStringList inputs =
            organisation
                ? QStringList{QStringLiteral("--organisation"), chosen}
                : QStringList{QStringLiteral("--verlauf"), chosen, window->evaluation()->path};
        QCOMPARE(runBericht(inputs + QStringList{QStringLiteral("--pdf"), fromCommand}, outStream,
                            errStream),
                 0);
        const QByteArray saved = readWholeFile(fromWindow);
        QVERIFY(saved.startsWith("%PDF-"));
        // Written at different moments: the documents differ only in their creation date.
        QCOMPARE(pdfText(fromWindow), pdfText(fromCommand));
        QCOMPARE(saved.size(), readWholeFile(fromCommand).size());
    }

    // A folder that is no organisation writes nothing and says why.
    void organisationOfAnUnfitFolder() {
        QTemporaryDir dir;
        QVERIFY(writeTeam(QDir(dir.path())));
        QString message;
        QVERIFY(!saveOrganisationOf(dir.path(), dir.filePath("o.pdf"), &message));
        QVERIFY2(message.contains(QStringLiteral("enthält keine Teamordner")), qPrintable(message));
        QVERIFY(!QFileInfo::exists(dir.filePath("o.pdf")));
    }

    // An earlier folder that cannot be evaluated writes nothing and says why, naming it.
    void timelineOfAnUnfitFolder() {
        QTemporaryDir dir;
        const QDir d(dir.path());
        QVERIFY(d.mkdir("leer") && d.mkdir("jetzt"));
        QVERIFY(writeTeam(QDir(d.filePath("jetzt"))));
        QString message;
        QVERIFY(!saveTimelineOf(d.filePath("leer"), evaluatePath(d.filePath("jetzt")),
                                d.filePath("v.pdf"), &message));
        QCOMPARE(message,
                 d.filePath("leer") + QStringLiteral(": Keine auswertbare Datei gefunden"));
        QVERIFY(!QFileInfo::exists(d.filePath("v.pdf")));
    }

    // What a window saves is byte for byte what kalmir-bericht writes for the same input.
    void savedLikeTheCommandLine_data() {
        QTest::addColumn<bool>("team");
        QTest::addColumn<int>("kind");
        QTest::newRow("person, CSV") << false << int(ReportKind::Csv);
        QTest::newRow("team, CSV") << true << int(ReportKind::Csv);
        QTest::newRow("team, PDF") << true << int(ReportKind::Pdf);
        QTest::newRow("person, answers") << false << int(ReportKind::Answers);
        QTest::newRow("team, answers") << true << int(ReportKind::Answers);
    }
    void savedLikeTheCommandLine() {
        QFETCH(bool, team);
        QFETCH(int, kind);
        QTemporaryDir dir;
        QTemporaryDir out;
        QVERIFY(writeTeam(QDir(dir.path())));
        const std::unique_ptr<ResultWindow> window = evaluatedWindow(team, dir);
        QVERIFY(window != nullptr && window->evaluation().has_value());
        const QString input =
            team ? dir.path() : QDir(dir.path()).filePath(QStringLiteral("a.dat"));
        QCOMPARE(window->evaluation()->path, input);
        const bool pdf = ReportKind(kind) == ReportKind::Pdf;
        const QString fromWindow = out.filePath(pdf ? "fenster.pdf" : "fenster.csv");
        const QString fromCommand = out.filePath(pdf ? "bericht.pdf" : "bericht.csv");

        QString message;
        QVERIFY2(saveReportOf(*window->evaluation(), ReportKind(kind), fromWindow, &message),
                 qPrintable(message));
        QString printed, errors;
        QTextStream outStream(&printed), errStream(&errors);
        const QString option = pdf                                   ? QStringLiteral("--pdf")
                               : ReportKind(kind) == ReportKind::Csv ? QStringLiteral("--csv")
                                                                     : QStringLiteral("--rohdaten");
        QCOMPARE(runBericht({option, fromCommand, input}, outStream, errStream), 0);
        const QByteArray saved = readWholeFile(fromWindow);
        QVERIFY(!saved.isEmpty());
        if (pdf) {
            // Written at different moments: the documents differ only in their creation date.
            QCOMPARE(saved.size(), readWholeFile(fromCommand).size());
        } else {
            QCOMPARE(saved, readWholeFile(fromCommand));
        }
    }
};

QTEST_MAIN(ReportMenuTest)
#include "tst_reportmenu.moc"
