// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bericht.h"
#include "catalogue.h"
#include "evaluationresult.h"
#include "nativename.h"
#include "organisation.h"
#include "organisationreport.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <map>
#include <sys/stat.h>

using namespace testsupport;

namespace {

// A team of `size`: member i answers every statement with level (i + shift) % 5 and leaves
// statement 3 + i open, so that teams differ and not every statement has all answers.
bool writeMembers(const QDir& dir, int size, int shift) {
    for (int i = 0; i < size; ++i)
        if (!writeAnswerFile(dir, QStringLiteral("m%1.dat").arg(i),
                             recordWith((i + shift) % 5, {{3 + i, -1}})))
            return false;
    return true;
}

// One organisation of the table: team name → size; "" for the files lying in the folder itself;
// a negative size is a folder without answer files.
using Teams = std::map<QString, int>;

bool writeOrganisation(const QDir& dir, const Teams& teams) {
    int shift = 0;
    for (const auto& [name, size] : teams) {
        if (!name.isEmpty() && !dir.mkdir(name))
            return false;
        const QDir team(dir.filePath(name.isEmpty() ? QStringLiteral(".") : name));
        if (size > 0 && !writeMembers(team, size, shift++))
            return false;
    }
    return true;
}

// Every answer file of the organisation copied into one folder: the whole, evaluated as one team.
EvaluationResult evaluatedTogether(const QDir& organisation, const QDir& pool) {
    int n = 0;
    const auto copyFrom = [&](const QDir& team) {
        for (const QString& file : team.entryList({QStringLiteral("*.dat")}, QDir::Files))
            QFile::copy(team.filePath(file), pool.filePath(QStringLiteral("%1.dat").arg(n++)));
    };
    copyFrom(organisation);
    for (const QString& team : organisation.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        copyFrom(QDir(organisation.filePath(team)));
    return evaluateGroupFolder(pool.path());
}

// The column's values against the evaluation of the same files alone: each shown value is that
// evaluation's.
void compareShownValues(const OrganisationColumn& column, const EvaluationResult& alone) {
    QCOMPARE(column.participants(), alone.participants);
    QVERIFY(alone.evaluated());
    for (int area = 1; area <= kAreaCount; ++area)
        if (const auto percent = column.areaPercent(area))
            QCOMPARE(*percent, alone.percentOfArea(area));
    for (int question = 1; question <= kQuestionCount; ++question)
        if (const auto percent = column.statementPercent(question))
            QCOMPARE(*percent, alone.gauge(question));
}

// No row lets the withheld answers be computed: the answers behind the withheld values of a
// row add up to none or to at least the minimum, or the organisation's value is withheld too.
void verifyNoSubtraction(const Organisation& organisation) {
    const auto check = [&](const auto& count, const auto& shown, const QString& row) {
        std::uint64_t withheld = 0;
        for (const OrganisationColumn& team : organisation.teams)
            if (!shown(team))
                withheld += count(team);
        QVERIFY2(withheld == 0 || withheld >= organisation.minimum || !shown(organisation.whole),
                 qPrintable(row));
    };
    for (int area = 1; area <= kAreaCount; ++area) {
        check([&](const OrganisationColumn& c) { return c.result.participantsInArea(area); },
              [&](const OrganisationColumn& c) { return c.areaPercent(area).has_value(); },
              QStringLiteral("Bereich %1").arg(area));
    }
    for (int question = 1; question <= kQuestionCount; ++question)
        check([&](const OrganisationColumn& c) { return c.result.answeredCount(question); },
              [&](const OrganisationColumn& c) { return c.statementPercent(question).has_value(); },
              QStringLiteral("Aussage %1").arg(question));
}

QByteArray runBerichtOn(const QStringList& arguments, int& status, QString& errors) {
    QString printed;
    QTextStream out(&printed), err(&errors);
    status = runBericht(arguments, out, err);
    out.flush();
    err.flush();
    return printed.toUtf8();
}

} // namespace

class OrganisationTest : public QObject {
    Q_OBJECT

private slots:
    // What every organisation shows: each team's values are its own evaluation's, the
    // organisation's are those of all files pooled, the teams below the minimum and those that
    // protect them are withheld, and no subtraction reveals fewer than the minimum.
    void teamsBesideTheWhole_data() {
        QTest::addColumn<Teams>("teams");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QStringList>("belowMinimum");
        QTest::addColumn<QStringList>("protecting");
        QTest::addColumn<bool>("wholeShown");
        QTest::newRow("five teams, two small ones protect each other")
            << Teams{{"a", 6}, {"b", 7}, {"c", 8}, {"d", 3}, {"e", 2}} << 5 << QStringList{"d", "e"}
            << QStringList{} << true;
        QTest::newRow("6, 8 and 2: the 6 protects the 2")
            << Teams{{"a", 6}, {"b", 8}, {"c", 2}} << 5 << QStringList{"c"} << QStringList{"a"}
            << true;
        QTest::newRow("6, 8 and 2 with a minimum of 1")
            << Teams{{"a", 6}, {"b", 8}, {"c", 2}} << 1 << QStringList{} << QStringList{} << true;
        QTest::newRow("an organisation of 4 in two teams")
            << Teams{{"a", 2}, {"b", 2}} << 5 << QStringList{"a", "b"} << QStringList{} << false;
        QTest::newRow("loose files are one more team")
            << Teams{{"", 5}, {"a", 6}} << 5 << QStringList{} << QStringList{} << true;
        QTest::newRow("an empty team shows 0 and withholds nothing")
            << Teams{{"a", 5}, {"b", 6}, {"leer", -1}} << 5 << QStringList{} << QStringList{}
            << true;
    }
    void teamsBesideTheWhole() {
        QFETCH(Teams, teams);
        QFETCH(int, minimum);
        QFETCH(QStringList, belowMinimum);
        QFETCH(QStringList, protecting);
        QFETCH(bool, wholeShown);
        QTemporaryDir dir, pool;
        const QDir root(dir.path());
        QVERIFY(writeOrganisation(root, teams));
        QString problem;
        const Organisation organisation =
            evaluateOrganisation(root.path(), std::uint64_t(minimum), &problem);
        QCOMPARE(problem, QString());

        QStringList names, small, protectors;
        for (const OrganisationColumn& team : organisation.teams) {
            names << team.name;
            if (team.withheld == OrganisationColumn::Withheld::BelowMinimum)
                small << team.name;
            if (team.withheld == OrganisationColumn::Withheld::ProtectsOthers)
                protectors << team.name;
            const QString folder = team.name == looseFilesTeamName() ? QString() : team.name;
            const int size = teams.at(folder);
            QCOMPARE(team.participants(), std::uint64_t(std::max(size, 0)));
            if (!team.shown() || size <= 0) {
                for (int area = 1; area <= kAreaCount; ++area)
                    QVERIFY(!team.areaPercent(area));
                for (int question = 1; question <= kQuestionCount; ++question)
                    QVERIFY(!team.statementPercent(question));
                continue;
            }
            compareShownValues(team, evaluateGroupFolder(team.folder));
        }
        QStringList expectedNames;
        for (const auto& [name, size] : teams)
            if (!name.isEmpty())
                expectedNames << name;
        if (teams.count(QString()) != 0)
            expectedNames << looseFilesTeamName();
        QCOMPARE(names, expectedNames);
        QCOMPARE(small, belowMinimum);
        QCOMPARE(protectors, protecting);
        QCOMPARE(organisation.whole.shown(), wholeShown);
        compareShownValues(organisation.whole, evaluatedTogether(root, QDir(pool.path())));
        verifyNoSubtraction(organisation);
        // The sentence names every withheld team, and is there exactly when something is.
        const QString sentence = organisation.withheldText();
        for (const QString& name : small + protectors)
            QVERIFY2(sentence.contains(QStringLiteral("„%1“").arg(name)), qPrintable(sentence));
        QCOMPARE(sentence.isEmpty(),
                 small.isEmpty() && protectors.isEmpty() && !organisation.withholdsValues());
    }

    // A statement that too few answered is withheld in a team that is shown, and so is the
    // smallest other answer count of that statement that would give it away.
    void valuesRestingOnTooFewAnswers() {
        QTemporaryDir dir;
        const QDir root(dir.path());
        QVERIFY(root.mkdir("a") && root.mkdir("b"));
        // In team a only two of six answer statement 40; in team b all six do.
        for (int i = 0; i < 6; ++i) {
            QVERIFY(writeAnswerFile(QDir(root.filePath("a")), QStringLiteral("%1.dat").arg(i),
                                    i < 2 ? recordWithAll(3) : recordWith(1, {{40, -1}})));
            QVERIFY(writeAnswerFile(QDir(root.filePath("b")), QStringLiteral("%1.dat").arg(i),
                                    recordWithAll(2)));
        }
        QString problem;
        const Organisation organisation = evaluateOrganisation(root.path(), 5, &problem);
        QCOMPARE(problem, QString());
        QVERIFY(organisation.teams[0].shown() && organisation.teams[1].shown());
        QVERIFY(!organisation.teams[0].statementPercent(40));
        QVERIFY(!organisation.teams[1].statementPercent(40));
        QVERIFY(organisation.whole.statementPercent(40));
        QVERIFY(organisation.teams[0].statementPercent(41));
        QVERIFY(organisation.withholdsValues());
        verifyNoSubtraction(organisation);
    }

    // Teams with files that cannot be read name them; the rest is pooled.
    void unreadableFilesAreNamed() {
        QTemporaryDir dir;
        const QDir root(dir.path());
        QVERIFY(writeOrganisation(root, {{"a", 5}, {"b", 5}}));
        QVERIFY(writeFile(root.filePath("b/kurz.dat"), QByteArray(10, 'x')));
        QString problem;
        const Organisation organisation = evaluateOrganisation(root.path(), 5, &problem);
        QCOMPARE(problem, QString());
        QCOMPARE(organisation.problems,
                 QStringList{QStringLiteral("b: Datei kurz.dat lässt sich nicht öffnen")});
        QCOMPARE(organisation.whole.participants(), std::uint64_t(10));
    }

    // Folders that are no organisation: status 3, a German message naming the folder, nothing
    // written. Bad usage: status 2.
    void badInput_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "missing" << QStringList{} << 3
                                 << "ist weder Datei noch Ordner";
        QTest::newRow("a file") << "file" << QStringList{} << 3 << "ist kein Ordner";
        QTest::newRow("a team, not an organisation")
            << "team" << QStringList{} << 3 << "enthält keine Teamordner";
        QTest::newRow("no answer file in any team")
            << "empty teams" << QStringList{} << 3 << "keine auswertbare Datei";
        QTest::newRow("a second path")
            << "organisation" << QStringList{"anderer"} << 2 << "keinen weiteren PFAD";
        QTest::newRow("with --verlauf")
            << "organisation" << QStringList{"--verlauf"} << 2 << "nicht mit --verlauf";
        QTest::newRow("with --rohdaten")
            << "organisation" << QStringList{"--rohdaten", "r.csv"} << 2 << "--rohdaten";
        QTest::newRow("with --vergleich")
            << "organisation" << QStringList{"--vergleich", "p.dat"} << 2 << "--vergleich";
    }
    void badInput() {
        QFETCH(QString, kind);
        QFETCH(QStringList, extra);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir dir, out;
        const QDir root(dir.path());
        QString folder = root.filePath("org");
        if (kind == "file")
            QVERIFY(writeAnswerFile(folder, recordWithAll(1)));
        if (kind == "team")
            QVERIFY(root.mkdir("org") && writeMembers(QDir(folder), 5, 0));
        if (kind == "empty teams")
            QVERIFY(root.mkpath("org/a") && root.mkpath("org/b"));
        if (kind == "organisation")
            QVERIFY(root.mkdir("org") && writeOrganisation(QDir(folder), {{"a", 5}}));
        int code = 0;
        QString errors;
        runBerichtOn(QStringList{QStringLiteral("--organisation"), folder, QStringLiteral("--pdf"),
                                 out.filePath("o.pdf"), QStringLiteral("--csv"),
                                 out.filePath("o.csv")} +
                         extra,
                     code, errors);
        QCOMPARE(code, status);
        QVERIFY2(errors.contains(message, Qt::CaseInsensitive), qPrintable(errors));
        if (status == 3)
            QVERIFY2(errors.contains(folder), qPrintable(errors));
        QCOMPARE(folderEntries(out.path()), QStringList());
    }

    // The CSV: the teams and the organisation as columns, eight area rows, 96 statement rows, the
    // participants and the sentence; a withheld column is empty in every value row.
    void csvColumnsAndRows() {
        QTemporaryDir dir, out;
        const QDir root(dir.path());
        QVERIFY(writeOrganisation(root, {{"a", 6}, {"b", 8}, {"c", 2}}));
        int status = 0;
        QString errors;
        runBerichtOn({QStringLiteral("--organisation"), root.path(), QStringLiteral("--csv"),
                      out.filePath("o.csv")},
                     status, errors);
        QCOMPARE(status, 0);
        const QList<QStringList> rows = parseCsv(readWholeFile(out.filePath("o.csv")));
        QCOMPARE(rows.size(), 1 + kAreaCount + kQuestionCount + 2);
        QCOMPARE(rows[0],
                 (QStringList{"Art", "Nr", "Bereich", "Text", "a", "b", "c", "Organisation"}));
        for (int row = 1; row <= kAreaCount + kQuestionCount; ++row) {
            QCOMPARE(rows[row][0],
                     row <= kAreaCount ? QStringLiteral("Bereich") : QStringLiteral("Aussage"));
            QCOMPARE(rows[row][4], QString()); // a protects c
            QCOMPARE(rows[row][6], QString()); // c is too small
        }
        QCOMPARE(rows[1][5],
                 QString::number(evaluateGroupFolder(root.filePath("b")).areaPercent[0]));
        QCOMPARE(rows[kAreaCount + kQuestionCount + 1],
                 (QStringList{"Teilnehmer", "", "", "", "6", "8", "2", "16"}));
        const QStringList note = rows.last();
        QCOMPARE(note[0], QStringLiteral("Hinweis"));
        QVERIFY(note[3].contains(QStringLiteral("„c“ (2 Teilnehmer)")));
        QVERIFY(note[3].contains(QStringLiteral("„a“ (6 Teilnehmer)")));
    }

    // A team's name is the folder's own: on the terminal its control characters are shown, in
    // the CSV a name that looks like a formula is text.
    void namesFromOutside() {
        QTemporaryDir dir, out;
        const QDir root(dir.path());
        QVERIFY(writeOrganisation(root,
                                  {{QStringLiteral("a\x1b[2Kb"), 5}, {QStringLiteral("=1+1"), 5}}));
        int status = 0;
        QString errors;
        const QString text = QString::fromUtf8(
            runBerichtOn({QStringLiteral("--organisation"), root.path()}, status, errors));
        QCOMPARE(status, 0);
        QVERIFY2(!text.contains(QChar(0x1b)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("a\\x1B[2Kb")), qPrintable(text));
        runBerichtOn({QStringLiteral("--organisation"), root.path(), QStringLiteral("--csv"),
                      out.filePath("o.csv")},
                     status, errors);
        QCOMPARE(status, 0);
        const QStringList heading = parseCsv(readWholeFile(out.filePath("o.csv"))).first();
        QVERIFY2(heading.contains(QStringLiteral("'=1+1")), qPrintable(heading.join(';')));
    }

    // An organisation folder named in Latin-1, as older systems store names: read by its bytes.
    void folderNamedAsBytes() {
        QTemporaryDir dir;
        const QString folder = fileNameFromNative(QFile::encodeName(dir.path()) + "/Gr\xfcn");
        QVERIFY(::mkdir(nativeFileName(folder).constData(), 0700) == 0);
        QVERIFY(::mkdir(nativeFileName(folder + QStringLiteral("/a")).constData(), 0700) == 0);
        for (int i = 0; i < 5; ++i)
            QVERIFY(writeAnswerFile(folder + QStringLiteral("/a/%1.dat").arg(i), recordWithAll(2)));
        QString problem;
        const Organisation organisation = evaluateOrganisation(folder, 5, &problem);
        QCOMPARE(problem, QString());
        QCOMPARE(displayFileName(organisation.name), QStringLiteral("Gr\\xFCn"));
        QCOMPARE(organisation.whole.participants(), std::uint64_t(5));
    }

    // Without an output option a short table: a line per team and one for the organisation.
    void summaryOnStandardOutput() {
        QTemporaryDir dir;
        const QDir root(dir.path());
        QVERIFY(writeOrganisation(root, {{"nord", 6}, {"sued", 5}}));
        int status = 0;
        QString errors;
        const QString text = QString::fromUtf8(
            runBerichtOn({QStringLiteral("--organisation"), root.path()}, status, errors));
        QCOMPARE(status, 0);
        QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(lines.size() >= 4);
        QVERIFY(lines[2].trimmed().startsWith(QStringLiteral("nord")));
        QVERIFY(lines[3].trimmed().startsWith(QStringLiteral("sued")));
        QVERIFY(lines[4].trimmed().startsWith(QStringLiteral("Organisation")));
        const std::int64_t first = evaluateGroupFolder(root.filePath("nord")).areaPercent[0];
        QVERIFY2(lines[2].contains(QStringLiteral("%1 %").arg(first)), qPrintable(lines[2]));
    }
};

QTEST_MAIN(OrganisationTest)
#include "tst_organisation.moc"
