// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The questionnaire program's one window: the introduction and the 96 statements to rate, filled
// in on screen by a respondent or typed in from paper forms by a team lead, with or without
// check entry. Every change goes into a draft at once; the answers are saved as answer files that
// both evaluation programs read.
#pragma once

#include "answersheet.h"
#include "checkentry.h"
#include "questionnairedraft.h"
#include "statementrow.h"

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;

class QuestionnaireWindow : public QMainWindow {
    Q_OBJECT

public:
    // How the window asks for paths. Each returns an empty string when the user cancels. The
    // defaults run the dialogs; tests answer without them.
    struct Choosers {
        std::function<QString(QWidget* owner, const QString& folder)> openFile;
        std::function<QString(QWidget* owner, const QString& folder, const QString& name)> saveFile;
        std::function<QString(QWidget* owner)> folder;
        std::function<QString(QWidget* owner, const QString& folder)> pdfFile;
        std::function<QString(QWidget* owner, const QString& folder)> pageFile;
        // The title line of the web page or the printed form, asked for under `caption` with
        // `label`; nothing when the user cancels.
        std::function<std::optional<QString>(QWidget* owner, const QString& caption,
                                             const QString& label)>
            titleLine;
    };

    // Keeps its draft in `draftFolder` (draftFolder() for the program).
    explicit QuestionnaireWindow(const QString& draftFolder, QWidget* parent = nullptr);
    ~QuestionnaireWindow() override;

    void setChoosers(Choosers choosers) { choosers_ = std::move(choosers); }

    // Once the window is shown: offers the drafts that windows no longer running left behind,
    // then, unless one was continued, opens `file` or starts typing paper forms into
    // `paperFolder`, where given.
    void start(const QString& file = {}, const QString& paperFolder = {});

    // What the menu does.
    bool openFile(const QString& path);
    bool save();
    bool saveAs();
    bool startPaperForms(const QString& folder);
    bool savePdf();
    bool saveWebPage();
    void goToNextOpen();
    void newQuestionnaire();

    // What the window holds.
    const AnswerSheet& answers() const { return sheet_; }
    int focusedQuestion() const;
    StatementRow* row(int question) const { return rows_[question - 1]; }
    const QString& boundFile() const { return file_; }
    bool hasUnsavedAnswers() const { return dirty_; }
    bool typingPaperForms() const { return !folder_.isEmpty(); }
    bool inSecondTyping() const { return check_.has_value(); }
    int savedForms() const { return saved_; }
    QString currentFormName() const;
    QCheckBox* checkEntryBox() const { return checkBox_; }
    // The status line's message and the bar of answered statements.
    QLabel* messageLine() const { return messageLabel_; }
    QProgressBar* progressBar() const { return progress_; }
    QString draftPath() const { return keeper_->path(); }
    // Writes what is waiting for the draft now and waits until it is on disk.
    void flushDraft();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Asks for the form's title line (under `caption`, with `label`), then for a path with
    // `choose`, and writes `content` of that title there, replacing a file only after the user
    // confirmed.
    bool saveForm(const QString& caption, const QString& label,
                  const std::function<QString(QWidget*, const QString&)>& choose,
                  const std::function<QByteArray(const QString& title)>& content);
    void buildMenus();
    QWidget* buildIntroduction();
    QFrame* buildPaperBar();

    void takeKeyboardBack();
    void onTyped(int question, std::int32_t code, bool advance);
    void onMove(int question, StatementRow::Move move);
    void focusRow(int question);
    void placeColumnHead();

    void changed();
    void showSheet();
    void updateCount();
    void updateTitle();
    void updatePaperBar();
    void message(const QString& text);

    // Whether the answers shown may be left: asks to save, discard or stay when they are unsaved.
    bool mayLeaveAnswers();
    bool saveTo(bool choosePath);
    bool confirmReplace(const QString& path);
    bool finishForm();
    bool savePaperSheet(const AnswerSheet& sheet);
    void clearForm();
    void leavePaperForms();

    QuestionnaireDraft currentDraft() const;
    void restoreDraft(const QuestionnaireDraft& draft);
    bool offerLeftDrafts();
    void writeDraft();
    void discardDraft();

    Choosers choosers_;
    AnswerSheet sheet_;
    QList<StatementRow*> rows_;
    QScrollArea* scrollArea_ = nullptr;
    QWidget* introduction_ = nullptr;
    QWidget* headSpace_ = nullptr;
    StatementColumnHead* head_ = nullptr;
    QLabel* messageLabel_ = nullptr;
    QTimer messageTimer_;
    QProgressBar* progress_ = nullptr;
    QPushButton* nextOpenButton_ = nullptr;
    QFrame* paperBar_ = nullptr;
    QLabel* formLabel_ = nullptr;
    QLabel* phaseLabel_ = nullptr;
    QCheckBox* checkBox_ = nullptr;
    QAction* saveAsAction_ = nullptr;

    // The answer file the answers belong to; empty for a new questionnaire.
    QString file_;
    // Whether `file_` was saved from this window, so that saving again replaces it unasked.
    bool fileIsOurs_ = false;
    // How the answers came in, as the next save records it.
    RecordEntry entry_ = RecordEntry::OnScreen;
    bool dirty_ = false;

    // Paper forms: the folder, the number of the form being typed, the forms saved, and the first
    // typing while the second one is compared with it.
    QString folder_;
    int formNumber_ = 1;
    int saved_ = 0;
    std::optional<CheckEntry> check_;

    std::unique_ptr<DraftKeeper> keeper_;
    QTimer draftTimer_;
};
