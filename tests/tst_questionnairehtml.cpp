// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The questionnaire page read back: its statements, levels, texts and record layout are the
// model's, it names nothing outside itself, its policy admits exactly its own style and script,
// and a title is shown as text.
#include "catalogue.h"
#include "questionnairehtml.h"
#include "questionnairetext.h"
#include "recordformat.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <cstring>
#include <functional>

using namespace testsupport;

namespace {

// An element of the page with its attributes, child elements and text.
struct Element {
    QString name;
    QXmlStreamAttributes attributes;
    QList<Element> children;
    QString allText; // all text inside, child elements included, in document order

    QString attribute(const char* name) const {
        return attributes.value(QLatin1String(name)).toString();
    }
    QString text() const { return allText.simplified(); }
    // Every element below that `keep` accepts, in document order.
    QList<const Element*> findAll(const std::function<bool(const Element&)>& keep) const {
        QList<const Element*> found;
        for (const Element& child : children) {
            if (keep(child))
                found << &child;
            found << child.findAll(keep);
        }
        return found;
    }
    QList<const Element*> byClass(const QString& name, const QString& className) const {
        return findAll([&](const Element& e) {
            return e.name == name &&
                   e.attribute("class").split(QLatin1Char(' ')).contains(className);
        });
    }
    const Element* byId(const QString& id) const {
        const auto found = findAll([&](const Element& e) { return e.attribute("id") == id; });
        return found.isEmpty() ? nullptr : found.first();
    }
};

Element readElement(QXmlStreamReader& reader) {
    Element element{reader.name().toString(), reader.attributes(), {}, {}};
    while (reader.readNext() != QXmlStreamReader::EndElement && !reader.hasError()) {
        if (reader.isStartElement()) {
            element.children << readElement(reader);
            element.allText += QLatin1Char(' ') + element.children.last().allText;
        } else if (reader.isCharacters()) {
            element.allText += reader.text();
        }
    }
    return element;
}

// The page as a tree. The markup is written to be well-formed XML as well as HTML; the bodies of
// style and script elements (CSS and JavaScript, not markup) are read apart.
struct Page {
    QByteArray bytes;
    Element root;
    QString style, script, data; // the style, the executable script, the data block
    QString error;
};

Page readPage(const QByteArray& bytes) {
    Page page{bytes, {}, {}, {}, {}, {}};
    QString markup = QString::fromUtf8(bytes);
    static const QRegularExpression bodies(QStringLiteral("<(style|script)([^>]*)>(.*?)</\\1>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    for (auto match = bodies.globalMatch(markup); match.hasNext();) {
        const auto m = match.next();
        if (m.captured(1) == QLatin1String("style"))
            page.style = m.captured(3);
        else if (m.captured(2).contains(QLatin1String("application/json")))
            page.data = m.captured(3);
        else
            page.script += m.captured(3);
    }
    markup.replace(bodies, QStringLiteral("<\\1\\2></\\1>"));
    QXmlStreamReader reader(markup);
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    page.root = readElement(reader);
    if (reader.hasError())
        page.error =
            QStringLiteral("%1 (Zeile %2)").arg(reader.errorString()).arg(reader.lineNumber());
    return page;
}

QString sha256Source(const QString& content) {
    return QStringLiteral("'sha256-%1'")
        .arg(QLatin1String(
            QCryptographicHash::hash(content.toUtf8(), QCryptographicHash::Sha256).toBase64()));
}

template <typename T> void put(QByteArray& bytes, int offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

} // namespace

class QuestionnaireHtmlTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        page_ = readPage(questionnaireHtml(QStringLiteral("Team Nord, Herbst 2026")));
        QVERIFY2(page_.error.isEmpty(), qPrintable(page_.error));
    }

    // Every statement in number order with the catalogue's text, as a group of five radio
    // buttons labelled with the level names and carrying the level's code.
    void statementsAndLevelsAreTheModels() {
        const auto statements =
            page_.root.byClass(QStringLiteral("fieldset"), QStringLiteral("statement"));
        QCOMPARE(statements.size(), kQuestionCount);
        for (int question = 1; question <= kQuestionCount; ++question) {
            const Element& fieldset = *statements[question - 1];
            const QString name = QStringLiteral("aussage-%1").arg(question);
            QCOMPARE(fieldset.attribute("id"), name);
            QCOMPARE(fieldset.children.first().name, QStringLiteral("legend"));
            QCOMPARE(fieldset.children.first().text(),
                     QStringLiteral("%1. %2").arg(question).arg(statementText(question)));
            const auto labels =
                fieldset.findAll([](const Element& e) { return e.name == QLatin1String("label"); });
            QCOMPARE(labels.size(), int(answerLevelNames.size()));
            for (int level = 0; level < labels.size(); ++level) {
                QCOMPARE(labels[level]->text(), QString::fromUtf8(answerLevelNames[level]));
                const Element& input = labels[level]->children.first();
                QCOMPARE(input.attribute("type"), QStringLiteral("radio"));
                QCOMPARE(input.attribute("name"), name);
                QCOMPARE(input.attribute("value"), QString::number(level));
            }
        }
    }

    // The header bytes, the places of time, offset, codes and checksum that the script uses give
    // exactly the record the model writes for the web page.
    void recordLayoutIsTheModels_data() {
        QTest::addColumn<QDateTime>("saved");
        QTest::addColumn<std::int32_t>("fill");
        QTest::newRow("New York, answers left open")
            << QDateTime(QDate(2026, 12, 13), QTime(4, 30, 5), QTimeZone(-5 * 3600)) << kUnanswered;
        QTest::newRow("Kolkata, all answered")
            << QDateTime(QDate(2027, 3, 1), QTime(23, 59, 59), QTimeZone(330 * 60)) << 2;
        QTest::newRow("before 1970, UTC")
            << QDateTime(QDate(1969, 7, 20), QTime(20, 17), QTimeZone(0)) << 0;
    }
    void recordLayoutIsTheModels() {
        QFETCH(QDateTime, saved);
        QFETCH(std::int32_t, fill);
        AnswerRecord model = recordWith(fill, {{1, 0}, {2, 4}, {50, kUnanswered}, {96, 3}});
        stampRecord(model, originNow(RecordWriter::WebPage, RecordEntry::InBrowser, saved));

        const QJsonObject layout = QJsonDocument::fromJson(page_.data.toUtf8())
                                       .object()[QStringLiteral("record")]
                                       .toObject();
        QCOMPARE(layout[QStringLiteral("size")].toInt(), int(kAnswerRecordSize));
        QCOMPARE(layout[QStringLiteral("unanswered")].toInt(), kUnanswered);
        // What the page's script does, step by step.
        QByteArray bytes(layout[QStringLiteral("size")].toInt(), '\0');
        const QJsonArray header = layout[QStringLiteral("header")].toArray();
        for (int i = 0; i < header.size(); ++i)
            bytes[i] = char(header[i].toInt());
        put<std::int64_t>(bytes, layout[QStringLiteral("timeOffset")].toInt(),
                          saved.toSecsSinceEpoch());
        put<std::int16_t>(bytes, layout[QStringLiteral("utcOffsetOffset")].toInt(),
                          std::int16_t(saved.offsetFromUtc() / 60));
        for (int question = 1; question <= kQuestionCount; ++question)
            put<std::int32_t>(bytes,
                              layout[QStringLiteral("answersOffset")].toInt() + 4 * (question - 1),
                              model.code(question));
        const int trailer = layout[QStringLiteral("trailerOffset")].toInt();
        put<std::uint32_t>(bytes, trailer, crc32(bytes.constData(), std::size_t(trailer)));

        QCOMPARE(bytes.toHex(), recordBytes(model).toHex());
    }

    // The team's line above the introduction and in the tab's title, shown as text whatever it
    // holds; the introduction and the sentence on returning the file are the model's.
    void titleAndTexts_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << QString() << QString();
        QTest::newRow("team and season")
            << QStringLiteral("Team Nord, Herbst 2026") << QStringLiteral("Team Nord, Herbst 2026");
        QTest::newRow("markup and ampersand")
            << QStringLiteral("<script>alert(\"x\")</script> F&E & Co. </title>")
            << QStringLiteral("<script>alert(\"x\")</script> F&E & Co. </title>");
        QTest::newRow("placeholders")
            << QStringLiteral("Runde %1 von %2, 100 %") << QStringLiteral("Runde %1 von %2, 100 %");
        QTest::newRow("line breaks and runs of blanks")
            << QStringLiteral("  Team Süd\n\tRunde 2  ") << QStringLiteral("Team Süd Runde 2");
    }
    void titleAndTexts() {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        const Page page = readPage(questionnaireHtml(title));
        QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
        const auto teams = page.root.byClass(QStringLiteral("p"), QStringLiteral("team"));
        const auto titles =
            page.root.findAll([](const Element& e) { return e.name == QLatin1String("title"); });
        QCOMPARE(titles.size(), 1);
        if (shown.isEmpty()) {
            QVERIFY(teams.isEmpty());
            QCOMPARE(titles.first()->text(), questionnaireTitle());
        } else {
            QCOMPARE(teams.size(), 1);
            QCOMPARE(teams.first()->text(), shown);
            QCOMPARE(titles.first()->text(), shown + QStringLiteral(" – ") + questionnaireTitle());
        }
        QCOMPARE(page.script.count(QStringLiteral("alert")), 0);

        const Element* intro =
            page.root.byClass(QStringLiteral("section"), QStringLiteral("intro")).value(0);
        QVERIFY(intro != nullptr);
        QStringList paragraphs;
        for (const Element& p : intro->children)
            paragraphs << p.text();
        // The keys and tapping, one of them shown by the style, after the five levels.
        QStringList expected = questionnaireIntroduction(QuestionnaireMedium::Browser);
        expected.insert(2, questionnaireTouchHint());
        expected.insert(2, questionnaireKeyHint());
        QCOMPARE(paragraphs, expected);
        QCOMPARE(intro->children[2].attribute("class"), QStringLiteral("hint-keys"));
        QCOMPARE(intro->children[3].attribute("class"), QStringLiteral("hint-touch"));
        QVERIFY(!questionnaireTouchHint().contains(QStringLiteral("Taste")));
        // A saved answer file can be opened again, by a labelled file input.
        const Element* reopen = page.root.byId(QStringLiteral("reopen-file"));
        QVERIFY(reopen != nullptr);
        QCOMPARE(reopen->attribute("type"), QStringLiteral("file"));
        const auto labels = page.root.findAll([](const Element& e) {
            return e.name == QLatin1String("label") &&
                   e.attribute("for") == QLatin1String("reopen-file");
        });
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first()->text(), QStringLiteral("Gespeicherte Antwortdatei öffnen…"));
        const Element* save = page.root.byId(QStringLiteral("save"));
        QVERIFY(save != nullptr);
        QVERIFY(save->text().contains(answerFileReturnText()));
        QVERIFY(save->text().contains(QStringLiteral("Antwortdatei speichern")));
    }

    // Answers are kept per title and catalogue: the same page written again finds them, a page
    // for another team does not.
    void storageKeyPerTitle() {
        const auto key = [](const QString& title) {
            return QJsonDocument::fromJson(readPage(questionnaireHtml(title)).data.toUtf8())
                .object()[QStringLiteral("storageKey")]
                .toString();
        };
        QCOMPARE(key(QStringLiteral("Team Nord")), key(QStringLiteral("Team Nord")));
        QCOMPARE(key(QStringLiteral(" Team  Nord ")), key(QStringLiteral("Team Nord")));
        QVERIFY(key(QStringLiteral("Team Nord")) != key(QStringLiteral("Team Süd")));
        QVERIFY(key(QString()) != key(QStringLiteral("Team Nord")));
    }

    // The policy forbids every connection and admits only the page's own style and script, by
    // their hashes; nothing in the page names a resource outside it.
    void selfContainedAndSealed() {
        const auto metas = page_.root.findAll([](const Element& e) {
            return e.name == QLatin1String("meta") &&
                   e.attribute("http-equiv") == QLatin1String("Content-Security-Policy");
        });
        QCOMPARE(metas.size(), 1);
        const QStringList directives =
            metas.first()->attribute("content").split(QStringLiteral("; "));
        for (const char* directive : {"default-src 'none'", "connect-src 'none'",
                                      "form-action 'none'", "base-uri 'none'", "img-src data:"})
            QVERIFY2(directives.contains(QLatin1String(directive)), directive);
        QVERIFY(directives.contains(QStringLiteral("script-src ") + sha256Source(page_.script)));
        QVERIFY(directives.contains(QStringLiteral("style-src ") + sha256Source(page_.style)));
        QVERIFY(!page_.bytes.contains("unsafe-"));

        const QString text = QString::fromUtf8(page_.bytes);
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("\\bsrc\\s*="))));
        QVERIFY(!text.contains(QStringLiteral("@import")));
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("url\\((?!\\s*[\"']?data:)"))));
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("\\b(https?|ftp|wss?)://"))));
        for (const Element* link :
             page_.root.findAll([](const Element& e) { return !e.attribute("href").isEmpty(); }))
            QVERIFY2(link->attribute("href").startsWith(QLatin1Char('#')),
                     qPrintable(link->attribute("href")));
        const Element* html = &page_.root;
        QCOMPARE(html->attribute("lang"), QStringLiteral("de"));
    }

    // Small enough for any mail, with the longest title the command line takes.
    void size() {
        const QByteArray longest = questionnaireHtml(QString(kQuestionnaireTitleLimit, u'Ü'));
        QVERIFY2(longest.size() < 150 * 1024, QByteArray::number(longest.size()));
    }

private:
    Page page_;
};

QTEST_GUILESS_MAIN(QuestionnaireHtmlTest)
#include "tst_questionnairehtml.moc"
