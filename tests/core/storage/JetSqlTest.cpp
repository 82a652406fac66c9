// The Jet SQL that the program writes and that people type, run on the engine.
#include "EngineFixture.h"

#include "core/shell/DayDate.h"
#include "core/storage/jet/JetFunctions.h"
#include "core/storage/jet/JetLike.h"

#include <ctime>

namespace velarin::test {
namespace {

// One statement and what it should give. expect() reads only the first character of expected to
// choose how to run it, so a row result that began with "=" or "!" could not be written as a Case.
struct Case {
    const char* sql;
    const char* expected; // rows; for an action "=n" rows changed; for an error "!number"
    // Values bound in order to the statement's PARAMETERS or ? markers. It defaults to empty, so
    // most cases give only the two strings.
    QList<FieldValue> params = {};
};

// Each test starts from the Idée and Analyse rows that SetUp writes. expect() rolls every case
// back, so a DELETE or UPDATE case never changes what the next case of the same list reads, and
// the cases can be reordered freely.
class JetSqlTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // When the base fixture skips the test, db must not be touched, so no table is made.
        if (IsSkipped())
            return;
        // DteMaj holds a day count whose fraction is the time of day. 35136.25 is 12 March 1996 at
        // 06:00 (0.25 × 24), which the Format case reads back as "12/03/96 06:00". Texte is never
        // filled and 3C has a NULL date, so SELECT * shows <null> in both places.
        db->createTable({QStringLiteral("Idée"),
                         {{QStringLiteral("Cluq"), FieldType::Text, 12}, {QStringLiteral("Titre"), FieldType::Memo, 0},
                          {QStringLiteral("Texte"), FieldType::Memo, 0}, {QStringLiteral("DteMaj"), FieldType::Date, 0}},
                         {{QStringLiteral("SYSCluqIdx"), {QStringLiteral("Cluq")}, true, true}}});
        db->createTable({QStringLiteral("Analyse"),
                         {{QStringLiteral("Clef"), FieldType::Text, 24}, {QStringLiteral("Cluq"), FieldType::Text, 12}},
                         {}});
        // 12 March 1996 is day 35136.
        db->execute(QStringLiteral("INSERT INTO Idée (Cluq, Titre, DteMaj) VALUES ('1A', 'Premier', 35136.25), "
                                   "('P2F', 'Provisoire', 35137.5), ('2B', 'Été', 35500), ('3C', 'élan', NULL)"));
        // Clef counts are PARIS 3, MER 2 and ÉTÉ 1, the order the GROUP BY … ORDER BY Count DESC
        // case expects. Cluq values 1A, 2B and 3C all appear, so TOP 1 … DESC in the subquery
        // picks 3C.
        db->execute(QStringLiteral("INSERT INTO Analyse VALUES ('PARIS','1A'), ('PARIS','2B'), ('PARIS','3C'), "
                                   "('MER','1A'), ('MER','3C'), ('ÉTÉ','2B')"));
    }

    // Rows as "a|b;c|d", or the number of rows an action changed.
    QString run(const QString& sql, const QList<FieldValue>& params)
    {
        // The statement is read from the current row to eof. A null field becomes "<null>" so it
        // stays distinct from an empty string, as with Nz(DteMaj), which shows as nothing between
        // two bars.
        auto s = db->openSnapshot(sql, params);
        QStringList rows;
        for (; !s->eof(); s->moveNext()) {
            QStringList fields;
            for (int i = 0; i < s->fieldCount(); ++i)
                fields << (s->value(i).isNull() ? QStringLiteral("<null>") : s->value(i).toString());
            rows << fields.join(QLatin1Char('|'));
        }
        // An empty result joins to "", which is what the parameter case with quotes in its value
        // expects.
        return rows.join(QLatin1Char(';'));
    }

    // Runs a case in a transaction that is rolled back.
    void expect(const Case& c)
    {
        const QString sql = QString::fromUtf8(c.sql);
        const QString expected = QString::fromUtf8(c.expected);
        // Each failure in the loop names its statement, since all the cases share one test.
        SCOPED_TRACE(c.sql);
        // The transaction is opened before the statement runs, so even an action that fails
        // part-way is undone by the rollback below.
        db->beginTrans();
        try {
            // Action cases go through execute, whose return value is the number of rows changed,
            // printed as "=n".
            if (expected.startsWith(QLatin1Char('=')))
                EXPECT_EQ(QStringLiteral("=%1").arg(db->execute(sql, c.params)), expected);
            else
                EXPECT_EQ(run(sql, c.params), expected);
        } catch (const DbError& e) {
            // Only DbError is caught. A case that expects rows but throws fails with the error
            // text, and a case that expects "!n" but runs fails when its rows are compared with
            // "!n".
            EXPECT_EQ(QStringLiteral("!%1").arg(e.number()), expected) << e.description().toStdString();
        }
        // This is reached after either branch because the catch does not rethrow.
        db->rollback();
    }
};

TEST_P(JetSqlTest, StatementsGiveTheExpectedRows)
{
    // Worked cases. TOP 10 PERCENT of 4 rows gives 1 and TOP 50 PERCENT gives 2, so DESC order
    // (P2F, 3C, 2B, 1A) yields P2F;3C. CVDate reads "12/03/96" day-first as 35136, which equals
    // int(35136.25). '?LAN' matches élan, and '#[!a]' matches 2B and 3C but not 1A, because A
    // counts as a. Counting 'par*' gives 3, 'MERE*' 0 and 'ÉTÉ*' 1, for 4 in all. #03/12/1996# is
    // month-first, so 35136.25, 35137.5 and 35500 are later, and the NULL row is left out. The
    // quoted parameter is compared as one whole value and matches nothing.
    const Case cases[] = {
        {"SELECT * FROM idée WHERE Cluq Not Like 'P*' ", "1A|Premier|<null>|35136.25;2B|Été|<null>|35500;3C|élan|<null>|<null>"},
        {"DELETE * FROM Idée WHERE Idée.Cluq Like'P*';", "=1"},
        {"DELETE Idée.* FROM Idée WHERE Idée.Texte = '' AND Idée.Titre = '';", "=0"},
        {"SELECT Clef,Count(Clef) FROM Analyse GROUP BY Clef ORDER BY Count(Clef) DESC", "PARIS|3;MER|2;ÉTÉ|1"},
        {"SELECT Cluq FROM Idée WHERE int(DteMaj) = CVDate(\"12/03/96\")", "1A"},
        {"SELECT TOP 10 PERCENT Cluq FROM Idée ORDER BY Cluq", "1A"},
        {"SELECT TOP 50 PERCENT Cluq FROM Idée ORDER BY Cluq DESC", "P2F;3C"},
        {"SELECT TOP 2 Cluq FROM Idée ORDER BY Cluq DESC", "P2F;3C"},
        {"SELECT Cluq FROM Idée WHERE Cluq IN (SELECT TOP 1 Cluq FROM Analyse ORDER BY Cluq DESC)", "3C"},
        {"SELECT DISTINCTROW Clef FROM Analyse WHERE Clef Like 'é*'", "ÉTÉ"},
        {"SELECT Cluq FROM Idée WHERE Titre Like '[p-q]*' ORDER BY Cluq", "1A;P2F"},
        {"SELECT Count(*) FROM Analyse WHERE Clef Like 'par*' OR Clef Like 'MERE*' OR Clef Like 'ÉTÉ*'", "4"},
        {"SELECT Cluq FROM Idée WHERE Titre Like '?LAN' OR Cluq Like '#[!a]'", "2B;3C"},
        {"SELECT Cluq & '-' & Titre FROM Idée WHERE Cluq = \"2b\"", "2B-Été"},
        {"SELECT Cluq FROM [Idée] WHERE DteMaj > #03/12/1996# ORDER BY Cluq", "1A;2B;P2F"},
        {"SELECT Cluq FROM Idée WHERE DteMaj < #1996-03-13# ", "1A"},
        {"SELECT Count(*) FROM Idée WHERE DteMaj Is Null AND True", "1"},
        {"SELECT Count(*) FROM IDÉE, [IDÉE] AS i2 WHERE IDÉE.Cluq = i2.Cluq", "4"},
        {"SELECT UCase(Titre), LCase(Titre), Len(Titre), Left(Titre,2), Right(Titre,2), Mid(Titre,2,3), "
         "Mid(Titre,2), InStr(Titre,'T'), InStr(3,Titre,'T') FROM Idée WHERE Cluq='2B'",
         "ÉTÉ|été|3|Ét|té|té|té|2|0"},
        {"SELECT Year(DteMaj), Month(DteMaj), Day(DteMaj), Format(DteMaj,'yyyy-mm-dd'), "
         "Format(DteMaj,'dd/mm/yy hh:nn') FROM Idée WHERE Cluq='1A'",
         "1996|3|12|1996-03-12|12/03/96 06:00"},
        {"SELECT Val('12,5 kg'), Val(' 3 4.5x'), CCur(1.23456), Nz(DteMaj, 0), Nz(DteMaj), "
         "IIf(Cluq='3C', 'oui', 'non'), Trim('  a b  ') FROM Idée WHERE Cluq='3C'",
         "12|34.5|1.2346|0||oui|a b"},
        {"SELECT 7 Mod 3, 2 & 3, False", "1|23|0"},
        {"PARAMETERS [Depuis le] DateTime; SELECT Cluq FROM Idée WHERE DteMaj >= [Depuis le] ORDER BY Cluq", "2B", {35500}},
        {"PARAMETERS Code Text; SELECT Cluq FROM Idée WHERE Cluq = Code", "", {QStringLiteral("1A' OR 'x'='x")}},
        {"UPDATE Idée SET Titre = Titre & ' !' WHERE Cluq Like 'p*'", "=1"},
        {"SELECT * FROM Idée; DROP TABLE Idée", "!3075"},
        {"SELECT 'abc FROM Idée", "!3075"},
        {"SELECT * FROM Absente", "!3078"},
        {"SELECT TOP FROM Idée", "!3075"},
        {"ATTACH DATABASE '/tmp/x' AS x", "!3075"},
        {"SELECT * FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c)", "!3075"},
        {"SELECT Cluq FROM Idée WHERE DteMaj = #31/31/1999#", "!3075"},
    };
    // Every case runs in its own rolled-back transaction, so they all see the four rows from
    // SetUp.
    for (const Case& c : cases)
        expect(c);
}

// What the old dialect answers, where SQL engines answer otherwise.
TEST_P(JetSqlTest, AnswersAsTheOldDialectDoes)
{
    // 14 June 2001 is day 37056, and .4375 is 10:30 (0.4375 × 24 = 10.5). Alpha's Numéro is NULL,
    // which the & and IsNull cases depend on.
    db->createTable({QStringLiteral("Fiche"),
                     {{QStringLiteral("Titre"), FieldType::Text, 20}, {QStringLiteral("Numéro"), FieldType::Text, 8},
                      {QStringLiteral("Domaine"), FieldType::Text, 20}, {QStringLiteral("Liens"), FieldType::Long, 0},
                      {QStringLiteral("Date_émission"), FieldType::Date, 0},
                      {QStringLiteral("Publiée"), FieldType::YesNo, 0}},
                     {}});
    // 14 June 2001 is day 37056.
    db->execute(QStringLiteral("INSERT INTO Fiche VALUES ('Alpha', NULL, 'Art', 3, 37056.4375, True), "
                               "('Beta', '7', 'Art', 0, 37057, False), ('Gamma', '9', 'Bio', 2, 37058, True)"));
    const Case cases[] = {
        {"SELECT 'N° ' & 1 + 2", "N° 3"},
        {"SELECT 'a' + 'b', 1 + 2 * 3, 'x' & 1 + 2 & 'y', +5 - 2, 10 - 2 + 3, Liens + 1 FROM Fiche WHERE Titre = 'Alpha'",
         "ab|7|x3y|3|11|4"},
        {"SELECT 'Total: ' & Liens * 2, Titre & Numéro, Null & 'x' FROM Fiche WHERE Titre = 'Alpha'",
         "Total: 6|Alpha|x"},
        {"SELECT Titre & '-' & Numéro & '-' & Liens FROM Fiche ORDER BY Titre", "Alpha--3;Beta-7-0;Gamma-9-2"},
        {"SELECT Count(*) FROM Fiche WHERE #06/15/2001 08:00# = CVDate('15/06/2001 08:00')", "3"},
        {"SELECT Titre FROM Fiche WHERE (Liens > 0) = True ORDER BY Titre", "Alpha;Gamma"},
        {"SELECT Titre FROM Fiche WHERE (Liens > 0) <> True", "Beta"},
        {"SELECT Titre FROM Fiche WHERE Publiée = True ORDER BY Titre", "Alpha;Gamma"},
        {"SELECT Titre FROM Fiche WHERE Fiche.Publiée <> True OR Publiée = False", "Beta"},
        {"UPDATE Fiche SET Liens = True WHERE Titre = 'Beta'", "=1"},
        {"SELECT DISTINCTROW Domaine FROM Fiche ORDER BY Domaine", "Art;Art;Bio"},
        {"SELECT DISTINCTROW f.Domaine FROM Fiche AS f, Fiche AS g WHERE f.Titre = g.Titre ORDER BY f.Domaine",
         "Art;Bio"},
        {"SELECT TOP 1 Domaine FROM Fiche ORDER BY Domaine", "Art;Art"},
        {"SELECT Count(*) FROM (SELECT TOP 1 Titre FROM Fiche WHERE Liens >= 0 ORDER BY Domaine)", "2"},
        {"SELECT TOP 2 Titre FROM Fiche ORDER BY Liens DESC", "Alpha;Gamma"},
        {"SELECT Format(Date_émission, 'ddddd'), Format(Date_émission, 'Short Date'), "
         "Format(Date_émission, 'Long Date'), Format(Date_émission, 'Short Time'), Format(0.5, 'Percent'), "
         "Format(Liens, 'Yes/No') FROM Fiche WHERE Titre = 'Alpha'",
         "14/06/2001|14/06/2001|jeudi 14 juin 2001|10:30|50,00%|Oui"},
        {"SELECT Round(2.5), Round(3.5), Round(-2.5), Round(2.345, 2), 7 \\ 2, 7.6 \\ 2, 2 ^ 3, -2 ^ 2, Liens ^ 2 "
         "FROM Fiche WHERE Titre = 'Alpha'",
         "2|4|-2|2.34|3|4|8|-4|9"},
        {"SELECT Mid$('abcdef', 2, 3), Left$('abc', 2), Right$('abc', 2), UCase$('é'), LCase$('É'), Trim$('  x ')",
         "bcd|ab|bc|É|é|x"},
        {"SELECT Str(12), Str(-3), CStr(1.5), CInt(2.5), CLng(3.5), CDbl('1,5'), IsNull(Numéro), IsNull(Titre) "
         "FROM Fiche WHERE Titre = 'Alpha'",
         " 12|-3|1.5|2|4|1.5|-1|0"},
        {"SELECT DateAdd('m', 1, #2001/01/31#), DateAdd('d', 2, Date_émission), DateDiff('d', #2001/06/14#, "
         "#2001/07/01#), DateDiff('m', #2001/01/31#, #2001/02/01#), DatePart('q', #2001/06/14#), "
         "DatePart('yyyy', Date_émission) FROM Fiche WHERE Titre = 'Alpha'",
         "36950|37058.4375|17|1|2|2001"},
        {"SELECT DateValue('14/06/2001 10:30'), DateSerial(2001, 13, 1), Weekday(#2001/06/14#), Hour(#10:30#), "
         "Minute(Date_émission), Chr(65), Asc('A') FROM Fiche WHERE Titre = 'Alpha'",
         "37056|37257|5|10|30|A|65"},
        {"PARAMETERS [Domaine] Text; SELECT Titre FROM Fiche WHERE Fiche.Domaine = [Domaine] ORDER BY Titre",
         "Alpha;Beta", {QStringLiteral("Art")}},
        {"PARAMETERS [Domaine] Text; SELECT Titre FROM Fiche WHERE [Domaine] = Domaine", "Gamma",
         {QStringLiteral("Bio")}},
        {"SELECT Date_émission & '', Titre & ' ' & Date_émission, Fiche.Date_émission + 1 & '' FROM Fiche "
         "WHERE Titre = 'Alpha'",
         "14/06/2001 10:30:00|Alpha 14/06/2001 10:30:00|37057.4375"},
        {"SELECT Titre FROM Fiche WHERE Date_émission Like '15/06*' OR Fiche.Date_émission Not Like '*2001*'", "Beta"},
        {"SELECT Titre FROM Fiche WHERE Date_émission Not Like '*10:30*' ORDER BY Titre", "Beta;Gamma"},
        {"SELECT Null & Null, Numéro & Null, Numéro & '' FROM Fiche WHERE Titre = 'Alpha'", "<null>|<null>|"},
        {"SELECT Year('14/06/2001'), Month('14/06/2001 10:30'), Day('2001-06-14'), Weekday('14/06/2001'), "
         "Hour('14/06/2001 10:30'), Minute('14/06/2001 10:30'), DatePart('m', '14/06/2001'), "
         "DateAdd('d', 1, '14/06/2001'), DateDiff('d', '14/06/2001', '01/07/2001'), "
         "DateDiff('d', #2001/06/14#, '01/07/2001'), DateDiff('d', '14/06/2001', #2001/07/01#)",
         "2001|6|14|5|10|30|6|37057|17|17|17"},
        {"PARAMETERS [Quand] DateTime; SELECT Year([Quand]), Month([Quand])", "2001|6", {37056.4375}},
        {"SELECT 1 ^", "!3075"},
        {"SELECT & 'x'", "!3075"},
    };
    // The cases were rolled back, so from here Fiche holds the three rows as inserted; Beta's
    // Liens is still 0, not the True that one case set.
    for (const Case& c : cases)
        expect(c);

    // Actions through a join.
    db->createTable({QStringLiteral("Suite"),
                     {{QStringLiteral("Titre"), FieldType::Text, 20}, {QStringLiteral("Poids"), FieldType::Long, 0}},
                     {}});
    db->execute(QStringLiteral("INSERT INTO Suite VALUES ('Alpha', 10), ('Gamma', 20)"));
    // Only Gamma has Poids over 15 (20), so one row changes: Liens becomes 20 and Numéro becomes
    // 'x'. Alpha keeps 3 and <null>, as the next check shows.
    EXPECT_EQ(db->execute(QStringLiteral("UPDATE Fiche INNER JOIN Suite ON Fiche.Titre = Suite.Titre "
                                         "SET Fiche.Liens = Suite.Poids, Numéro = 'x' WHERE Suite.Poids > 15")),
              1);
    EXPECT_EQ(run(QStringLiteral("SELECT Titre, Liens, Numéro FROM Fiche ORDER BY Titre"), {}),
              QStringLiteral("Alpha|3|<null>;Beta|0|7;Gamma|20|x"));
    // Only Alpha has Poids under 15 (10), so it is the one row deleted, leaving Beta and Gamma.
    EXPECT_EQ(db->execute(QStringLiteral("DELETE Fiche.* FROM Fiche INNER JOIN Suite ON Fiche.Titre = Suite.Titre "
                                         "WHERE Suite.Poids < 15")),
              1);
    EXPECT_EQ(run(QStringLiteral("SELECT Titre FROM Fiche ORDER BY Titre"), {}), QStringLiteral("Beta;Gamma"));
}

// Texts compare, group and sort without regard to case, accented letters
// included, in the French order; an accent still counts.
TEST_P(JetSqlTest, TextsCompareWithoutRegardToCaseAccentsIncluded)
{
    // Clef1 has a non-unique index, so the equality and IN cases also run where an index can be
    // used.
    db->createTable({QStringLiteral("Mot"),
                     {{QStringLiteral("Clef1"), FieldType::Text, 20}, {QStringLiteral("Titre"), FieldType::Text, 30}},
                     {{QStringLiteral("Clef1Idx"), {QStringLiteral("Clef1")}, false, false}}});
    // Three keys differ only in case (ÉTÉ, été, Été), ete lacks the accents, and hiver is
    // different. So = 'été' counts 3, <> 'été' counts 2, DISTINCT gives 3 groups, and the group
    // counts 3, 1, 1 reduce to "1;3".
    db->execute(QStringLiteral("INSERT INTO Mot VALUES ('ÉTÉ', 'Traité'), ('été', 'Étoiles'), ('Été', 'abri'), "
                               "('ete', 'Zèbre'), ('hiver', 'étui')"));
    // More traces. A NULL parameter matches no row. 'été' together with 'HIVER' gives 4 rows.
    // Sorting puts Étoiles and étui between abri and Traité, so an accented capital sorts with its
    // plain letter, and BETWEEN 'e' AND 'f' keeps just those two.
    const Case cases[] = {
        {"SELECT Count(*) FROM Mot WHERE Clef1 = 'été'", "3"},
        {"SELECT Count(*) FROM Mot WHERE 'ÉtÉ' = Mot.Clef1 AND Titre <> 'abri'", "2"},
        {"PARAMETERS [Quelle] Text; SELECT Count(*) FROM Mot WHERE Clef1 = [Quelle]", "3", {QStringLiteral("ÉTÉ")}},
        {"SELECT Count(*) FROM Mot WHERE Clef1 = ? OR ? = Clef1", "4", {QStringLiteral("été"), QStringLiteral("HIVER")}},
        {"SELECT Count(*) FROM Mot WHERE Clef1 = ?", "0", {FieldValue()}},
        {"SELECT Count(*) FROM Mot WHERE Clef1 = 'ete'", "1"},
        {"SELECT Count(*) FROM Mot WHERE Clef1 <> 'été'", "2"},
        {"SELECT Count(*) FROM Mot WHERE Clef1 IN ('ÉTÉ', 'Hiver')", "4"},
        {"SELECT Count(*) FROM Mot WHERE Clef1 NOT IN ('ÉTÉ')", "2"},
        {"SELECT Count(*) FROM (SELECT DISTINCT Clef1 FROM Mot)", "3"},
        {"SELECT DISTINCT Count(*) FROM Mot GROUP BY Clef1 ORDER BY Count(*)", "1;3"},
        {"SELECT Titre FROM Mot ORDER BY Titre", "abri;Étoiles;étui;Traité;Zèbre"},
        {"SELECT Titre FROM Mot WHERE Titre BETWEEN 'e' AND 'f' ORDER BY Titre DESC", "étui;Étoiles"},
        {"SELECT Titre FROM Mot WHERE Titre < 'F' AND Clef1 < 'h' ORDER BY Mot.Titre", "abri;Étoiles"},
        {"UPDATE Mot SET Titre = 'Saison' WHERE Clef1 = 'ÉtÉ'", "=3"},
    };
    for (const Case& c : cases)
        expect(c);
}

// The time zone of the program for the length of a test.
class ProgramTimeZone {
public:
    // m_had records whether TZ existed at all, so an unset TZ is restored as unset rather than as
    // an empty value.
    explicit ProgramTimeZone(const char* zone) : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // tzset makes the C library's local time functions read the new TZ now, not when they next
        // happen to.
        tzset();
    }
    ~ProgramTimeZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        // This runs after TZ is restored so later tests get the zone they started with.
        tzset();
    }

private:
    QByteArray m_old;
    bool m_had;
};

// Two zones a day apart: wherever the server stands, its own day differs from
// the program's in at least one of them.
TEST_P(JetSqlTest, TodayIsTheProgramsDayWhereverTheServerStands)
{
    // The two zones are many hours apart on either side of UTC, so at any moment at least one of
    // them is on a different calendar day from a given server.
    for (const char* zone : {"Pacific/Kiritimati", "Pacific/Pago_Pago"}) {
        ProgramTimeZone inZone(zone);
        // The base is closed and opened again inside each zone, so the new connection starts while
        // TZ holds that zone.
        db.reset();
        db = engine.openDatabase(path, opening());
        const auto today = db->openSnapshot(QStringLiteral("SELECT Date()"));
        // QDate::currentDate reads local time through TZ, so Date() must give the program's day,
        // not the server's.
        EXPECT_EQ(today->value(0).toDouble(), toDayCount(QDate::currentDate())) << zone;
    }
}

// Int goes down to the whole number below, Fix toward zero; DateText reads a day
// count as a date does as text, to the nearest second, and Day takes the date part
// (before 1900 the time of day still counts forward from it).
TEST_P(JetSqlTest, NumbersAndDatesReadAlikeOnBothEngines)
{
    // Each row gives one day count and its four readings. Worked examples: 0.7 of a day is 16:48
    // (16.8 hours). -1.5 gives Int -2 and Fix -1, and it reads as 29/12/1899 12:00:00.
    // 35136.999999 rounds up to midnight of the 13th as text while Day stays 12. 0.0000058 of a
    // day is about 0.5 seconds, so 35136.5000058 shows 12:00:01. A whole day shows no time part.
    const struct {
        FieldValue days;
        const char* expected; // Int|Fix|DateText|Day
    } cases[] = {
        {2.7, "2|2|01/01/1900 16:48:00|1"},
        {-1.5, "-2|-1|29/12/1899 12:00:00|29"},
        {-2.0, "-2|-2|28/12/1899|28"},
        {35136.25, "35136|35136|12/03/1996 06:00:00|12"},
        {35136.999999, "35136|35136|13/03/1996|12"},
        {35136.5000058, "35136|35136|12/03/1996 12:00:01|12"},
        {-657434.0, "-657434|-657434|01/01/0100|1"},
        {2958465.5, "2958465|2958465|31/12/9999 12:00:00|31"},
        {2958466.0, "2958466|2958466|<null>|1"},
        {FieldValue(), "<null>|<null>|<null>|<null>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // The value is bound as a Double parameter, so both engines get the same number rather
        // than a literal each parses in its own way.
        EXPECT_EQ(run(QStringLiteral("PARAMETERS x Double; SELECT Int(x), Fix(x), DateText(x), Day(x)"), {c.days}),
                  QString::fromUtf8(c.expected));
    }
}

// Now() is the person's local time, even when the server's sessions start in a
// zone half a day away.
TEST_P(JetSqlTest, NowIsThePersonsLocalTime)
{
    // The server zone is chosen about half a day from the local offset. Under the well-known sign
    // reversal of the Etc zones, Etc/GMT+12 is UTC−12 and Etc/GMT-14 is UTC+14.
    const bool east = QDateTime::currentDateTime().offsetFromUtc() >= 0;
    // PGTZ, the PostgreSQL client's session time zone variable, is set only around this one
    // openDatabase call, then removed so other connections are not affected.
    qputenv("PGTZ", east ? "Etc/GMT+12" : "Etc/GMT-14");
    auto other = engine.openDatabase(path, opening());
    qunsetenv("PGTZ");
    const double now = other->openSnapshot(QStringLiteral("SELECT Now()"))->rows()[0][0].toDouble();
    // This allows one hour of difference, so a server zone that leaked into Now() would miss by
    // many hours and fail.
    EXPECT_NEAR(now, toDayCount(QDateTime::currentDateTime()), 1.0 / 24);
}

TEST(JetLike, PatternsIgnoreCaseAccentsIncluded)
{
    // The cases show that case is ignored but accents are not (ete does not match été). [*] and
    // [-] are read as literals, an unclosed "a[b" matches itself, "*" matches the empty string
    // while "?" needs one character, and # needs a digit.
    const struct {
        const char* text;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"PARIS", "PAR*", true},      {"paris", "PAR*", true},     {"PA", "PAR*", false},
        {"ÉTÉ", "été", true},         {"été", "ÉT?", true},        {"ete", "été", false},
        {"A1", "A#", true},           {"AB", "A#", false},         {"b", "[a-c]", true},
        {"B", "[a-c]", true},         {"d", "[!a-c]", true},       {"b", "[!a-c]", false},
        {"a*b", "a[*]b", true},       {"axb", "a[*]b", false},     {"abc", "*", true},
        {"", "*", true},              {"", "?", false},            {"abcabd", "*ab?", true},
        {"a[b", "a[b", true},         {"x-y", "x[-]y", true},      {"mississippi", "*sip*", true},
        {"mississippi", "m*s*z", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JetLike::matches(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.matches)
            << c.text << " Like " << c.pattern;
}

TEST(JetFunctions, FrenchDatesAreDayFirstAndLiteralsMonthFirst)
{
    // The text is read day-first: 12/03/96 is 12 March 1996, day 35136, and a time of 12:00 adds
    // 0.5.
    EXPECT_EQ(JetFunctions::parseFrenchDate(QStringLiteral("12/03/96")), 35136.0);
    EXPECT_EQ(JetFunctions::parseFrenchDate(QStringLiteral("12-03-1996 12:00")), 35136.5);
    // The two-digit year 29 is read as 2029, while 96 in the line above is read as 1996.
    EXPECT_EQ(JetFunctions::parseFrenchDate(QStringLiteral("01/01/29")), JetFunctions::parseFrenchDate(QStringLiteral("1/1/2029")));
    // Date literals are month-first: 03/12/1996 is the same 12 March as the day-first text above.
    EXPECT_EQ(JetFunctions::parseLiteralDate(QStringLiteral("03/12/1996")), 35136.0);
    // 30 February is refused, so the date is not rolled over into March.
    EXPECT_FALSE(JetFunctions::parseFrenchDate(QStringLiteral("30/02/2000")));
    EXPECT_FALSE(JetFunctions::parseFrenchDate(QStringLiteral("demain")));
    // val keeps the exponent and stops at the first character that cannot continue the number;
    // text that does not start with a number gives 0.
    EXPECT_DOUBLE_EQ(JetFunctions::val(QStringLiteral("-1.5e2xyz")), -150.0);
    EXPECT_DOUBLE_EQ(JetFunctions::val(QStringLiteral("abc")), 0.0);
}

// Instantiates each TEST_P of JetSqlTest for every Backend; GetParam() gives the engine of each
// run.
VELARIN_ON_BOTH_ENGINES(JetSqlTest);

} // namespace
} // namespace velarin::test
