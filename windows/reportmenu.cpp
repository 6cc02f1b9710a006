// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportmenu.h"

#include "boxes.h"
#include "csvreport.h"
#include "pdfreport.h"
#include "rawtable.h"
#include "reportfile.h"
#include "reportinput.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>

QString reportInput;
std::optional<AnswerDistribution> groupDistribution;

namespace {

// The input evaluated, or nothing after telling the user why there is no report.
std::optional<ReportInput> evaluatedInput(QWidget* parent, const QString& input) {
    ReportInput evaluated = evaluateReportInput(input);
    const QString problem = notEvaluatedText(evaluated);
    if (!problem.isEmpty()) {
        showPlainMessage(parent, problem);
        return std::nullopt;
    }
    return evaluated;
}

void saveAs(QWidget* parent, const QString& input, ReportKind kind) {
    const bool pdf = kind == ReportKind::Pdf;
    const QFileInfo info(input);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    const QString name =
        info.isDir() ? QFileInfo(info.absoluteFilePath()).fileName() : info.completeBaseName();
    const QString title = pdf ? QStringLiteral("Bericht als PDF speichern")
                          : kind == ReportKind::Csv
                              ? QStringLiteral("Werte als CSV speichern")
                              : QStringLiteral("Antworten als Tabelle speichern");
    const QString suffix = pdf                       ? QStringLiteral(".pdf")
                           : kind == ReportKind::Csv ? QStringLiteral(".csv")
                                                     : QStringLiteral("-antworten.csv");
    const QString path = QFileDialog::getSaveFileName(
        parent, title, folder + QLatin1Char('/') + name + suffix,
        pdf ? QStringLiteral("PDF-Dokument (*.pdf)") : QStringLiteral("CSV-Datei (*.csv)"));
    if (path.isEmpty())
        return;
    QString message;
    if (!saveReportOf(input, kind, path, &message))
        showPlainMessage(parent, message);
}

void print(QWidget* parent, const QString& input) {
    const std::optional<ReportInput> evaluated = evaluatedInput(parent, input);
    if (!evaluated)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("KALMIR-Bericht: %1").arg(evaluated->name));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    paintReport(printer, *evaluated);
}

} // namespace

bool saveReportOf(const QString& input, ReportKind kind, const QString& path, QString* message) {
    if (kind == ReportKind::Answers) {
        RawAnswers answers;
        QString problem;
        if (addRawAnswers(input, false, answers, &problem))
            return saveReportFile(path, rawAnswerTable(answers), message);
        if (message != nullptr)
            *message = problem;
        return false;
    }
    const ReportInput evaluated = evaluateReportInput(input);
    const QString problem = notEvaluatedText(evaluated);
    if (!problem.isEmpty()) {
        if (message != nullptr)
            *message = problem;
        return false;
    }
    return saveReportFile(
        path, kind == ReportKind::Pdf ? pdfReport(evaluated) : csvReport(evaluated), message);
}

QMenu* makeReportMenu(QWidget* parent, const QString& input) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("reportMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool available = !input.isEmpty();
    const auto add = [&](const QString& text, auto&& action) {
        QAction* entry = menu->addAction(text);
        entry->setEnabled(available);
        QObject::connect(entry, &QAction::triggered, parent, action);
    };
    add(QStringLiteral("Bericht als PDF speichern…"),
        [parent, input] { saveAs(parent, input, ReportKind::Pdf); });
    add(QStringLiteral("Werte als CSV speichern…"),
        [parent, input] { saveAs(parent, input, ReportKind::Csv); });
    add(QStringLiteral("Antworten als Tabelle speichern…"),
        [parent, input] { saveAs(parent, input, ReportKind::Answers); });
    add(QStringLiteral("Drucken…"), [parent, input] { print(parent, input); });
    return menu;
}
