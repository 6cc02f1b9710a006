// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "statementrow.h"

#include "answersheet.h"
#include "catalogue.h"
#include "kalmirGLOBAL.h"
#include "kalmirlook.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

namespace {

// The row backgrounds that paintEvent chooses from: a shown difference outranks the focus, and the
// focus outranks the stripe of even-numbered questions.
const QColor kFocusBackground = kCream;
const QColor kStripe(246, 246, 250);
const QColor kDifferenceBackground(253, 226, 222);
const QColor kDifferenceText(170, 20, 20);
// Width in pixels of the navy bar that marks the focused row. Rows and the column head both start
// their layouts kFocusBar + 2 from the left, so content never sits under the bar and the heads
// stay above their choices.
constexpr int kFocusBar = 5;

// One level's choice: as wide as its column, its circle in the middle, the whole cell a target
// for the mouse. Being the row's own child, it is one of the row's radio buttons for a screen
// reader too.
class LevelChoice : public QRadioButton {
public:
    // The fixed width is the shared level column width, the same width each head label in
    // StatementColumnHead gets, so every choice lines up under its level name.
    LevelChoice(int width, QWidget* row)
        : QRadioButton(row) {
        setFixedWidth(width);
    }

protected:
    // The whole cell counts as a hit, not just the small circle the style would test.
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
    // Draws only the circle, without any text. It is centred horizontally in the cell and
    // vertically within the size hint's height rather than the widget's height, so it stays near
    // the top when the row grows taller than the button.
    void paintEvent(QPaintEvent*) override {
        QStyleOptionButton option;
        initStyleOption(&option);
        const int size = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, this);
        const int height = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this);
        // For example, width 90 and an indicator 16 wide give x = (90 - 16) / 2 = 37.
        option.rect = QRect((width() - size) / 2, (sizeHint().height() - height) / 2, size, height);
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, this);
    }
};

// A statement is, for a screen reader, a group of five radio buttons named by the statement
// and its answer.
class StatementRowAccessible : public QAccessibleWidget {
public:
    // The row is reported with the Grouping role, and its children are worked out live from the
    // widget tree rather than stored.
    explicit StatementRowAccessible(QWidget* row)
        : QAccessibleWidget(row, QAccessible::Grouping) {}

    // The children are the row's direct QRadioButton children, in the order findChildren returns
    // them.
    int childCount() const override { return int(choices().size()); }
    // An index outside 0..childCount()-1 gives nullptr.
    QAccessibleInterface* child(int index) const override {
        const QList<QRadioButton*> all = choices();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index])
                                                : nullptr;
    }
    // A child whose object is not one of the row's radio buttons casts to null, and indexOf then
    // finds nothing and gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr
                   ? int(choices().indexOf(qobject_cast<QRadioButton*>(child->object())))
                   : -1;
    }

private:
    QList<QRadioButton*> choices() const {
        return widget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    }
};

// `text` as a sentence: with a full stop at its end unless it ends in one, a question or an
// exclamation mark already.
QString sentence(const QString& text) {
    // Trims the text first. "  Ich arbeite gern " becomes "Ich arbeite gern.", "Warum?" stays as
    // it is, and an empty text becomes a lone full stop.
    const QString trimmed = text.trimmed();
    if (trimmed.endsWith(QLatin1Char('.')) || trimmed.endsWith(QLatin1Char('?')) ||
        trimmed.endsWith(QLatin1Char('!')))
        return trimmed;
    return trimmed + QLatin1Char('.');
}

// Qt asks every installed factory for each object it needs an interface for. Only objects whose
// class name is StatementRow get the grouping interface; nullptr lets Qt fall back to its default
// interface.
QAccessibleInterface* statementRowAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("StatementRow") && object != nullptr && object->isWidgetType())
        return new StatementRowAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

// Both columns are measured in `font`. The number column is as wide as the sample text "96." plus
// one average character. The level column is as wide as the widest level name plus two average
// characters, one on each side.
StatementColumns StatementColumns::forFont(const QFont& font) {
    const QFontMetrics metrics(font);
    StatementColumns columns;
    columns.number = metrics.horizontalAdvance(QStringLiteral("96.")) + metrics.averageCharWidth();
    // The level column starts at 0, so the result is the width of the widest level name.
    for (const char* name : answerLevelNames)
        columns.level = std::max(columns.level, metrics.horizontalAdvance(QString::fromUtf8(name)));
    columns.level += 2 * metrics.averageCharWidth();
    return columns;
}

// question_ is fixed for the row's lifetime. code_ starts as unanswered until the window calls
// showCode.
StatementRow::StatementRow(int question, const StatementColumns& columns, QWidget* parent)
    : QWidget(parent)
    , question_(question)
    , code_(kUnanswered) {
    // The function-local static runs its initializer only once per process, so the accessibility
    // factory is installed when the first row is built and never a second time.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(statementRowAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("Aussage%1").arg(question));
    // StrongFocus lets the row take the focus by Tab and by click. The choices refuse focus, so
    // the keys always reach keyPressEvent here.
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole background itself, choosing the colour from the row's state.
    setAutoFillBackground(false);

    auto* number = new QLabel(QStringLiteral("%1.").arg(question), this);
    number->setFixedWidth(columns.number);
    number->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QFont bold = number->font();
    bold.setBold(true);
    number->setFont(bold);

    // Plain text, so that characters in a statement are never read as markup.
    text_ = new QLabel(statementText(question), this);
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::PlainText);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The difference line stays hidden until showDifference is given two codes. Its red bold text
    // sits under the statement.
    difference_ = new QLabel(this);
    difference_->setWordWrap(true);
    difference_->setTextFormat(Qt::PlainText);
    QPalette warning = difference_->palette();
    warning.setColor(QPalette::WindowText, kDifferenceText);
    difference_->setPalette(warning);
    difference_->setFont(bold);
    difference_->hide();

    // The statement and its difference line stack in one column. That column gets stretch 1, so it
    // takes all spare width while the number and the choices keep their fixed widths.
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(text_);
    texts->addWidget(difference_);

    auto* layout = new QHBoxLayout(this);
    const int margin = fontMetrics().height() / 3;
    // The left margin leaves room for the focus bar. The top and bottom margins are a third of the
    // line height.
    layout->setContentsMargins(kFocusBar + 2, margin, 0, margin);
    layout->setSpacing(fontMetrics().averageCharWidth());
    layout->addWidget(number, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);

    // The button ids are the level indexes, so the id that idClicked reports is the code directly,
    // from 0 to one less than the number of level names.
    choices_ = new QButtonGroup(this);
    for (int level = 0; level < int(answerLevelNames.size()); ++level) {
        auto* choice = new LevelChoice(columns.level, this);
        const QString name = QString::fromUtf8(answerLevelNames[std::size_t(level)]);
        choice->setAccessibleName(name);
        // The tooltip names key level + 1, matching keyPressEvent, where key 1 gives code 0.
        choice->setToolTip(QStringLiteral("%1 (Taste %2)").arg(name).arg(level + 1));
        // The row keeps the keyboard; a click still chooses.
        choice->setFocusPolicy(Qt::NoFocus);
        choices_->addButton(choice, level);
        layout->addWidget(choice, 0, Qt::AlignTop);
    }
    // When this runs, the group has already checked the clicked button. showCode(before) puts the
    // display back, so only the window's later showCode changes what is shown. For example, with
    // code 2 shown, a click on level 2 emits kUnanswered; a click on level 3 emits 3, and the row
    // keeps showing 2 until the window answers.
    connect(choices_, &QButtonGroup::idClicked, this, [this](int level) {
        // The choices never take focus, so a click moves the keyboard focus to the row itself.
        setFocus(Qt::MouseFocusReason);
        // The group has checked the button already; the window decides what is shown.
        const std::int32_t before = code_;
        showCode(before);
        emit typed(question_, level == before ? kUnanswered : level, false);
    });
    updateAccessibleName();
}

// For kUnanswered, or any code without a button, button() returns null. In that case any checked
// button is unchecked instead.
void StatementRow::showCode(std::int32_t code) {
    code_ = code;
    if (QAbstractButton* chosen = choices_->button(code)) {
        chosen->setChecked(true);
    } else if (QAbstractButton* checked = choices_->checkedButton()) {
        // An exclusive group keeps its checked button checked, so exclusivity is lifted just long
        // enough to uncheck it.
        choices_->setExclusive(false);
        checked->setChecked(false);
        choices_->setExclusive(true);
    }
    updateAccessibleName();
}

// Passing nullopt hides the line. The repaint and the name update happen only if the line was
// showing, so repeated clears cost nothing.
void StatementRow::showDifference(std::optional<std::pair<std::int32_t, std::int32_t>> codes) {
    if (!codes) {
        if (!difference_->isHidden()) {
            difference_->hide();
            update();
            updateAccessibleName();
        }
        return;
    }
    difference_->setText(
        QStringLiteral("Die Eingaben weichen ab: 1. Eingabe „%1“, 2. Eingabe „%2“. Bitte den Wert "
                       "vom Bogen eingeben.")
            .arg(levelName(codes->first), levelName(codes->second)));
    difference_->show();
    // The repaint is needed because the background turns red while a difference is shown.
    update();
    updateAccessibleName();
}

bool StatementRow::showsDifference() const {
    return !difference_->isHidden();
}

void StatementRow::keyPressEvent(QKeyEvent* event) {
    // Keypad and Shift are stripped, so keypad digits count like the others. Any other modifier,
    // such as Ctrl or Alt, passes the key on to QWidget untouched.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    // The digit key codes follow each other, so key - Key_1 is the code: key 3 gives code 2. Typed
    // keys carry advance = true.
    if (key >= Qt::Key_1 && key <= Qt::Key_5) {
        emit typed(question_, key - Qt::Key_1, true);
    } else if (key == Qt::Key_0 || key == Qt::Key_Delete || key == Qt::Key_Backspace) {
        emit typed(question_, kUnanswered, true);
    } else if (key == Qt::Key_Down || key == Qt::Key_Right) {
        emit moveRequested(question_, Move::Next);
    } else if (key == Qt::Key_Up || key == Qt::Key_Left) {
        emit moveRequested(question_, Move::Previous);
    } else if (key == Qt::Key_PageDown) {
        emit moveRequested(question_, Move::PageDown);
    } else if (key == Qt::Key_PageUp) {
        emit moveRequested(question_, Move::PageUp);
    } else if (key == Qt::Key_Home) {
        emit moveRequested(question_, Move::First);
    } else if (key == Qt::Key_End) {
        emit moveRequested(question_, Move::Last);
    } else {
        // Keys that are not handled here go to QWidget, which leaves them to the parent widgets.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void StatementRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Even-numbered questions get the stripe colour, odd ones white, unless a difference or the
    // focus overrides it.
    QColor background = question_ % 2 == 0 ? kStripe : QColor(Qt::white);
    if (showsDifference())
        background = kDifferenceBackground;
    else if (hasFocus())
        background = kFocusBackground;
    painter.fillRect(rect(), background);
    // The focused row gets a navy bar at its left edge and a one-pixel frame. adjusted(0, 0, -1,
    // -1) keeps the frame's right and bottom edges inside the widget.
    if (hasFocus()) {
        painter.fillRect(QRect(0, 0, kFocusBar, height()), kNavy);
        painter.setPen(QPen(kNavy, 1));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// Both focus handlers repaint, because paintEvent depends on hasFocus().
void StatementRow::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void StatementRow::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

// Builds a name such as "Aussage 7: Ich arbeite gern. Antwort: " followed by the level name, and
// appends the difference text while one is shown.
void StatementRow::updateAccessibleName() {
    QString name = QStringLiteral("Aussage %1: %2 Antwort: %3")
                       .arg(question_)
                       .arg(sentence(text_->text()), levelName(code_));
    if (showsDifference())
        name += QStringLiteral(". ") + difference_->text();
    // When the name is unchanged, nothing is set and no event is sent, so screen readers hear no
    // needless updates.
    if (name == accessibleName())
        return;
    setAccessibleName(name);
    // A NameChanged event is sent only while an accessibility client is active.
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

// Mirrors a row's horizontal layout: the same left margin and spacing, a number column of the same
// width, a stretching statement column and fixed level columns. That keeps each head above its
// choices; only the vertical margin differs.
StatementColumnHead::StatementColumnHead(const StatementColumns& columns, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Stufenkoepfe"));
    auto* layout = new QHBoxLayout(this);
    const int margin = fontMetrics().height() / 4;
    layout->setContentsMargins(kFocusBar + 2, margin, 0, margin);
    layout->setSpacing(fontMetrics().averageCharWidth());
    auto* number = new QLabel(QStringLiteral("Nr."), this);
    number->setFixedWidth(columns.number);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* statement = new QLabel(QStringLiteral("Aussage"), this);
    layout->addWidget(number);
    layout->addWidget(statement, 1);
    for (const char* name : answerLevelNames) {
        auto* head = new QLabel(QString::fromUtf8(name), this);
        head->setFixedWidth(columns.level);
        head->setAlignment(Qt::AlignCenter);
        layout->addWidget(head);
    }
    // The search is recursive, so it reaches every label created above. Each is made bold and
    // white so it stands out on the navy background that paintEvent fills.
    for (QLabel* label : findChildren<QLabel*>()) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
    }
}

void StatementColumnHead::paintEvent(QPaintEvent*) {
    // The painter is a temporary that is destroyed at the end of the statement, once the fill is
    // done.
    QPainter(this).fillRect(rect(), kNavy);
}
