// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "importer.h"

#include "answertable.h"
#include "atomicfile.h"
#include "commandline.h"
#include "groupscan.h"
#include "messages.h"
#include "nativefolder.h"
#include "nativename.h"
#include "recordformat.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Printed by runImport for --help, line by line through terminalText, after the raw string's final
// newline is chopped off. The exit statuses listed here must stay in step with the kImport values
// that runImport returns.
const char* const kHelp = R"(Aufruf: kalmir-import [OPTIONEN] TABELLE ORDNER

Übernimmt eine Tabelle mit Antworten, wie Tabellenkalkulationen und
Online-Formulare sie als CSV exportieren (eine Zeile je Person, eine Spalte je
Aussage), und schreibt für jede Zeile eine Antwortdatei nach ORDNER (der Ordner
wird angelegt, wenn es ihn nicht gibt). TABELLE - liest die Standardeingabe.

Die erste Zeile benennt die Spalten: die Nummer der Aussage („12“, „12. Risiken
…“, „F12“, „Frage 12“, „Aussage 12“, „Q12“), ihr ganzer Text oder eines davon in
eckigen Klammern am Ende („Wie oft trifft das zu? [12]“). Jede der 96 Aussagen
braucht genau eine Spalte; alle anderen Spalten (Zeitstempel, Name, E-Mail)
werden nicht übernommen. Eine zweite Kopfzeile mit den Codes der Fragen wird
übersprungen. Zellen: fast nie, nur selten, manchmal, überwiegend, fast immer
oder 1 bis 5, auch beides („3 - manchmal“); leer, „-“, „k.A.“ oder „keine
Antwort“ heißt unbeantwortet. Zeilen ganz ohne Antwort (leer abgeschickte
Formulare) werden übersprungen und genannt. Trenner (Semikolon, Komma,
Tabulator, auch nach einer ersten Zeile „sep=;“) und Kodierung (UTF-8,
Windows-1252, UTF-16) werden erkannt.

Alles oder nichts: Enthält die Tabelle einen Fehler, gibt es einen der
Dateinamen schon oder hat eine Zeile dieselben 96 Antworten wie eine andere
Zeile oder wie eine Antwortdatei in ORDNER, wird keine Datei geschrieben.

Optionen:
  --vorsilbe NAME        die Dateien NAME-001.dat, NAME-002.dat … nennen
                         (ohne die Option: Antwort-001.dat …)
  --doppelte-zulassen    auch Zeilen übernehmen, deren Antworten es schon gibt
  --help                 diese Hilfe zeigen
  --version              die Version zeigen

Rückgabewerte:
  0  alle Antwortdateien geschrieben
  1  sonstiger Fehler (auch: die Ausgabe lässt sich nicht schreiben)
  2  falscher Aufruf
  3  nichts zu übernehmen (Tabelle nicht lesbar, leer oder nur mit Kopfzeile)
  4  ORDNER oder eine Datei kann nicht geschrieben werden, oder ein
     Dateiname ist schon vorhanden
  5  die Tabelle enthält Fehler (Spalten, Zellen, Zeilen) oder doppelte
     Antworten

Beispiel:
  kalmir-import examples/formular-export.csv team
)";

// Put before the first line of every error message by runImport's fail, never before the lines
// that follow it.
constexpr char kProgram[] = "kalmir-import: ";
constexpr char kDefaultPrefix[] = "Antwort";
// answerFileNames pads the running number to at least this many digits, and to more when the count
// needs them.
constexpr int kMinimumDigits = 3;
// A table bigger than this is not read (a device or pipe that never ends, a wrong file).
constexpr qint64 kLargestTable = 64 * 1024 * 1024;
// Names of existing files shown.
constexpr qsizetype kShownNames = 5;
// The signals that end the program, held while the folder is made and written.
constexpr std::array<int, 4> kEndingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Holds the signals that end the program while files are written and, when one arrived, lets it
// take effect once the files written are removed again and the message is out.
class HeldSignals {
public:
    // Blocks the four ending signals for the calling thread only and keeps the mask it had before
    // in previous_. A signal sent meanwhile stays pending instead of ending the program.
    HeldSignals() {
        sigemptyset(&held_);
        for (const int signal : kEndingSignals)
            sigaddset(&held_, signal);
        ::pthread_sigmask(SIG_BLOCK, &held_, &previous_);
    }
    // Putting the old mask back delivers any signal that is still pending, so it takes effect at
    // the moment this object is destroyed.
    ~HeldSignals() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    // The signal that arrived meanwhile, or 0.
    int arrived() const {
        sigset_t pending;
        sigemptyset(&pending);
        if (::sigpending(&pending) != 0)
            return 0;
        // Only a signal that the earlier mask did not block counts, because one blocked before
        // would not have ended the program anyway. When several are pending, the first in
        // kEndingSignals order is reported, and a failing sigpending reads as none.
        for (const int signal : kEndingSignals)
            if (sigismember(&pending, signal) == 1 && sigismember(&previous_, signal) == 0)
                return signal;
        return 0;
    }

private:
    sigset_t held_;
    sigset_t previous_;
};

// Only the four signals of kEndingSignals reach this through arrived(), so any value other than
// the first three is shown as SIGQUIT.
QString abortedText(int signal) {
    return QStringLiteral("Abgebrochen (%1).")
        .arg(signal == SIGINT    ? QStringLiteral("Strg+C, SIGINT")
             : signal == SIGTERM ? QStringLiteral("SIGTERM")
             : signal == SIGHUP  ? QStringLiteral("Terminal geschlossen, SIGHUP")
                                 : QStringLiteral("SIGQUIT"));
}

// German digit grouping, so that 1234 becomes "1.234".
QString germanCount(qsizetype count) {
    return QLocale(QLocale::German).toString(count);
}

// A name for a message: escaped bytes and control characters shown, never sent raw.
QString shownName(const QString& name) {
    return terminalText(name);
}

// Device and inode together, compared with later stat results to tell whether a name still stands
// for the same file or folder.
FileIdentity identityOf(const struct stat& status) {
    return {status.st_dev, status.st_ino};
}

// The folder written into, opened once: every file is made, checked and removed relative to it.
// Made where it is missing; then the folder it stands in is held open as well, so that the
// folder can be removed again where it was made, and only while it is the one made.
class TargetFolder {
public:
    TargetFolder() = default;
    // fd_ and parent_ are closed here; either one still at -1 was never opened and is skipped.
    ~TargetFolder() {
        for (const int fd : {fd_, parent_})
            if (fd >= 0)
                ::close(fd);
    }
    TargetFolder(const TargetFolder&) = delete;
    TargetFolder& operator=(const TargetFolder&) = delete;

    // Opens `path`, making it (and any missing folder above it) where it is missing.
    bool open(const QString& path, QString* message) {
        // path_ keeps the text as given, for messages and for atItsPath. Only the native copy
        // loses its trailing slashes, so "team/" becomes "team", while a lone "/" stays as it is.
        path_ = path;
        QByteArray native = nativeFileName(path);
        while (native.size() > 1 && native.endsWith('/'))
            native.chop(1);
        struct stat status {};
        // stat follows links. Where it fails, lstat still finds an entry such as a broken link,
        // which then counts as "not a folder" instead of being created.
        if (::stat(native.constData(), &status) == 0 || ::lstat(native.constData(), &status) == 0) {
            if (!S_ISDIR(status.st_mode)) {
                *message = QStringLiteral("%1 ist kein Ordner.").arg(shownName(path));
                return false;
            }
            // A folder that was already there leaves made_ false, so removeIfMade never touches
            // it.
            fd_ = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            return opened(message);
        }
        // Splits off the last part of the path: "a/b/team" gives parent "a/b", "team" gives ".",
        // and "/team" gives slash 0 and so parent "/", because max(0, 1) keeps the root.
        const qsizetype slash = native.lastIndexOf('/');
        const QByteArray parent =
            slash < 0 ? QByteArray(".") : native.left(std::max<qsizetype>(slash, 1));
        name_ = native.mid(slash + 1);
        // Ancestors made here stay in place even when the run fails, because removeIfMade removes
        // only name_ below parent_.
        if (!makeFolders(parent)) {
            *message = notMadeText(errno);
            return false;
        }
        // The parent is held open, so that mkdirat, openat and the later removal all work in the
        // same folder even if its path is renamed meanwhile. mkdirat fails with EEXIST when the
        // name appeared since the stat above.
        parent_ = ::open(parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (parent_ < 0 || ::mkdirat(parent_, name_.constData(), 0777) != 0) {
            *message = notMadeText(errno);
            return false;
        }
        made_ = true;
        // O_NOFOLLOW makes the open fail if the new name was replaced by a link between mkdirat
        // and openat, so that nothing the link points to is opened.
        fd_ = ::openat(parent_, name_.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        return opened(message);
    }

    int fd() const { return fd_; }
    const QString& path() const { return path_; }

    // Whether the path still names the folder opened.
    bool atItsPath() const {
        struct stat there {
        }, here{};
        // Looks the path up anew and compares it with the open descriptor. A failing stat, or a
        // folder that was renamed or replaced, gives false.
        return ::stat(nativeFileName(path_).constData(), &there) == 0 && ::fstat(fd_, &here) == 0 &&
               identityOf(there) == identityOf(here);
    }

    // Removes the folder again when this run made it and it stands empty where it was made; a
    // sentence that says so, or why it stays; nothing for a folder that was there before.
    QString removeIfMade() {
        if (!made_)
            return {};
        // Cleared first, so a second call returns an empty text and tries nothing.
        made_ = false;
        struct stat there {
        }, here{};
        // Compares what the name in the held parent is now, links not followed, with the folder
        // that is open. On a mismatch the folder is left wherever it went.
        if (::fstatat(parent_, name_.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0 ||
            ::fstat(fd_, &here) != 0 || identityOf(there) != identityOf(here))
            return QStringLiteral(" Der dafür angelegte Ordner steht nicht mehr unter seinem "
                                  "Namen und bleibt, wo er jetzt ist.");
        // Removing a folder that still holds files fails, for example when takeBack had to leave
        // some of them, and the reason goes into the sentence.
        if (::unlinkat(parent_, name_.constData(), AT_REMOVEDIR) != 0)
            return QStringLiteral(" Der dafür angelegte Ordner %1 bleibt: %2.")
                .arg(shownName(path_), systemErrorText(errno));
        return QStringLiteral(" Der dafür angelegte Ordner %1 wurde wieder entfernt.")
            .arg(shownName(path_));
    }

private:
    // Reports the errno of the open just before, so nothing may run between that open and this
    // call.
    bool opened(QString* message) {
        if (fd_ >= 0)
            return true;
        *message = QStringLiteral("Ordner %1 lässt sich nicht öffnen: %2.")
                       .arg(shownName(path_), systemErrorText(errno));
        return false;
    }

    QString notMadeText(int error) const {
        return QStringLiteral("Ordner %1 kann nicht angelegt werden: %2.")
            .arg(shownName(path_), writeFailureReason(error));
    }

    // Makes every missing folder of `path`, as mkdir -p does.
    static bool makeFolders(const QByteArray& path) {
        struct stat status {};
        if (::stat(path.constData(), &status) == 0)
            return S_ISDIR(status.st_mode) || (errno = ENOTDIR, false);
        const qsizetype slash = path.lastIndexOf('/');
        // Makes the parents first: for "a/b/c" that is "a", then "a/b", then "a/b/c". A leading
        // "/" alone (slash 0) is not recursed into, and EEXIST is accepted because another process
        // may have made the same folder meanwhile.
        if (slash > 0 && !makeFolders(path.left(slash)))
            return false;
        return ::mkdir(path.constData(), 0777) == 0 || errno == EEXIST;
    }

    QString path_;
    // The native last part of the path, set only where this run makes the folder, like parent_.
    QByteArray name_;
    int fd_ = -1;
    int parent_ = -1;
    bool made_ = false;
};

// At most kShownNames names, then the rest as a count: 8 existing names give 5 names and " und 3
// weitere".
QString nameList(const QStringList& names) {
    QStringList shown;
    for (const QString& name : names.mid(0, kShownNames))
        shown << shownName(name);
    QString list = shown.join(QStringLiteral(", "));
    if (names.size() > kShownNames)
        list += QStringLiteral(" und %1 weitere").arg(names.size() - kShownNames);
    return list;
}

// A file this run wrote: its name and which file it is.
struct WrittenFile {
    QByteArray name;
    // Taken from the descriptor the bytes were written through, so that takeBack removes only that
    // file and never one that took its name later.
    FileIdentity identity;
};

// Removes what this run wrote into `folder`, each file only while its name still stands for the
// file written; `what` and a sentence of what was removed and what was left, in `message`.
bool takeBack(const TargetFolder& folder, const std::vector<WrittenFile>& written, QString what,
              QString* message) {
    // A moved or replaced folder adds a sentence before the caller's text. The files are still
    // looked up and removed through the open descriptor, that is, in the folder that was written
    // into, wherever it now is.
    if (!folder.atItsPath())
        what = QStringLiteral("Der Ordner %1 wurde während des Schreibens umbenannt oder ersetzt; "
                              "was jetzt unter diesem Namen steht, bleibt unberührt.%2")
                   .arg(shownName(folder.path()),
                        what.isEmpty() ? QString() : QLatin1Char(' ') + what);
    qsizetype removed = 0;
    QStringList left;
    // Newest first. A name that is gone already counts as removed, and a name that now stands for
    // another file is left alone and listed.
    for (auto it = written.rbegin(); it != written.rend(); ++it) {
        struct stat status {};
        if (::fstatat(folder.fd(), it->name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            ++removed; // gone already
            continue;
        }
        const QString name = shownName(fileNameFromNative(it->name));
        if (identityOf(status) != it->identity)
            left << QStringLiteral("%1 (inzwischen eine andere Datei)").arg(name);
        else if (::unlinkat(folder.fd(), it->name.constData(), 0) == 0)
            ++removed;
        else
            left << QStringLiteral("%1 (%2)").arg(name, systemErrorText(errno));
    }
    // The sentence depends on what happened: nothing written, all removed (one file or several),
    // or a partial count, such as "2 von 3" when one of three names now holds another file.
    const qsizetype count = qsizetype(written.size());
    if (count == 0)
        *message = QStringLiteral("%1 Es wurde nichts geschrieben.").arg(what);
    else if (left.isEmpty() && count == 1)
        *message = QStringLiteral("%1 Die schon geschriebene Datei wurde wieder entfernt; es "
                                  "wurde nichts übernommen.")
                       .arg(what);
    else if (left.isEmpty())
        *message = QStringLiteral("%1 Die %2 schon geschriebenen Dateien wurden wieder entfernt; "
                                  "es wurde nichts übernommen.")
                       .arg(what, germanCount(count));
    else
        *message = QStringLiteral("%1 %2 von %3 schon geschriebenen Dateien wieder entfernt; "
                                  "nicht entfernt: %4.")
                       .arg(what, germanCount(removed), germanCount(count),
                            left.join(QStringLiteral(", ")));
    // Always false, so that writeInto can return this call's result as its own.
    return false;
}

bool writeInto(const TargetFolder& folder, const QStringList& names,
               const std::vector<AnswerRecord>& records, const HeldSignals& held,
               const ImportPause& pause, QString* message) {
    // Every name is checked before the first file is written, so a clash leaves the folder as it
    // was and there is nothing to take back.
    QStringList existing;
    for (const QString& name : names)
        if (entryExistsAt(folder.fd(), nativeFileName(name)))
            existing << name;
    if (!existing.isEmpty()) {
        *message = QStringLiteral("In %1 gibt es schon %2; es wurde nichts geschrieben. Einen "
                                  "leeren Ordner oder eine andere --vorsilbe wählen.")
                       .arg(shownName(folder.path()), nameList(existing));
        return false;
    }
    std::vector<WrittenFile> written;
    written.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const QString& name = names[qsizetype(i)];
        const QByteArray target = nativeFileName(name);
        const QByteArray bytes = recordBytes(records[i]);
        FileIdentity identity{};
        // Each file goes through its own ".dat.part" temporary with no replacing of an existing
        // name. The per-file sync is off because one syncfs follows for all files.
        const int error = writeFileAtomicallyAt(folder.fd(), target, ".dat.part",
                                                [&bytes, &identity](int fd) {
                                                    struct stat status {};
                                                    if (::fstat(fd, &status) != 0)
                                                        return false;
                                                    identity = identityOf(status);
                                                    return writeAll(fd, bytes.constData(),
                                                                    std::size_t(bytes.size()));
                                                },
                                                {.sync = false, .replace = false});
        // Whatever this run wrote so far is taken back, and the message names the full path of the
        // file that failed, with one slash between folder and name.
        if (error != 0) {
            QString path = folder.path();
            if (!path.endsWith(QLatin1Char('/')))
                path += QLatin1Char('/');
            return takeBack(folder, written,
                            cannotCreateText(path + name, writeFailureReason(error)), message);
        }
        written.push_back({target, identity});
        // The optional pause callbacks, when set, get the number of files written so far, and then
        // the moment before the sync.
        if (pause.afterFile)
            pause.afterFile(written.size());
        // Checked after every file, so at most the file being written when a signal arrives is
        // finished before everything is taken back.
        if (const int signal = held.arrived())
            return takeBack(folder, written, abortedText(signal), message);
    }
    if (pause.beforeSync)
        pause.beforeSync();
    // One sync of the file system brings every file and every new name to the disk, where a sync
    // per file would wait for the disk twice for each of them.
    if (::syncfs(folder.fd()) != 0)
        return takeBack(folder, written,
                        QStringLiteral("Die Dateien lassen sich nicht auf den Datenträger "
                                       "schreiben: %1.")
                            .arg(systemErrorText(errno)),
                        message);
    // A signal that arrived during the sync still undoes the whole run.
    if (const int signal = held.arrived())
        return takeBack(folder, written, abortedText(signal), message);
    // An empty text makes takeBack's sentence about the renamed or replaced folder the whole
    // reason.
    if (!folder.atItsPath())
        return takeBack(folder, written, QString(), message);
    return true;
}

struct Options {
    // prefix starts as "Antwort", so that without --vorsilbe the files are named Antwort-001.dat
    // and so on.
    QString table, folder, prefix = QString::fromLatin1(kDefaultPrefix);
    bool help = false, version = false, allowDuplicates = false;
};

// Parses the arguments; returns an error text for bad usage.
QString parse(const QStringList& arguments, Options& options) {
    // The first list holds the options that take a value (only "vorsilbe" is read through value),
    // the second the flags, with "h" as a short form of "help".
    CommandLine line({QStringLiteral("vorsilbe")},
                     {QStringLiteral("help"), QStringLiteral("h"), QStringLiteral("version"),
                      QStringLiteral("doppelte-zulassen")});
    if (const QString error = line.parse(arguments); !error.isEmpty())
        return error;
    options.help = line.isSet(QStringLiteral("help")) || line.isSet(QStringLiteral("h"));
    options.version = line.isSet(QStringLiteral("version"));
    options.allowDuplicates = line.isSet(QStringLiteral("doppelte-zulassen"));
    // --help and --version need no TABELLE or ORDNER, so the positional arguments are not checked
    // for them.
    if (options.help || options.version)
        return {};
    if (line.isSet(QStringLiteral("vorsilbe"))) {
        options.prefix = line.value(QStringLiteral("vorsilbe"));
        // The prefix is checked before the positional arguments, so a bad prefix is reported even
        // when TABELLE or ORDNER is missing.
        if (const QString problem = prefixProblem(options.prefix); !problem.isEmpty())
            return problem;
    }
    const QStringList positional = line.positionalArguments();
    if (positional.size() < 2)
        return QStringLiteral("TABELLE und ORDNER angeben.");
    if (positional.size() > 2)
        return QStringLiteral("Zu viele Argumente: %1.")
            .arg(positional.mid(2).join(QLatin1Char(' ')));
    options.table = positional[0];
    options.folder = positional[1];
    // An empty ORDNER is refused here; an empty TABELLE name fails later, when readTable cannot
    // open it.
    if (options.folder.isEmpty())
        return QStringLiteral("ORDNER ist leer.");
    return {};
}

// The table's bytes; on failure false and the message.
bool readTable(const QString& path, QIODevice& standardInput, QByteArray& bytes, QString* message) {
    const bool fromInput = path == QLatin1String("-");
    const QString shown = fromInput ? QStringLiteral("Standardeingabe")
                                    : QStringLiteral("Tabelle %1").arg(shownName(path));
    QFile file;
    QIODevice* device = &standardInput;
    if (!fromInput) {
        // Opens first and then uses fstat, so the type that is checked is that of the file
        // actually read. Only a folder is refused; pipes and devices are read, limited by
        // kLargestTable.
        const int fd = ::open(nativeFileName(path).constData(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        if (fd < 0 || ::fstat(fd, &status) != 0) {
            *message = QStringLiteral("%1 lässt sich nicht öffnen: %2.")
                           .arg(shown, systemErrorText(errno));
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        if (S_ISDIR(status.st_mode)) {
            ::close(fd);
            *message = QStringLiteral("%1 ist ein Ordner.").arg(shown);
            return false;
        }
        // The QFile takes over the descriptor and closes it when it closes.
        file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
        device = &file;
    }
    bytes.clear();
    // Reads in 1 MiB chunks and stops once the size is over the limit. A table of exactly 64 MiB
    // ends on an empty read and is accepted; a larger one stops at 65 MiB and is refused, so at
    // most one chunk beyond the limit is ever held.
    for (;;) {
        const QByteArray chunk = device->read(1024 * 1024);
        if (chunk.isEmpty() || bytes.size() > kLargestTable)
            break;
        bytes += chunk;
    }
    if (bytes.size() > kLargestTable) {
        *message =
            QStringLiteral("%1 ist größer als %2 MiB; so große Tabellen werden nicht gelesen.")
                .arg(shown)
                .arg(kLargestTable / (1024 * 1024));
        return false;
    }
    return true;
}

// Rows whose 96 answers equal an earlier row's or those of an answer file in `folder`: one
// sentence each, the first kKeptEntries of them, and their number in `count`.
QStringList duplicates(const AnswerTable& table, const QString& folder, qsizetype& count) {
    // Hashes only the answer codes, so two records match on their answers whatever else they hold.
    const auto hashOf = [](const AnswerRecord& record) {
        return qHashBits(record.answers.data(), sizeof record.answers);
    };
    // Earlier rows and the folder's files by the hash of their answers; on a match the answers
    // themselves are compared.
    QMultiHash<std::size_t, std::size_t> rowsByHash;
    std::vector<AnswerRecord> files;
    QStringList fileNames;
    QMultiHash<std::size_t, std::size_t> filesByHash;
    struct stat status {};
    // The folder's answer files are read only where the folder exists and is a folder. A folder
    // still to be made has no files to compare with.
    if (::stat(nativeFileName(folder).constData(), &status) == 0 && S_ISDIR(status.st_mode))
        readGroupFolder(folder, [&](const QString& name, const AnswerRecord& record) {
            filesByHash.insert(hashOf(record), files.size());
            files.push_back(record);
            fileNames << name;
        });
    QString shownFolder = shownName(folder);
    if (!shownFolder.endsWith(QLatin1Char('/')))
        shownFolder += QLatin1Char('/');
    QStringList found;
    count = 0;
    // Only rows without a twin go into rowsByHash, so every later copy names the first row: where
    // rows 2, 5 and 9 are equal, 5 and 9 both read "wie Zeile 2". Because no two stored rows are
    // equal, at most one of them can match.
    for (std::size_t i = 0; i < table.records.size(); ++i) {
        const AnswerRecord& record = table.records[i];
        const std::size_t hash = hashOf(record);
        QString twin;
        for (auto it = rowsByHash.constFind(hash); it != rowsByHash.cend() && it.key() == hash;
             ++it)
            if (table.records[*it].answers == record.answers)
                twin = QStringLiteral("Zeile %1").arg(table.rows[*it]);
        // The folder's files are searched only when no earlier row matched, so a row that repeats
        // both a row and a file names the row.
        for (auto it = filesByHash.constFind(hash);
             twin.isEmpty() && it != filesByHash.cend() && it.key() == hash; ++it)
            if (files[*it].answers == record.answers)
                twin = shownFolder + shownName(fileNames[qsizetype(*it)]);
        // count counts every duplicate, while found keeps only the first kKeptEntries sentences.
        if (twin.isEmpty())
            rowsByHash.insert(hash, i);
        else if (count++ < kKeptEntries)
            found << QStringLiteral("Zeile %1 hat dieselben 96 Antworten wie %2.")
                         .arg(table.rows[i])
                         .arg(twin);
    }
    return found;
}

// The faults of a table, as lines for the message.
QStringList faultLines(const AnswerTable& table, const QStringList& faults, qsizetype count) {
    QStringList lines;
    for (const QString& fault : faults)
        lines << QStringLiteral("  ") + fault;
    // Where more faults were counted than kept, the rest are summed up: 3 kept out of 10 adds "…
    // und 7 weitere (insgesamt 10)".
    if (count > faults.size())
        lines << QStringLiteral("  … und %1 weitere (insgesamt %2).")
                     .arg(germanCount(count - faults.size()), germanCount(count));
    if (table.unknownCells)
        lines << answerCellsText();
    return lines;
}

// Writes `lines` to `stream`, each with nothing a terminal would act on; false when they cannot
// be written.
bool print(QTextStream& stream, const QStringList& lines) {
    for (const QString& line : lines)
        stream << terminalText(line) << "\n";
    stream.flush();
    // The status is read after the flush, so a write that fails only when the buffer is flushed is
    // still caught.
    return stream.status() == QTextStream::Ok;
}

} // namespace

QStringList answerFileNames(const QString& prefix, std::size_t count) {
    // At least three digits, more where the count has more: 1200 records give "Antwort-0001.dat"
    // up to "Antwort-1200.dat", and a count of 0 gives an empty list.
    const int digits = std::max(kMinimumDigits, int(QString::number(count).size()));
    QStringList names;
    names.reserve(qsizetype(count));
    for (std::size_t i = 1; i <= count; ++i)
        names << QStringLiteral("%1-%2.dat").arg(prefix).arg(i, digits, 10, QLatin1Char('0'));
    return names;
}

QString prefixProblem(const QString& prefix) {
    if (prefix.isEmpty())
        return QStringLiteral("Option --vorsilbe braucht einen Wert.");
    // A slash or a NUL character would make the prefix more than a plain name part, so both are
    // refused.
    if (prefix.contains(QLatin1Char('/')) || prefix.contains(QChar(0)))
        return QStringLiteral("Die Vorsilbe darf keinen Schrägstrich enthalten.");
    // The group scan skips names that start with "." and those that contain ".jpg", so files with
    // such a prefix would never be evaluated.
    if (prefix.startsWith(QLatin1Char('.')))
        return QStringLiteral("Die Vorsilbe darf nicht mit einem Punkt beginnen: die "
                              "Gruppenauswertung liest versteckte Dateien nicht.");
    if (isPictureName(prefix))
        return QStringLiteral("Die Vorsilbe darf „.jpg“ nicht enthalten: die Gruppenauswertung "
                              "hält solche Dateien für Bilder.");
    // The limit applies to the native bytes, not to the number of characters.
    if (nativeFileName(prefix).size() > 200)
        return QStringLiteral("Die Vorsilbe ist zu lang.");
    return {};
}

bool writeAnswerFiles(const QString& folder, const QStringList& names,
                      const std::vector<AnswerRecord>& records, QString* message,
                      const ImportPause& pause) {
    // The same hold and target folder that runImport uses, with the failure reason left in
    // message. A folder made here is not removed again.
    const HeldSignals held;
    TargetFolder target;
    return target.open(folder, message) && writeInto(target, names, records, held, pause, message);
}

// Goes from arguments to table to checks to writing. Each failure returns its exit status after
// one message on err; success prints the summary on out.
int runImport(const QStringList& arguments, QIODevice& input, QTextStream& out, QTextStream& err,
              const ImportPause& pause) {
    Options options;
    const QString usageError = parse(arguments, options);
    const auto fail = [&err](int status, QStringList lines) {
        // Only the first line gets the program's name. Every call passes at least one line, which
        // first() needs.
        lines.first().prepend(QLatin1String(kProgram));
        print(err, lines);
        return status;
    };
    // Output that cannot be written (a full disk, a closed pipe) is a failure, not a success.
    const auto succeed = [&out, &fail](const QStringList& lines, const QString& done = {}) {
        // done is added when writing the summary fails, so the error still says that the answer
        // files were written.
        if (print(out, lines))
            return int(kImportOk);
        return fail(kImportFailed,
                    {QStringLiteral("Die Ausgabe lässt sich nicht schreiben.%1").arg(done)});
    };
    if (!usageError.isEmpty())
        return fail(kImportUsage,
                    {usageError, QStringLiteral("Aufruf: kalmir-import [OPTIONEN] "
                                                "TABELLE ORDNER  (mehr mit --help)")});
    if (options.help)
        return succeed(QString::fromUtf8(kHelp).chopped(1).split(QLatin1Char('\n')));
    if (options.version)
        return succeed({QStringLiteral("kalmir-import %1").arg(QStringLiteral(KALMIR_VERSION))});

    QByteArray bytes;
    QString message;
    if (!readTable(options.table, input, bytes, &message))
        return fail(kImportNothing, {message});
    const QString tableName = options.table == QLatin1String("-")
                                  ? QStringLiteral("Die Standardeingabe")
                                  : QStringLiteral("Tabelle %1").arg(shownName(options.table));
    AnswerTable table = readAnswerTable(bytes);
    // The raw bytes, up to 64 MiB, are freed once they have been parsed into the table.
    bytes = QByteArray();
    // The checks come in a fixed order: no heading (3), faults (5), no answer rows (3, with the
    // notices that say why), then duplicates (5), and each stops before anything is written.
    if (!table.hasHeading)
        return fail(kImportNothing, {QStringLiteral("%1 ist leer.").arg(tableName)});
    if (!table.valid())
        return fail(kImportInvalid, QStringList{QStringLiteral("%1 lässt sich nicht übernehmen; "
                                                               "es wurde nichts geschrieben:")
                                                    .arg(tableName)} +
                                        faultLines(table, table.errors, table.errorCount));
    const QStringList notices = tableNotices(table);
    if (table.records.empty())
        return fail(
            kImportNothing,
            QStringList{(notices.isEmpty() ? QStringLiteral("%1 enthält keine Antworten, nur die "
                                                            "Kopfzeile.")
                                           : QStringLiteral("%1 enthält keine Antworten."))
                            .arg(tableName)} +
                notices);
    if (!options.allowDuplicates) {
        qsizetype count = 0;
        const QStringList found = duplicates(table, options.folder, count);
        if (count > 0)
            return fail(kImportInvalid,
                        QStringList{QStringLiteral("%1 enthält Antworten, die es schon gibt; es "
                                                   "wurde nichts geschrieben:")
                                        .arg(tableName)} +
                            faultLines(table, found, count) +
                            QStringList{QStringLiteral(
                                "Haben verschiedene Personen wirklich gleich geantwortet, "
                                "übernimmt kalmir-import --doppelte-zulassen auch diese Zeilen.")});
    }

    // The origin is taken once, so every record of this run is stamped with the same one.
    const RecordOrigin origin = originNow(RecordWriter::Importer, RecordEntry::Imported);
    for (AnswerRecord& record : table.records)
        stampRecord(record, origin);
    {
        // From here until the message is out, a signal that ends the program waits; then it
        // takes effect.
        const HeldSignals held;
        TargetFolder target;
        // target is declared after held and is therefore destroyed first: its descriptors are
        // closed before a held signal takes effect, and fail's message is printed before either of
        // them is destroyed.
        if (!target.open(options.folder, &message))
            return fail(kImportNotWritten, {message});
        if (!writeInto(target, answerFileNames(options.prefix, table.records.size()), table.records,
                       held, pause, &message))
            return fail(kImportNotWritten, {message + target.removeIfMade()});
    }

    QString folder = shownName(options.folder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QString summary = QStringLiteral("%1 %2 in %3 geschrieben")
                          .arg(germanCount(qsizetype(table.records.size())),
                               table.records.size() == 1 ? QStringLiteral("Antwortdatei")
                                                         : QStringLiteral("Antwortdateien"),
                               folder);
    // Names the columns left out, then the rest as a count: 12 columns with 5 names kept read
    // "nicht übernommen: a, b, c, d, e und 7 weitere Spalten".
    if (table.leftOutCount > 0)
        summary +=
            QStringLiteral("; nicht übernommen: %1").arg(table.leftOut.join(QStringLiteral(", ")));
    if (table.leftOutCount > table.leftOut.size())
        summary += QStringLiteral(" und %1 weitere Spalten")
                       .arg(germanCount(table.leftOutCount - table.leftOut.size()));
    return succeed(QStringList{summary} + notices,
                   QStringLiteral(" Die Antwortdateien sind geschrieben."));
}
