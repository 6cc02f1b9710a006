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

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

const char* const kHelp = R"(Aufruf: kalmir-bericht [OPTIONEN] PFAD…
       kalmir-bericht --fragebogen-html DATEI [--titel TEXT]
       kalmir-bericht --fragebogen DATEI

Wertet KALMIR-Antwortdateien ohne Fenster aus. Jeder PFAD ist eine Antwortdatei
(eine Person) oder ein Ordner (ein Team, zusammengefasst wie im Programm
KALMIRAuswertungGruppe: dieselben Dateien gezählt, übersprungen und gemeldet).
Ohne Ausgabeoption erscheint eine kurze Tabelle auf der Standardausgabe.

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
  --titel TEXT             mit --fragebogen-html: eine Zeile über der
                           Einleitung, etwa „Team Nord, Herbst 2026“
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
  kalmir-bericht --fragebogen fragebogen.pdf
)";

struct Options {
    QStringList inputs;
    QString pdf, csv, outputFolder, person, raw;
    QString paperForm;            // the printed questionnaire
    QString questionnaire, title; // the web page and its title line
    bool help = false, version = false;
};

// Parses the arguments; returns an error text for bad usage.
QString parse(const QStringList& arguments, Options& options) {
    CommandLine line({QStringLiteral("pdf"), QStringLiteral("csv"), QStringLiteral("ausgabe"),
                      QStringLiteral("vergleich"), QStringLiteral("rohdaten"),
                      QStringLiteral("fragebogen"), QStringLiteral("fragebogen-html"),
                      QStringLiteral("titel")},
                     {QStringLiteral("help"), QStringLiteral("h"), QStringLiteral("version")});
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
    if (!options.title.isEmpty() && options.questionnaire.isEmpty())
        return QStringLiteral("--titel gilt nur mit --fragebogen-html.");
    if (!options.questionnaire.isEmpty()) {
        if (!options.inputs.isEmpty() || !options.pdf.isEmpty() || !options.csv.isEmpty() ||
            !options.outputFolder.isEmpty() || !options.person.isEmpty() || !options.raw.isEmpty())
            return QStringLiteral("--fragebogen-html lässt sich nicht mit einem PFAD, --pdf, "
                                  "--csv, --ausgabe, --vergleich oder --rohdaten verbinden.");
        if (questionnaireTitleLine(options.title).size() > kQuestionnaireTitleLimit)
            return QStringLiteral("Der Titel ist zu lang: höchstens %1 Zeichen.")
                .arg(kQuestionnaireTitleLimit);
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
    QString message;
    if (status == kBerichtOk && !saveReportFile(options.raw, rawAnswerTable(answers), &message)) {
        err << "kalmir-bericht: " << message << "\n";
        status = kBerichtNotWritten;
    }
    err.flush();
    return status;
}

// Writes the PDF file `pdf` (empty: it could not be made) to `path`; the exit status of that.
int writePdf(const QString& path, const QByteArray& pdf, QTextStream& err) {
    QString message;
    if (pdf.isEmpty()) {
        err << "kalmir-bericht: " << reportNotMadeText(path) << "\n";
        return kBerichtFailed;
    }
    if (!saveReportFile(path, pdf, &message)) {
        err << "kalmir-bericht: " << message << "\n";
        return kBerichtNotWritten;
    }
    return kBerichtOk;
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
        status = writePdf(options.paperForm, questionnairePdf(), err);
    if (!options.questionnaire.isEmpty()) {
        QString message;
        if (!saveReportFile(options.questionnaire, questionnaireHtml(options.title), &message)) {
            err << "kalmir-bericht: " << message << "\n";
            status = std::max<int>(status, kBerichtNotWritten);
        }
        err.flush();
        return status;
    }
    if (!options.raw.isEmpty())
        return std::max(status, writeRawTable(options, err));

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
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
            err << "kalmir-bericht: " << path << " ist weder Datei noch Ordner.\n";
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
        if (writing && input.team)
            for (const QString& name : input.result.unreadable)
                err << "kalmir-bericht: " << input.path << ": " << unreadableFileText(name) << "\n";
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
        QString message;
        if (!pdfPath.isEmpty())
            status = std::max(status, writePdf(pdfPath, pdfReport(input, personInput), err));
        if (!csvPath.isEmpty() &&
            !saveReportFile(csvPath, csvReport(input, personInput), &message)) {
            err << "kalmir-bericht: " << message << "\n";
            status = std::max<int>(status, kBerichtNotWritten);
        }
    }
    out.flush();
    err.flush();
    return status;
}
