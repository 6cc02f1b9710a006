// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "questionnairedraft.h"

#include "atomicfile.h"
#include "modellog.h"
#include "nativefolder.h"
#include "nativename.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every draft starts with this line; parseDraft rejects any bytes whose first line is not exactly
// this.
constexpr char kFirstLine[] = "KALMIR-Entwurf 1";
constexpr char kDraftPrefix[] = "fragebogen-";
constexpr char kDraftSuffix[] = ".entwurf";
// This is indexed by an answer code, so code 0 is written as '1' and code 4 as '5'. sheetFromText
// reverses this by subtracting '1'.
constexpr char kLevelDigits[] = "12345";
// A draft is small; anything larger is none.
constexpr qsizetype kDraftLimit = 4096;

// Writes one character per question, in question order, with '-' for kUnanswered. For example,
// question 3 with code 2 sets text[2] to '3'.
QByteArray sheetText(const AnswerSheet& sheet) {
    QByteArray text(kQuestionCount, '-');
    for (int question = 1; question <= kQuestionCount; ++question)
        if (sheet.code(question) != kUnanswered)
            text[question - 1] = kLevelDigits[sheet.code(question)];
    return text;
}

// Accepts only text of exactly kQuestionCount characters, each one '1' to '5' or '-'. A missing
// key gives empty text and so nothing. A '-' leaves the question as a fresh AnswerSheet has it.
std::optional<AnswerSheet> sheetFromText(const QByteArray& text) {
    if (text.size() != kQuestionCount)
        return std::nullopt;
    AnswerSheet sheet;
    for (int question = 1; question <= kQuestionCount; ++question) {
        const char c = text[question - 1];
        if (c >= '1' && c <= '5')
            sheet.setCode(question, c - '1');
        else if (c != '-')
            return std::nullopt;
    }
    return sheet;
}

// Percent-encodes the native bytes and keeps only '/' as it is. A newline, an '=' or a byte that
// is not UTF-8 therefore cannot break the one-line "key=value" format.
QByteArray pathText(const QString& path) {
    return nativeFileName(path).toPercentEncoding("/");
}

// The path a draft's text names; nothing for bytes that no path holds (a zero byte) or that
// would not come back as they are.
std::optional<QString> pathFromText(const QByteArray& text) {
    const QByteArray native = QByteArray::fromPercentEncoding(text);
    if (native.contains('\0'))
        return std::nullopt;
    QString path = fileNameFromNative(native);
    // Decoding must round-trip: the path has to encode back to exactly the decoded bytes, or the
    // draft would name a different file than it stored.
    if (nativeFileName(path) != native)
        return std::nullopt;
    return path;
}

// Accepts only whole numbers from 0 to `most`. toInt fails on empty text, so a missing key gives
// nothing unless the caller passes a default.
std::optional<int> number(const QByteArray& text, int most) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0 || value > most)
        return std::nullopt;
    return value;
}

// Whether the process `pid` has ended but is not yet reaped by its parent (a zombie): right after
// a kill it still exists for a moment, but runs no more.
bool hasEnded(qint64 pid) {
    // Reads Linux procfs. If the file cannot be opened, the process counts as not ended, and
    // runningElsewhere goes on to compare program names.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    // "PID (NAME) STATE …"; the name may itself hold brackets and is at most 15 bytes long.
    const QByteArray head = stat.read(128);
    // Searches for the last ')' because the name may itself hold ')'. The state letter sits two
    // bytes after it. For example, in "42 (x) Z 1" close is 5 and head[7] is 'Z'.
    const qsizetype close = head.lastIndexOf(')');
    if (close < 0 || close + 2 >= head.size())
        return false;
    const char state = head[close + 2];
    return state == 'Z' || state == 'X';
}

// Whether the process `pid` is a running questionnaire window other than this one.
bool runningElsewhere(qint64 pid) {
    // Rejects this process and non-positive numbers, because kill with 0 or a negative pid would
    // address a process group. It also rejects numbers that pid_t cannot hold.
    if (pid <= 0 || pid == ::getpid() || pid > std::numeric_limits<pid_t>::max())
        return false;
    // Signal 0 only probes whether the process exists. EPERM means it exists but belongs to
    // another user, so it still counts as existing.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    if (hasEnded(pid))
        return false;
    // After a restart the number may belong to some other program.
    QFile mine(QStringLiteral("/proc/self/comm"));
    QFile theirs(QStringLiteral("/proc/%1/comm").arg(pid));
    // When either name cannot be read, the window is assumed to still run, so its draft is not
    // offered while it might be in use.
    if (!mine.open(QIODevice::ReadOnly) || !theirs.open(QIODevice::ReadOnly))
        return true;
    return mine.readAll() == theirs.readAll();
}

// The bytes of the draft `name` in the open folder `folder`: only a regular file, never through a
// link (a draft is never one), and never more than kDraftLimit bytes, whatever size the file
// claims (files of /proc claim none). Nothing when it is anything else.
std::optional<QByteArray> readDraftFile(int folder, const char* name) {
    // O_NOFOLLOW refuses a link. O_NONBLOCK keeps a FIFO planted under the draft's name from
    // blocking the open.
    const int fd =
        ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    const auto closeAtEnd = qScopeGuard([fd] { ::close(fd); });
    struct stat info {};
    // The claimed size rejects large files early. Files that claim 0 bytes are still bounded by
    // the read loop below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kDraftLimit)
        return std::nullopt;
    // One byte more than a draft may have tells a draft that is too long.
    QByteArray bytes(kDraftLimit + 1, Qt::Uninitialized);
    qsizetype have = 0;
    // Reads until end of file or until the buffer of kDraftLimit + 1 bytes is full. A read
    // interrupted by a signal is retried.
    while (have < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + have, std::size_t(bytes.size() - have));
        if (got == 0)
            break;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        have += got;
    }
    // Having filled all 4097 bytes means the file holds more than a draft may, so it is refused.
    if (have > kDraftLimit)
        return std::nullopt;
    bytes.truncate(have);
    return bytes;
}

} // namespace

// Lines for an empty file or folder and for a missing first typing are left out. Every line ends
// in '\n', which parseDraft requires of the last one. The time must be valid, or parseDraft will
// reject the result.
QByteArray draftBytes(const QuestionnaireDraft& draft) {
    QByteArray text = QByteArray(kFirstLine) + '\n';
    text += "zeit=" + draft.changed.toString(Qt::ISODate).toUtf8() + '\n';
    text += "erfassung=" + QByteArray::number(int(draft.entry)) + '\n';
    text += "antworten=" + sheetText(draft.answers) + '\n';
    if (!draft.file.isEmpty())
        text += "datei=" + pathText(draft.file) + '\n';
    if (!draft.folder.isEmpty())
        text += "ordner=" + pathText(draft.folder) + '\n';
    text += "gespeichert=" + QByteArray::number(draft.saved) + '\n';
    text += QByteArray("kontrolle=") + (draft.checkEntry ? '1' : '0') + '\n';
    if (draft.firstTyping)
        text += "erste=" + sheetText(*draft.firstTyping) + '\n';
    return text;
}

std::optional<QuestionnaireDraft> parseDraft(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    // The text must end in '\n', so its split ends in an empty element. For example,
    // "KALMIR-Entwurf 1\n" splits into the header and one empty element.
    if (lines.size() < 2 || lines.takeFirst() != kFirstLine || !lines.last().isEmpty())
        return std::nullopt;
    lines.removeLast();
    QHash<QByteArray, QByteArray> values;
    for (const QByteArray& line : std::as_const(lines)) {
        const qsizetype equals = line.indexOf('=');
        // Rejects a line with no '=' (index -1) or with an empty key (index 0), which includes
        // empty lines between others. Keys that are not recognised are stored but never read.
        if (equals <= 0)
            return std::nullopt;
        const QByteArray key = line.left(equals);
        // A repeated key makes the whole draft invalid rather than letting one value win.
        if (values.contains(key))
            return std::nullopt;
        values.insert(key, line.mid(equals + 1));
    }
    QuestionnaireDraft draft;
    draft.changed = QDateTime::fromString(QString::fromLatin1(values.value("zeit")), Qt::ISODate);
    // number() allows 0, so the separate check below narrows erfassung to 1 through 4. A missing
    // gespeichert or kontrolle falls back to "0".
    const std::optional<int> entry = number(values.value("erfassung"), 4);
    const std::optional<AnswerSheet> answers = sheetFromText(values.value("antworten"));
    const std::optional<int> saved = number(values.value("gespeichert", "0"), 999999);
    const QByteArray check = values.value("kontrolle", "0");
    if (!draft.changed.isValid() || !entry || *entry < 1 || !answers || !saved ||
        (check != "0" && check != "1"))
        return std::nullopt;
    draft.entry = RecordEntry(*entry);
    draft.answers = *answers;
    draft.saved = *saved;
    draft.checkEntry = check == "1";
    // An absent datei or ordner key gives empty bytes to pathFromText.
    const std::optional<QString> file = pathFromText(values.value("datei"));
    const std::optional<QString> folder = pathFromText(values.value("ordner"));
    if (!file || !folder)
        return std::nullopt;
    draft.file = *file;
    draft.folder = *folder;
    // A first typing is only accepted together with check entry and a folder, that is, while
    // typing in paper forms.
    if (values.contains("erste")) {
        draft.firstTyping = sheetFromText(values.value("erste"));
        if (!draft.firstTyping || !draft.checkEntry || draft.folder.isEmpty())
            return std::nullopt;
    }
    return draft;
}

QString draftFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset, empty or relative XDG_STATE_HOME falls back to ~/.local/state.
    if (!state.startsWith(QLatin1Char('/')))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/kalmir-auswertung");
}

// For example, process 4711 gets folder + "/fragebogen-4711.entwurf", the name from which
// leftDrafts reads the number back.
QString ownDraftPath(const QString& folder) {
    return QStringLiteral("%1/%2%3%4")
        .arg(folder, QLatin1String(kDraftPrefix))
        .arg(::getpid())
        .arg(QLatin1String(kDraftSuffix));
}

QList<LeftDraft> leftDrafts(const QString& folder) {
    QList<LeftDraft> drafts;
    const NativeFolder listing(folder);
    const FolderNames listed = listing.regularFiles().names;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const QByteArray name(listed[i]);
        if (!name.startsWith(kDraftPrefix) || !name.endsWith(kDraftSuffix))
            continue;
        // Takes the bytes between prefix and suffix. For "fragebogen-4711.entwurf" that is "4711".
        const QByteArray pid = name.mid(qsizetype(std::strlen(kDraftPrefix)),
                                        name.size() - qsizetype(std::strlen(kDraftPrefix)) -
                                            qsizetype(std::strlen(kDraftSuffix)));
        bool ok = false;
        const qint64 number = pid.toLongLong(&ok);
        // Names whose middle is not a number are skipped, as are drafts whose window still runs.
        if (!ok || runningElsewhere(number))
            continue;
        const QString path = folder + QLatin1Char('/') + fileNameFromNative(name);
        // Reads through the descriptor of the listed folder, so the file read is the one in the
        // folder that was listed.
        const std::optional<QByteArray> bytes = readDraftFile(listing.fd(), listed[i]);
        if (!bytes) {
            qCInfo(lcModel).noquote()
                << QStringLiteral("Entwurf %1 ist keine gewöhnliche Datei bis %2 Byte, übergangen")
                       .arg(displayFileName(path))
                       .arg(kDraftLimit);
            continue;
        }
        if (const std::optional<QuestionnaireDraft> draft = parseDraft(*bytes))
            drafts.append({path, *draft});
        else
            qCInfo(lcModel).noquote() << QStringLiteral("Entwurf %1 unvollständig, übergangen")
                                             .arg(displayFileName(path));
    }
    // Sorts the newest change first. The stable sort keeps listing order among drafts with the
    // same time.
    std::stable_sort(drafts.begin(), drafts.end(), [](const LeftDraft& a, const LeftDraft& b) {
        return a.draft.changed > b.draft.changed;
    });
    return drafts;
}

// thread_ is declared after every other member, so the mutex, condition variable and flags already
// exist when run() starts.
DraftKeeper::DraftKeeper(QString path)
    : path_(std::move(path))
    , thread_([this] { run(); }) {}

// run() returns only once nothing is waiting, so content handed on before destruction is still
// written before join returns.
DraftKeeper::~DraftKeeper() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void DraftKeeper::keep(const QByteArray& content) {
    {
        const std::lock_guard lock(mutex_);
        // Overwrites anything not yet taken by the thread, so only the newest content is written.
        waiting_ = content;
    }
    changed_.notify_all();
}

bool DraftKeeper::flush(QString* reason) {
    std::unique_lock lock(mutex_);
    // Waits until the thread has taken everything handed on and its write has ended. failure_ then
    // describes that last write.
    changed_.wait(lock, [this] { return !waiting_ && !writing_; });
    if (reason != nullptr)
        *reason = failure_;
    return failure_.isEmpty();
}

void DraftKeeper::discard() {
    std::unique_lock lock(mutex_);
    // Clears the waiting content before waiting, so the thread does not start writing it. Waiting
    // for a running write keeps its rename from bringing the file back after the removal.
    waiting_.reset();
    changed_.wait(lock, [this] { return !writing_; });
    QFile::remove(path_);
    failure_.clear();
}

QString DraftKeeper::failure() {
    const std::lock_guard lock(mutex_);
    return failure_;
}

void DraftKeeper::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The lock is held here except during the write itself. The content is taken and waiting_
        // cleared before unlocking, so keep() called during a write queues the next one.
        changed_.wait(lock, [this] { return waiting_ || stopping_; });
        // Returns only when nothing is waiting; a stop request still gets the last content written
        // first.
        if (!waiting_)
            return; // stopping with nothing left to write
        const QByteArray content = *waiting_;
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        const QString folder = path_.left(path_.lastIndexOf(QLatin1Char('/')));
        // Private to the user: the folder holds what the user typed.
        QDir().mkpath(QFileInfo(folder).path());
        ::mkdir(nativeFileName(folder).constData(), S_IRWXU);
        QString reason;
        const bool written = writeFileAtomically(path_, content, &reason, {.sync = true});
        lock.lock();
        writing_ = false;
        // A successful write clears an earlier failure.
        failure_ = written ? QString() : reason;
        if (!written)
            qCWarning(lcModel).noquote()
                << QStringLiteral("Entwurf %1 nicht geschrieben: %2").arg(path_, reason);
        // Wakes flush() and discard(), which wait for writing_ to turn false.
        changed_.notify_all();
    }
}
