// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The questionnaire window in-process: the keyboard, what a screen reader reads, saving with its
// questions, opening files, typing paper forms with and without check entry, leaving with unsaved
// answers, and the draft that survives a killed window.
#include "answerfile.h"
#include "catalogue.h"
#include "modalsupport.h"
#include "questionnairehtml.h"
#include "questionnairewindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTest>

#include <optional>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// Keys by letter: "0".."9" the digits, "d"/"u" Down/Up, "r"/"l" Right/Left, "D" Entf,
// "B" Rücktaste, "P"/"p" Bild↓/Bild↑, "H"/"E" Pos1/Ende.
Qt::Key keyOf(char c) {
    if (c >= '0' && c <= '9')
        return Qt::Key(Qt::Key_0 + (c - '0'));
    static const QHash<char, Qt::Key> keys{{'d', Qt::Key_Down},     {'u', Qt::Key_Up},
                                           {'r', Qt::Key_Right},    {'l', Qt::Key_Left},
                                           {'D', Qt::Key_Delete},   {'B', Qt::Key_Backspace},
                                           {'P', Qt::Key_PageDown}, {'p', Qt::Key_PageUp},
                                           {'H', Qt::Key_Home},     {'E', Qt::Key_End}};
    return keys.value(c, Qt::Key_unknown);
}

// The widget of `window` that has the keyboard, also while the window is not the active one.
QWidget* keyboardOf(QWidget* window) {
    return window->focusWidget() != nullptr ? window->focusWidget() : window;
}

void typeKeys(QWidget* window, const QByteArray& keys) {
    for (const char c : keys)
        QTest::keyClick(keyboardOf(window), keyOf(c));
}

void pressControl(QWidget* window, Qt::Key key) {
    QTest::keyClick(keyboardOf(window), key, Qt::ControlModifier);
}

// The levels a sheet shows as text: "1".."5", "-" for none.
QByteArray levelsOf(const AnswerSheet& sheet) {
    QByteArray levels;
    for (int q = 1; q <= kQuestionCount; ++q)
        levels += sheet.code(q) == kUnanswered ? '-' : char('1' + sheet.code(q));
    return levels;
}

// The keys of a whole form: level (q * factor) mod 5 + 1 for every statement.
QByteArray formKeys(int factor) {
    QByteArray keys;
    for (int q = 1; q <= kQuestionCount; ++q)
        keys += char('1' + (q * factor) % 5);
    return keys;
}

AnswerRecord fileRecord(const QString& path) {
    AnswerRecord record;
    record.answers.fill(-7);
    readAnswerRecord(path, record);
    return record;
}

QByteArray fileLevels(const QString& path) {
    return levelsOf(AnswerSheet::fromRecord(fileRecord(path)));
}

// The child process of the draft test: a window whose first 40 statements are typed, then it
// waits, with its draft on disk, to be killed. Prints "bereit" once the draft holds them.
int runDraftChild(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QuestionnaireWindow window(QString::fromLocal8Bit(argv[2]));
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, kPatienceMs))
        return 3;
    typeKeys(&window, formKeys(3).left(40));
    // The draft is written by the window itself, a moment after the typing.
    const QDeadlineTimer patience(kPatienceMs);
    while (!patience.hasExpired()) {
        QTest::qWait(10);
        QFile draft(window.draftPath());
        if (draft.open(QIODevice::ReadOnly) &&
            draft.readAll().contains("antworten=" + formKeys(3).left(40) + QByteArray(56, '-'))) {
            std::puts("bereit");
            std::fflush(stdout);
            return app.exec();
        }
    }
    return 4;
}

} // namespace

Q_DECLARE_METATYPE(std::optional<QString>)

class QuestionnaireTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(scratch_.enter());
        drafts_ = scratch_.path() + QStringLiteral("/zustand");
        window_ = std::make_unique<QuestionnaireWindow>(drafts_);
        QuestionnaireWindow::Choosers choosers;
        choosers.openFile = [this](QWidget*, const QString&) { return chosen_; };
        choosers.saveFile = [this](QWidget*, const QString&, const QString& name) {
            suggested_ = name;
            return chosen_;
        };
        choosers.folder = [this](QWidget*) { return chosen_; };
        choosers.pdfFile = [this](QWidget*, const QString&) { return chosen_; };
        choosers.pageFile = [this](QWidget*, const QString&) { return chosen_; };
        choosers.titleLine = [this](QWidget*, const QString&, const QString&) {
            return pageTitle_;
        };
        window_->setChoosers(choosers);
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get(), kPatienceMs));
    }
    void cleanup() {
        window_.reset();
        scratch_.leave();
    }

    void keyboard_data() {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QByteArray>("levels");
        QTest::addColumn<int>("focused");
        QTest::newRow("nothing: statement 1 has the focus") << QByteArray() << QByteArray() << 1;
        QTest::newRow("1 to 5 set and move on") << QByteArray("12345") << QByteArray("12345") << 6;
        QTest::newRow("0, Entf, Rücktaste clear")
            << QByteArray("555uuu0DB") << QByteArray("---") << 4;
        QTest::newRow("arrows move without setting")
            << QByteArray("ddrdul4") << QByteArray("--4") << 4;
        QTest::newRow("Ende and Pos1")
            << QByteArray("E2H1") << QByteArray("1") + QByteArray(94, '-') + '2' << 2;
        QTest::newRow("the last statement keeps the focus")
            << QByteArray("E3") << QByteArray(95, '-') + '3' << 96;
        QTest::newRow("other keys do nothing") << QByteArray("79") << QByteArray() << 1;
    }
    void keyboard() {
        QFETCH(QByteArray, keys);
        QFETCH(QByteArray, levels);
        QFETCH(int, focused);
        QCOMPARE(window_->focusedQuestion(), 1);
        typeKeys(window_.get(), keys);
        QCOMPARE(levelsOf(window_->answers()), levels.leftJustified(96, '-'));
        QCOMPARE(window_->focusedQuestion(), focused);
        for (int q = 1; q <= kQuestionCount; ++q)
            QCOMPARE(window_->row(q)->shownCode(), window_->answers().code(q));
    }

    // Bild↓ and Bild↑ move by about a view's height, keeping the focused row in view.
    void pageKeys() {
        typeKeys(window_.get(), "P");
        const int down = window_->focusedQuestion();
        QVERIFY2(down > 2 && down < 40, qPrintable(QString::number(down)));
        QVERIFY(window_->row(down)->visibleRegion().boundingRect().height() > 0);
        typeKeys(window_.get(), "PPp");
        QVERIFY(window_->focusedQuestion() > down);
        typeKeys(window_.get(), "H");
        QCOMPARE(window_->focusedQuestion(), 1);
    }

    // Laid out by Qt, the window fits a screen of 1024 x 768 pixels with room for a desktop's
    // panel and frame.
    void fitsSmallScreen() {
        const QSize least = window_->minimumSizeHint();
        QVERIFY2(least.width() <= 1000 && least.height() <= 700,
                 qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
    }

    // For a screen reader each statement is a group of five radio buttons, named by the
    // statement (one full stop after it) and its answer; the chosen level's button is checked.
    void screenReader_data() {
        QTest::addColumn<int>("question");
        QTest::addColumn<int>("level");
        QTest::newRow("answered") << 4 << 3;
        QTest::newRow("open") << 5 << 0;
        QTest::newRow("the last, answered") << 96 << 5;
    }
    void screenReader() {
        QFETCH(int, question);
        QFETCH(int, level);
        typeKeys(window_.get(), "ddd3E5");
        const QString answer = level == 0 ? QStringLiteral("keine Antwort")
                                          : QString::fromUtf8(answerLevelNames[level - 1]);
        QCOMPARE(window_->row(question)->accessibleName(),
                 QStringLiteral("Aussage %1: %2 Antwort: %3")
                     .arg(question)
                     .arg(statementText(question).trimmed(), answer));
        QAccessibleInterface* group = QAccessible::queryAccessibleInterface(window_->row(question));
        QVERIFY(group != nullptr);
        QCOMPARE(group->role(), QAccessible::Grouping);
        QCOMPARE(group->text(QAccessible::Name), window_->row(question)->accessibleName());
        QCOMPARE(group->childCount(), 5);
        for (int choice = 1; choice <= 5; ++choice) {
            QAccessibleInterface* button = group->child(choice - 1);
            QVERIFY(button != nullptr);
            QCOMPARE(button->role(), QAccessible::RadioButton);
            QCOMPARE(button->text(QAccessible::Name),
                     QString::fromUtf8(answerLevelNames[choice - 1]));
            QVERIFY(button->state().checkable);
            QCOMPARE(bool(button->state().checked), choice == level);
            QCOMPARE(group->indexOfChild(button), choice - 1);
            QCOMPARE(button->parent()->object(), window_->row(question));
        }
        for (int q = 1; q <= kQuestionCount; ++q)
            QVERIFY(!window_->row(q)->accessibleName().contains(QStringLiteral("..")));
    }

    // The status line shows a long message whole, wrapped where the window is narrow; the bar of
    // answered statements says what it counts, also when it is empty, and is not white like an
    // entry field.
    void statusLine() {
        window_->resize(1024, 700);
        QVERIFY(window_->startPaperForms(scratch_.path()));
        window_->checkEntryBox()->setChecked(true);
        QProgressBar* bar = window_->progressBar();
        QVERIFY(bar->isTextVisible());
        QCOMPARE(bar->text(), QStringLiteral("0 von 96 beantwortet"));
        QVERIFY(bar->palette().color(QPalette::Base) !=
                QLineEdit().palette().color(QPalette::Base));
        QCOMPARE(bar->palette().color(QPalette::Base), bar->palette().color(QPalette::Window));
        typeKeys(window_.get(), formKeys(3));
        const QString text = QStringLiteral(
            "Erste Eingabe von Bogen-001.dat fertig. Bitte denselben Bogen noch einmal eingeben.");
        QLabel* line = window_->messageLine();
        QCOMPARE(line->text(), text);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(line->isVisible());
        const QRect room = line->contentsRect();
        const QRect needed = line->fontMetrics().boundingRect(
            QRect(0, 0, room.width(), 10000), Qt::TextWordWrap | Qt::AlignLeft, text);
        QVERIFY2(needed.height() <= room.height() && needed.width() <= room.width(),
                 qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(room.width())
                                .arg(room.height())));
        QVERIFY(line->geometry().right() < bar->geometry().left());
        typeKeys(window_.get(), formKeys(3).left(3));
        QCOMPARE(bar->text(), QStringLiteral("3 von 96 beantwortet"));
    }

    // The row of a check entry's difference, grown by the line that tells it, is scrolled
    // fully into view below the column head: typed at the lower edge of the view, and found at
    // the end of the second typing.
    void differenceInView_data() {
        QTest::addColumn<int>("question");
        QTest::addColumn<bool>("passedOver");
        QTest::newRow("typed, statement 12") << 12 << false;
        QTest::newRow("typed, statement 57") << 57 << false;
        QTest::newRow("typed, the last") << 96 << false;
        QTest::newRow("passed over, statement 70") << 70 << true;
    }
    void differenceInView() {
        QFETCH(int, question);
        QFETCH(bool, passedOver);
        window_->resize(1024, 600);
        QVERIFY(window_->startPaperForms(scratch_.path()));
        window_->checkEntryBox()->setChecked(true);
        typeKeys(window_.get(), formKeys(3));
        QVERIFY(window_->inSecondTyping());
        QByteArray second = formKeys(3);
        if (passedOver) {
            typeKeys(window_.get(), second.left(question - 1) + "d" + second.mid(question));
        } else {
            second[question - 1] = second[question - 1] == '1' ? '2' : '1';
            typeKeys(window_.get(), second.left(question));
        }
        QCOMPARE(window_->focusedQuestion(), question);
        StatementRow* row = window_->row(question);
        QVERIFY(row->showsDifference());
        const auto* area = window_->findChild<QScrollArea*>(QStringLiteral("Aussagen"));
        const auto* head = window_->findChild<QWidget*>(QStringLiteral("Stufenkoepfe"));
        QVERIFY(area != nullptr && head != nullptr);
        const QRect view = area->viewport()->rect().adjusted(0, head->height(), 0, 0);
        const QRect shown(row->mapTo(area->viewport(), QPoint(0, 0)), row->size());
        QVERIFY2(view.contains(shown), qPrintable(QStringLiteral("Zeile %1..%2, sichtbar %3..%4")
                                                      .arg(shown.top())
                                                      .arg(shown.bottom())
                                                      .arg(view.top())
                                                      .arg(view.bottom())));
        QCOMPARE(row->height(), row->heightForWidth(row->width()));
    }

    void nextOpenStatement() {
        typeKeys(window_.get(), QByteArray("111") + "d" + "11" + "d" + "1");
        window_->goToNextOpen(); // on from the focused statement 9
        QCOMPARE(window_->focusedQuestion(), 10);
        typeKeys(window_.get(), "H");
        window_->goToNextOpen();
        QCOMPARE(window_->focusedQuestion(), 4);
        typeKeys(window_.get(), "3");
        window_->goToNextOpen();
        QCOMPARE(window_->focusedQuestion(), 7);
    }

    // Saving asks about open statements and about replacing a file, and writes only what was
    // agreed to; afterwards the draft is gone.
    void save_data() {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("written");
        const QByteArray all = formKeys(2);
        QByteArray open = all;
        for (int q : {12, 40, 77})
            open[q - 1] = '0';
        const QString openQuestion =
            QStringLiteral("3 Aussagen sind nicht beantwortet: 12, 40, 77. Trotzdem speichern?");
        const QString replaceQuestion = QStringLiteral(
            "Die Datei „KALMIR.dat“ im Ordner „%1“ gibt es schon. Soll sie ersetzt werden?");
        QTest::newRow("all answered, a new file")
            << all << false << QStringList() << QStringList() << true;
        QTest::newRow("open statements, saved anyway")
            << open << false << QStringList{"Ja"} << QStringList{openQuestion} << true;
        QTest::newRow("open statements, not saved")
            << open << false << QStringList{"Nein"} << QStringList{openQuestion} << false;
        QTest::newRow("an existing file kept")
            << all << true << QStringList{"Nein"} << QStringList{replaceQuestion} << false;
        QTest::newRow("an existing file replaced")
            << all << true << QStringList{"Ja"} << QStringList{replaceQuestion} << true;
    }
    void save() {
        QFETCH(QByteArray, keys);
        QFETCH(bool, existing);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, asked);
        QFETCH(bool, written);
        chosen_ = scratch_.path() + QStringLiteral("/KALMIR.dat");
        if (existing)
            QVERIFY(writeFile(chosen_, "alt"));
        typeKeys(window_.get(), keys);
        window_->flushDraft();
        QVERIFY(QFile::exists(window_->draftPath()));
        auto script = std::make_unique<ModalScript>(buttons);
        // Ending on a refusal, the save chooser is asked again; then it cancels.
        int choices = 0;
        QuestionnaireWindow::Choosers choosers;
        choosers.saveFile = [&](QWidget*, const QString&, const QString& name) {
            suggested_ = name;
            return ++choices == 1 ? chosen_ : QString();
        };
        window_->setChoosers(choosers);
        pressControl(window_.get(), Qt::Key_S);
        QCOMPARE(script->texts(), asked.replaceInStrings(QStringLiteral("%1"), scratch_.path()));
        script.reset();
        QCOMPARE(QFile::exists(window_->draftPath()), !written);
        QCOMPARE(window_->hasUnsavedAnswers(), !written);
        if (!written) {
            QCOMPARE(readWholeFile(chosen_), existing ? QByteArray("alt") : QByteArray());
            if (keys.contains('0'))
                QCOMPARE(window_->focusedQuestion(), 12);
            return;
        }
        QCOMPARE(suggested_, QStringLiteral("KALMIR.dat"));
        QCOMPARE(fileLevels(chosen_), levelsOf(window_->answers()));
        const AnswerRecord record = fileRecord(chosen_);
        QVERIFY(checksumMatches(record));
        QCOMPARE(recordOrigin(record)->entry, RecordEntry::OnScreen);
        QCOMPARE(window_->windowTitle(), QStringLiteral("KALMIR.dat – KALMIR-Fragebogen"));
        // Saved from this window, the file is replaced again without asking.
        typeKeys(window_.get(), "H5");
        ModalScript again({QStringLiteral("Ja")});
        QVERIFY(window_->save());
        QCOMPARE(fileLevels(chosen_).left(1), QByteArray("5"));
        QVERIFY(again.texts().isEmpty() || again.texts() == QStringList{asked.value(0)});
        QCOMPARE(folderEntries(scratch_.path()),
                 (QStringList{QStringLiteral("KALMIR.dat"), QStringLiteral("zustand")}));
    }

    // A file with codes the questionnaire never writes: they are named and shown unanswered;
    // saving keeps the entry kind of our header and writes a fresh checksum.
    void openInvalidCodes() {
        AnswerRecord record = recordWith(3, {{12, 5}, {40, -2}, {96, -1}});
        stampRecord(record, originNow(RecordWriter::WebPage, RecordEntry::InBrowser));
        QVERIFY(writeAnswerFile(QStringLiteral("web.dat"), record));
        {
            ModalScript script;
            QVERIFY(window_->openFile(QStringLiteral("web.dat")));
            QCOMPARE(script.seen().size(), 1);
            QVERIFY2(script.texts().first().startsWith(QStringLiteral(
                         "Bei den Aussagen 12, 40 enthält die Datei ungültige Werte")),
                     qPrintable(script.texts().first()));
        }
        QCOMPARE(levelsOf(window_->answers()),
                 QByteArray(11, '4') + '-' + QByteArray(27, '4') + '-' + QByteArray(55, '4') + '-');
        QCOMPARE(window_->boundFile(), QStringLiteral("web.dat"));
        QCOMPARE(window_->focusedQuestion(), 1);

        ModalScript answers({QStringLiteral("Ja"), QStringLiteral("Ja")});
        QVERIFY(window_->save());
        QCOMPARE(answers.texts().size(), 2); // the open statements, then replacing the file
        QVERIFY(answers.texts()[1].startsWith(QStringLiteral("Die Datei „web.dat“")));
        const AnswerRecord saved = fileRecord(QStringLiteral("web.dat"));
        QVERIFY(checksumMatches(saved));
        QCOMPARE(recordOrigin(saved)->entry, RecordEntry::InBrowser);
        QCOMPARE(recordOrigin(saved)->writer, RecordWriter::Questionnaire);
        QCOMPARE(saved.code(12), kUnanswered);
        QCOMPARE(saved.code(40), kUnanswered);
        QCOMPARE(saved.code(1), 3);
    }

    // A file changed after our writer saved it is named as such.
    void openChangedFile() {
        AnswerRecord record = recordWithAll(2);
        stampRecord(record, originNow(RecordWriter::Questionnaire, RecordEntry::OnScreen));
        record.code(5) = 4;
        QVERIFY(writeAnswerFile(QStringLiteral("geaendert.dat"), record));
        ModalScript script;
        QVERIFY(window_->openFile(QStringLiteral("geaendert.dat")));
        QCOMPARE(script.texts(),
                 QStringList{QStringLiteral("Die Datei wurde nach dem Speichern verändert: Ihre "
                                            "Prüfsumme stimmt nicht mehr.")});
    }

    void openUnreadable_data() {
        QTest::addColumn<qsizetype>("size");
        QTest::newRow("431 bytes") << qsizetype(431);
        QTest::newRow("empty") << qsizetype(0);
    }
    void openUnreadable() {
        QFETCH(qsizetype, size);
        QVERIFY(writeAnswerFile(QStringLiteral("kurz.dat"), recordWithAll(1), size));
        typeKeys(window_.get(), "45");
        ModalScript script;
        QVERIFY(!window_->openFile(QStringLiteral("kurz.dat")));
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Datei lässt sich nicht öffnen")});
        QCOMPARE(levelsOf(window_->answers()).left(3), QByteArray("45-"));
        QVERIFY(window_->boundFile().isEmpty());
    }

    // Paper forms: after statement 96 each form is saved under the next free name, an empty form
    // follows with statement 1 focused, and a file of that name is never replaced.
    void paperForms() {
        QVERIFY(writeFile(QStringLiteral("Bogen-001.dat"), "fremd"));
        QVERIFY(window_->startPaperForms(scratch_.path()));
        QCOMPARE(window_->currentFormName(), QStringLiteral("Bogen-002.dat"));
        QCOMPARE(window_->windowTitle(),
                 QStringLiteral("Papierbögen erfassen – KALMIR-Fragebogen"));
        typeKeys(window_.get(), formKeys(1));
        QCOMPARE(window_->savedForms(), 1);
        QCOMPARE(window_->currentFormName(), QStringLiteral("Bogen-003.dat"));
        QCOMPARE(window_->focusedQuestion(), 1);
        QCOMPARE(window_->answers().answeredCount(), 0);
        QVERIFY(!window_->hasUnsavedAnswers());
        // Meanwhile another program takes the next name.
        QVERIFY(writeFile(QStringLiteral("Bogen-003.dat"), "auch fremd"));
        typeKeys(window_.get(), formKeys(2).left(50));
        ModalScript script({QStringLiteral("Ja")});
        pressControl(window_.get(), Qt::Key_S);
        QCOMPARE(script.texts().size(), 1);
        QVERIFY(script.texts().first().startsWith(
            QStringLiteral("46 Aussagen sind nicht beantwortet: 51–96.")));
        QCOMPARE(window_->savedForms(), 2);
        QCOMPARE(fileLevels(QStringLiteral("Bogen-002.dat")), formKeys(1));
        QCOMPARE(fileLevels(QStringLiteral("Bogen-004.dat")),
                 formKeys(2).left(50) + QByteArray(46, '-'));
        QCOMPARE(recordOrigin(fileRecord(QStringLiteral("Bogen-004.dat")))->entry,
                 RecordEntry::FromPaper);
        QCOMPARE(readWholeFile(QStringLiteral("Bogen-001.dat")), QByteArray("fremd"));
        QCOMPARE(readWholeFile(QStringLiteral("Bogen-003.dat")), QByteArray("auch fremd"));
        QCOMPARE(window_->currentFormName(), QStringLiteral("Bogen-005.dat"));
    }

    // Check entry: the second typing stops at a difference and shows both values until the right
    // one is typed; only the agreed form is saved.
    void checkEntry() {
        QVERIFY(window_->startPaperForms(scratch_.path()));
        window_->checkEntryBox()->setChecked(true);
        typeKeys(window_.get(), formKeys(3));
        QVERIFY(window_->inSecondTyping());
        QVERIFY(!window_->checkEntryBox()->isEnabled());
        QVERIFY(!QFile::exists(QStringLiteral("Bogen-001.dat")));
        QCOMPARE(window_->focusedQuestion(), 1);

        QByteArray second = formKeys(3);
        second[9] = second[9] == '1' ? '2' : '1';
        typeKeys(window_.get(), second.left(10));
        QCOMPARE(window_->focusedQuestion(), 10);
        QVERIFY(window_->row(10)->showsDifference());
        QVERIFY(window_->row(10)->accessibleName().contains(
            QStringLiteral("1. Eingabe „%1“, 2. Eingabe „%2“")
                .arg(levelName(formKeys(3)[9] - '1'), levelName(second[9] - '1'))));
        QCOMPARE(window_->row(10)->shownCode(), kUnanswered);
        // The right value settles it and the typing goes on.
        typeKeys(window_.get(), formKeys(3).mid(9, 1));
        QVERIFY(!window_->row(10)->showsDifference());
        QCOMPARE(window_->focusedQuestion(), 11);
        typeKeys(window_.get(), formKeys(3).mid(10));
        QCOMPARE(window_->savedForms(), 1);
        QCOMPARE(fileLevels(QStringLiteral("Bogen-001.dat")), formKeys(3));
        QVERIFY(!window_->inSecondTyping());
        QVERIFY(window_->checkEntryBox()->isEnabled());

        // A statement passed over in the second typing stops the saving at its end.
        typeKeys(window_.get(), formKeys(4));
        typeKeys(window_.get(), QByteArray("d") + formKeys(4).mid(1, 94));
        QCOMPARE(window_->focusedQuestion(), 96);
        typeKeys(window_.get(), formKeys(4).right(1));
        QCOMPARE(window_->focusedQuestion(), 1);
        QVERIFY(window_->row(1)->showsDifference());
        QVERIFY(!QFile::exists(QStringLiteral("Bogen-002.dat")));
        typeKeys(window_.get(), formKeys(4).left(1));
        QVERIFY(!QFile::exists(QStringLiteral("Bogen-002.dat")));
        pressControl(window_.get(), Qt::Key_S);
        QCOMPARE(fileLevels(QStringLiteral("Bogen-002.dat")), formKeys(4));
    }

    // Leaving with unsaved answers: save, discard or stay.
    void leaveUnsaved_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Abbrechen") << "Abbrechen" << false << false;
        QTest::newRow("Verwerfen") << "Verwerfen" << true << false;
        QTest::newRow("Speichern") << "Speichern" << true << true;
    }
    void leaveUnsaved() {
        QFETCH(QString, button);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        chosen_ = scratch_.path() + QStringLiteral("/KALMIR.dat");
        typeKeys(window_.get(), formKeys(1));
        window_->flushDraft();
        ModalScript script({button});
        pressControl(window_.get(), Qt::Key_Q);
        QCOMPARE(script.texts(),
                 QStringList{QStringLiteral("Die Antworten sind noch nicht gespeichert.")});
        QCOMPARE(window_->isVisible(), !closed);
        QCOMPARE(QFile::exists(chosen_), saved);
        QCOMPARE(QFile::exists(window_->draftPath()), !closed);
    }

    // The printed form saved from the menu carries the title line asked for on its first page
    // (and every other); asking for it can be cancelled.
    void questionnairePdf_data() { titles(); }
    void questionnairePdf() {
        QFETCH(std::optional<QString>, title);
        pageTitle_ = title;
        chosen_ = scratch_.path() + QStringLiteral("/Fragebogen.pdf");
        QCOMPARE(window_->savePdf(), title.has_value());
        if (!title) {
            QVERIFY(!QFile::exists(chosen_));
            return;
        }
        QVERIFY(readWholeFile(chosen_).startsWith("%PDF-"));
        if (title->isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            return;
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-enc"),
                    QStringLiteral("UTF-8"), chosen_, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(-1));
        QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains(*title));
    }

    // The web page saved from the menu is the one kalmir-bericht --fragebogen-html writes for
    // the title given; asking for the title can be cancelled.
    void questionnaireWebPage_data() { titles(); }
    void questionnaireWebPage() {
        QFETCH(std::optional<QString>, title);
        pageTitle_ = title;
        chosen_ = scratch_.path() + QStringLiteral("/Fragebogen.html");
        QCOMPARE(window_->saveWebPage(), title.has_value());
        if (!title) {
            QVERIFY(!QFile::exists(chosen_));
            return;
        }
        QCOMPARE(readWholeFile(chosen_), questionnaireHtml(*title));
    }

    // A window killed halfway through leaves its draft; the next window offers it and goes on
    // where it ended, also when it starts at once, while the killed one is not yet reaped by
    // its parent. While the killed window still ran, its draft was not offered.
    void draftSurvivesKill_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("reaped");
        QTest::newRow("continued") << "Ja" << true;
        QTest::newRow("discarded") << "Nein" << true;
        QTest::newRow("continued before the killed window is reaped") << "Ja" << false;
    }
    void draftSurvivesKill() {
        QFETCH(QString, button);
        QFETCH(bool, reaped);
        const std::optional<pid_t> child = startDraftChild();
        QVERIFY(child.has_value());
        const auto reap = qScopeGuard([&child] {
            ::kill(*child, SIGKILL);
            ::waitpid(*child, nullptr, 0);
        });
        QVERIFY(leftDrafts(drafts_).isEmpty());
        QCOMPARE(::kill(*child, SIGKILL), 0);
        // Waits until the child has ended; without reaping it, it stays a zombie.
        siginfo_t ended{};
        QCOMPARE(::waitid(P_PID, id_t(*child), &ended, WEXITED | (reaped ? 0 : WNOWAIT)), 0);
        QCOMPARE(ended.si_code, CLD_KILLED);
        QCOMPARE(::kill(*child, 0) == 0, !reaped);
        const QList<LeftDraft> left = leftDrafts(drafts_);
        QCOMPARE(left.size(), 1);

        ModalScript script({button});
        window_->start();
        QCOMPARE(script.seen().size(), 1);
        QVERIFY2(script.texts().first().startsWith(
                     QStringLiteral("Es gibt einen nicht gespeicherten Fragebogen vom ")),
                 qPrintable(script.texts().first()));
        QVERIFY(script.texts().first().contains(QStringLiteral("mit 40 beantworteten Aussagen")));
        QVERIFY(!QFile::exists(left.first().path));
        if (button == QLatin1String("Ja")) {
            QCOMPARE(levelsOf(window_->answers()), formKeys(3).left(40) + QByteArray(56, '-'));
            QCOMPARE(window_->focusedQuestion(), 41);
            QVERIFY(window_->hasUnsavedAnswers());
            QVERIFY(QFile::exists(window_->draftPath()));
        } else {
            QCOMPARE(window_->answers().answeredCount(), 0);
            QVERIFY(!QFile::exists(window_->draftPath()));
        }
    }

private:
    // The title lines the printed form and the web page are saved with; none when the question
    // is cancelled.
    static void titles() {
        QTest::addColumn<std::optional<QString>>("title");
        QTest::newRow("with a title") << std::optional<QString>(QStringLiteral("Team Nord"));
        QTest::newRow("without") << std::optional<QString>(QString());
        QTest::newRow("cancelled") << std::optional<QString>();
    }

    // Starts this program as the draft test's child and waits until its draft is on disk; the
    // test reaps the child itself, so that it can leave it unreaped for a while.
    std::optional<pid_t> startDraftChild() {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0)
            return std::nullopt;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        const QByteArray program = QCoreApplication::applicationFilePath().toLocal8Bit();
        const QByteArray folder = drafts_.toLocal8Bit();
        char* const argv[] = {const_cast<char*>(program.constData()),
                              const_cast<char*>("--entwurf-kind"),
                              const_cast<char*>(folder.constData()), nullptr};
        pid_t child = 0;
        const int failed =
            ::posix_spawn(&child, program.constData(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        QByteArray said;
        char buffer[64];
        ssize_t got = 0;
        while (failed == 0 && !said.contains('\n') &&
               ((got = ::read(out[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)))
            said.append(buffer, std::max<ssize_t>(got, 0));
        ::close(out[0]);
        if (failed != 0)
            return std::nullopt;
        if (said != "bereit\n") {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            return std::nullopt;
        }
        return child;
    }

    ScratchFolder scratch_;
    QString drafts_;
    QString chosen_;
    std::optional<QString> pageTitle_;
    QString suggested_;
    std::unique_ptr<QuestionnaireWindow> window_;
};

int main(int argc, char* argv[]) {
    if (argc == 3 && std::strcmp(argv[1], "--entwurf-kind") == 0)
        return runDraftChild(argc, argv);
    QApplication app(argc, argv);
    QuestionnaireTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_questionnaire.moc"
