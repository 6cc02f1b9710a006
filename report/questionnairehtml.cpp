// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "questionnairehtml.h"

#include "catalogue.h"
#include "kalmirGLOBAL.h"
#include "kalmirlook.h"
#include "questionnairetext.h"
#include "recordformat.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <cstddef>
#include <cstring>

// Outside any namespace, as Qt's resource initialisation needs.
static QString pageResource(const QString& name) {
    // Q_INIT_RESOURCE registers the resource bundle named questionnairepage before the read, so
    // that the ":/questionnaire/" path can be found.
    Q_INIT_RESOURCE(questionnairepage);
    QFile file(QStringLiteral(":/questionnaire/") + name);
    // The result of open() is kept in a variable so that the file is still opened in builds where
    // Q_ASSERT compiles to nothing.
    const bool opened = file.open(QIODevice::ReadOnly);
    Q_ASSERT(opened);
    // The stylesheet and the script are stored as UTF-8 and are returned whole, as one string.
    return QString::fromUtf8(file.readAll());
}

namespace {

// The saved answer file gets this name; the "saved" message and the script data both carry it.
const QString kFileName = QStringLiteral("KALMIR.dat");

// What the script shows, with {name} for the values it fills in.
QJsonObject scriptTexts() {
    // The keys are the names the script looks texts up by. Only "saved" gets a value here: arg()
    // fills %1 with kFileName, while the {…} placeholders stay, because arg() replaces only %N
    // markers.
    return {
        {QStringLiteral("answered"), QStringLiteral("{n} von {total} beantwortet")},
        {QStringLiteral("nextOpen"), QStringLiteral("Nächste offene Aussage: Nr. {n}")},
        {QStringLiteral("allAnswered"), QStringLiteral("Alle beantwortet – weiter zum Speichern")},
        {QStringLiteral("openOne"), QStringLiteral("Eine Aussage ist noch nicht beantwortet:")},
        {QStringLiteral("openMany"),
         QStringLiteral("{count} von {total} Aussagen sind noch nicht beantwortet:")},
        {QStringLiteral("back"), QStringLiteral("Zurück zu Aussage {n}")},
        {QStringLiteral("saved"),
         QStringLiteral("Die Antwortdatei \u201E%1\u201C ist erstellt ({answered} von {total} "
                        "Aussagen beantwortet). Ihr Browser legt sie in seinem Download-Ordner ab "
                        "oder fragt, wohin.")
             .arg(kFileName)},
        {QStringLiteral("restored"), QStringLiteral("Ihre Antworten vom {time} sind "
                                                    "wiederhergestellt: {n} von {total} "
                                                    "beantwortet.")},
        {QStringLiteral("reopened"),
         QStringLiteral("Die Antworten aus \u201E{name}\u201C sind geöffnet: {n} von {total} "
                        "beantwortet. Ändern Sie, was zu ändern ist, und speichern Sie die "
                        "Antwortdatei neu.")},
        {QStringLiteral("reopenSize"),
         QStringLiteral(
             "\u201E{name}\u201C ist keine Antwortdatei: Die Datei hat {size} Byte, eine "
             "Antwortdatei genau {expected}.")},
        {QStringLiteral("reopenCode"),
         QStringLiteral("\u201E{name}\u201C ist keine Antwortdatei: Aussage {n} hat den Wert "
                        "{value}.")},
        {QStringLiteral("reopenChanged"),
         QStringLiteral("\u201E{name}\u201C wurde nach dem Speichern verändert (ihre Prüfsumme "
                        "stimmt nicht mehr) und wird nicht geöffnet. Bitte öffnen Sie die Datei, "
                        "so wie sie gespeichert wurde.")},
        {QStringLiteral("reopenUnreadable"),
         QStringLiteral("\u201E{name}\u201C lässt sich nicht lesen.")},
    };
}

// The record's layout as the model writes it: the header of the web page (its time and offset
// from UTC still zero), where the script puts the time, the offset, the codes and the checksum.
QJsonObject recordLayout() {
    // A blank record with every answer set to kUnanswered is stamped at the epoch in UTC, so the
    // header bytes hold no clock time. Because the storage key hashes this layout, the key stays
    // the same for each call with the same model.
    AnswerRecord record;
    record.answers.fill(kUnanswered);
    stampRecord(record, originNow(RecordWriter::WebPage, RecordEntry::InBrowser,
                                  QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc())));
    // JSON has no byte type, so the header goes to the script as an array of integers from 0 to
    // 255.
    QJsonArray header;
    for (const std::uint8_t byte : record.header)
        header.append(int(byte));
    // The offsets come from the struct itself (offsetof) and from the header constants, so the
    // script writes each field at the byte position the C++ record uses. "size" is the exact file
    // length that the reopenSize message compares against.
    return {
        {QStringLiteral("size"), int(sizeof(AnswerRecord))},
        {QStringLiteral("header"), header},
        {QStringLiteral("magicSize"), int(std::strlen(kRecordMagic))},
        {QStringLiteral("versionOffset"), int(kHeaderVersionOffset)},
        {QStringLiteral("timeOffset"), int(kHeaderTimeOffset)},
        {QStringLiteral("utcOffsetOffset"), int(kHeaderUtcOffsetOffset)},
        {QStringLiteral("answersOffset"), int(offsetof(AnswerRecord, answers))},
        {QStringLiteral("trailerOffset"), int(offsetof(AnswerRecord, trailer))},
        {QStringLiteral("unanswered"), int(kUnanswered)},
    };
}

// `text` with every {name} replaced as the script replaces it.
QString filled(QString text, std::initializer_list<std::pair<const char*, int>> values) {
    // Each pair replaces every "{name}" with the value in decimal; placeholders that are not
    // listed stay as they are. Example: filled("{n} von {total} beantwortet", {{"n", 0}, {"total",
    // 96}}) gives "0 von 96 beantwortet".
    for (const auto& [name, value] : values)
        text.replace(QStringLiteral("{%1}").arg(QLatin1String(name)), QString::number(value));
    return text;
}

// All radios of one statement share the name "aussage-N", so a browser lets only one level be
// chosen. Each value is the zero-based index into answerLevelNames.
QString levelChoices(int question) {
    QString html = QStringLiteral("<div class=\"levels\">");
    // The level names are HTML-escaped, so a name containing "&" or "<" is shown as text.
    for (std::size_t level = 0; level < answerLevelNames.size(); ++level)
        html += QStringLiteral("<label><input type=\"radio\" name=\"aussage-%1\" value=\"%2\" /> "
                               "%3</label>")
                    .arg(QString::number(question), QString::number(level),
                         QString::fromUtf8(answerLevelNames[level]).toHtmlEscaped());
    return html + QStringLiteral("</div>");
}

// Each fieldset's id "aussage-N" is the anchor that links such as "#aussage-1" jump to. The clear
// button starts hidden.
QString statements() {
    QString html;
    // Statements are numbered from 1 to kQuestionCount, the same numbers that statementText()
    // takes.
    for (int question = 1; question <= kQuestionCount; ++question)
        html += QStringLiteral("<fieldset class=\"statement\" id=\"aussage-%1\"><legend><span>%1."
                               "</span> %2</legend>%3<button type=\"button\" class=\"clear\" "
                               "hidden=\"hidden\">Antwort löschen</button></fieldset>\n")
                    .arg(QString::number(question), statementText(question).toHtmlEscaped(),
                         levelChoices(question));
    return html;
}

// Each text becomes its own escaped paragraph; an empty list gives an empty string.
QString paragraphs(const QStringList& texts) {
    QString html;
    for (const QString& text : texts)
        html += QStringLiteral("<p>%1</p>\n").arg(text.toHtmlEscaped());
    return html;
}

// The data block the script reads; "<" escaped, so that nothing in it can end the block.
QString scriptData(const QString& title) {
    // The layout is built once and serves both as part of the hashed identity and as the "record"
    // entry, so the two always match.
    const QJsonObject layout = recordLayout();
    // One key per title and catalogue: answers to another questionnaire are never offered back.
    QByteArray identity = title.toUtf8();
    // The identity joins the title, every statement and every level name with newlines, then
    // appends the layout. A change to any of these gives a different key.
    for (int question = 1; question <= kQuestionCount; ++question)
        identity += '\n' + statementText(question).toUtf8();
    for (const char* level : answerLevelNames)
        identity += '\n' + QByteArray(level);
    identity += QJsonDocument(layout).toJson(QJsonDocument::Compact);
    // Only the first 16 hex characters are kept, which is 64 bits of the SHA-256.
    const QByteArray key =
        QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(16);
    const QJsonObject data{
        {QStringLiteral("record"), layout},
        {QStringLiteral("levelCount"), int(answerLevelNames.size())},
        {QStringLiteral("storageKey"), QStringLiteral("kalmir-fragebogen-") + QLatin1String(key)},
        {QStringLiteral("fileName"), kFileName},
        {QStringLiteral("texts"), scriptTexts()},
    };
    return QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact))
        .replace(QLatin1Char('<'), QLatin1String("\\u003c"));
}

// The source of an inline style or script for the content security policy.
QString sha256Source(const QString& content) {
    // The hash covers the UTF-8 bytes of exactly the text placed between the tags, as base64 in
    // the CSP form 'sha256-…'. If the inserted text differed by one character, the browser would
    // not apply it.
    return QStringLiteral("'sha256-%1'")
        .arg(QLatin1String(
            QCryptographicHash::hash(content.toUtf8(), QCryptographicHash::Sha256).toBase64()));
}

} // namespace

// simplified() trims both ends and folds inner runs of white space: "  Team\n Nord " becomes "Team
// Nord", and a title made only of blanks becomes empty.
QString questionnaireTitleLine(const QString& title) {
    return title.simplified();
}

QByteArray questionnaireHtml(const QString& title) {
    // The folded title is used for the heading and for the storage key, so titles that differ only
    // in white space share one key.
    const QString team = questionnaireTitleLine(title);
    // The :root colour variables are put in front of the stylesheet, so the style-src hash is
    // taken over the combined text, not over the resource alone.
    const QString style =
        QStringLiteral(":root { --accent: %1; --paper: %2; }\n").arg(kNavy.name(), kCream.name()) +
        pageResource(QStringLiteral("questionnaire.css"));
    const QString script = pageResource(QStringLiteral("questionnaire.js"));
    // Under this policy only the one inline script and the one inline style whose hashes match may
    // run. Images may come only from data: URLs, and fetches, form submission and base changes are
    // all refused.
    const QString policy = QStringLiteral("default-src 'none'; script-src %1; style-src %2; "
                                          "img-src data:; connect-src 'none'; form-action 'none'; "
                                          "base-uri 'none'")
                               .arg(sha256Source(script), sha256Source(style));
    // The heading is escaped once here. tabTitle escapes only the team part and reuses the
    // heading, so nothing is escaped twice.
    const QString heading = questionnaireTitle().toHtmlEscaped();
    // With an empty title there is no team paragraph, and the tab shows the heading alone.
    const QString teamLine =
        team.isEmpty() ? QString()
                       : QStringLiteral("<p class=\"team\">%1</p>\n").arg(team.toHtmlEscaped());
    const QString tabTitle =
        team.isEmpty() ? heading : QStringLiteral("%1 – %2").arg(team.toHtmlEscaped(), heading);

    // The multi-argument arg() fills %1 to %4 in one pass, so a "%2" inside the title or the style
    // is never taken for a placeholder.
    QString html =
        QStringLiteral(
            "<!DOCTYPE html>\n"
            "<html lang=\"de\">\n<head>\n"
            "<meta charset=\"utf-8\" />\n"
            "<meta http-equiv=\"Content-Security-Policy\" content=\"%1\" />\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />\n"
            "<meta name=\"generator\" content=\"kalmir-bericht %2\" />\n"
            "<title>%3</title>\n<style>%4</style>\n</head>\n<body>\n")
            .arg(policy, QStringLiteral(KALMIR_VERSION), tabTitle, style);
    // The status bar starts with the same templates the script uses, filled for the state with
    // nothing answered: "0 von 96 beantwortet" and a link to statement 1.
    html +=
        QStringLiteral("<nav class=\"status\" aria-label=\"Stand der Antworten\"><span "
                       "id=\"answered\">%1</span> <a id=\"next-open\" href=\"#aussage-1\">%2</a>"
                       "</nav>\n")
            .arg(filled(scriptTexts()[QStringLiteral("answered")].toString(),
                        {{"n", 0}, {"total", kQuestionCount}}),
                 filled(scriptTexts()[QStringLiteral("nextOpen")].toString(), {{"n", 1}}));
    html += QStringLiteral("<header>\n%1<h1>%2</h1>\n</header>\n<main>\n").arg(teamLine, heading);
    // The keys where a keyboard is likely, tapping on a touch screen (the style decides).
    const QStringList introduction = questionnaireIntroduction(QuestionnaireMedium::Browser);
    html += QStringLiteral("<section class=\"intro\" aria-label=\"Einleitung\">\n%1<p "
                           "class=\"hint-keys\">%2</p>\n<p class=\"hint-touch\">%3</p>\n%4"
                           "</section>\n")
                .arg(paragraphs(introduction.mid(0, 2)), questionnaireKeyHint().toHtmlEscaped(),
                     questionnaireTouchHint().toHtmlEscaped(), paragraphs(introduction.mid(2)));
    // The file input accepts only ".dat" files in the picker. The empty status paragraph has role
    // "status", so screen readers announce the text put into it.
    html += QStringLiteral(
        "<section class=\"reopen\" aria-label=\"Gespeicherte Antworten berichtigen\">\n"
        "<p>Schon gespeichert und etwas zu berichtigen? Öffnen Sie Ihre Antwortdatei wieder, "
        "ändern Sie die Antworten und speichern Sie sie neu.</p>\n"
        "<input type=\"file\" id=\"reopen-file\" accept=\".dat\" />"
        "<label for=\"reopen-file\" class=\"button\">Gespeicherte Antwortdatei öffnen…</label>\n"
        "<p id=\"reopen-status\" role=\"status\"></p>\n</section>\n");
    // The "restored" and "no-storage" notes start hidden; the noscript note appears only where
    // scripts do not run.
    html += QStringLiteral(
        "<noscript><div class=\"note\"><p>Diese Seite braucht JavaScript, um Antworten zu zählen "
        "und die Antwortdatei zu speichern. Bitte erlauben Sie JavaScript für diese Datei oder "
        "öffnen Sie sie in einem anderen Browser.</p></div></noscript>\n"
        "<div class=\"note\" id=\"restored\" hidden=\"hidden\"><p id=\"restored-text\">Ihre "
        "Antworten sind wiederhergestellt.</p><button type=\"button\" class=\"restart\">Neu "
        "beginnen</button></div>\n"
        "<div class=\"note\" id=\"no-storage\" hidden=\"hidden\"><p>Dieser Browser erlaubt der "
        "Seite nicht, Ihre Antworten aufzubewahren. Speichern Sie die Antwortdatei, bevor Sie die "
        "Seite schließen.</p></div>\n");
    // autocomplete="off" asks the browser not to refill the radios with its own remembered form
    // state.
    html += QStringLiteral("<form id=\"questionnaire\" autocomplete=\"off\">\n%1</form>\n")
                .arg(statements());
    // The save section's text comes from answerFileReturnText(), escaped; the empty "saved"
    // element receives the confirmation.
    html +=
        QStringLiteral("<section class=\"save\" id=\"save\" aria-labelledby=\"save-title\">\n"
                       "<h2 id=\"save-title\">Antwortdatei speichern</h2>\n<p>%1</p>\n"
                       "<div class=\"actions\"><button type=\"button\" id=\"save-button\" "
                       "class=\"primary\">Antwortdatei speichern</button><button type=\"button\" "
                       "class=\"restart\">Neu beginnen</button></div>\n"
                       "<div id=\"saved\" role=\"status\"></div>\n</section>\n</main>\n")
            .arg(answerFileReturnText().toHtmlEscaped());
    // The three dialogs put autofocus on the harmless choice: "Zurück" or "Abbrechen".
    html += QStringLiteral(
        "<dialog id=\"open-dialog\" aria-labelledby=\"open-title\">\n"
        "<h2 id=\"open-title\">Noch nicht alles beantwortet</h2>\n"
        "<p id=\"open-count\">Einige Aussagen sind noch nicht beantwortet:</p>\n"
        "<ul id=\"open-list\"><li>…</li></ul>\n"
        "<p>Sie können zurückgehen und sie beantworten oder die Antwortdatei trotzdem speichern; "
        "offene Aussagen zählen in der Auswertung als nicht beantwortet.</p>\n"
        "<div class=\"actions\"><button type=\"button\" id=\"open-back\" class=\"primary\" "
        "autofocus=\"autofocus\">Zurück</button><button type=\"button\" id=\"open-save\">Trotzdem "
        "speichern</button></div>\n</dialog>\n"
        "<dialog id=\"replace-dialog\" aria-labelledby=\"replace-title\">\n"
        "<h2 id=\"replace-title\">Antworten ersetzen?</h2>\n"
        "<p>Die Antworten auf dieser Seite werden durch die aus der Datei ersetzt.</p>\n"
        "<div class=\"actions\"><button type=\"button\" id=\"replace-confirm\">Antworten "
        "ersetzen</button><button type=\"button\" class=\"cancel primary\" "
        "autofocus=\"autofocus\">Abbrechen</button></div>\n</dialog>\n"
        "<dialog id=\"restart-dialog\" aria-labelledby=\"restart-title\">\n"
        "<h2 id=\"restart-title\">Neu beginnen?</h2>\n"
        "<p>Alle Antworten auf dieser Seite werden gelöscht, auch die in diesem Browser "
        "aufbewahrten.</p>\n"
        "<div class=\"actions\"><button type=\"button\" id=\"restart-confirm\">Alle Antworten "
        "löschen</button><button type=\"button\" class=\"cancel primary\" "
        "autofocus=\"autofocus\">Abbrechen</button></div>\n</dialog>\n");
    // The type "application/json" keeps the browser from running the data block. It stands before
    // the inline script, so it is already parsed when the script runs.
    html += QStringLiteral("<script type=\"application/json\" id=\"kalmir-data\">%1</script>\n"
                           "<script>%2</script>\n</body>\n</html>\n")
                .arg(scriptData(team), script);
    // The bytes are UTF-8, as the meta charset declares.
    return html.toUtf8();
}
