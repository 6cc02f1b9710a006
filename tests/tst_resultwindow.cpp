// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The result window both programs share: layout, chart, the operations of the flows, the
// activation that starts a flow once, and the two buttons.
#include "areamenu.h"
#include "catalogue.h"
#include "kalmirGLOBAL.h"
#include "kalmirlook.h"
#include "modalsupport.h"
#include "nativename.h"
#include "opendialog.h"
#include "resultwindow.h"

#include <QCoreApplication>

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <QWindow>

using namespace testsupport;

namespace {

// A result window whose flow only counts how often it is started and how often it runs.
class ProbeWindow : public ResultWindow {
public:
    explicit ProbeWindow(const ResultWindowLayout& layout = ResultWindowLayout::single(),
                         ChartBuild build = ChartBuild::WithWindow)
        : ResultWindow(layout, nullptr, build) {}
    int calls = 0;
    int runs = 0;

protected:
    void FormActivate() override {
        ++calls;
        if (!firstActivation)
            return;
        firstActivation = false;
        ++runs;
    }
};

// The widget that Tab moves the focus to from `widget`.
QWidget* nextTabStop(QWidget* widget) {
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && !(next->isVisible() && next->focusProxy() == nullptr &&
                               (next->focusPolicy() & Qt::TabFocus) != 0))
        next = next->nextInFocusChain();
    return next;
}

// The texts the chart has drawn, as plain text (a drawn line break reads as "\n").
QStringList drawnTexts(const ResultWindow& window) {
    QStringList texts;
    for (QGraphicsItem* item : window.Chart1->scene()->items()) {
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            texts << text->toPlainText();
    }
    return texts;
}

QValueAxis* valueAxis(const ResultWindow& window) {
    return qobject_cast<QValueAxis*>(window.chart()->axes(Qt::Vertical).value(0));
}

QBarCategoryAxis* categoryAxis(const ResultWindow& window) {
    return qobject_cast<QBarCategoryAxis*>(window.chart()->axes(Qt::Horizontal).value(0));
}

const QColor kExpectedNavy(0, 0, 128);

} // namespace

Q_DECLARE_METATYPE(ResultWindowLayout)
Q_DECLARE_METATYPE(ResultWindow::ChartBuild)

class ResultWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("KALMIR Auswertung Dornhag"));
    }
    void init() {
        resetProgramState();
        home_ = QDir::currentPath();
    }
    void cleanup() { QDir::setCurrent(home_); }

    // The window as shown, its chart built with it or, as in the programs, when the window is
    // first exposed: the same either way.
    void layout_data() {
        QTest::addColumn<ResultWindowLayout>("layout");
        QTest::addColumn<ResultWindow::ChartBuild>("build");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QRect>("notice");
        QTest::addColumn<int>("noticePixels");
        QTest::addColumn<bool>("chartNotice");
        for (const auto build :
             {ResultWindow::ChartBuild::WithWindow, ResultWindow::ChartBuild::AtFirstExpose}) {
            const char* when =
                build == ResultWindow::ChartBuild::WithWindow ? "with the window" : "when exposed";
            QTest::addRow("single, chart %s", when)
                << ResultWindowLayout::single() << build << "KALMIR Velumar Dornhag"
                << "KALMIR-Auswertung" << QRect(16, 559, 422, 15) << 12 << false;
            QTest::addRow("group, chart %s", when)
                << ResultWindowLayout::group() << build
                << "KALMIR Velumar: Gruppenauswertung Dornhag"
                << "KALMIR-Gruppenauswertung" << QRect(147, 556, 477, 16) << 13 << true;
        }
    }
    void layout() {
        QFETCH(ResultWindowLayout, layout);
        QFETCH(ResultWindow::ChartBuild, build);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QRect, notice);
        QFETCH(int, noticePixels);
        QFETCH(bool, chartNotice);

        ProbeWindow window(layout, build);
        QVERIFY(firstActivation); // FormCreate
        QCOMPARE(window.Chart1 == nullptr, build == ResultWindow::ChartBuild::AtFirstExpose);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window, kPatienceMs));

        // The components in the order they are stacked, bottom to top.
        QStringList components;
        for (const QObject* child : window.children()) {
            if (child->isWidgetType())
                components << child->objectName();
        }
        QCOMPARE(components, (QStringList{"button_ende", "Label3", "Chart1", "detail", "Image1"}));
        QVERIFY(window.Chart1->isVisible());

        QCOMPARE(window.windowTitle(), caption);
        QCOMPARE(window.frameGeometry().size(), QSize(808, 609));
        QCOMPARE(window.palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(window.windowFlags() & Qt::WindowMaximizeButtonHint);

        QCOMPARE(window.Chart1->objectName(), QStringLiteral("Chart1"));
        QCOMPARE(window.Chart1->geometry(), QRect(8, 11, 761, 489));
        QCOMPARE(window.Series1->objectName(), QStringLiteral("Series1"));
        QCOMPARE(window.detail->objectName(), QStringLiteral("detail"));
        QCOMPARE(window.detail->geometry(), QRect(280, 512, 113, 33));
        QCOMPARE(window.detail->text(), QStringLiteral("&Einzelauswertung"));
        QVERIFY(window.detail->icon().isNull());
        QCOMPARE(window.button_ende->objectName(), QStringLiteral("button_ende"));
        QCOMPARE(window.button_ende->geometry(), QRect(456, 512, 113, 33));
        QCOMPARE(window.button_ende->text(), QStringLiteral("S&chließen"));
        QVERIFY(!window.button_ende->icon().isNull());
        QCOMPARE(window.Label3->objectName(), QStringLiteral("Label3"));
        QCOMPARE(window.Label3->geometry(), notice);
        QCOMPARE(window.Label3->font().pixelSize(), noticePixels);
        QCOMPARE(window.Label3->text(), makerNoticeText());
        // The notice says what the licence allows, and it fits its line.
        QCOMPARE(makerNoticeText(),
                 QStringLiteral("KALMIR © Dornhag Projektberatung – freie Software unter der GPL"));
        QVERIFY(window.Label3->fontMetrics().horizontalAdvance(makerNoticeText()) <=
                notice.width());
        QCOMPARE(window.Image1->objectName(), QStringLiteral("Image1"));
        QVERIFY(!window.Image1->isVisible());

        // The close button comes first in the tab order and holds the focus.
        QTRY_COMPARE_WITH_TIMEOUT(testsupport::keyboardFocus(&window), window.button_ende,
                                  kPatienceMs);
        QCOMPARE(nextTabStop(window.button_ende), window.detail);
        QCOMPARE(nextTabStop(window.detail), window.button_ende);

        QCOMPARE(window.titleLines(), QStringList{title});
        QVERIFY(drawnTexts(window).contains(title));

        QCOMPARE(window.Label1 != nullptr, chartNotice);
        if (chartNotice) {
            QCOMPARE(window.Label1->objectName(), QStringLiteral("Label1"));
            QCOMPARE(window.Label1->parentWidget(), window.Chart1);
            QCOMPARE(window.Label1->pos(), QPoint(120, 144));
            QCOMPARE(window.Label1->font().pixelSize(), 15);
            QVERIFY(window.Label1->font().bold());
            QCOMPARE(window.Label1->palette().color(QPalette::WindowText), QColor(Qt::red));
            QVERIFY(window.Label1->text().isEmpty());
        }

        // The controls keep their places when the window grows.
        window.resize(1000, 800);
        QTRY_COMPARE_WITH_TIMEOUT(window.size(), QSize(1000, 800), kPatienceMs);
        QCOMPARE(window.Chart1->geometry(), QRect(8, 11, 761, 489));
        QCOMPARE(window.button_ende->geometry(), QRect(456, 512, 113, 33));
    }

    // Without bars: title, the fixed 0..100 % axis and no area labels.
    void emptyChart() {
        ProbeWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, kPatienceMs));
        QChart* chart = window.chart();
        QCOMPARE(chart->backgroundBrush().color(), QColor(255, 251, 240));
        QVERIFY(!chart->isPlotAreaBackgroundVisible());
        QVERIFY(!chart->legend()->isVisible());
        QCOMPARE(chart->titleFont().pixelSize(), 15);
        QVERIFY(chart->titleFont().bold());
        QCOMPARE(chart->titleBrush().color(), kExpectedNavy);

        QValueAxis* values = valueAxis(window);
        QVERIFY(values != nullptr);
        QCOMPARE(values->min(), 0.0);
        QCOMPARE(values->max(), 100.0);
        QCOMPARE(values->minorTickCount(), 0);
        const QStringList drawn = drawnTexts(window);
        for (const char* label : {"0%", "50%", "100%"})
            QVERIFY2(drawn.contains(QLatin1String(label)), label);

        QCOMPARE(window.barCount(), 0);
        QVERIFY(categoryAxis(window)->categories().isEmpty());
        QCOMPARE(window.Series1->barWidth(), 0.8);
        QVERIFY(!window.Series1->isLabelsVisible());
    }

    // The footer: the maker's line, centred below the plot area.
    void footer() {
        ProbeWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, kPatienceMs));
        QGraphicsSimpleTextItem* footer = window.footerItem();
        QCOMPARE(footer->text(), chartFooterText());
        QCOMPARE(footer->font().pixelSize(), 11);
        QCOMPARE(footer->brush().color(), QColor(Qt::black));
        const QRectF plot = window.chart()->plotArea();
        const QRectF placed = footer->mapRectToScene(footer->boundingRect());
        QVERIFY(qAbs(placed.center().x() - plot.center().x()) <= 1.0);
        QVERIFY(placed.top() > plot.bottom());
        QVERIFY(placed.bottom() <= window.Chart1->height());
    }

    // Bars are appended in order with value, label and colour; a value above 100 leaves the
    // axis at 0..100.
    void addBars() {
        ProbeWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, kPatienceMs));
        window.addBar(74, QStringLiteral("Strukturkompetenz"), kExpectedNavy);
        window.addBar(150, QStringLiteral("Prozesskompetenz"), kExpectedNavy);
        window.addBar(0, QStringLiteral("Umsetzungskompetenz"), kExpectedNavy);
        QCOMPARE(window.barCount(), 3);
        QCOMPARE(window.barValue(0), 74.0);
        QCOMPARE(window.barValue(1), 150.0);
        QCOMPARE(window.barValue(2), 0.0);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(window.barColor(i), kExpectedNavy);
        QCOMPARE(window.Series1->barSets().size(), 1);
        QCOMPARE(window.barLabel(1), QStringLiteral("Prozesskompetenz"));
        QCOMPARE(categoryAxis(window)->categories(),
                 (QStringList{"Strukturkompetenz", "Prozesskompetenz", "Umsetzungskompetenz"}));
        QCOMPARE(valueAxis(window)->max(), 100.0);
        QCOMPARE(valueAxis(window)->min(), 0.0);
    }

    // Each bar is drawn in the colour it was given.
    void barColours() {
        ProbeWindow window;
        window.addBar(40, QStringLiteral("a"), kExpectedNavy);
        window.addBar(60, QStringLiteral("b"), Qt::red);
        window.addBar(80, QStringLiteral("c"), kExpectedNavy);
        QCOMPARE(window.barColor(0), kExpectedNavy);
        QCOMPARE(window.barColor(1), QColor(Qt::red));
        QCOMPARE(window.barColor(2), kExpectedNavy);
        QCOMPARE(window.barValue(1), 60.0);
        QCOMPARE(window.barValue(2), 80.0);
    }

    // The eight area labels turned upwards, area 7 on two lines.
    void areaLabels() {
        ProbeWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, kPatienceMs));
        for (const AreaInfo& area : AreaTable)
            window.addBar(50, QString::fromUtf8(area.chartLabel), kExpectedNavy);
        QCOMPARE(categoryAxis(window)->labelsAngle(), -90);
        QCOMPARE(window.barLabel(6), QStringLiteral("Schnittstelle\rLinie-Projekt"));
        const QStringList expected{
            "Strukturkompetenz", "Prozesskompetenz", "Umsetzungskompetenz",          "PM-Standards",
            "Lernkompetenz",     "TOOLing",          "Schnittstelle\nLinie-Projekt", "Technik"};
        // Once the chart has made room for them, every label is drawn whole.
        for (const QString& label : expected)
            QTRY_VERIFY2_WITH_TIMEOUT(drawnTexts(window).contains(label), qPrintable(label),
                                      kPatienceMs);
    }

    void titleLines() {
        ProbeWindow window(ResultWindowLayout::group());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, kPatienceMs));
        window.appendTitleLine(QStringLiteral("12 Teilnehmer"));
        QCOMPARE(window.titleLines(), (QStringList{"KALMIR-Gruppenauswertung", "12 Teilnehmer"}));
        QTRY_VERIFY_WITH_TIMEOUT(
            drawnTexts(window).contains("KALMIR-Gruppenauswertung\n12 Teilnehmer"), kPatienceMs);
    }

    void labelTexts() {
        QCOMPARE(chartCategoryText(QStringLiteral("Schnittstelle\rLinie-Projekt")),
                 QStringLiteral("Schnittstelle<br>Linie-Projekt"));
        QCOMPARE(chartCategoryText(QStringLiteral("A\r\nB\nC")), QStringLiteral("A<br>B<br>C"));
        QCOMPARE(chartCategoryText(QStringLiteral("<b>&")), QStringLiteral("&lt;b&gt;&amp;"));
        QCOMPARE(chartTitleText({"KALMIR-Gruppenauswertung", "3 Teilnehmer"}),
                 QStringLiteral("<center>KALMIR-Gruppenauswertung<br>3 Teilnehmer</center>"));
    }

    void noticeAndDetail() {
        ProbeWindow group(ResultWindowLayout::group());
        const QString notice =
            QStringLiteral("Es wurden nicht alle Fragen beantwortet, daher ist diese Grafik "
                           "nicht genau");
        group.setNotice(notice);
        QCOMPARE(group.Label1->text(), notice);
        // One line that grows with its text.
        QVERIFY(group.Label1->width() >= group.Label1->sizeHint().width());
        QCOMPARE(group.Label1->pos(), QPoint(120, 144));
        group.disableDetail();
        QVERIFY(!group.detail->isEnabled());

        ProbeWindow single;
        single.setNotice(notice); // the single window has no notice; nothing happens
        QVERIFY(single.Label1 == nullptr);
    }

    // Without a notice nothing of it shows: the first bar, at full height, has no pixel of the
    // chart's cream inside, where the label stands; with a notice its background is cream.
    void emptyNoticeDrawsNothing() {
        ProbeWindow group(ResultWindowLayout::group());
        group.show();
        QVERIFY(QTest::qWaitForWindowExposed(&group, kPatienceMs));
        group.addAreaBars({100, 100, 100, 100, 100, 100, 100, 100});
        group.setNotice(QString());
        const QRectF plot = group.chart()->plotArea();
        const qreal slot = plot.width() / 8;
        const QRect firstBar =
            QRectF(plot.left() + slot * 0.1, plot.top(), slot * 0.8, plot.height())
                .toAlignedRect()
                .translated(group.Chart1->pos())
                .adjusted(2, 2, -2, -2);
        QVERIFY(firstBar.contains(group.Label1->mapTo(&group, QPoint(4, 8))));
        const auto creamInside = [&] {
            const QImage picture = group.grab().toImage();
            for (int y = firstBar.top(); y <= firstBar.bottom(); ++y) {
                for (int x = firstBar.left(); x <= firstBar.right(); ++x) {
                    if (picture.pixelColor(x, y) == kCream)
                        return true;
                }
            }
            return false;
        };
        QVERIFY(!creamInside());

        group.setNotice(QStringLiteral("Es wurden nicht alle Fragen beantwortet, daher ist diese "
                                       "Grafik nicht genau"));
        QVERIFY(creamInside());
    }

    // The flow starts once, from the first activation; later activations run nothing.
    void activationRunsFlowOnce() {
        ProbeWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window, kPatienceMs));
        QTRY_COMPARE_WITH_TIMEOUT(window.runs, 1, kPatienceMs);
        QVERIFY(!firstActivation);
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(&window, &deactivate);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&window, &activate);
        QApplication::sendEvent(&window, &activate);
        QCoreApplication::processEvents();
        QCOMPARE(window.runs, 1);
    }

    // Showing the window starts the flow, once, without waiting for the window's first expose and
    // paint, and without an activation, which a display without window manager never sends.
    void showingStartsFlowBeforeFirstPaint() {
        struct Blocker : QObject {
            bool eventFilter(QObject*, QEvent* event) override {
                return event->type() == QEvent::Expose || event->type() == QEvent::WindowActivate;
            }
        } blocker;
        ProbeWindow window;
        window.installEventFilter(&blocker);
        window.show();
        // Before the platform's first expose comes in; last installed, the blocker sees it first.
        window.windowHandle()->installEventFilter(&blocker);
        QTRY_COMPARE_WITH_TIMEOUT(window.runs, 1, kPatienceMs);
        window.hide();
        window.show();
        QCoreApplication::processEvents();
        QCOMPARE(window.runs, 1);
    }

    // The production file dialog: one existing "*.dat" file; a choice makes its folder the
    // current directory, a cancel leaves it.
    void openDialog() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ZARLIK.dat"));
        QVERIFY(writeAnswerFile(path, recordWithAll(2)));
        ProbeWindow window;

        QString name;
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        QStringList filters;
        answerNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (dialog == nullptr || edit == nullptr) {
                modal->close(); // not the dialog expected; the checks below fail
                return;
            }
            name = dialog->objectName();
            mode = dialog->fileMode();
            filters = dialog->nameFilters();
            // Typed into the file name field, as a user would.
            edit->setText(path);
            static_cast<QDialog*>(dialog)->accept();
        });
        const std::optional<QString> chosen = window.runOpenDialog1();
        QCOMPARE(name, QStringLiteral("OpenDialog1"));
        QCOMPARE(mode, QFileDialog::ExistingFile);
        QCOMPARE(filters, QStringList{"Antwortdatei (*.dat)"});
        QVERIFY(chosen.has_value());
        QCOMPARE(QFileInfo(*chosen).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
        QCOMPARE(QDir::current().canonicalPath(), QDir(dir.path()).canonicalPath());

        QDir::setCurrent(home_);
        answerNextModal([](QWidget* modal) { modal->close(); });
        QVERIFY(!window.runOpenDialog1().has_value());
        QCOMPARE(QDir::currentPath(), home_);
    }

    // A file whose name is not valid UTF-8 is missing from Qt's list, but can be typed in its
    // shown form or picked from the extra row; the real file is chosen either way.
    void openDialogNativeNames_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("full path typed") << "full path";
        QTest::newRow("name typed in lower case") << "lower case";
        QTest::newRow("picked from the extra row") << "picked";
    }
    void openDialogNativeNames() {
        QFETCH(QString, how);
        QTemporaryDir dir;
        const QByteArray native = QFile::encodeName(dir.path()) + "/M\xfcller.dat";
        QVERIFY(writeAnswerFile(fileNameFromNative(native), recordWithAll(2)));
        QVERIFY(writeAnswerFile(dir.filePath("ZARLIK.dat"), recordWithAll(2)));
        ProbeWindow window;

        QStringList offered;
        bool openEnabled = false;
        answerNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* extra = modal->findChild<QComboBox*>(QStringLiteral("hiddenFiles"));
            auto* buttons = modal->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            if (dialog == nullptr || edit == nullptr || extra == nullptr || buttons == nullptr) {
                modal->close(); // not the dialog expected; the checks below fail
                return;
            }
            if (how == QLatin1String("full path")) {
                edit->setText(dir.path() + QStringLiteral("/M\\xFCller.dat"));
            } else {
                dialog->setDirectory(dir.path());
                if (how == QLatin1String("lower case")) {
                    edit->setText(QStringLiteral("M\\xfcller.dat"));
                } else {
                    for (int i = 0; i < extra->count(); ++i)
                        offered << extra->itemText(i);
                    if (!extra->isHidden())
                        emit extra->activated(0);
                }
            }
            QPushButton* open = buttons->button(QDialogButtonBox::Open);
            openEnabled = open != nullptr && open->isEnabled();
            if (openEnabled)
                open->click();
            else
                modal->close();
        });
        const std::optional<QString> chosen = window.runOpenDialog1();
        QVERIFY(openEnabled);
        if (how == QLatin1String("picked"))
            QCOMPARE(offered, QStringList{"M\\xFCller.dat"});
        QVERIFY(chosen.has_value());
        QCOMPARE(nativeFileName(*chosen), native);
        QCOMPARE(QDir::current().canonicalPath(), QDir(dir.path()).canonicalPath());
    }

    void openDialogExtraRowOnlyWhenNeeded() {
        QTemporaryDir dir;
        QVERIFY(writeAnswerFile(dir.filePath("ZARLIK.dat"), recordWithAll(2)));
        QVERIFY(writeAnswerFile(fileNameFromNative(QFile::encodeName(dir.path()) + "/\xe4.txt"),
                                recordWithAll(2)));
        AnswerFileDialog dialog(nullptr, dir.path());
        auto* extra = dialog.findChild<QComboBox*>(QStringLiteral("hiddenFiles"));
        QVERIFY(extra != nullptr);
        QVERIFY(extra->isHidden());
        QCOMPARE(AnswerFileDialog::hiddenAnswerFiles(dir.path()), QStringList{});
    }

    // The close button ends the program (after the export, when pictures are wanted); Enter
    // on the focused button and Alt+C do the same. The frame's close box writes nothing.
    void closeButton_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("pictureWritten");
        QTest::newRow("click") << "click" << false << false;
        QTest::newRow("Enter") << "enter" << false << false;
        QTest::newRow("Alt+C") << "alt" << false << false;
        QTest::newRow("click, pictures wanted") << "click" << true << true;
        QTest::newRow("frame, pictures wanted") << "frame" << true << false;
    }
    void closeButton() {
        QFETCH(QString, how);
        QFETCH(bool, save);
        QFETCH(bool, pictureWritten);
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        saveGraphics = save;
        graphicBaseName = QStringLiteral("ZARLIK");

        ProbeWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window, kPatienceMs));
        QTRY_COMPARE_WITH_TIMEOUT(window.runs, 1, kPatienceMs);
        if (how == "click")
            window.button_ende->click();
        else if (how == "enter")
            QTest::keyClick(window.button_ende, Qt::Key_Return);
        else if (how == "alt")
            QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
        else
            window.close();
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), kPatienceMs);
        QCOMPARE(QFileInfo::exists(dir.filePath(QStringLiteral("ZARLIK.jpg"))), pictureWritten);
    }

    // A picture that cannot be written is reported, and the window stays open.
    void failedExportKeepsWindowOpen() {
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        saveGraphics = true;
        graphicBaseName = QStringLiteral("fehlt/ZARLIK"); // a folder that does not exist
        ProbeWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, kPatienceMs));
        QString title;
        pressOnNextModal(QStringLiteral("OK"), &title);
        window.button_ende->click();
        QCOMPARE(title, QCoreApplication::applicationName());
        QVERIFY(window.isVisible());
    }

    // Alt+E opens a fresh area menu each time.
    void detailOpensAreaMenu() {
        ProbeWindow window;
        window.show();
        for (int round = 0; round < 2; ++round) {
            // The test platform does not hand the activation back when the menu closes.
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window, kPatienceMs));
            bool menuSeen = false;
            answerNextModal([&](QWidget* modal) {
                menuSeen = qobject_cast<Tkalmirauswmenufrm*>(modal) != nullptr &&
                           modal->parentWidget() == &window;
                modal->close();
            });
            // The accelerator presses the button a moment later, as a click would look.
            QTest::keyClick(&window, Qt::Key_E, Qt::AltModifier);
            QTRY_VERIFY_WITH_TIMEOUT(menuSeen, kPatienceMs);
            QTRY_VERIFY_WITH_TIMEOUT(window.findChildren<Tkalmirauswmenufrm*>().isEmpty(),
                                     kPatienceMs);
        }
        QVERIFY(window.isVisible());
    }

private:
    QString home_;
};

QTEST_MAIN(ResultWindowTest)
#include "tst_resultwindow.moc"
