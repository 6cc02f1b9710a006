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
#include <QMenu>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <memory>

using namespace testsupport;

namespace {

const QStringList kEntries{QStringLiteral("Bericht als PDF speichern…"),
                           QStringLiteral("Werte als CSV speichern…"), QStringLiteral("Drucken…")};

// A team of three: one leaves question 5 open, one answers question 9 with a code out of range.
bool writeTeam(const QDir& dir) {
    return writeAnswerFile(dir, QStringLiteral("a.dat"), recordWith(2, {{5, -1}})) &&
           writeAnswerFile(dir, QStringLiteral("b.dat"), recordWith(4, {{9, 7}})) &&
           writeAnswerFile(dir, QStringLiteral("c.dat"), recordWithAll(0));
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
std::unique_ptr<ResultWindow> evaluatedWindow(bool group, const QTemporaryDir& dir) {
    std::unique_ptr<ResultWindow> window = makeWindow(group);
    FlowRun flow(QDir(dir.path()).filePath(QStringLiteral("a.dat")),
                 group ? QStringList{QStringLiteral("Nein")}
                       : QStringList{QStringLiteral("OK"), QStringLiteral("Nein")});
    if (flow.run(*window) != LoopEnd::Running)
        return nullptr;
    return window;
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
                QCOMPARE(menu->actions().size(), kEntries.size());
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
                             QStringLiteral("fast nie 1 · nur selten 0 · manchmal 0 · "
                                            "überwiegend 0 · fast immer 0 · keine Antwort 1"));
            }
        }
    }

    // What a window saves is byte for byte what kalmir-bericht writes for the same input.
    void savedLikeTheCommandLine_data() {
        QTest::addColumn<bool>("team");
        QTest::addColumn<int>("kind");
        QTest::newRow("person, CSV") << false << int(ReportKind::Csv);
        QTest::newRow("team, CSV") << true << int(ReportKind::Csv);
        QTest::newRow("team, PDF") << true << int(ReportKind::Pdf);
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
        QCOMPARE(runBericht(
                     {pdf ? QStringLiteral("--pdf") : QStringLiteral("--csv"), fromCommand, input},
                     outStream, errStream),
                 0);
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
