// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The printed questionnaire read back as text: the title, the form number line, the
// introduction with how to correct a cross, every statement whole and in number order, and on
// every page the five level names under their numbers and the title line given.
#include "catalogue.h"
#include "kalmirGLOBAL.h"
#include "questionnairepdf.h"
#include "questionnairetext.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace testsupport;

namespace {

// Text without white space and hyphens: lines wrap differently on paper than in the catalogue,
// and pdftotext drops the hyphen of a word such as "Projektmanagement-Standards" split there.
QString squeezed(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("[\\s-]+")));
}

// The text of `pdf` page by page, as pdftotext lays it out.
QStringList pageTexts(const QByteArray& pdf) {
    if (!writeFile(QStringLiteral("Seiten.pdf"), pdf))
        return {};
    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                QStringLiteral("Seiten.pdf"), QStringLiteral("-")});
    if (!text.waitForFinished(-1))
        return {};
    QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

class QuestionnairePdfTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext fehlt (poppler-utils)");
        QVERIFY(scratch_.enter());
        const QByteArray pdf = questionnairePdf();
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(writeFile(QStringLiteral("Fragebogen.pdf"), pdf));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {QStringLiteral("Fragebogen.pdf")});
        QVERIFY(info.waitForFinished(60000));
        const QString details = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(details.contains(QStringLiteral("x 842 pts (A4)")), qPrintable(details));
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                    QStringLiteral("Fragebogen.pdf"), QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        text_ = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY(!text_.isEmpty());
        squeezed_ = squeezed(text_);
    }
    void cleanupTestCase() { scratch_.leave(); }

    void head() {
        QVERIFY(text_.contains(questionnaireTitle()));
        QVERIFY(text_.contains(QStringLiteral("Bogen-Nr.")));
        for (const QString& paragraph : questionnaireIntroduction(QuestionnaireMedium::Paper))
            QVERIFY2(squeezed_.contains(squeezed(paragraph)), qPrintable(paragraph));
        for (const char* level : answerLevelNames)
            QVERIFY(text_.contains(QString::fromUtf8(level)));
    }

    // Every statement whole, with its number, after the one before it.
    void statementsInOrder() {
        qsizetype from = 0;
        for (int question = 1; question <= kQuestionCount; ++question) {
            const QString statement = squeezed(statementText(question));
            const qsizetype at = squeezed_.indexOf(statement, from);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("Aussage %1 fehlt").arg(question)));
            QVERIFY(text_.contains(QStringLiteral("%1.").arg(question)));
            from = at + statement.size();
        }
    }

    // Every page shows the numbers 1 to 5 over the level names, the keys that type a level in
    // when the forms are entered, and the title line given, folded to one line.
    void everyPage_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::newRow("without title") << QString() << QString();
        QTest::newRow("team, round and return date")
            << QStringLiteral("Team Nord,\n Herbst 2026,  zurück bis 20.11.")
            << QStringLiteral("Team Nord, Herbst 2026, zurück bis 20.11.");
    }
    void everyPage() {
        QFETCH(QString, title);
        QFETCH(QString, line);
        const QStringList pages = pageTexts(questionnairePdf(title));
        QVERIFY(pages.size() >= 5);
        // The numbers stand in one line, the names in the line below.
        const QRegularExpression head(
            QStringLiteral("(?m)^.*Nr\\..*?\\b1\\s+2\\s+3\\s+4\\s+5\\s*$"));
        const QRegularExpression keys(QStringLiteral("(?m)^\\s*1\\s+2\\s+3\\s+4\\s+5\\s*$"));
        for (qsizetype page = 0; page < pages.size(); ++page) {
            const QString& text = pages[page];
            const QByteArray where = QByteArray("Seite ") + QByteArray::number(page + 1);
            QVERIFY2(text.contains(keys) || text.contains(head), where.constData());
            for (const char* level : answerLevelNames)
                QVERIFY2(text.contains(QString::fromUtf8(level)), where.constData());
            if (!line.isEmpty())
                QVERIFY2(text.contains(line), where.constData());
        }
    }

private:
    ScratchFolder scratch_;
    QString text_;
    QString squeezed_;
};

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QuestionnairePdfTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_questionnairepdf.moc"
