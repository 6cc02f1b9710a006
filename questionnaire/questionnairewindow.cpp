// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "questionnairewindow.h"

#include "answerfile.h"
#include "atomicfile.h"
#include "boxes.h"
#include "kalmirlook.h"
#include "messages.h"
#include "nativename.h"
#include "opendialog.h"
#include "questionnairehtml.h"
#include "questionnairepdf.h"
#include "questionnairetext.h"
#include "reportfile.h"
#include "savedialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Caption of every message box and of the window title, also when a file name or paper-form typing
// is prefixed to it.
const QString kCaption = QStringLiteral("KALMIR-Fragebogen");
// How long after a change the draft is written at the latest.
constexpr int kDraftDelayMs = 250;
// Each status message is cleared this long after it was last set; message() restarts the timer.
constexpr int kMessageMs = 10000;

// Wraps text in the German low and high quotation marks.
QString quoted(const QString& text) {
    return QStringLiteral("\u201E%1\u201C").arg(text);
}

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

QString nameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

// Formats a saved or changed time in local time as "vom dd.MM.yyyy um HH:mm Uhr", the form that
// follows a noun in the draft and open messages.
QString when(const QDateTime& time) {
    const QLocale german(QLocale::German, QLocale::Germany);
    return QStringLiteral("vom %1 um %2 Uhr")
        .arg(german.toString(time.toLocalTime().date(), QStringLiteral("dd.MM.yyyy")),
             german.toString(time.toLocalTime().time(), QStringLiteral("HH:mm")));
}

// Dative plural, to follow "mit": 1 gives the singular, any other count, 0 included, the plural.
QString answeredText(int count) {
    return count == 1 ? QStringLiteral("1 beantworteten Aussage")
                      : QStringLiteral("%1 beantworteten Aussagen").arg(count);
}

// Empty when the dialog is cancelled, which every caller takes as "do nothing".
QString defaultOpenFile(QWidget* owner, const QString& folder) {
    AnswerFileDialog dialog(owner, folder);
    return dialog.exec() == QDialog::Accepted ? dialog.chosenPath() : QString();
}

// Qt's own directory dialog, not the platform's; an empty result means cancelled.
QString defaultFolder(QWidget* owner) {
    return QFileDialog::getExistingDirectory(
        owner, QStringLiteral("Ordner für die Papierbögen"), QDir::currentPath(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

// Asks for the title line of the web page or the printed form, such as the team and the round.
std::optional<QString> askTitleLine(QWidget* owner, const QString& caption, const QString& label) {
    // Cancel yields nothing, which aborts the export, while an accepted empty line is a valid
    // title; the text is normalised by questionnaireTitleLine and then cut to
    // kQuestionnaireTitleLimit characters.
    QInputDialog dialog(owner);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(label);
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return questionnaireTitleLine(dialog.textValue()).left(kQuestionnaireTitleLimit);
}

} // namespace

// The draft keeper gets this window's own path inside the draft folder; drafts left by other
// windows in that folder are offered by offerLeftDrafts.
QuestionnaireWindow::QuestionnaireWindow(const QString& draftFolder, QWidget* parent)
    : QMainWindow(parent)
    , keeper_(std::make_unique<DraftKeeper>(ownDraftPath(draftFolder))) {
    setObjectName(QStringLiteral("QuestionnaireWindow"));
    // Every dialog that yields a path, a folder or a title goes through choosers_, so replacing an
    // entry changes where these answers come from without touching the actions that use them.
    choosers_.openFile = defaultOpenFile;
    choosers_.saveFile = [](QWidget* owner, const QString& folder, const QString& name) {
        return askSavePath(owner, SaveDialog::Kind::AnswerFile, folder, name);
    };
    choosers_.folder = defaultFolder;
    choosers_.pdfFile = [](QWidget* owner, const QString& folder) {
        return askSavePath(owner, SaveDialog::Kind::Pdf, folder,
                           QStringLiteral("KALMIR-Fragebogen.pdf"));
    };
    choosers_.pageFile = [](QWidget* owner, const QString& folder) {
        return askSavePath(owner, SaveDialog::Kind::WebPage, folder,
                           QStringLiteral("KALMIR-Fragebogen.html"));
    };
    choosers_.titleLine = askTitleLine;
    // Single-shot: changed() starts it only when idle, so a burst of typing writes one draft at
    // most kDraftDelayMs after its first key.
    draftTimer_.setSingleShot(true);
    draftTimer_.setInterval(kDraftDelayMs);
    connect(&draftTimer_, &QTimer::timeout, this, [this] { writeDraft(); });

    buildMenus();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Hidden until startPaperForms shows it in place of the introduction.
    paperBar_ = buildPaperBar();
    paperBar_->hide();
    layout->addWidget(paperBar_);

    scrollArea_ = new QScrollArea(central);
    scrollArea_->setObjectName(QStringLiteral("Aussagen"));
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    // With the bar always present, the viewport's width, and with it the column head's, stays the
    // same whether or not the rows overflow.
    scrollArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows take the keyboard; the area itself never does.
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget(scrollArea_);
    content->setObjectName(QStringLiteral("Fragebogen"));
    content->setAutoFillBackground(true);
    QPalette white = content->palette();
    white.setColor(QPalette::Window, Qt::white);
    content->setPalette(white);
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    introduction_ = buildIntroduction();
    rows->addWidget(introduction_);

    // One set of columns, taken from the window's font, for the head and every row, so that the
    // head's captions stand over the rows' choices.
    const StatementColumns columns = StatementColumns::forFont(font());
    // The head is a child of the viewport, not of the scrolled content, so it does not move with
    // the rows; headSpace_ keeps its height free in the layout and tells placeColumnHead where it
    // would be.
    head_ = new StatementColumnHead(columns, scrollArea_->viewport());
    headSpace_ = new QWidget(content);
    headSpace_->setFixedHeight(head_->sizeHint().height());
    rows->addWidget(headSpace_);
    // Questions are numbered from 1 to kQuestionCount; typing and movement reach the window
    // through these two signals.
    for (int question = 1; question <= kQuestionCount; ++question) {
        auto* row = new StatementRow(question, columns, content);
        connect(row, &StatementRow::typed, this, &QuestionnaireWindow::onTyped);
        connect(row, &StatementRow::moveRequested, this, &QuestionnaireWindow::onMove);
        rows->addWidget(row);
        rows_ << row;
    }
    rows->addStretch(1);
    scrollArea_->setWidget(content);
    layout->addWidget(scrollArea_, 1);
    setCentralWidget(central);

    // The column head stays at the top of the view once the introduction has scrolled away.
    scrollArea_->viewport()->installEventFilter(this);
    headSpace_->installEventFilter(this);
    connect(scrollArea_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { placeColumnHead(); });

    // Messages wrap in the status line instead of being cut at its end.
    messageLabel_ = new QLabel(statusBar());
    messageLabel_->setObjectName(QStringLiteral("Meldung"));
    messageLabel_->setTextFormat(Qt::PlainText);
    messageLabel_->setWordWrap(true);
    // At least about 20 characters wide, so a long message wraps into lines of readable length.
    messageLabel_->setMinimumWidth(fontMetrics().averageCharWidth() * 20);
    messageTimer_.setSingleShot(true);
    messageTimer_.setInterval(kMessageMs);
    connect(&messageTimer_, &QTimer::timeout, messageLabel_, &QLabel::clear);
    statusBar()->addWidget(messageLabel_, 1);
    // A bar that says what it counts, in the window's colour rather than an entry field's white,
    // so that even empty it reads as progress and not as a place to type.
    progress_ = new QProgressBar(statusBar());
    progress_->setObjectName(QStringLiteral("Beantwortet"));
    progress_->setRange(0, kQuestionCount);
    progress_->setFormat(QStringLiteral("%v von %m beantwortet"));
    progress_->setTextVisible(true);
    progress_->setAlignment(Qt::AlignCenter);
    // Wide enough for the longest text the bar can show, plus six average characters of margin.
    progress_->setFixedWidth(
        fontMetrics().horizontalAdvance(QStringLiteral("96 von 96 beantwortet")) +
        fontMetrics().averageCharWidth() * 6);
    QPalette track = progress_->palette();
    track.setColor(QPalette::Base, track.color(QPalette::Window));
    progress_->setPalette(track);
    progress_->setAccessibleName(QStringLiteral("Beantwortete Aussagen"));
    nextOpenButton_ = new QPushButton(QStringLiteral("&Nächste offene Aussage"), statusBar());
    nextOpenButton_->setObjectName(QStringLiteral("NaechsteOffene"));
    nextOpenButton_->setToolTip(
        QStringLiteral("Springt zur nächsten unbeantworteten Aussage (F3)"));
    // Clicking it leaves the keyboard on the rows.
    nextOpenButton_->setFocusPolicy(Qt::NoFocus);
    connect(nextOpenButton_, &QPushButton::clicked, this, [this] { goToNextOpen(); });
    statusBar()->addPermanentWidget(progress_);
    statusBar()->addPermanentWidget(nextOpenButton_);

    // Half the screen's width at least, so that the statements read in long lines; never more
    // than the screen holds.
    const QRect screen = QApplication::primaryScreen() != nullptr
                             ? QApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1024, 768);
    const int lineHeight = fontMetrics().height();
    // For a 1920×1080 screen and a 20-pixel line: width min(1728, max(960, 1200)) = 1200, height
    // min(972, 960) = 960.
    resize(std::min(screen.width() * 9 / 10, std::max(screen.width() / 2, lineHeight * 60)),
           std::min(screen.height() * 9 / 10, lineHeight * 48));

    // Counter, title and focus start from the empty sheet.
    updateCount();
    updateTitle();
    rows_.first()->setFocus(Qt::OtherFocusReason);
}

QuestionnaireWindow::~QuestionnaireWindow() = default;

void QuestionnaireWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    // Every action, after its slot has run, gives the keyboard back to the window, since a slot
    // may have shown a dialog; WindowShortcut makes the keys work anywhere in this window.
    const auto add = [this](QMenu* menu, const QString& text, const QKeySequence& keys, auto slot) {
        QAction* action = menu->addAction(text);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, slot] {
            slot();
            takeKeyboardBack();
        });
        return action;
    };
    add(file, QStringLiteral("&Neu"), QKeySequence(Qt::CTRL | Qt::Key_N),
        [this] { newQuestionnaire(); });
    // Unsaved answers are settled before the dialog opens; the dialog starts in the open file's
    // folder, or in the current directory when none is open.
    add(file, QStringLiteral("Ö&ffnen…"), QKeySequence(Qt::CTRL | Qt::Key_O), [this] {
        if (!mayLeaveAnswers())
            return;
        const QString path =
            choosers_.openFile(this, file_.isEmpty() ? QDir::currentPath() : folderOf(file_));
        if (!path.isEmpty())
            openFile(path);
    });
    add(file, QStringLiteral("&Speichern"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { save(); });
    // Only this action is kept in a member; the others are reached through their menu and
    // shortcut.
    saveAsAction_ = add(file, QStringLiteral("Speichern &unter…"),
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { saveAs(); });
    file->addSeparator();
    // No shortcut; answers still unsaved are settled before the folder is asked for.
    add(file, QStringLiteral("&Papierbögen erfassen…"), QKeySequence(), [this] {
        if (!mayLeaveAnswers())
            return;
        const QString folder = choosers_.folder(this);
        if (!folder.isEmpty())
            startPaperForms(folder);
    });
    add(file, QStringLiteral("Fragebogen als P&DF speichern…"), QKeySequence(),
        [this] { savePdf(); });
    add(file, QStringLiteral("Fragebogen als &Webseite speichern…"), QKeySequence(),
        [this] { saveWebPage(); });
    file->addSeparator();
    add(file, QStringLiteral("&Beenden"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });

    QMenu* go = menuBar()->addMenu(QStringLiteral("&Gehe zu"));
    add(go, QStringLiteral("&Nächste offene Aussage"), QKeySequence(Qt::Key_F3),
        [this] { goToNextOpen(); });
    add(go, QStringLiteral("&Erste Aussage"), QKeySequence(Qt::CTRL | Qt::Key_Home),
        [this] { focusRow(1); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    // F1 lists the keys that StatementRow handles.
    add(help, QStringLiteral("&Tasten"), QKeySequence(Qt::Key_F1), [this] {
        showPlainMessage(
            this, QStringLiteral("1 bis 5: Stufe wählen (1 = „fast nie“ … 5 = „fast immer“) und "
                                 "weiter zur nächsten Aussage\n"
                                 "0, Entf, Rücktaste: Antwort löschen\n"
                                 "Pfeiltasten, Bild↑, Bild↓, Pos1, Ende: andere Aussage\n"
                                 "F3: nächste offene Aussage\n"
                                 "Strg+S: speichern, Strg+O: öffnen, Strg+Q: beenden"));
    });
    add(help, QStringLiteral("Ü&ber KALMIR-Fragebogen"), QKeySequence(), [this] {
        showPlainMessage(this, QStringLiteral("KALMIR-Fragebogen %1\n%2")
                                   .arg(QCoreApplication::applicationVersion(), makerNoticeText()));
    });
}

QWidget* QuestionnaireWindow::buildIntroduction() {
    // Created without a parent; it becomes a child of the content widget when the constructor adds
    // it to the rows' layout.
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("Einfuehrung"));
    panel->setAutoFillBackground(true);
    QPalette cream = panel->palette();
    cream.setColor(QPalette::Window, kCream);
    panel->setPalette(cream);
    auto* layout = new QVBoxLayout(panel);
    const int margin = fontMetrics().height();
    layout->setContentsMargins(margin, margin, margin, margin);
    auto* title = new QLabel(questionnaireTitle(), panel);
    QFont titleFont = font();
    titleFont.setBold(true);
    // The title is 1.4 times the body size, bold and navy.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title->setFont(titleFont);
    QPalette navy = title->palette();
    navy.setColor(QPalette::WindowText, kNavy);
    title->setPalette(navy);
    title->setWordWrap(true);
    layout->addWidget(title);
    // Plain text, so the paragraphs show as written and are never read as rich text.
    for (const QString& paragraph : questionnaireIntroduction(QuestionnaireMedium::Screen)) {
        auto* text = new QLabel(paragraph, panel);
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
        layout->addWidget(text);
    }
    return panel;
}

QFrame* QuestionnaireWindow::buildPaperBar() {
    // Shown above the scroll area only while paper forms are typed.
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("Papierboegen"));
    bar->setAutoFillBackground(true);
    QPalette cream = bar->palette();
    cream.setColor(QPalette::Window, kCream);
    bar->setPalette(cream);
    bar->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(bar);
    formLabel_ = new QLabel(bar);
    formLabel_->setObjectName(QStringLiteral("Bogen"));
    formLabel_->setTextFormat(Qt::PlainText);
    QFont bold = formLabel_->font();
    bold.setBold(true);
    formLabel_->setFont(bold);
    phaseLabel_ = new QLabel(bar);
    phaseLabel_->setObjectName(QStringLiteral("Eingabe"));
    phaseLabel_->setTextFormat(Qt::PlainText);
    // A long folder name wraps instead of widening the window.
    phaseLabel_->setWordWrap(true);
    checkBox_ = new QCheckBox(QStringLiteral("&Kontrolleingabe"), bar);
    checkBox_->setObjectName(QStringLiteral("Kontrolleingabe"));
    checkBox_->setToolTip(QStringLiteral(
        "Jeder Bogen wird zweimal eingegeben; die zweite Eingabe wird Aussage für Aussage mit der "
        "ersten verglichen, gespeichert wird nur ein Bogen, bei dem beide übereinstimmen."));
    // NoFocus keeps the keyboard on the rows; Alt+K still toggles the box.
    checkBox_->setFocusPolicy(Qt::NoFocus);
    // A toggle during a form that has answers marks it changed, so the draft also records whether
    // a check entry was chosen.
    connect(checkBox_, &QCheckBox::toggled, this, [this] {
        updatePaperBar();
        if (dirty_)
            changed();
    });
    auto* end = new QPushButton(QStringLiteral("Erfassung &beenden"), bar);
    end->setObjectName(QStringLiteral("ErfassungBeenden"));
    end->setFocusPolicy(Qt::NoFocus);
    // Leaving paper mode goes through the same save, discard or cancel question as closing the
    // window.
    connect(end, &QPushButton::clicked, this, [this] {
        if (mayLeaveAnswers())
            leavePaperForms();
        takeKeyboardBack();
    });
    layout->addWidget(formLabel_);
    layout->addWidget(phaseLabel_, 1);
    layout->addWidget(checkBox_);
    layout->addWidget(end);
    return bar;
}

// A draft left from an earlier run takes precedence: once one is resumed, the file or folder from
// the command line is not opened at all.
void QuestionnaireWindow::start(const QString& file, const QString& paperFolder) {
    if (!offerLeftDrafts()) {
        if (!paperFolder.isEmpty())
            startPaperForms(paperFolder);
        else if (!file.isEmpty())
            openFile(file);
    }
    takeKeyboardBack();
}

// Called after every action and at start so that key presses reach the rows again.
void QuestionnaireWindow::takeKeyboardBack() {
    // Also where no window manager hands the keyboard on when a dialog or box closes.
    if (isVisible())
        activateWindow();
}

// ---- Typing ------------------------------------------------------------------------------------

void QuestionnaireWindow::onTyped(int question, std::int32_t code, bool advance) {
    // During the second typing of a check entry, the sheet holds only what both typings agree on;
    // the row shows that code and, on a mismatch, the first and the second code side by side.
    StatementRow* typedRow = row(question);
    if (check_) {
        const std::int32_t first = check_->first().code(question);
        const bool agreed = check_->type(question, code);
        sheet_.setCode(question, check_->agreed().code(question));
        typedRow->showCode(sheet_.code(question));
        typedRow->showDifference(agreed ? std::nullopt : std::optional(std::pair(first, code)));
        changed();
        // A mismatch never advances, even when the key asked for it: the same statement has to be
        // typed again.
        if (!agreed) {
            // The row has grown by the difference: all of it stays in view.
            focusRow(question);
            message(QStringLiteral("Aussage %1: Die zweite Eingabe weicht von der ersten ab.")
                        .arg(question));
            return;
        }
    } else {
        sheet_.setCode(question, code);
        typedRow->showCode(code);
        changed();
    }
    if (!advance)
        return;
    // After the last statement, in paper mode the form is finished (saved, or switched to its
    // check entry); on screen the focus stays on the last row.
    if (question < kQuestionCount) {
        focusRow(question + 1);
    } else if (typingPaperForms()) {
        finishForm();
        takeKeyboardBack();
    }
}

void QuestionnaireWindow::onMove(int question, StatementRow::Move move) {
    int target = question;
    // One page is the height of the viewport below the column head.
    const int page = scrollArea_->viewport()->height() - head_->height();
    switch (move) {
    case StatementRow::Move::Next:
        target = question + 1;
        break;
    case StatementRow::Move::Previous:
        target = question - 1;
        break;
    case StatementRow::Move::First:
        target = 1;
        break;
    case StatementRow::Move::Last:
        target = kQuestionCount;
        break;
    case StatementRow::Move::PageDown:
        // Adds up row heights from the current row until a page is filled; with a page of 400 and
        // rows 100 high, question 10 goes to 14. The loops stop at the first or last question.
        for (int height = 0; target < kQuestionCount && height < page; ++target)
            height += row(target)->height();
        break;
    case StatementRow::Move::PageUp:
        for (int height = 0; target > 1 && height < page; --target)
            height += row(target)->height();
        break;
    }
    // The clamp catches Next after the last and Previous before the first question.
    focusRow(std::clamp(target, 1, kQuestionCount));
}

// Used after every jump and every change of content, so the focused row is always scrolled into
// view.
void QuestionnaireWindow::focusRow(int question) {
    StatementRow* target = row(question);
    target->setFocus(Qt::OtherFocusReason);
    // A row that has just grown (a difference of the check entry shown under its text) is
    // scrolled to with its new height, not with the one it had before: the layouts from the row
    // up to the scroll area settle now rather than after the event loop.
    target->layout()->activate();
    scrollArea_->widget()->layout()->activate();
    QEvent layoutRequest(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(scrollArea_, &layoutRequest);
    // Clear of the column head above and of the view's lower edge.
    const int margin = head_->height() + fontMetrics().height();
    // The vertical margin is the column head plus one line, so the row stays neither behind the
    // head nor at the lower edge.
    scrollArea_->ensureWidgetVisible(target, 0, margin);
    // For the first question the view goes right to the top, so the introduction is seen above it.
    if (question == 1)
        scrollArea_->verticalScrollBar()->setValue(0);
}

int QuestionnaireWindow::focusedQuestion() const {
    // The row that has the keyboard, or gets it back once a menu or a box has closed.
    const auto* focused = qobject_cast<const StatementRow*>(focusWidget());
    // 0 when no row has the keyboard.
    return focused != nullptr ? focused->question() : 0;
}

void QuestionnaireWindow::goToNextOpen() {
    // A result of 0 means every statement is answered.
    const int next = sheet_.nextOpen(std::max(focusedQuestion(), 0));
    if (next == 0) {
        message(QStringLiteral("Alle %1 Aussagen sind beantwortet.").arg(kQuestionCount));
        return;
    }
    focusRow(next);
}

void QuestionnaireWindow::placeColumnHead() {
    // Where the head's placeholder currently lies in the viewport; once it has scrolled above the
    // top, the head stays at 0. With the placeholder at 300 and scroll value 120 the head is at
    // 180; at scroll value 500 it is at 0.
    const int top = headSpace_->y() - scrollArea_->verticalScrollBar()->value();
    head_->setGeometry(0, std::max(0, top), scrollArea_->viewport()->width(), headSpace_->height());
    // Raised so the head covers the rows scrolling under it.
    head_->raise();
}

// Only watches: each event is passed on, none is consumed.
bool QuestionnaireWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == scrollArea_->viewport() && event->type() == QEvent::Resize) ||
        (watched == headSpace_ && event->type() == QEvent::Move))
        placeColumnHead();
    return QMainWindow::eventFilter(watched, event);
}

// ---- What is shown -----------------------------------------------------------------------------

void QuestionnaireWindow::changed() {
    // Any change marks the answers as not saved, which mayLeaveAnswers checks before they are
    // left.
    dirty_ = true;
    updateCount();
    // At most one write per interval, however fast the keys come.
    if (!draftTimer_.isActive())
        draftTimer_.start();
}

void QuestionnaireWindow::showSheet() {
    // Shows every row from sheet_ and, during a check entry, each remaining difference between the
    // two typings; without a check entry, every difference is cleared.
    for (StatementRow* each : std::as_const(rows_)) {
        each->showCode(sheet_.code(each->question()));
        const std::optional<std::int32_t> second =
            check_ ? check_->difference(each->question()) : std::nullopt;
        each->showDifference(
            second ? std::optional(std::pair(check_->first().code(each->question()), *second))
                   : std::nullopt);
    }
    updateCount();
}

void QuestionnaireWindow::updateCount() {
    const int answered = sheet_.answeredCount();
    progress_->setValue(answered);
    // Disabled once all statements are answered; goToNextOpen then reports that in the status line
    // instead.
    nextOpenButton_->setEnabled(answered < kQuestionCount);
}

void QuestionnaireWindow::updateTitle() {
    // Paper mode, an open file, or a new questionnaire, in this order of precedence.
    if (typingPaperForms())
        setWindowTitle(QStringLiteral("Papierbögen erfassen \u2013 %1").arg(kCaption));
    else if (!file_.isEmpty())
        setWindowTitle(
            QStringLiteral("%1 \u2013 %2").arg(displayFileName(nameOf(file_)), kCaption));
    else
        setWindowTitle(kCaption);
}

void QuestionnaireWindow::updatePaperBar() {
    // Kept current after every save, every switch between the first and second typing, and every
    // toggle of the check box.
    formLabel_->setText(QStringLiteral("%1 wird erfasst").arg(currentFormName()));
    const QString savedText = saved_ == 1 ? QStringLiteral("1 Bogen gespeichert")
                                          : QStringLiteral("%1 Bögen gespeichert").arg(saved_);
    QString phase;
    if (check_)
        phase = QStringLiteral("Zweite Eingabe: wird mit der ersten verglichen");
    else if (checkBox_->isChecked())
        phase = QStringLiteral("Erste Eingabe");
    // For example "3 Bögen gespeichert in „Ordner“ · Erste Eingabe"; the separator and phase are
    // left out when no check entry is chosen.
    phaseLabel_->setText(
        QStringLiteral("%1 in %2%3")
            .arg(savedText, quoted(displayFileName(folder_)),
                 phase.isEmpty() ? QString() : QStringLiteral(" \u00B7 ") + phase));
    // The check entry of a form is switched neither on nor off halfway through its second typing.
    checkBox_->setEnabled(!check_);
}

QString QuestionnaireWindow::currentFormName() const {
    // Empty outside paper mode.
    return typingPaperForms() ? paperFormName(formNumber_) : QString();
}

void QuestionnaireWindow::message(const QString& text) {
    messageLabel_->setText(text);
    // Each message replaces the previous one and is shown for the full kMessageMs.
    messageTimer_.start();
}

// ---- Leaving, saving, opening ------------------------------------------------------------------

bool QuestionnaireWindow::mayLeaveAnswers() {
    // Returns whether the current answers may be left: true when nothing is unsaved, or when the
    // user saved them or chose to discard them.
    if (!dirty_)
        return true;
    QMessageBox box(QMessageBox::Question, kCaption,
                    typingPaperForms()
                        ? QStringLiteral("Der Bogen %1 ist noch nicht gespeichert.")
                              .arg(quoted(currentFormName()))
                        : QStringLiteral("Die Antworten sind noch nicht gespeichert."),
                    QMessageBox::NoButton, this);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(QStringLiteral("Möchten Sie sie jetzt speichern?"));
    QPushButton* keep = box.addButton(QStringLiteral("&Speichern"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QStringLiteral("&Verwerfen"), QMessageBox::DestructiveRole);
    QPushButton* stay = box.addButton(QStringLiteral("&Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(keep);
    box.setEscapeButton(stay);
    box.exec();
    // Saving counts only when it succeeded and left nothing unsaved: finishing the first typing of
    // a check entry returns false, so the answers are not left then.
    if (box.clickedButton() == keep)
        return (typingPaperForms() ? finishForm() : save()) && !dirty_;
    // Discarding also removes the draft, so it is not offered again at the next start.
    if (box.clickedButton() == discard) {
        discardDraft();
        dirty_ = false;
        return true;
    }
    // Cancel, Escape, or closing the box keeps the answers.
    return false;
}

void QuestionnaireWindow::closeEvent(QCloseEvent* event) {
    if (!mayLeaveAnswers()) {
        event->ignore();
        return;
    }
    // No draft is written once the window is accepted for closing.
    draftTimer_.stop();
    event->accept();
}

void QuestionnaireWindow::newQuestionnaire() {
    if (!mayLeaveAnswers())
        return;
    discardDraft();
    // In paper mode only the current form is emptied; the folder, the count and the next form
    // number stay.
    if (typingPaperForms()) {
        clearForm();
        return;
    }
    file_.clear();
    fileIsOurs_ = false;
    entry_ = RecordEntry::OnScreen;
    clearForm();
    updateTitle();
}

bool QuestionnaireWindow::save() {
    // In paper mode saving finishes the form; otherwise a path is asked for only when no file
    // belongs to the window yet.
    return typingPaperForms() ? finishForm() : saveTo(file_.isEmpty());
}

bool QuestionnaireWindow::saveAs() {
    return typingPaperForms() ? finishForm() : saveTo(true);
}

bool QuestionnaireWindow::confirmReplace(const QString& path) {
    return askConfirmation(this, QStringLiteral("Die Datei %1 im Ordner %2 gibt es schon. Soll sie "
                                                "ersetzt werden?")
                                     .arg(quoted(displayFileName(nameOf(path))),
                                          quoted(displayFileName(folderOf(path)))));
}

bool QuestionnaireWindow::saveTo(bool choosePath) {
    // Unanswered statements need a confirmation; declining jumps to the first of them and saves
    // nothing.
    const QList<int> open = sheet_.openQuestions();
    if (!open.isEmpty() && !askConfirmation(this, openStatementsQuestion(open))) {
        focusRow(open.first());
        return false;
    }
    QString path = file_;
    // A file may be replaced without asking only when this window wrote it; a file that was opened
    // counts as someone else's until it has been saved once.
    bool replace = fileIsOurs_ && !file_.isEmpty();
    if (choosePath || path.isEmpty()) {
        const QString folder = file_.isEmpty() ? QDir::currentPath() : folderOf(file_);
        const QString name = file_.isEmpty() ? QStringLiteral("KALMIR.dat") : nameOf(file_);
        // The dialog returns until a path is chosen that is new, is this window's own file, or
        // whose replacement is confirmed; cancelling the dialog ends the save.
        for (;;) {
            path = choosers_.saveFile(this, folder, name);
            if (path.isEmpty())
                return false;
            replace = fileIsOurs_ && path == file_;
            if (replace || !entryExists(path))
                break;
            if (confirmReplace(path)) {
                replace = true;
                break;
            }
        }
    } else if (!replace && entryExists(path)) {
        if (!confirmReplace(path))
            return false;
        replace = true;
    }
    // The record carries who wrote it and how the answers were entered (on screen, from paper, or
    // as opened).
    const AnswerRecord record = sheet_.record(originNow(RecordWriter::Questionnaire, entry_));
    QString reason;
    bool written = writeAnswerRecord(path, record, replace, &reason);
    // A file of that name may have appeared while the dialog was open.
    if (!written && !replace && reason == writeFailureReason(EEXIST) && confirmReplace(path))
        written = writeAnswerRecord(path, record, true, &reason);
    if (!written) {
        showErrorMessage(this, cannotCreateText(path) + QStringLiteral(": %1.").arg(reason));
        return false;
    }
    // From now on the file is the window's own, so later saves replace it silently; the draft is
    // no longer needed.
    file_ = path;
    fileIsOurs_ = true;
    dirty_ = false;
    discardDraft();
    updateTitle();
    message(QStringLiteral("Gespeichert: %1 (%2 von %3 Aussagen beantwortet)")
                .arg(displayFileName(path))
                .arg(sheet_.answeredCount())
                .arg(kQuestionCount));
    return true;
}

bool QuestionnaireWindow::openFile(const QString& path) {
    AnswerRecord record;
    // A file that cannot be read leaves the current answers, mode and file as they were.
    if (!readAnswerRecord(path, record)) {
        showPlainMessage(this, fileNotOpenedText(), displayFileName(path));
        return false;
    }
    // Statements whose stored code is invalid are collected here for the notice below.
    QList<int> invalid;
    const AnswerSheet sheet = AnswerSheet::fromRecord(record, &invalid);
    // Paper mode is left only once the file has been read.
    if (typingPaperForms())
        leavePaperForms();
    discardDraft();
    sheet_ = sheet;
    check_.reset();
    const std::optional<RecordOrigin> origin = recordOrigin(record);
    // Only values within the enum's range from OnScreen to InBrowser are accepted; any other, or a
    // file without origin, counts as entered on screen.
    const bool knownEntry =
        origin && origin->entry >= RecordEntry::OnScreen && origin->entry <= RecordEntry::InBrowser;
    entry_ = knownEntry ? origin->entry : RecordEntry::OnScreen;
    file_ = path;
    // Not the window's own: the first save over it asks before replacing.
    fileIsOurs_ = false;
    dirty_ = false;
    showSheet();
    updateTitle();
    focusRow(1);
    QStringList notices;
    if (!invalid.isEmpty())
        notices << invalidCodesNotice(invalid);
    // The checksum is checked only for files that carry an origin.
    if (origin && !checksumMatches(record))
        notices << QStringLiteral("Die Datei wurde nach dem Speichern verändert: Ihre Prüfsumme "
                                  "stimmt nicht mehr.");
    if (!notices.isEmpty())
        showPlainMessage(this, notices.join(QStringLiteral("\n\n")));
    message(
        QStringLiteral("Geöffnet: %1 (%2 von %3 Aussagen beantwortet%4)")
            .arg(displayFileName(path))
            .arg(sheet_.answeredCount())
            .arg(kQuestionCount)
            .arg(origin ? QStringLiteral(", gespeichert %1").arg(when(origin->saved)) : QString()));
    return true;
}

bool QuestionnaireWindow::savePdf() {
    return saveForm(QStringLiteral("Fragebogen als PDF speichern"),
                    QStringLiteral("Zeile oben auf jeder Seite, etwa „Team Nord, Herbst 2026, "
                                   "zurück bis 20.11.“ (darf leer bleiben):"),
                    choosers_.pdfFile,
                    [](const QString& title) { return questionnairePdf(title); });
}

bool QuestionnaireWindow::saveWebPage() {
    return saveForm(
        QStringLiteral("Fragebogen als Webseite speichern"),
        QStringLiteral("Zeile über der Einleitung, etwa „Team Nord, Herbst 2026“ (darf leer "
                       "bleiben):"),
        choosers_.pageFile, [](const QString& title) { return questionnaireHtml(title); });
}

// Asks for the title line once, then for a path until one is new or confirmed to be replaced;
// cancelling either dialog writes nothing. The answers and their unsaved state are left untouched.
bool QuestionnaireWindow::saveForm(const QString& caption, const QString& label,
                                   const std::function<QString(QWidget*, const QString&)>& choose,
                                   const std::function<QByteArray(const QString&)>& content) {
    const std::optional<QString> title = choosers_.titleLine(this, caption, label);
    if (!title)
        return false;
    for (;;) {
        const QString path = choose(this, file_.isEmpty() ? QDir::currentPath() : folderOf(file_));
        if (path.isEmpty())
            return false;
        // Declining the replacement opens the path dialog again.
        if (entryExists(path) && !confirmReplace(path))
            continue;
        QString failure;
        if (!saveReportFile(path, content(*title), &failure)) {
            showErrorMessage(this, failure);
            return false;
        }
        message(QStringLiteral("Fragebogen gespeichert: %1").arg(displayFileName(path)));
        return true;
    }
}

// ---- Paper forms -------------------------------------------------------------------------------

bool QuestionnaireWindow::startPaperForms(const QString& folder) {
    // Refused before anything changes when the folder is missing or cannot take new files (write
    // and search permission); errno is read right after access().
    if (!QFileInfo(folder).isDir()) {
        showErrorMessage(
            this,
            QStringLiteral("Ordner %1 ist nicht vorhanden.").arg(quoted(displayFileName(folder))));
        return false;
    }
    if (::access(nativeFileName(folder).constData(), W_OK | X_OK) != 0) {
        showErrorMessage(this,
                         QStringLiteral("In den Ordner %1 kann nicht gespeichert werden: %2.")
                             .arg(quoted(displayFileName(folder)), writeFailureReason(errno)));
        return false;
    }
    // Switching modes drops the previous draft; restoreDraft sets the count and the check state
    // again after this call.
    discardDraft();
    folder_ = QFileInfo(folder).absoluteFilePath();
    saved_ = 0;
    // Forms are numbered from the first free name in the folder.
    formNumber_ = nextFreePaperForm(folder_);
    file_.clear();
    fileIsOurs_ = false;
    entry_ = RecordEntry::FromPaper;
    introduction_->hide();
    paperBar_->show();
    clearForm();
    updateTitle();
    message(QStringLiteral("Papierbögen werden in %1 gespeichert.")
                .arg(quoted(displayFileName(folder_))));
    return true;
}

void QuestionnaireWindow::leavePaperForms() {
    // Back to on-screen answers with the introduction; the form that was being typed is dropped
    // with its draft.
    discardDraft();
    folder_.clear();
    entry_ = RecordEntry::OnScreen;
    paperBar_->hide();
    introduction_->show();
    clearForm();
    updateTitle();
}

void QuestionnaireWindow::clearForm() {
    // An empty sheet and no check entry; the keyboard goes to the first statement.
    sheet_ = AnswerSheet();
    check_.reset();
    dirty_ = false;
    showSheet();
    if (typingPaperForms())
        updatePaperBar();
    focusRow(1);
}

// Returns true only when a form was saved. The second typing saves only what agrees in full; the
// first typing of a check entry starts the second typing and returns false.
bool QuestionnaireWindow::finishForm() {
    if (check_) {
        // finish returns the first statement where the typings differ, or 0 when they agree
        // throughout.
        const int difference = check_->finish();
        sheet_ = check_->agreed();
        showSheet();
        if (difference != 0) {
            focusRow(difference);
            message(
                QStringLiteral("Die beiden Eingaben weichen bei Aussage %1 ab.").arg(difference));
            // Written at once rather than after the timer, so the state of the check entry is kept
            // at this point.
            writeDraft();
            return false;
        }
        return savePaperSheet(check_->agreed());
    }
    const bool twice = checkBox_->isChecked();
    const QList<int> open = sheet_.openQuestions();
    // Unanswered statements need a confirmation; the question names the next step, saving or the
    // check entry.
    if (!open.isEmpty() &&
        !askConfirmation(
            this, openStatementsQuestion(open, twice ? QStringLiteral("weiter zur Kontrolleingabe")
                                                     : QStringLiteral("speichern")))) {
        focusRow(open.first());
        return false;
    }
    if (!twice)
        return savePaperSheet(sheet_);
    // The first typing moves into check_ and the sheet is emptied for the second one.
    check_.emplace(sheet_);
    sheet_ = AnswerSheet();
    showSheet();
    updatePaperBar();
    focusRow(1);
    writeDraft();
    message(
        QStringLiteral("Erste Eingabe von %1 fertig. Bitte denselben Bogen noch einmal eingeben.")
            .arg(currentFormName()));
    // Nothing is saved yet, so a caller such as mayLeaveAnswers does not treat the form as
    // settled.
    return false;
}

bool QuestionnaireWindow::savePaperSheet(const AnswerSheet& sheet) {
    // The number passed to savePaperForm is the one reported as saved, and the next free number is
    // searched from the one after it.
    int number = formNumber_;
    QString reason;
    const AnswerRecord record =
        sheet.record(originNow(RecordWriter::Questionnaire, RecordEntry::FromPaper));
    if (!savePaperForm(folder_, record, number, &reason)) {
        showErrorMessage(this, cannotCreateText(QDir(folder_).filePath(paperFormName(number))) +
                                   QStringLiteral(": %1.").arg(reason));
        return false;
    }
    // Counts the forms saved since startPaperForms; the paper bar shows it.
    ++saved_;
    const QString savedName = paperFormName(number);
    formNumber_ = nextFreePaperForm(folder_, number + 1);
    discardDraft();
    clearForm();
    message(QStringLiteral("%1 gespeichert. Nächster Bogen: %2")
                .arg(quoted(savedName), quoted(currentFormName())));
    return true;
}

// ---- The draft ---------------------------------------------------------------------------------

QuestionnaireDraft QuestionnaireWindow::currentDraft() const {
    // Holds everything restoreDraft needs to rebuild the window, the first typing of a check entry
    // included.
    QuestionnaireDraft draft;
    draft.changed = QDateTime::currentDateTime();
    draft.entry = entry_;
    draft.answers = sheet_;
    draft.file = file_;
    draft.folder = folder_;
    draft.saved = saved_;
    draft.checkEntry = checkBox_->isChecked();
    if (check_)
        draft.firstTyping = check_->first();
    return draft;
}

void QuestionnaireWindow::restoreDraft(const QuestionnaireDraft& draft) {
    // A paper-form draft is restored in paper mode only when its folder can still take files;
    // otherwise its answers come back as on-screen answers.
    if (draft.paperForms() && startPaperForms(draft.folder)) {
        // Set after startPaperForms, which resets the count.
        saved_ = draft.saved;
        checkBox_->setChecked(draft.checkEntry);
        // The second typing is replayed against the restored first one, so the differences come
        // back as they were shown.
        if (draft.firstTyping) {
            check_.emplace(*draft.firstTyping);
            for (int question = 1; question <= kQuestionCount; ++question)
                if (draft.answers.code(question) != kUnanswered)
                    check_->type(question, draft.answers.code(question));
            sheet_ = check_->agreed();
        } else {
            sheet_ = draft.answers;
        }
        updatePaperBar();
    } else {
        if (typingPaperForms())
            leavePaperForms();
        file_ = draft.file;
        // Not the window's own, so saving over the file asks first.
        fileIsOurs_ = false;
        entry_ = draft.entry;
        sheet_ = draft.answers;
        updateTitle();
    }
    showSheet();
    // Restored answers are unsaved until saved again.
    dirty_ = true;
    const int next = sheet_.nextOpen(0);
    // The keyboard goes to the first unanswered statement, or the first one when all are answered.
    focusRow(next == 0 ? 1 : next);
}

bool QuestionnaireWindow::offerLeftDrafts() {
    const QString folder = folderOf(keeper_->path());
    // Each draft left in the folder is offered in turn; "no" removes it and the next one is
    // offered, and the first "yes" ends the offer.
    for (const LeftDraft& left : leftDrafts(folder)) {
        const QuestionnaireDraft& draft = left.draft;
        const QString what =
            draft.paperForms() ? QStringLiteral("einen nicht gespeicherten Papierbogen für %1")
                                     .arg(quoted(displayFileName(draft.folder)))
            : !draft.file.isEmpty() ? QStringLiteral("nicht gespeicherte Änderungen an %1")
                                          .arg(quoted(displayFileName(nameOf(draft.file))))
                                    : QStringLiteral("einen nicht gespeicherten Fragebogen");
        const int answered =
            (draft.firstTyping ? *draft.firstTyping : draft.answers).answeredCount();
        const bool resume = askConfirmation(
            this, QStringLiteral("Es gibt %1 %2 mit %3. Möchten Sie dort weitermachen?\n\nMit "
                                 "„Nein“ wird der Entwurf verworfen.")
                      .arg(what, when(draft.changed), answeredText(answered)));
        if (!resume) {
            QFile::remove(left.path);
            continue;
        }
        restoreDraft(draft);
        // Kept under this window's name before the old one goes.
        writeDraft();
        flushDraft();
        QFile::remove(left.path);
        return true;
    }
    return false;
}

void QuestionnaireWindow::writeDraft() {
    // Also called directly, so a pending timed write is cancelled.
    draftTimer_.stop();
    if (!dirty_)
        return;
    // Told in the status line, so that the typing goes on: the answers are still in the window.
    if (const QString failure = keeper_->failure(); !failure.isEmpty())
        message(QStringLiteral("Der Entwurf lässt sich nicht sichern (%1): %2. Bitte bald "
                               "speichern.")
                    .arg(displayFileName(keeper_->path()), failure));
    keeper_->keep(draftBytes(currentDraft()));
}

void QuestionnaireWindow::flushDraft() {
    // Used where the draft must be kept before something else goes, as when an old draft is
    // removed.
    writeDraft();
    keeper_->flush();
}

void QuestionnaireWindow::discardDraft() {
    // The timer is stopped first so a pending write does not bring the discarded draft back.
    draftTimer_.stop();
    keeper_->discard();
}
