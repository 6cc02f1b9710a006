// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bericht.h"

#include "commandline.h"
#include "csvreport.h"
#include "messages.h"
#include "pdfreport.h"
#include "questionnairepdf.h"
#include "reportfile.h"
#include "textsummary.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <optional>

namespace {

const char* const kHelp = R"(Aufruf: kalmir-bericht [OPTIONEN] PFAD…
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
  --fragebogen DATEI       den Fragebogen zum Ausfüllen auf Papier als PDF
                           schreiben (auch ohne PFAD)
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
  kalmir-bericht --fragebogen fragebogen.pdf
)";

struct Options {
    QStringList inputs;
    QString pdf, csv, outputFolder, person, questionnaire;
    bool help = false, version = false;
};

// Parses the arguments; returns an error text for bad usage.
QString parse(const QStringList& arguments, Options& options) {
    CommandLine line({QStringLiteral("pdf"), QStringLiteral("csv"), QStringLiteral("ausgabe"),
                      QStringLiteral("vergleich"), QStringLiteral("fragebogen")},
                     {QStringLiteral("help"), QStringLiteral("h"), QStringLiteral("version")});
    if (const QString error = line.parse(arguments); !error.isEmpty())
        return error;
    options.help = line.isSet(QStringLiteral("help")) || line.isSet(QStringLiteral("h"));
    options.version = line.isSet(QStringLiteral("version"));
    options.pdf = line.value(QStringLiteral("pdf"));
    options.csv = line.value(QStringLiteral("csv"));
    options.outputFolder = line.value(QStringLiteral("ausgabe"));
    options.person = line.value(QStringLiteral("vergleich"));
    options.questionnaire = line.value(QStringLiteral("fragebogen"));
    options.inputs = line.positionalArguments();
    if (options.help || options.version)
        return {};
    // The questionnaire alone needs no PFAD; every evaluating option does.
    const bool evaluating = !options.pdf.isEmpty() || !options.csv.isEmpty() ||
                            !options.outputFolder.isEmpty() || !options.person.isEmpty();
    if (options.inputs.isEmpty() && (options.questionnaire.isEmpty() || evaluating))
        return QStringLiteral("Kein PFAD angegeben.");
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
    if (!options.questionnaire.isEmpty())
        status = writePdf(options.questionnaire, questionnairePdf(), err);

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
