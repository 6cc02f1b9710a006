// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// One statement of the questionnaire window: its number, its whole text and five choices under
// the level names. The row itself takes the keyboard focus; the keys it understands become
// signals, so that the window decides what an answer does and where the focus goes next.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

class QButtonGroup;
class QLabel;
class QRadioButton;

// The widths of the columns that rows and the column head share, in the window's font.
struct StatementColumns {
    int number = 0;
    int level = 0;
    static StatementColumns forFont(const QFont& font);
};

class StatementRow : public QWidget {
    Q_OBJECT

public:
    // Where a moving key asks the focus to go.
    enum class Move { Next, Previous, PageDown, PageUp, First, Last };

    StatementRow(int question, const StatementColumns& columns, QWidget* parent);

    int question() const { return question_; }
    // Shows `code` (kUnanswered or 0..4) as chosen.
    void showCode(std::int32_t code);
    std::int32_t shownCode() const { return code_; }
    // Shows that the two typings of a check entry differ here (`first` and `second` codes), or
    // nothing.
    void showDifference(std::optional<std::pair<std::int32_t, std::int32_t>> codes);
    bool showsDifference() const;

signals:
    // A level key (1..5 as code 0..4) or a clearing key (0, Entf, Rücktaste: kUnanswered),
    // with `advance`; or a click on a choice, without: clicking the chosen level clears it.
    void typed(int question, std::int32_t code, bool advance);
    // The arrow keys (Down and Right on, Up and Left back), Bild↓, Bild↑, Pos1 and Ende.
    void moveRequested(int question, StatementRow::Move move);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateAccessibleName();

    const int question_;
    std::int32_t code_;
    QLabel* text_ = nullptr;
    QLabel* difference_ = nullptr;
    QButtonGroup* choices_ = nullptr;
};

// The heads of the level columns, shown above the rows while they scroll.
class StatementColumnHead : public QWidget {
public:
    StatementColumnHead(const StatementColumns& columns, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
