// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bericht.h"

#include "commandline.h"
#include "csvreport.h"
#include "messages.h"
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
#include <optional>
#include <utility>
#include <vector>

namespace {

const char* const kHelp = R"(Aufruf: kalmir-bericht [OPTIONEN] PFAD…
       kalmir-bericht --fragebogen-html DATEI [--titel TEXT]
       kalmir-bericht --fragebogen DATEI [--titel TEXT]

Wertet KALMIR-Antwortdateien ohne Fenster aus. Jeder PFAD ist eine Antwortdatei
(eine Person) oder ein Ordner (ein Team, zusammengefasst wie im Programm
KALMIRAuswertungGruppe: dieselben Dateien gezählt, übersprungen und gemeldet).
Ohne Ausgabeoption erscheint eine kurze Tabelle auf der Standardausgabe.
Mit --verlauf sind die PFADE Auswertungen eines Teams zu verschiedenen Zeiten,
die früheste zuerst.

Optionen:
  --pdf DATEI              den Bericht einer Auswertung als PDF schreiben
  --csv DATEI              die Werte einer Auswertung als CSV schreiben
                           (UTF-8, Semikolon, Dezimalkomma)
  --ausgabe ORDNER         für jeden PFAD <Name>.pdf und <Name>.csv in ORDNER
                           schreiben
  --vergleich PERSON.dat   eine Person mit dem Team (ein Ordner als PFAD)
                           vergleichen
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
  --verlauf                zwei oder mehr PFADE als Verlauf eines Teams
                           auswerten: Veränderung von der ersten zur letzten
  --bezeichnung NAMEN      mit --verlauf die Auswertungen benennen, durch
                           Kommas getrennt („Frühjahr 2026,Herbst 2026“);
                           sonst heißen sie nach Datei oder Ordner
  --mindestgruppe N        Verteilungen der Antworten (Stufen, Streuung) erst
                           ab N Teilnehmern eines Teams zeigen, 1 bis 1000
                           (Standard 5), damit niemand an seinen Antworten zu
                           erkennen ist
  --help                   diese Hilfe zeigen
  --version                die Version zeigen

Rückgabewerte:
  0  alles ausgewertet und geschrieben
  1  sonstiger Fehler
  2  falscher Aufruf
  3  nichts auszuwerten (Datei nicht lesbar, keine auswertbare Datei,
     nicht genügend Einzelauswertungen)
  4  eine Ausgabedatei kann nicht geschrieben werden

Beispiele:
  kalmir-bericht --pdf team.pdf --csv team.csv examples/team
  kalmir-bericht --rohdaten antworten.csv examples/team
  kalmir-bericht --fragebogen-html fragebogen.html --titel "Team Nord"
  kalmir-bericht --fragebogen fragebogen.pdf --titel "Team Nord, zurück bis 20.11."
  kalmir-bericht --verlauf --pdf verlauf.pdf examples/team examples/team-herbst
)";

constexpr int kLargestMinimum = 1000;

struct Options {
    QStringList inputs;
    QString pdf, csv, outputFolder, person, raw;
    QString paperForm;            // the printed questionnaire
    QString questionnaire, title; // the web page and its title line
    bool help = false, version = false;
    bool timeline = false;
    QStringList labels;
    std::uint64_t minimum = kMinimumGroupSize;
};

// The options of --verlauf; an error text for bad usage.
QString parseTimeline(const CommandLine& line, Options& options) {
    options.timeline = line.isSet(QStringLiteral("verlauf"));
    const QString labels = line.value(QStringLiteral("bezeichnung"));
    if (!options.timeline)
        return labels.isEmpty() ? QString()
                                : QStringLiteral("--bezeichnung gilt nur mit --verlauf.");
    if (options.inputs.size() < 2)
        return QStringLiteral("--verlauf braucht mindestens zwei PFADE.");
    if (!options.outputFolder.isEmpty() || !options.person.isEmpty() || !options.raw.isEmpty())
        return QStringLiteral(
            "--verlauf lässt sich nicht mit --ausgabe, --vergleich oder --rohdaten verbinden.");
    if (labels.isEmpty())
        return {};
    options.labels = labels.split(QLatin1Char(','));
    for (QString& label : options.labels)
        label = label.trimmed();
    if (options.labels.size() != options.inputs.size() || options.labels.contains(QString()))
        return QStringLiteral("--bezeichnung braucht %1 Namen, durch Kommas getrennt, einen je "
                              "PFAD.")
            .arg(options.inputs.size());
    return {};
}

// Parses the arguments; returns an error text for bad usage.
QString parse(const QStringList& arguments, Options& options) {
    CommandLine line({QStringLiteral("pdf"), QStringLiteral("csv"), QStringLiteral("ausgabe"),
                      QStringLiteral("vergleich"), QStringLiteral("rohdaten"),
                      QStringLiteral("fragebogen"), QStringLiteral("fragebogen-html"),
                      QStringLiteral("titel"), QStringLiteral("bezeichnung"),
                      QStringLiteral("mindestgruppe")},
                     {QStringLiteral("help"), QStringLiteral("h"), QStringLiteral("version"),
                      QStringLiteral("verlauf")});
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
    options.title = line.value(QStringLiteral("titel"));
    options.paperForm = line.value(QStringLiteral("fragebogen"));
    options.inputs = line.positionalArguments();
    if (options.help || options.version)
        return {};
    if (const QString minimum = line.value(QStringLiteral("mindestgruppe")); !minimum.isEmpty()) {
        bool number = std::all_of(minimum.begin(), minimum.end(),
                                  [](QChar c) { return c >= u'0' && c <= u'9'; });
        const int value = number ? minimum.toInt(&number) : 0;
        if (!number || value < 1 || value > kLargestMinimum)
            return QStringLiteral("--mindestgruppe braucht eine ganze Zahl von 1 bis %1.")
                .arg(kLargestMinimum);
        options.minimum = std::uint64_t(value);
    }
    if (!options.title.isEmpty() && options.questionnaire.isEmpty() && options.paperForm.isEmpty())
        return QStringLiteral("--titel gilt nur mit --fragebogen oder --fragebogen-html.");
    if (questionnaireTitleLine(options.title).size() > kQuestionnaireTitleLimit)
        return QStringLiteral("Der Titel ist zu lang: höchstens %1 Zeichen.")
            .arg(kQuestionnaireTitleLimit);
    if (!options.questionnaire.isEmpty()) {
        if (!options.inputs.isEmpty() || !options.pdf.isEmpty() || !options.csv.isEmpty() ||
            !options.outputFolder.isEmpty() || !options.person.isEmpty() || !options.raw.isEmpty())
            return QStringLiteral("--fragebogen-html lässt sich nicht mit einem PFAD, --pdf, "
                                  "--csv, --ausgabe, --vergleich oder --rohdaten verbinden.");
        return {};
    }
    // The printed questionnaire alone needs no PFAD; every evaluating option does.
    const bool evaluating = !options.pdf.isEmpty() || !options.csv.isEmpty() ||
                            !options.outputFolder.isEmpty() || !options.person.isEmpty() ||
                            !options.raw.isEmpty();
    if (options.inputs.isEmpty() && (options.paperForm.isEmpty() || evaluating))
        return QStringLiteral("Kein PFAD angegeben.");
    if (!options.raw.isEmpty() && (!options.pdf.isEmpty() || !options.csv.isEmpty() ||
                                   !options.outputFolder.isEmpty() || !options.person.isEmpty()))
        return QStringLiteral("--rohdaten lässt sich nicht mit --pdf, --csv, --ausgabe oder "
                              "--vergleich verbinden.");
    if (const QString error = parseTimeline(line, options); !error.isEmpty() || options.timeline)
        return error;
    if (!options.outputFolder.isEmpty() && (!options.pdf.isEmpty() || !options.csv.isEmpty()))
        return QStringLiteral("--ausgabe lässt sich nicht mit --pdf oder --csv verbinden.");
    if (options.inputs.size() > 1 && (!options.pdf.isEmpty() || !options.csv.isEmpty()))
        return QStringLiteral("Mit mehreren Pfaden schreibt --ausgabe ORDNER je einen Bericht; "
                              "--pdf und --csv gelten für genau einen Pfad.");
    if (!options.person.isEmpty()) {
        if (options.inputs.size() != 1 || !QFileInfo(options.inputs.first()).isDir())
            return QStringLiteral("--vergleich braucht genau einen Ordner als PFAD.");
        if (QFileInfo(options.person).isDir())
            return QStringLiteral("--vergleich braucht eine Antwortdatei, keinen Ordner.");
    }
    return {};
}

// Whether `path` names anything at all, a dangling link included.
bool inputExists(const QString& path) {
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

QString missingInputText(const QString& path) {
    return QStringLiteral("%1 ist weder Datei noch Ordner.").arg(path);
}

// Writes `content` to `path`; the status, with the message on `err` when it fails.
int writeReport(const QString& path, const QByteArray& content, QTextStream& err) {
    QString message;
    if (saveReportFile(path, content, &message))
        return kBerichtOk;
    err << "kalmir-bericht: " << message << "\n";
    return kBerichtNotWritten;
}

// Writes every answer of the inputs as one table: nothing when any input adds no row.
int writeRawTable(const Options& options, QTextStream& err) {
    RawAnswers answers;
    int status = kBerichtOk;
    for (const QString& path : options.inputs) {
        QString problem;
        if (!addRawAnswers(path, options.inputs.size() > 1, answers, &problem)) {
            err << "kalmir-bericht: " << path << ": " << problem << "\n";
            status = kBerichtNothing;
        }
        for (const QString& name : std::exchange(answers.unreadable, {}))
            err << "kalmir-bericht: " << path << ": " << unreadableFileText(name) << "\n";
    }
    if (status == kBerichtOk)
        status = writeReport(options.raw, rawAnswerTable(answers), err);
    err.flush();
    return status;
}

// The same for a PDF, which is empty when it could not be made.
int writePdf(const QString& path, const QByteArray& pdf, QTextStream& err) {
    if (!pdf.isEmpty())
        return writeReport(path, pdf, err);
    err << "kalmir-bericht: " << reportNotMadeText(path) << "\n";
    return kBerichtFailed;
}

// A team's files that could not be read, one message each.
void reportUnreadable(const Evaluation& input, QTextStream& err) {
    if (input.team)
        for (const QString& name : input.result.unreadable)
            err << "kalmir-bericht: " << input.path << ": " << unreadableFileText(name) << "\n";
}

// --verlauf: every input is evaluated first, as it would be alone; the first that cannot be
// stops the run before anything is written.
int runTimeline(const Options& options, QTextStream& out, QTextStream& err) {
    std::vector<Evaluation> evaluations;
    for (const QString& path : options.inputs) {
        if (!inputExists(path)) {
            err << "kalmir-bericht: " << missingInputText(path) << "\n";
            return kBerichtNothing;
        }
        Evaluation input = evaluatePath(path);
        if (const QString problem = notEvaluatedText(input); !problem.isEmpty()) {
            err << "kalmir-bericht: " << input.path << ": " << problem << "\n";
            return kBerichtNothing;
        }
        reportUnreadable(input, err);
        evaluations.push_back(std::move(input));
    }
    const Timeline timeline(std::move(evaluations), options.labels);
    if (options.pdf.isEmpty() && options.csv.isEmpty()) {
        out << timelineSummary(timeline);
        return kBerichtOk;
    }
    int status = kBerichtOk;
    if (!options.pdf.isEmpty())
        status = writePdf(options.pdf, timelinePdf(timeline), err);
    if (!options.csv.isEmpty())
        status = std::max(status, writeReport(options.csv, timelineCsv(timeline), err));
    return status;
}

} // namespace

int runBericht(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    Options options;
    const QString usageError = parse(arguments, options);
    if (!usageError.isEmpty()) {
        err << "kalmir-bericht: " << usageError << "\n"
            << "Aufruf: kalmir-bericht [OPTIONEN] PFAD…  (mehr mit --help)\n";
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
    if (!options.outputFolder.isEmpty() && !QFileInfo(options.outputFolder).isDir()) {
        err << "kalmir-bericht: Ordner " << options.outputFolder << " ist nicht vorhanden.\n";
        return kBerichtNotWritten;
    }

    int status = kBerichtOk;
    if (!options.paperForm.isEmpty())
        status = writePdf(options.paperForm, questionnairePdf(options.title), err);
    if (!options.questionnaire.isEmpty()) {
        status = std::max(
            status, writeReport(options.questionnaire, questionnaireHtml(options.title), err));
        err.flush();
        return status;
    }
    if (!options.raw.isEmpty())
        return std::max(status, writeRawTable(options, err));
    if (options.timeline) {
        status = std::max(status, runTimeline(options, out, err));
        out.flush();
        err.flush();
        return status;
    }

    std::optional<Evaluation> person;
    if (!options.person.isEmpty()) {
        person = evaluatePath(options.person);
        const QString problem = notEvaluatedText(*person);
        if (!problem.isEmpty()) {
            err << "kalmir-bericht: " << problem << "\n";
            return kBerichtNothing;
        }
    }
    const Evaluation* personInput = person ? &*person : nullptr;

    QSet<QString> usedNames;
    const bool writing =
        !options.pdf.isEmpty() || !options.csv.isEmpty() || !options.outputFolder.isEmpty();
    for (const QString& path : options.inputs) {
        if (!inputExists(path)) {
            err << "kalmir-bericht: " << missingInputText(path) << "\n";
            status = std::max<int>(status, kBerichtNothing);
            continue;
        }
        const Evaluation input = evaluatePath(path);
        if (!writing)
            out << textSummary(input, personInput);
        const QString problem = notEvaluatedText(input);
        if (!problem.isEmpty()) {
            if (writing)
                err << "kalmir-bericht: " << input.path << ": " << problem << "\n";
            status = std::max<int>(status, kBerichtNothing);
            continue;
        }
        if (writing)
            reportUnreadable(input, err);
        QString pdfPath = options.pdf, csvPath = options.csv;
        if (!options.outputFolder.isEmpty()) {
            QString name = input.name;
            for (int n = 2; usedNames.contains(name); ++n)
                name = QStringLiteral("%1-%2").arg(input.name).arg(n);
            usedNames.insert(name);
            const QDir folder(options.outputFolder);
            pdfPath = folder.filePath(name + QStringLiteral(".pdf"));
            csvPath = folder.filePath(name + QStringLiteral(".csv"));
        }
        if (!pdfPath.isEmpty())
            status = std::max(
                status, writePdf(pdfPath, pdfReport(input, personInput, options.minimum), err));
        if (!csvPath.isEmpty())
            status = std::max(
                status, writeReport(csvPath, csvReport(input, personInput, options.minimum), err));
    }
    out.flush();
    err.flush();
    return status;
}
