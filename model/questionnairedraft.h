// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The draft of a questionnaire window: everything typed so far, kept on disk after every change,
// so that a crash, a kill or a power cut loses nothing. Each running window keeps its own draft
// "fragebogen-<process id>.entwurf" in the user's state folder; the next start offers the drafts
// of windows that are no longer running.
//
// A draft is UTF-8 text, one "key=value" a line after the first line "KALMIR-Entwurf 1":
//   zeit=2026-12-13T10:42:05+01:00   time of the last change (ISO 8601 with offset)
//   erfassung=1                      entry kind the answers are saved with (recordformat.h)
//   antworten=31-5…                  96 characters: "1".."5" a level, "-" no answer
//   datei=%2Fhome%2Fa%2FKALMIR.dat   optional: the answer file it belongs to, percent-encoded
//   ordner=%2Fhome%2Fa%2FBoegen      optional: typing in paper forms into this folder
//   gespeichert=2                    paper forms saved into the folder so far
//   kontrolle=1                      1: paper forms are typed twice (check entry)
//   erste=31-5…                      optional: the first typing while the second one runs
// Lines with other keys are passed over, so that a later version may add some.
#pragma once

#include "answersheet.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

struct QuestionnaireDraft {
    QDateTime changed;
    RecordEntry entry = RecordEntry::OnScreen;
    AnswerSheet answers;
    QString file;   // may hold escaped bytes (nativename.h); empty: none
    QString folder; // paper forms: the folder they go into; empty: the questionnaire on screen
    int saved = 0;
    bool checkEntry = false;
    std::optional<AnswerSheet> firstTyping;

    bool paperForms() const { return !folder.isEmpty(); }
    bool operator==(const QuestionnaireDraft&) const = default;
};

QByteArray draftBytes(const QuestionnaireDraft& draft);
// The draft in `bytes`; nothing for anything that is not a complete draft.
std::optional<QuestionnaireDraft> parseDraft(const QByteArray& bytes);

// The folder of the drafts: $XDG_STATE_HOME/kalmir-auswertung, or ~/.local/state/kalmir-auswertung
// where XDG_STATE_HOME is not set or not an absolute path.
QString draftFolder();
// This process's draft in `folder`.
QString ownDraftPath(const QString& folder);

// A draft left behind by a questionnaire window that no longer runs.
struct LeftDraft {
    QString path;
    QuestionnaireDraft draft;
};
// The left drafts in `folder`, the most recently changed first. Drafts of windows that still
// run are not among them (a window killed but not yet reaped by its parent runs no more), nor
// files that are no complete draft: links, anything but a regular file, or more than 4 KiB.
QList<LeftDraft> leftDrafts(const QString& folder);

// Keeps the draft at `path` up to date without making the caller wait: keep() hands the newest
// content to a thread of its own, which writes it atomically and syncs it to disk; content handed
// on while a write runs replaces what was waiting, so only the newest is written next.
class DraftKeeper {
public:
    explicit DraftKeeper(QString path);
    ~DraftKeeper(); // writes what is waiting
    DraftKeeper(const DraftKeeper&) = delete;
    DraftKeeper& operator=(const DraftKeeper&) = delete;

    const QString& path() const { return path_; }
    void keep(const QByteArray& content);
    // Waits until everything handed on is written; false when the last write failed, with the
    // German reason in `reason`.
    bool flush(QString* reason = nullptr);
    // Waits for a running write, forgets what is waiting and removes the draft.
    void discard();
    // Without waiting: why the last write failed; empty when it succeeded.
    QString failure();

private:
    void run();

    const QString path_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<QByteArray> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    QString failure_;
    std::thread thread_;
};
