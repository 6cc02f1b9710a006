// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportmenu.h"

#include "boxes.h"
#include "csvreport.h"
#include "messages.h"
#include "nativename.h"
#include "organisationreport.h"
#include "pdfreport.h"
#include "rawtable.h"
#include "reportfile.h"
#include "timelinereport.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Asks for a path in Qt's save dialog, suggesting the evaluation's name plus the suffix of the
// kind, then leaves the writing to saveReportOf. For example, an evaluation named "Team A" of kind
// Answers suggests "<folder>/Team A-antworten.csv".
void saveAs(QWidget* parent, const Evaluation& evaluation, ReportKind kind) {
    const bool pdf = kind == ReportKind::Pdf;
    // Beside the team's folder, not in it: the next evaluation of the folder would take a report
    // in it for one more answer file. A person's report goes beside the person's file.
    const QString folder = QFileInfo(QFileInfo(evaluation.path).absoluteFilePath()).absolutePath();
    const QString title = pdf ? QStringLiteral("Bericht als PDF speichern")
                          : kind == ReportKind::Csv
                              ? QStringLiteral("Werte als CSV speichern")
                              : QStringLiteral("Antworten als Tabelle speichern");
    // The answer table gets its own "-antworten.csv" ending, so its suggested name differs from
    // the values CSV of the same evaluation in the same folder ("Team A.csv" beside "Team
    // A-antworten.csv").
    const QString suffix = pdf                       ? QStringLiteral(".pdf")
                           : kind == ReportKind::Csv ? QStringLiteral(".csv")
                                                     : QStringLiteral("-antworten.csv");
    const QString path = QFileDialog::getSaveFileName(
        parent, title, folder + QLatin1Char('/') + evaluation.name + suffix,
        pdf ? QStringLiteral("PDF-Dokument (*.pdf)") : QStringLiteral("CSV-Datei (*.csv)"));
    // An empty path is what the save dialog returns on cancel; nothing is written and no message
    // is shown.
    if (path.isEmpty())
        return;
    QString message;
    // A message appears only on failure; a successful save is silent.
    if (!saveReportOf(evaluation, kind, path, &message))
        showPlainMessage(parent, message);
}

// Qt's own folder dialog showing folders only. It returns nothing on cancel or an empty selection,
// and otherwise the first selected path.
std::optional<QString> chooseFolder(QWidget* parent, const QString& title, const QString& folder) {
    QFileDialog dialog(parent, title, folder);
    dialog.setFileMode(QFileDialog::Directory);
    // setOptions replaces the whole option set, so both flags are given in one call.
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

// Maps the save dialog's empty result on cancel to an empty optional, as FolderReportDialogs
// expects of its pdfPath.
std::optional<QString> choosePdfPath(QWidget* parent, const QString& title,
                                     const QString& suggested) {
    const QString path = QFileDialog::getSaveFileName(parent, title, suggested,
                                                      QStringLiteral("PDF-Dokument (*.pdf)"));
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

// The earlier folder is looked for beside the team's own, and the PDF goes there as well, not
// into a team folder, where the next evaluation would find it among the answer files.
void saveTimeline(QWidget* parent, const Evaluation& current, const FolderReportDialogs& dialogs) {
    // The current evaluation is checked before any dialog opens, so the user is not asked for an
    // earlier folder when there is nothing to compare it with.
    if (const QString problem = notEvaluatedText(current); !problem.isEmpty()) {
        showPlainMessage(parent, problem);
        return;
    }
    // The path is made absolute before taking its parent, so a relative evaluation path still
    // yields a real folder to start in.
    const QString beside = QFileInfo(QFileInfo(current.path).absoluteFilePath()).absolutePath();
    const std::optional<QString> earlier =
        dialogs.folder(parent, QStringLiteral("Ordner der früheren Auswertung wählen"), beside);
    if (!earlier)
        return;
    // For an evaluation named "Team A", this suggests "<beside>/Verlauf Team A.pdf".
    const std::optional<QString> path =
        dialogs.pdfPath(parent, QStringLiteral("Verlauf als PDF speichern"),
                        beside + QStringLiteral("/Verlauf %1.pdf").arg(current.name));
    if (!path)
        return;
    QString message;
    if (!saveTimelineOf(*earlier, current, *path, &message))
        showPlainMessage(parent, message);
}

// The organisation is looked for where the team's folder lies, among its sibling teams; the PDF
// is suggested beside the organisation's folder, outside every team.
void saveOrganisation(QWidget* parent, const Evaluation& current,
                      const FolderReportDialogs& dialogs) {
    // No evaluation check here: the organisation report is built from the chosen folder alone, and
    // `current` only supplies the folder to start in and nothing else.
    const QString beside = QFileInfo(QFileInfo(current.path).absoluteFilePath()).absolutePath();
    const std::optional<QString> folder =
        dialogs.folder(parent, QStringLiteral("Ordner der Organisation wählen"), beside);
    if (!folder)
        return;
    // cleanPath drops a trailing slash, so fileName gives the folder's own name. For example,
    // "/data/Org/" becomes "/data/Org" and suggests "/data/Organisation Org.pdf".
    const QFileInfo chosen(QDir::cleanPath(QFileInfo(*folder).absoluteFilePath()));
    const std::optional<QString> path = dialogs.pdfPath(
        parent, QStringLiteral("Organisation als PDF speichern"),
        chosen.absolutePath() + QStringLiteral("/Organisation %1.pdf").arg(chosen.fileName()));
    if (!path)
        return;
    QString message;
    if (!saveOrganisationOf(*folder, *path, &message))
        showPlainMessage(parent, message);
}

// Writes what `make` makes to `path`, unless `problem` says why there is nothing to write or the
// content cannot be made; then false and the German message in `message`.
bool saveMade(const QString& problem, const QString& path, QString* message,
              const std::function<QByteArray()>& make) {
    // Writes the text only when the caller asked for a message, and returns false, so each failure
    // below is a single return.
    const auto fail = [message](const QString& text) {
        if (message != nullptr)
            *message = text;
        return false;
    };
    // A known problem stops the work before `make` runs, so nothing is built and no file is
    // touched.
    if (!problem.isEmpty())
        return fail(problem);
    const QByteArray content = make();
    // Empty content counts as a report that could not be built; the message is made from `path`.
    if (content.isEmpty())
        return fail(reportNotMadeText(path));
    // Writing the file, and the message for a failed write, are left to saveReportFile.
    return saveReportFile(path, content, message);
}

// Refuses an input that is not evaluated. Otherwise it shows Qt's print dialog and paints the
// report only after the dialog is accepted.
void print(QWidget* parent, const Evaluation& evaluation) {
    if (const QString problem = notEvaluatedText(evaluation); !problem.isEmpty()) {
        showPlainMessage(parent, problem);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // Full-page mode puts the painter's origin at the paper's corner instead of at the printable
    // area.
    printer.setFullPage(true);
    // The document name under which the job is listed by the printing system.
    printer.setDocName(QStringLiteral("KALMIR-Bericht: %1").arg(evaluation.name));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    paintReport(printer, evaluation);
}

} // namespace

bool saveReportOf(const Evaluation& evaluation, ReportKind kind, const QString& path,
                  QString* message) {
    // The answer table does not use the evaluation's results. It reads the answer files afresh
    // from the evaluation's path, and a failed read passes its problem on, so nothing is written.
    if (kind == ReportKind::Answers) {
        RawAnswers answers;
        QString problem;
        const bool collected = addRawAnswers(evaluation.path, false, answers, &problem);
        return saveMade(collected ? QString() : problem, path, message,
                        [&] { return rawAnswerTable(answers); });
    }
    // PDF and CSV need a finished evaluation; an empty text from notEvaluatedText means it is
    // ready.
    return saveMade(notEvaluatedText(evaluation), path, message, [&] {
        return kind == ReportKind::Pdf ? pdfReport(evaluation) : csvReport(evaluation);
    });
}

FolderReportDialogs FolderReportDialogs::qt() {
    // The two plain functions above are converted into the struct's std::function members.
    return {chooseFolder, choosePdfPath};
}

bool saveTimelineOf(const QString& earlier, const Evaluation& current, const QString& path,
                    QString* message) {
    // The earlier folder is evaluated here. Its problem is prefixed with its display name so the
    // user can tell which of the two inputs failed. The current evaluation is checked only when
    // the earlier one is fine, so one message is shown, earlier first.
    Evaluation first = evaluatePath(earlier);
    QString problem = notEvaluatedText(first);
    if (!problem.isEmpty())
        problem = QStringLiteral("%1: %2").arg(displayFileName(earlier), problem);
    else
        problem = notEvaluatedText(current);
    // The lambda runs only when no problem was found. It moves the earlier evaluation in as the
    // first entry and the current one as the last.
    return saveMade(problem, path, message, [&] {
        return timelinePdf(Timeline({std::move(first), current}));
    });
}

bool saveOrganisationOf(const QString& folder, const QString& path, QString* message) {
    QString problem;
    // A problem reported by evaluateOrganisation stops saveMade before the PDF is built.
    const Organisation organisation = evaluateOrganisation(folder, kMinimumGroupSize, &problem);
    return saveMade(problem, path, message, [&] { return organisationPdf(organisation); });
}

QMenu* makeReportMenu(QWidget* parent, const Evaluation* evaluation,
                      const FolderReportDialogs* folderReports) {
    // Parented to `parent` and deleted on close, so menus made for each request do not pile up.
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("reportMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The evaluation is copied so the menu does not depend on how long the caller's pointer lives.
    // With no evaluation, every entry is disabled.
    const std::optional<Evaluation> shown =
        evaluation != nullptr ? std::optional<Evaluation>(*evaluation) : std::nullopt;
    // Each connection captures `parent` and its own copy of the evaluation. Using `parent` as the
    // context object ends the connection when `parent` is destroyed.
    const auto add = [&](const QString& text, auto&& action) {
        QAction* entry = menu->addAction(text);
        entry->setEnabled(shown.has_value());
        if (shown)
            QObject::connect(entry, &QAction::triggered, parent,
                             [parent, action, evaluation = *shown] {
                                 action(parent, evaluation);
                                 // Once the entry's dialogs have closed, the keyboard belongs to
                                 // the window again, also where no window manager hands it back.
                                 parent->activateWindow();
                             });
    };
    add(QStringLiteral("Bericht als PDF speichern…"),
        [](QWidget* p, const Evaluation& e) { saveAs(p, e, ReportKind::Pdf); });
    add(QStringLiteral("Werte als CSV speichern…"),
        [](QWidget* p, const Evaluation& e) { saveAs(p, e, ReportKind::Csv); });
    add(QStringLiteral("Antworten als Tabelle speichern…"),
        [](QWidget* p, const Evaluation& e) { saveAs(p, e, ReportKind::Answers); });
    add(QStringLiteral("Drucken…"), [](QWidget* p, const Evaluation& e) { print(p, e); });
    // The two folder entries exist only when dialogs are given; each entry copies them into its
    // action.
    if (folderReports != nullptr) {
        add(QStringLiteral("Verlauf als PDF speichern…"),
            [dialogs = *folderReports](QWidget* p, const Evaluation& e) {
                saveTimeline(p, e, dialogs);
            });
        add(QStringLiteral("Organisation als PDF speichern…"),
            [dialogs = *folderReports](QWidget* p, const Evaluation& e) {
                saveOrganisation(p, e, dialogs);
            });
    }
    return menu;
}
