// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The printed questionnaire read back as text: the title, the form number line, the
// introduction, every statement whole and in number order, and the five level names.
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
