// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "importer.h"

#include "answertable.h"
#include "atomicfile.h"
#include "commandline.h"
#include "groupscan.h"
#include "messages.h"
#include "nativename.h"
#include "recordformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kHelp = R"(Aufruf: kalmir-import [OPTIONEN] TABELLE ORDNER

Übernimmt eine Tabelle mit Antworten, wie Tabellenkalkulationen und
Online-Formulare sie als CSV exportieren (eine Zeile je Person, eine Spalte je
Aussage), und schreibt für jede Zeile eine Antwortdatei nach ORDNER (der Ordner
wird angelegt, wenn es ihn nicht gibt). TABELLE - liest die Standardeingabe.

Die erste Zeile benennt die Spalten: die Nummer der Aussage („12“, „12. Risiken
…“, „F12“, „Frage 12“, „Aussage 12“, „Q12“), ihr ganzer Text oder eines davon in
eckigen Klammern am Ende („Wie oft trifft das zu? [12]“). Jede der 96 Aussagen
braucht genau eine Spalte; alle anderen Spalten (Zeitstempel, Name, E-Mail)
werden nicht übernommen. Zellen: fast nie, nur selten, manchmal, überwiegend,
fast immer oder 1 bis 5; leer, „-“, „k.A.“ oder „keine Antwort“ heißt
unbeantwortet. Trenner (Semikolon, Komma, Tabulator) und Kodierung (UTF-8,
Windows-1252, UTF-16) werden erkannt.

Alles oder nichts: Enthält die Tabelle einen Fehler oder gibt es einen der
Dateinamen schon, wird keine Datei geschrieben.

Optionen:
  --vorsilbe NAME   die Dateien NAME-001.dat, NAME-002.dat … nennen
                    (ohne die Option: Antwort-001.dat …)
  --help            diese Hilfe zeigen
  --version         die Version zeigen

Rückgabewerte:
  0  alle Antwortdateien geschrieben
  1  sonstiger Fehler
  2  falscher Aufruf
  3  nichts zu übernehmen (Tabelle nicht lesbar, leer oder nur mit Kopfzeile)
  4  ORDNER oder eine Datei kann nicht geschrieben werden, oder ein
     Dateiname ist schon vorhanden
  5  die Tabelle enthält Fehler (Spalten, Zellen, Zeilen)

Beispiel:
  kalmir-import examples/formular-export.csv team
)";

constexpr char kProgram[] = "kalmir-import: ";
constexpr char kDefaultPrefix[] = "Antwort";
constexpr int kMinimumDigits = 3;
// A table bigger than this is not read (a device or pipe that never ends, a wrong file).
constexpr qint64 kLargestTable = 64 * 1024 * 1024;
// Faults shown of a faulty table; the rest are counted.
constexpr qsizetype kShownErrors = 20;
// Names of existing files shown.
constexpr qsizetype kShownNames = 5;

// Holds the signals that end the program while files are written and, when one arrived, lets it
// take effect once the files written are removed again.
class HeldSignals {
public:
    HeldSignals() {
        sigemptyset(&held_);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            sigaddset(&held_, signal);
        ::pthread_sigmask(SIG_BLOCK, &held_, &previous_);
    }
    ~HeldSignals() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    bool arrived() const {
        sigset_t pending;
        sigemptyset(&pending);
        if (::sigpending(&pending) != 0)
            return false;
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            if (sigismember(&pending, signal) == 1 && sigismember(&previous_, signal) == 0)
                return true;
        return false;
    }

private:
    sigset_t held_;
    sigset_t previous_;
};

// Writes everything of the file system that holds `folder` to the disk; the errno value on
// failure, else 0.
int syncFileSystemOf(const QString& folder) {
    const int fd = ::open(nativeFileName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::syncfs(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// The folder, made where it is missing; `made` tells whether this call made it.
bool makeFolder(const QString& folder, bool& made, QString* message) {
    made = false;
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    if (info.exists() || info.isSymLink()) {
        *message = QStringLiteral("%1 ist kein Ordner.").arg(displayFileName(folder));
        return false;
    }
    if (!QDir().mkpath(folder)) {
        const int error = errno;
        *message = QStringLiteral("Ordner %1 kann nicht angelegt werden: %2.")
                       .arg(displayFileName(folder), writeFailureReason(error));
        return false;
    }
    made = true;
    return true;
}

QString nameList(const QStringList& names) {
    QStringList shown;
    for (const QString& name : names.mid(0, kShownNames))
        shown << displayFileName(name);
    QString list = shown.join(QStringLiteral(", "));
    if (names.size() > kShownNames)
        list += QStringLiteral(" und %1 weitere").arg(names.size() - kShownNames);
    return list;
}

QString germanCount(qsizetype count) {
    return QLocale(QLocale::German).toString(count);
}

struct Options {
    QString table, folder, prefix = QString::fromLatin1(kDefaultPrefix);
    bool help = false, version = false;
};

// Parses the arguments; returns an error text for bad usage.
QString parse(const QStringList& arguments, Options& options) {
    CommandLine line({QStringLiteral("vorsilbe")},
                     {QStringLiteral("help"), QStringLiteral("h"), QStringLiteral("version")});
    if (const QString error = line.parse(arguments); !error.isEmpty())
        return error;
    options.help = line.isSet(QStringLiteral("help")) || line.isSet(QStringLiteral("h"));
    options.version = line.isSet(QStringLiteral("version"));
    if (options.help || options.version)
        return {};
    if (line.isSet(QStringLiteral("vorsilbe"))) {
        options.prefix = line.value(QStringLiteral("vorsilbe"));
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
    if (options.folder.isEmpty())
        return QStringLiteral("ORDNER ist leer.");
    return {};
}

// The table's bytes; on failure false and the message.
bool readTable(const QString& path, QIODevice& standardInput, QByteArray& bytes, QString* message) {
    const bool fromInput = path == QLatin1String("-");
    const QString shown = fromInput ? QStringLiteral("Standardeingabe")
                                    : QStringLiteral("Tabelle %1").arg(displayFileName(path));
    QFile file(path);
    QIODevice* device = &standardInput;
    if (!fromInput) {
        if (QFileInfo(path).isDir()) {
            *message = QStringLiteral("%1 ist ein Ordner.").arg(shown);
            return false;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            *message =
                QStringLiteral("%1 lässt sich nicht öffnen: %2.").arg(shown, file.errorString());
            return false;
        }
        device = &file;
    }
    bytes.clear();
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

} // namespace

QStringList answerFileNames(const QString& prefix, std::size_t count) {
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
    if (prefix.contains(QLatin1Char('/')) || prefix.contains(QChar(0)))
        return QStringLiteral("Die Vorsilbe darf keinen Schrägstrich enthalten.");
    if (prefix.startsWith(QLatin1Char('.')))
        return QStringLiteral("Die Vorsilbe darf nicht mit einem Punkt beginnen: die "
                              "Gruppenauswertung liest versteckte Dateien nicht.");
    if (isPictureName(prefix))
        return QStringLiteral("Die Vorsilbe darf „.jpg“ nicht enthalten: die Gruppenauswertung "
                              "hält solche Dateien für Bilder.");
    if (nativeFileName(prefix).size() > 200)
        return QStringLiteral("Die Vorsilbe ist zu lang.");
    return {};
}

bool writeAnswerFiles(const QString& folder, const QStringList& names,
                      const std::vector<AnswerRecord>& records, QString* message) {
    const QDir dir(folder);
    QStringList existing;
    for (const QString& name : names) {
        struct stat status {};
        if (::lstat(nativeFileName(dir.filePath(name)).constData(), &status) == 0)
            existing << name;
    }
    if (!existing.isEmpty()) {
        *message = QStringLiteral("In %1 gibt es schon %2; es wurde nichts geschrieben. Einen "
                                  "leeren Ordner oder eine andere --vorsilbe wählen.")
                       .arg(displayFileName(folder), nameList(existing));
        return false;
    }
    const HeldSignals held;
    std::vector<QByteArray> written;
    written.reserve(records.size());
    const auto takeBack = [&written, message](const QString& what) {
        for (auto it = written.rbegin(); it != written.rend(); ++it)
            ::unlink(it->constData());
        *message = written.empty()
                       ? QStringLiteral("%1 Es wurde nichts geschrieben.").arg(what)
                       : QStringLiteral("%1 Die %2 schon geschriebenen Dateien wurden wieder "
                                        "entfernt; es wurde nichts übernommen.")
                             .arg(what, germanCount(qsizetype(written.size())));
        return false;
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        const QString path = dir.filePath(names[qsizetype(i)]);
        const QByteArray target = nativeFileName(path);
        const QByteArray bytes = recordBytes(records[i]);
        const int error = writeFileAtomically(
            target, ".dat.part",
            [&bytes](int fd) { return writeAll(fd, bytes.constData(), std::size_t(bytes.size())); },
            {.sync = false, .replace = false});
        if (error != 0)
            return takeBack(cannotCreateText(path) +
                            QStringLiteral(": %1.").arg(writeFailureReason(error)));
        written.push_back(target);
        if (held.arrived())
            return takeBack(QStringLiteral("Abgebrochen."));
    }
    // One sync of the file system brings every file and every new name to the disk, where a sync
    // per file would wait for the disk twice for each of them.
    if (const int error = syncFileSystemOf(folder); error != 0)
        return takeBack(QStringLiteral("Die Dateien lassen sich nicht auf den Datenträger "
                                       "schreiben: %1.")
                            .arg(systemErrorText(error)));
    return true;
}

int runImport(const QStringList& arguments, QIODevice& input, QTextStream& out, QTextStream& err) {
    Options options;
    const QString usageError = parse(arguments, options);
    const auto fail = [&err](int status, const QString& message) {
        err << kProgram << message << "\n";
        err.flush();
        return status;
    };
    if (!usageError.isEmpty())
        return fail(kImportUsage, usageError + QStringLiteral("\nAufruf: kalmir-import [OPTIONEN] "
                                                              "TABELLE ORDNER  (mehr mit --help)"));
    if (options.help) {
        out << QString::fromUtf8(kHelp);
        out.flush();
        return kImportOk;
    }
    if (options.version) {
        out << "kalmir-import " << KALMIR_VERSION << "\n";
        out.flush();
        return kImportOk;
    }

    QByteArray bytes;
    QString message;
    if (!readTable(options.table, input, bytes, &message))
        return fail(kImportNothing, message);
    const QString tableName =
        options.table == QLatin1String("-")
            ? QStringLiteral("Die Standardeingabe")
            : QStringLiteral("Tabelle %1").arg(displayFileName(options.table));
    const AnswerTable table = readAnswerTable(bytes);
    if (!table.hasHeading)
        return fail(kImportNothing, QStringLiteral("%1 ist leer.").arg(tableName));
    if (!table.valid()) {
        QStringList lines{QStringLiteral("%1 lässt sich nicht übernehmen; es wurde nichts "
                                         "geschrieben:")
                              .arg(tableName)};
        for (const QString& error : table.errors.mid(0, kShownErrors))
            lines << QStringLiteral("  ") + error;
        if (table.errors.size() > kShownErrors)
            lines << QStringLiteral("  … und %1 weitere Fehler (insgesamt %2).")
                         .arg(germanCount(table.errors.size() - kShownErrors),
                              germanCount(table.errors.size()));
        if (table.unknownCells)
            lines << answerCellsText();
        return fail(kImportInvalid, lines.join(QLatin1Char('\n')));
    }
    if (table.records.empty())
        return fail(
            kImportNothing,
            QStringLiteral("%1 enthält keine Antworten, nur die Kopfzeile.").arg(tableName));

    std::vector<AnswerRecord> records = table.records;
    const RecordOrigin origin = originNow(RecordWriter::Importer, RecordEntry::Imported);
    for (AnswerRecord& record : records)
        stampRecord(record, origin);
    bool made = false;
    if (!makeFolder(options.folder, made, &message))
        return fail(kImportNotWritten, message);
    if (!writeAnswerFiles(options.folder, answerFileNames(options.prefix, records.size()), records,
                          &message)) {
        if (made)
            QDir().rmdir(options.folder);
        return fail(kImportNotWritten, message);
    }

    QString folder = displayFileName(options.folder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    out << QStringLiteral("%1 %2 in %3 geschrieben")
               .arg(germanCount(qsizetype(records.size())),
                    records.size() == 1 ? QStringLiteral("Antwortdatei")
                                        : QStringLiteral("Antwortdateien"),
                    folder);
    if (!table.leftOut.isEmpty())
        out << QStringLiteral("; nicht übernommen: %1")
                   .arg(table.leftOut.join(QStringLiteral(", ")));
    out << "\n";
    out.flush();
    return kImportOk;
}
