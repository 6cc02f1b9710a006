// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bericht.h"

#include "atomicfile.h"
#include "commandline.h"
#include "csvreport.h"
#include "groupscan.h"
#include "messages.h"
#include "nativefolder.h"
#include "nativename.h"
#include "organisationreport.h"
#include "pdfreport.h"
#include "questionnairehtml.h"
#include "questionnairepdf.h"
#include "rawtable.h"
#include "reportfile.h"
#include "textsummary.h"
#include "timelinereport.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// The text printed to standard output for --help or -h. It also documents the exit codes that
// runBericht returns.
const char* const kHelp = R"(Aufruf: kalmir-bericht [OPTIONEN] PFAD…
       kalmir-bericht --fragebogen-html DATEI [--titel TEXT]
       kalmir-bericht --fragebogen DATEI [--titel TEXT]
       kalmir-bericht --organisation ORDNER [--pdf DATEI] [--csv DATEI]

Wertet KALMIR-Antwortdateien ohne Fenster aus. Jeder PFAD ist eine Antwortdatei
(eine Person) oder ein Ordner (ein Team, zusammengefasst wie im Programm
KALMIRAuswertungGruppe: dieselben Dateien gezählt, übersprungen und gemeldet).
Eine Datei, deren Werte kein Fragebogen schreibt (eine Tabelle, ein Bericht,
eine Notiz), ist keine Antwortdatei: sie zählt nicht und wird mit Grund
genannt.
Ohne Ausgabeoption erscheint eine kurze Tabelle auf der Standardausgabe.
Mit --verlauf sind die PFADE Auswertungen eines Teams zu verschiedenen Zeiten,
die früheste zuerst. Mit --organisation ist jeder Unterordner von ORDNER ein
Team; alle Teams zusammen sind die Organisation.

Optionen:
  --pdf DATEI              den Bericht einer Auswertung als PDF schreiben
  --csv DATEI              die Werte einer Auswertung als CSV schreiben
                           (UTF-8, Semikolon, Dezimalkomma)
  --ausgabe ORDNER         für jeden PFAD <Name>.pdf und <Name>.csv in ORDNER
                           schreiben
  --vergleich PERSON.dat   eine Person mit dem Team (ein Ordner als PFAD)
                           vergleichen; die Person wird dabei wie ein Team
                           aus einer Person gerechnet (offene Aussagen
                           zählen nicht mit)
  --rohdaten DATEI         alle Antworten als Tabelle schreiben: je
                           Antwortdatei eine Zeile, je Aussage eine Spalte
                           (kalmir-import liest sie wieder); nicht mit den
                           übrigen Ausgabeoptionen
  --fragebogen DATEI       den Fragebogen zum Ausfüllen auf Papier als PDF
                           schreiben (auch ohne PFAD)
  --fragebogen-html DATEI  den Fragebogen als Webseite schreiben: eine Datei,
                           die jeder Browser ohne Netz öffnet und die eine
                           Antwortdatei speichert
  --titel TEXT             mit --fragebogen oder --fragebogen-html: eine
                           Zeile über dem Fragebogen (auf Papier auf jeder
                           Seite), etwa „Team Nord, Herbst 2026, zurück bis
                           20.11.“
  --verlauf                zwei bis 30 PFADE als Verlauf eines Teams
                           auswerten: Veränderung von der ersten zur letzten
  --bezeichnung NAMEN      mit --verlauf die Auswertungen benennen, durch
                           Kommas getrennt („Frühjahr 2026,Herbst 2026“);
                           sonst heißen sie nach Datei oder Ordner
  --organisation ORDNER    jedes Team (Unterordner) neben der ganzen
                           Organisation: Teilnehmer und Prozente je Bereich
                           und Aussage; ein Team unter der Mindestgröße
                           zeigt nur seine Teilnehmerzahl, und notfalls auch
                           ein zweites, damit sich das kleine nicht aus den
                           übrigen errechnen lässt
  --mindestgruppe N        Werte eines Teams (Prozent, Stufen, Streuung,
                           Rangfolge) erst zeigen, wo mindestens N
                           Antworten sie tragen: je Aussage N Antworten, je
                           Bereich N Teilnehmer mit Antworten darin; 1 bis
                           1000 (Standard 5), damit niemand an seinen
                           Antworten zu erkennen ist
  --help                   diese Hilfe zeigen
  --version                die Version zeigen

Rückgabewerte:
  0  alles ausgewertet und geschrieben
  1  sonstiger Fehler, auch eine Standardausgabe, die sich nicht schreiben
     lässt (volle Platte)
  2  falscher Aufruf
  3  nichts auszuwerten (Datei nicht lesbar, keine auswertbare Datei,
     nicht genügend Einzelauswertungen, kein Ordner mit Teamordnern)
  4  eine Ausgabedatei kann nicht geschrieben werden, oder sie ist eine
     der ausgewerteten Dateien oder liegt in einem ausgewerteten Ordner

Beispiele:
  kalmir-bericht --pdf team.pdf --csv team.csv examples/team
  kalmir-bericht --rohdaten antworten.csv examples/team
  kalmir-bericht --fragebogen-html fragebogen.html --titel "Team Nord"
  kalmir-bericht --fragebogen fragebogen.pdf --titel "Team Nord, zurück bis 20.11."
  kalmir-bericht --verlauf --pdf verlauf.pdf examples/team examples/team-herbst
  kalmir-bericht --organisation examples/organisation --pdf organisation.pdf
)";

// The upper bound that parse enforces for --mindestgruppe. The lower bound there is 1.
constexpr int kLargestMinimum = 1000;
// The most evaluations --verlauf lays out: every one keeps its bar in each area of the chart, its
// line in the legend and its column in the tables.
constexpr int kLargestTimeline = 30;

// parse fills these fields. An empty string means the option was not given.
struct Options {
    QStringList inputs;
    QString pdf, csv, outputFolder, person, raw;
    QString organisation;         // the folder whose subfolders are the teams
    QString paperForm;            // the printed questionnaire
    QString questionnaire, title; // the web page and its title line
    bool help = false, version = false;
    bool timeline = false;
    QStringList labels;
    // Used when --mindestgruppe is absent.
    std::uint64_t minimum = kMinimumGroupSize;
};

// The options of --verlauf; an error text for bad usage.
QString parseTimeline(const CommandLine& line, Options& options) {
    // Needs options.inputs, options.outputFolder, options.person and options.raw to be set
    // already. Without --verlauf the only error is a stray --bezeichnung.
    options.timeline = line.isSet(QStringLiteral("verlauf"));
    const QString labels = line.value(QStringLiteral("bezeichnung"));
    if (!options.timeline)
        return labels.isEmpty() ? QString()
                                : QStringLiteral("--bezeichnung gilt nur mit --verlauf.");
    // The timeline accepts from 2 to kLargestTimeline paths.
    if (options.inputs.size() < 2)
        return QStringLiteral("--verlauf braucht mindestens zwei PFADE.");
    if (options.inputs.size() > kLargestTimeline)
        return QStringLiteral("--verlauf nimmt höchstens %1 PFADE, hier sind es %2; bitte "
                              "Auswertungen weglassen oder den Verlauf in Abschnitten zeigen.")
            .arg(kLargestTimeline)
            .arg(options.inputs.size());
    if (!options.outputFolder.isEmpty() || !options.person.isEmpty() || !options.raw.isEmpty())
        return QStringLiteral(
            "--verlauf lässt sich nicht mit --ausgabe, --vergleich oder --rohdaten verbinden.");
    if (labels.isEmpty())
        return {};
    // "Frühjahr 2026, Herbst 2026" gives two labels after trimming. "A,,B" or a trailing comma
    // leaves an empty label, and a different count of names than paths is also refused.
    options.labels = labels.split(QLatin1Char(','));
    // Bytes that are no text in the system's encoding are shown as "\xFC" (nativename.h).
    for (QString& label : options.labels)
        label = displayFileName(label).trimmed();
    if (options.labels.size() != options.inputs.size() || options.labels.contains(QString()))
        return QStringLiteral("--bezeichnung braucht %1 Namen, durch Kommas getrennt, einen je "
                              "PFAD.")
            .arg(options.inputs.size());
    return {};
}

// Parses the arguments; returns an error text for bad usage.
QString parse(const QStringList& arguments, Options& options) {
    // The first list holds the options that take a value, the second the bare flags. "h" is a
    // short form of help.
    CommandLine line({QStringLiteral("pdf"), QStringLiteral("csv"), QStringLiteral("ausgabe"),
                      QStringLiteral("vergleich"), QStringLiteral("rohdaten"),
                      QStringLiteral("fragebogen"), QStringLiteral("fragebogen-html"),
                      QStringLiteral("titel"), QStringLiteral("bezeichnung"),
                      QStringLiteral("mindestgruppe"), QStringLiteral("organisation")},
                     {QStringLiteral("help"), QStringLiteral("h"), QStringLiteral("version"),
                      QStringLiteral("verlauf")});
    // Errors found by CommandLine itself are returned before any option is looked at.
    if (const QString error = line.parse(arguments); !error.isEmpty())
        return error;
    options.help = line.isSet(QStringLiteral("help")) || line.isSet(QStringLiteral("h"));
    options.version = line.isSet(QStringLiteral("version"));
    options.pdf = line.value(QStringLiteral("pdf"));
    options.csv = line.value(QStringLiteral("csv"));
    options.outputFolder = line.value(QStringLiteral("ausgabe"));
    options.person = line.value(QStringLiteral("vergleich"));
    options.raw = line.value(QStringLiteral("rohdaten"));
    options.questionnaire = line.value(QStringLiteral("fragebogen-html"));
    options.title = displayFileName(line.value(QStringLiteral("titel")));
    options.paperForm = line.value(QStringLiteral("fragebogen"));
    options.organisation = line.value(QStringLiteral("organisation"));
    options.inputs = line.positionalArguments();
    // Help and version skip every later check, so they win over any combination of other options.
    if (options.help || options.version)
        return {};
    // Only digits are accepted before toInt, so "-3", "+5", " 5" and "5.0" fail. The flag from
    // toInt then catches digit strings too long for an int. "0012" passes as 12.
    if (const QString minimum = line.value(QStringLiteral("mindestgruppe")); !minimum.isEmpty()) {
        bool number = std::all_of(minimum.begin(), minimum.end(),
                                  [](QChar c) { return c >= u'0' && c <= u'9'; });
        const int value = number ? minimum.toInt(&number) : 0;
        if (!number || value < 1 || value > kLargestMinimum)
            return QStringLiteral("--mindestgruppe braucht eine ganze Zahl von 1 bis %1.")
                .arg(kLargestMinimum);
        options.minimum = std::uint64_t(value);
    }
    // --titel with neither questionnaire output is refused.
    if (!options.title.isEmpty() && options.questionnaire.isEmpty() && options.paperForm.isEmpty())
        return QStringLiteral("--titel gilt nur mit --fragebogen oder --fragebogen-html.");
    // Characters as a reader counts them: an emoji is one, not two UTF-16 units.
    if (questionnaireTitleLine(options.title).toUcs4().size() > kQuestionnaireTitleLimit)
        return QStringLiteral("Der Titel ist zu lang: höchstens %1 Zeichen.")
            .arg(kQuestionnaireTitleLimit);
    // The web page may only be joined by --fragebogen and --titel. On success this returns before
    // the organisation and evaluation checks.
    if (!options.questionnaire.isEmpty()) {
        if (!options.inputs.isEmpty() || !options.pdf.isEmpty() || !options.csv.isEmpty() ||
            !options.outputFolder.isEmpty() || !options.person.isEmpty() || !options.raw.isEmpty())
            return QStringLiteral("--fragebogen-html lässt sich nicht mit einem PFAD, --pdf, "
                                  "--csv, --ausgabe, --vergleich oder --rohdaten verbinden.");
        return {};
    }
    // The organisation folder is the only path this mode takes.
    if (!options.organisation.isEmpty()) {
        if (!options.inputs.isEmpty())
            return QStringLiteral("--organisation nimmt genau einen ORDNER und keinen weiteren "
                                  "PFAD.");
        // --bezeichnung is tested with isSet here, because parseTimeline, which fills labels, is
        // never reached on this path.
        if (line.isSet(QStringLiteral("verlauf")) || !options.raw.isEmpty() ||
            !options.person.isEmpty() || !options.outputFolder.isEmpty() ||
            !options.paperForm.isEmpty() || line.isSet(QStringLiteral("bezeichnung")))
            return QStringLiteral("--organisation lässt sich nicht mit --verlauf, --rohdaten, "
                                  "--vergleich, --ausgabe, --fragebogen oder --bezeichnung "
                                  "verbinden.");
        return {};
    }
    // The printed questionnaire alone needs no PFAD; every evaluating option does.
    const bool evaluating = !options.pdf.isEmpty() || !options.csv.isEmpty() ||
                            !options.outputFolder.isEmpty() || !options.person.isEmpty() ||
                            !options.raw.isEmpty();
    // --fragebogen alone needs no path, but --fragebogen together with --pdf and no path is an
    // error.
    if (options.inputs.isEmpty() && (options.paperForm.isEmpty() || evaluating))
        return QStringLiteral("Kein PFAD angegeben.");
    // --rohdaten stands apart from all report outputs.
    if (!options.raw.isEmpty() && (!options.pdf.isEmpty() || !options.csv.isEmpty() ||
                                   !options.outputFolder.isEmpty() || !options.person.isEmpty()))
        return QStringLiteral("--rohdaten lässt sich nicht mit --pdf, --csv, --ausgabe oder "
                              "--vergleich verbinden.");
    // When --verlauf is set, its result ends the parse. The checks that follow, for --ausgabe and
    // for one path per --pdf, therefore do not apply to a timeline, which takes many paths and one
    // --pdf.
    if (const QString error = parseTimeline(line, options); !error.isEmpty() || options.timeline)
        return error;
    if (!options.outputFolder.isEmpty() && (!options.pdf.isEmpty() || !options.csv.isEmpty()))
        return QStringLiteral("--ausgabe lässt sich nicht mit --pdf oder --csv verbinden.");
    // With several paths, only --ausgabe names an output per path.
    if (options.inputs.size() > 1 && (!options.pdf.isEmpty() || !options.csv.isEmpty()))
        return QStringLiteral("Mit mehreren Pfaden schreibt --ausgabe ORDNER je einen Bericht; "
                              "--pdf und --csv gelten für genau einen Pfad.");
    if (!options.person.isEmpty()) {
        // The comparison needs exactly one folder as the team and a file for the person.
        if (options.inputs.size() != 1 || !isFolder(options.inputs.first()))
            return QStringLiteral("--vergleich braucht genau einen Ordner als PFAD.");
        if (isFolder(options.person))
            return QStringLiteral("--vergleich braucht eine Antwortdatei, keinen Ordner.");
    }
    return {};
}

// One message on `err`: names with escaped bytes and every control character shown, not sent.
void tell(QTextStream& err, const QString& message) {
    // Every message gets the program prefix and passes through terminalText before it reaches the
    // terminal.
    err << "kalmir-bericht: " << terminalText(message) << "\n";
}

// The same about `path`.
void tell(QTextStream& err, const QString& path, const QString& message) {
    tell(err, path + QStringLiteral(": ") + message);
}

// Where the inputs lie: the answer files and the folders an evaluation reads, as the files they
// are (a name, a link or another spelling of the same file all lead to one identity).
struct InputPlaces {
    // Each identity is a device and inode pair, as stat reports them.
    std::vector<FileIdentity> files, folders;
};

// stat follows links, so a link and its target give the same identity. A path that stat cannot
// reach gives nullopt.
std::optional<struct stat> statusOf(const QString& path) {
    struct stat status {};
    if (::stat(nativeFileName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

// Gathers the answer paths, the compared person, and for --organisation the folder itself and each
// of its subfolders.
InputPlaces inputPlaces(const Options& options) {
    InputPlaces places;
    QStringList paths = options.inputs;
    if (!options.person.isEmpty())
        paths << options.person;
    // An organisation reads its own folder (the answer files lying there) and every team folder.
    if (!options.organisation.isEmpty()) {
        paths << options.organisation;
        const FolderNames teams = NativeFolder(options.organisation).subfolders();
        for (std::size_t i = 0; i < teams.size(); ++i)
            paths << QDir(options.organisation).filePath(fileNameFromNative(teams[i]));
    }
    // Paths that cannot be stat'ed are left out. The others are sorted into folders or files by
    // their mode.
    for (const QString& path : paths)
        if (const auto status = statusOf(path))
            (S_ISDIR(status->st_mode) ? places.folders : places.files)
                .push_back({status->st_dev, status->st_ino});
    return places;
}

// A path that does not exist yet is never among the inputs, so a new output file passes this
// check.
bool isAmong(const std::vector<FileIdentity>& places, const QString& path) {
    const auto status = statusOf(path);
    return status && std::find(places.begin(), places.end(),
                               FileIdentity{status->st_dev, status->st_ino}) != places.end();
}

// Why `output` may not be written: it is one of the input files, or it would lie in an input
// folder, where the next evaluation would read it as an answer; empty when it may.
QString outputOverInputText(const QString& output, const InputPlaces& inputs) {
    // The identity check comes first, so even a dot name cannot replace an input file.
    if (isAmong(inputs.files, output))
        return QStringLiteral("%1 ist eine der ausgewerteten Dateien und wird nicht durch einen "
                              "Bericht ersetzt.")
            .arg(output);
    const QFileInfo info(output);
    const QString name = info.fileName();
    // A name that the folder's evaluation passes over harms nothing there.
    if (name.startsWith(QLatin1Char('.')) || isPictureName(name))
        return {};
    // For a bare name, info.path() is ".", which is the current folder, compared like any other
    // folder.
    if (isAmong(inputs.folders, info.path()))
        return QStringLiteral("%1 liegt im ausgewerteten Ordner %2; die nächste Auswertung läse "
                              "den Bericht als Antwort. Bitte einen anderen Ort wählen.")
            .arg(output, info.path());
    return {};
}

// The same for every output the options name; false, with the message on `err`, when one of them
// may not be written.
bool outputsSpareInputs(const Options& options, const InputPlaces& inputs, QTextStream& err) {
    // Only the output folder itself is compared with the input folders.
    if (!options.outputFolder.isEmpty() && isAmong(inputs.folders, options.outputFolder)) {
        tell(err, QStringLiteral("Ordner %1 wird ausgewertet; die nächste Auswertung läse die "
                                 "Berichte darin als Antworten. Bitte einen anderen Ordner "
                                 "wählen.")
                      .arg(options.outputFolder));
        return false;
    }
    // Each named output is checked in turn, and the first problem stops the run before anything is
    // written.
    for (const QString& output :
         {options.pdf, options.csv, options.raw, options.paperForm, options.questionnaire})
        if (!output.isEmpty())
            if (const QString problem = outputOverInputText(output, inputs); !problem.isEmpty()) {
                tell(err, problem);
                return false;
            }
    return true;
}

// Writes `content` to `path`; the status, with the message on `err` when it fails.
int writeReport(const QString& path, const QByteArray& content, QTextStream& err) {
    QString message;
    // saveReportFile fills `message` on failure, and that message is what gets told.
    if (saveReportFile(path, content, &message))
        return kBerichtOk;
    tell(err, message);
    return kBerichtNotWritten;
}

// Writes every answer of the inputs as one table, each row as its file is read, so that a table
// of any size is never held: nothing when any input adds no row.
int writeRawTable(const Options& options, QTextStream& err) {
    // What waits to be written at most, between two writes.
    constexpr qsizetype kChunk = 1 << 16;
    // Set inside the callback and read after it returns, so the exit code can tell a missing input
    // apart from a failed write.
    bool rowsMissing = false;
    // The callback receives the descriptor and reports through its result whether every row was
    // written and no input was missing. A nonzero result from writeFileAtomically is handled after
    // the check for missing rows.
    const int error = writeFileAtomically(options.raw, [&options, &err, &rowsMissing](int fd) {
        RawTable table;
        bool written = true;
        // After the first failed write, the && skips further writes, but the table is still
        // cleared, so memory stays bounded.
        const auto flush = [fd, &table, &written] {
            written = written &&
                      writeAll(fd, table.bytes().constData(), std::size_t(table.bytes().size()));
            table.clear();
        };
        // Flushes once the buffer reaches 1 << 16 = 65536 bytes. With 500-byte rows, 131 rows hold
        // 65500 bytes, so the 132nd row (66000 bytes) triggers the write.
        const auto row = [&table, &flush](const QString& file, const AnswerRecord& record) {
            table.addRow(file, record);
            if (table.bytes().size() >= kChunk)
                flush();
        };
        for (const QString& path : options.inputs) {
            QString problem;
            QList<SkippedFile> skipped;
            // A failing input is told and marked, but the loop goes on, so the problems of every
            // input get reported.
            if (!addRawAnswers(path, options.inputs.size() > 1, row, skipped, &problem)) {
                tell(err, path, problem);
                rowsMissing = true;
            }
            for (const SkippedFile& file : skipped)
                tell(err, path, file.text());
        }
        // Writes the rows left in the buffer after the last input.
        flush();
        return written && !rowsMissing;
    });
    err.flush();
    // A missing input takes precedence over the write error, which its false result also causes,
    // so the exit status is kBerichtNothing.
    if (rowsMissing)
        return kBerichtNothing;
    if (error != 0) {
        tell(err, cannotCreateText(options.raw, writeFailureReason(error)));
        err.flush();
        return kBerichtNotWritten;
    }
    return kBerichtOk;
}

// The same for a PDF, which is empty when it could not be made.
int writePdf(const QString& path, const QByteArray& pdf, QTextStream& err) {
    // An empty PDF means it could not be made, and kBerichtFailed is returned instead of writing.
    if (!pdf.isEmpty())
        return writeReport(path, pdf, err);
    tell(err, reportNotMadeText(path));
    return kBerichtFailed;
}

// The short table on `out` when neither --pdf nor --csv is given; otherwise the PDF and the CSV
// that `pdf` and `csv` make, written where those options say.
int writeOutputs(const Options& options, QTextStream& out, QTextStream& err,
                 const std::function<QString()>& summary, const std::function<QByteArray()>& pdf,
                 const std::function<QByteArray()>& csv) {
    // The builders are called only for the outputs requested, so a summary run never builds a PDF
    // or a CSV.
    if (options.pdf.isEmpty() && options.csv.isEmpty()) {
        out << summary();
        return kBerichtOk;
    }
    int status = kBerichtOk;
    if (!options.pdf.isEmpty())
        status = writePdf(options.pdf, pdf(), err);
    if (!options.csv.isEmpty())
        status = std::max(status, writeReport(options.csv, csv(), err));
    return status;
}

// A team's files left out, one message each with its reason.
void reportSkipped(const Evaluation& input, QTextStream& err) {
    // Only team (folder) inputs report skipped files. A single answer file has none to report.
    if (input.team)
        for (const SkippedFile& file : input.result.skipped)
            tell(err, input.path, file.text());
}

// --verlauf: every input is evaluated first, as it would be alone; the first that cannot be
// stops the run before anything is written.
int runTimeline(const Options& options, QTextStream& out, QTextStream& err) {
    // A path that does not exist, or one that cannot be evaluated, ends the run with
    // kBerichtNothing before any output is touched.
    std::vector<Evaluation> evaluations;
    for (const QString& path : options.inputs) {
        if (!entryExists(path)) {
            tell(err, missingPathText(path));
            return kBerichtNothing;
        }
        Evaluation input = evaluatePath(path);
        if (const QString problem = notEvaluatedText(input); !problem.isEmpty()) {
            tell(err, input.path, problem);
            return kBerichtNothing;
        }
        reportSkipped(input, err);
        evaluations.push_back(std::move(input));
    }
    // Empty labels are passed on as they are when --bezeichnung was not given.
    const Timeline timeline(std::move(evaluations), options.labels, options.minimum);
    return writeOutputs(
        options, out, err, [&] { return timelineSummary(timeline); },
        [&] { return timelinePdf(timeline); }, [&] { return timelineCsv(timeline); });
}

// --organisation: the teams beside the whole, written only when the folder is an organisation.
int runOrganisation(const Options& options, QTextStream& out, QTextStream& err) {
    QString problem;
    const Organisation organisation =
        evaluateOrganisation(options.organisation, options.minimum, &problem);
    // A non-empty `problem` means the folder is not an organisation, and the run stops. The
    // messages in organisation.problems are only told, and the report is still written.
    if (!problem.isEmpty()) {
        tell(err, problem);
        return kBerichtNothing;
    }
    for (const QString& message : organisation.problems)
        tell(err, message);
    return writeOutputs(
        options, out, err, [&] { return organisationSummary(organisation); },
        [&] { return organisationPdf(organisation); },
        [&] { return organisationCsv(organisation); });
}

} // namespace

int runBericht(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    Options options;
    // A usage error prints the message, then a short hint to use --help, and returns
    // kBerichtUsage.
    const QString usageError = parse(arguments, options);
    if (!usageError.isEmpty()) {
        tell(err, usageError);
        err << "Aufruf: kalmir-bericht [OPTIONEN] PFAD…  (mehr mit --help)\n";
        err.flush();
        return kBerichtUsage;
    }
    if (options.help) {
        out << QString::fromUtf8(kHelp);
        return kBerichtOk;
    }
    if (options.version) {
        out << "kalmir-bericht " << KALMIR_VERSION << "\n";
        return kBerichtOk;
    }
    // The inputs are gathered, and every output is checked against them before any file is
    // written.
    const InputPlaces inputs = inputPlaces(options);
    if (!outputsSpareInputs(options, inputs, err)) {
        err.flush();
        return kBerichtNotWritten;
    }
    // The output folder is not created; it must already exist.
    if (!options.outputFolder.isEmpty() && !isFolder(options.outputFolder)) {
        tell(err, QStringLiteral("Ordner %1 ist nicht vorhanden.").arg(options.outputFolder));
        return kBerichtNotWritten;
    }

    int status = kBerichtOk;
    // The printed form is written first and evaluation goes on afterwards, so --fragebogen can be
    // combined with a run on paths.
    if (!options.paperForm.isEmpty())
        status = writePdf(options.paperForm, questionnairePdf(options.title), err);
    // The web page ends the run, and its status is combined with the printed form's.
    if (!options.questionnaire.isEmpty()) {
        status = std::max(
            status, writeReport(options.questionnaire, questionnaireHtml(options.title), err));
        err.flush();
        return status;
    }
    if (!options.raw.isEmpty())
        return std::max(status, writeRawTable(options, err));
    // Each of these two modes writes its own outputs and ends the run.
    if (!options.organisation.isEmpty() || options.timeline) {
        status = std::max(status, options.timeline ? runTimeline(options, out, err)
                                                   : runOrganisation(options, out, err));
        out.flush();
        err.flush();
        return status;
    }

    std::optional<Evaluation> person;
    if (!options.person.isEmpty()) {
        // Scored by the team's rules, so that one rule holds for both sides of the comparison.
        person = evaluateComparedPerson(options.person);
        const QString problem = notEvaluatedText(*person);
        if (!problem.isEmpty()) {
            tell(err, problem);
            return kBerichtNothing;
        }
    }
    // The same person, or none, is passed to every summary and report built in the loop below.
    const Evaluation* personInput = person ? &*person : nullptr;

    // When names repeat, suffixes are added: two inputs named "team" give "team" and "team-2", and
    // a third gives "team-3".
    QSet<QString> usedNames;
    const bool writing =
        !options.pdf.isEmpty() || !options.csv.isEmpty() || !options.outputFolder.isEmpty();
    for (const QString& path : options.inputs) {
        // A missing path raises the status and is skipped, and the loop goes on with the next
        // path.
        if (!entryExists(path)) {
            tell(err, missingPathText(path));
            status = std::max<int>(status, kBerichtNothing);
            continue;
        }
        const Evaluation input = evaluatePath(path);
        // The summary is printed before the evaluation problem is checked, so a failed input still
        // gets its entry on `out`. Its problem is told on `err` only when writing.
        if (!writing)
            out << textSummary(input, personInput, options.minimum);
        const QString problem = notEvaluatedText(input);
        if (!problem.isEmpty()) {
            if (writing)
                tell(err, input.path, problem);
            status = std::max<int>(status, kBerichtNothing);
            continue;
        }
        if (writing)
            reportSkipped(input, err);
        QString pdfPath = options.pdf, csvPath = options.csv;
        if (!options.outputFolder.isEmpty()) {
            QString name = input.name;
            for (int n = 2; usedNames.contains(name); ++n)
                name = QStringLiteral("%1-%2").arg(input.name).arg(n);
            usedNames.insert(name);
            const QDir folder(options.outputFolder);
            pdfPath = folder.filePath(name + QStringLiteral(".pdf"));
            csvPath = folder.filePath(name + QStringLiteral(".csv"));
            // Output names under --ausgabe are known only at this point, so each is checked
            // against the inputs here. A clash skips this input but not the rest.
            QString problem = outputOverInputText(pdfPath, inputs);
            if (problem.isEmpty())
                problem = outputOverInputText(csvPath, inputs);
            if (!problem.isEmpty()) {
                tell(err, problem);
                status = std::max<int>(status, kBerichtNotWritten);
                continue;
            }
        }
        // Under --ausgabe both paths are set, otherwise only the ones the options name.
        if (!pdfPath.isEmpty())
            status = std::max(
                status, writePdf(pdfPath, pdfReport(input, personInput, options.minimum), err));
        if (!csvPath.isEmpty())
            status = std::max(
                status, writeReport(csvPath, csvReport(input, personInput, options.minimum), err));
    }
    // Both streams are flushed before the status is returned.
    out.flush();
    err.flush();
    return status;
}
