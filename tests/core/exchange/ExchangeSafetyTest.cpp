// An exchange base is outside input: hostile rows are refused whole and said
// why, edits made seconds apart travel, references stay in step with ideas.
#include "ExchangeFixture.h"
#include "core/exchange/ExchangeFile.h"
#include "core/exchange/ExchangeOutcome.h"
#include "core/exchange/ExchangeReport.h"
#include "core/references/ReferenceIdList.h"

#include <QDir>

#include <algorithm>

#include <sqlite3.h>

namespace velarin::test {
namespace {

// Dates are counted in days, so one second is 1/86400 of a day and 10.0 / 24 is ten o'clock.
constexpr double kSecond = 1.0 / 86400;
const QString kNoKeys = QStringLiteral("'\?\?\?'"); // as SQL: no keys

class ExchangeSafetyTest : public ExchangeFixture {
protected:
    // Statements run on the exchange file as another program would write it.
    void writeByHand(const QStringList& statements)
    {
        // The schema is created only once; later calls add to the existing file.
        if (!QFileInfo::exists(exchangeFile)) {
            ASSERT_TRUE(BaseSchema::createStandardBase(engine, exchangeFile, errors, status));
        }
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(exchangeFile).constData(), &raw), SQLITE_OK);
        // Another program need not check what this one's engine checks.
        sqlite3_exec(raw, "PRAGMA ignore_check_constraints = ON", nullptr, nullptr, nullptr);
        // Each statement must succeed; only the first 200 characters are logged because some carry
        // a list of 20000 keys.
        for (const QString& sql : statements)
            EXPECT_EQ(sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
                << sql.left(200).toStdString();
        sqlite3_close(raw);
    }
    // Arguments go into the SQL as text, so callers pass literals already quoted: 'ZZZZ' for a
    // string, 45000 for a number, 'abc' to put text where DteMaj goes, 'a''b;--' to carry a quote.
    static QString ideaRow(const QString& cluq, const QString& updated, const QString& keys = kNoKeys,
                           const QString& docRef = QStringLiteral("' '"))
    {
        return QStringLiteral("INSERT INTO \"Idée\" (Cluq, Titre, Texte, DteMaj, DteCre, Analyse, DocRef) "
                              "VALUES (%1, 'Titre', 'Texte', %2, 44000, %3, %4)")
            .arg(cluq, updated, keys, docRef);
    }
    // Every reference lists exactly the ideas that name it, and counts them.
    void expectReferencesInStep(Database& target)
    {
        // For each reference, the identifiers parsed from Cluqs are compared with the ideas whose
        // DocRef names it, both sorted so order does not matter, and Liens must equal their
        // number.
        const auto refs = target.openSnapshot(QStringLiteral("SELECT DocRef, Cluqs, Liens FROM Référence"));
        for (const auto& ref : refs->rows()) {
            QStringList listed = ReferenceIdList::ids(ref[1].toString());
            QStringList naming;
            const auto ideas = target.openSnapshot(QStringLiteral("SELECT Cluq FROM Idée WHERE DocRef = ?"), {ref[0]});
            for (const auto& idea : ideas->rows())
                naming << idea[0].toString();
            listed.sort();
            naming.sort();
            EXPECT_EQ(listed, naming) << ref[0].toString().toStdString();
            EXPECT_EQ(ref[2].toInt(), naming.size()) << ref[0].toString().toStdString();
        }
    }
    QString referenceField(const char* docRef, const char* fieldName)
    {
        // fieldName is spliced inside brackets, so it must be a literal column name; simplified()
        // turns a stored A1  A2 into A1 A2.
        return value(db(), QStringLiteral("SELECT [%1] FROM Référence WHERE DocRef = ?").arg(QLatin1String(fieldName)),
                     {QString::fromLatin1(docRef)})
            .toString()
            .simplified();
    }
};

TEST_F(ExchangeSafetyTest, HostileRowsAreRefusedWholeAndTheReportSaysWhy)
{
    // 20000 keys joined by spaces make a list far longer than the 2048 the import accepts.
    QStringList manyKeys;
    for (int i = 0; i < 20000; ++i)
        manyKeys << QStringLiteral("K%1").arg(i);
    const struct {
        const char* id;
        QString row;
        const char* reason;
    } cases[] = {
        {"ZZZZ", ideaRow("'ZZZZ'", "45000"), "identificateur non valide"},
        {"NEW", ideaRow("'NEW'", "45000"), "identificateur non valide"},
        {"P1234", ideaRow("'P1234'", "45000"), "identificateur non valide"},
        {"../../x", ideaRow("'../../x'", "45000"), "identificateur non valide"},
        {"a'b;--", ideaRow("'a''b;--'", "45000"), "identificateur non valide"},
        {"abcdef12", ideaRow("'abcdef12'", "45000"), "identificateur non valide"},
        {"0000", ideaRow("'0000'", "45000"), "identificateur non valide"},
        {"1A01", ideaRow("'1A01'", "'abc'"), "DteMaj n'est pas une date valide"},
        {"1A02", ideaRow("'1A02'", "1e300"), "DteMaj n'est pas une date valide"},
        {"1A03", ideaRow("'1A03'", "-1e300"), "DteMaj n'est pas une date valide"},
        {"1A04", ideaRow("'1A04'", "9e999"), "DteMaj n'est pas une date valide"},
        {"1A05", ideaRow("'1A05'", "45000", "'" + manyKeys.join(' ') + "'"), "la liste des clefs dépasse 2048"},
        {"1A06", ideaRow("'1A06'", "45000", "'COURT " + QString(30, 'X') + "'"), "dépasse 24 caractères"},
        {"1A07", ideaRow("'1A07'", "45000", kNoKeys, "'" + QString(20, 'R') + "'"), "DocRef dépasse 12"},
        {"1A08", ideaRow("'1A08'", "45000", kNoKeys, "'R9'"), "référence R9 : le champ Titre dépasse 128"},
    };
    // One good row with two keys, and reference R9 whose 200-character title is too long; only row
    // 1A08 names R9.
    QStringList statements{ideaRow("'600D'", "45000", "'VOYAGE TRAIN'"),
                           "INSERT INTO \"Référence\" (DocRef, Titre, Cluqs, Liens) VALUES ('R9', '"
                               + QString(200, 'T') + "', ' ', 0)"};
    for (const auto& c : cases)
        statements << c.row;
    writeByHand(statements);

    ASSERT_TRUE(importAll());
    // The import as a whole succeeds: the good row is new and each case counts as one failure.
    EXPECT_EQ(counted(exchange.counters()), (std::vector<int>{1, 0, 0, static_cast<int>(std::size(cases))}));
    EXPECT_EQ(ideaCount(db()), 1);
    EXPECT_EQ(titleOf(db(), QStringLiteral("600D")), QStringLiteral("Titre"));
    EXPECT_EQ(value(db(), QStringLiteral("SELECT count(*) FROM Analyse")).toInt(), 2);
    // No reference arrives, since R9 came only with the refused 1A08.
    EXPECT_EQ(value(db(), QStringLiteral("SELECT count(*) FROM Référence")).toInt(), 0);

    const QString reportPath = ExchangeReport::pathIn(dirPath());
    EXPECT_EQ(exchange.report(), reportPath);
    EXPECT_EQ(progress.report, reportPath);
    QFile report(reportPath);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(report.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One header line naming the exchange file, then one line per refused row, each found by its
    // id and " : " prefix rather than by position.
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(std::size(cases)) + 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Importation depuis ") + exchangeFile)) << lines[0].toStdString();
    for (const auto& c : cases) {
        const QString start = QString::fromUtf8(c.id) + QStringLiteral(" : ");
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(start); });
        ASSERT_NE(line, lines.end()) << c.id;
        EXPECT_TRUE(line->contains(QString::fromUtf8(c.reason))) << line->toStdString();
    }

    // A transfer without failures leaves the report of the last one alone and names none.
    ASSERT_TRUE(importAll());
    // The same file again: 600D is now known and every hostile row fails a second time.
    EXPECT_EQ(counted(exchange.counters()), (std::vector<int>{0, 0, 1, static_cast<int>(std::size(cases))}));
    // Removing the file makes the export write a fresh one holding only 600D, so nothing fails.
    QFile::remove(exchangeFile);
    ASSERT_TRUE(exportAll());
    EXPECT_TRUE(exchange.report().isEmpty());
}

TEST_F(ExchangeSafetyTest, AnExchangeBaseWithoutItsIdentifierIndexSaysSo)
{
    // The base starts valid with one row; its identifier index is then looked up by the part of
    // its name the test knows and dropped by hand.
    writeByHand({ideaRow("'600D'", "45000")});
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(exchangeFile).constData(), &raw), SQLITE_OK);
    sqlite3_stmt* names = nullptr;
    sqlite3_prepare_v2(raw, "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE '%SYSCluqIdx%'", -1,
                       &names, nullptr);
    QStringList drops;
    while (sqlite3_step(names) == SQLITE_ROW)
        drops << QStringLiteral("DROP INDEX \"%1\"")
                     .arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(names, 0))));
    sqlite3_finalize(names);
    sqlite3_close(raw);
    // Exactly one matching index is expected, and that one is dropped.
    ASSERT_EQ(drops.size(), 1);
    writeByHand(drops);

    EXPECT_FALSE(importAll());
    EXPECT_TRUE(ui.lastText().endsWith(ExchangeFile::kNoIdIndex)) << ui.lastText().toStdString();
    // The import stops on the missing index before copying anything, leaving the base empty.
    EXPECT_EQ(ideaCount(db()), 0);
}

TEST_F(ExchangeSafetyTest, VersionsAreComparedWholeUnlessADateHasNoSeconds)
{
    const double ten = 45000 + 10.0 / 24; // 10:00:00
    const struct {
        double mine;
        double other;
        // Whether mine is an earlier version than other.
        bool older;
    } cases[] = {
        {ten + 5 * kSecond, ten + 25 * kSecond, true},     // changed twenty seconds later
        {ten + 25 * kSecond, ten + 5 * kSecond, false},
        {ten + 5 * kSecond, ten + 5 * kSecond, false},     // the same stored date
        {ten + 5 * kSecond, ten + 5 * kSecond + 1e-9, false}, // rounded by another engine
        {ten, ten + 30 * kSecond, false},                  // a base keeping minutes: the same minute
        {ten, ten + 60 * kSecond, true},
        {ten + 30 * kSecond, ten + 60 * kSecond, true},
    };
    // 1e-9 of a day is under a tenth of a millisecond, so those two count as equal; ten has no
    // seconds, so ten against ten + 30 s compares 10:00 with 10:00 and is not older, while ten +
    // 30 s against ten + 60 s compares 10:00 with 10:01 and is.
    for (const auto& c : cases)
        EXPECT_EQ(earlierVersion(c.mine, c.other), c.older) << c.mine << " " << c.other;
}

TEST_F(ExchangeSafetyTest, AnEditMadeSecondsAfterAnExportTravelsAndNothingIsWrittenBeside)
{
    // 45000.5 is noon, so the export happens at 12:00:05 and the edit at 12:00:25, twenty seconds
    // later within the same minute.
    const double exported = 45000.5 + 5 * kSecond;
    insertIdea(db(), QStringLiteral("B2"), QStringLiteral("Avant"), exported);
    ASSERT_TRUE(exportAll());
    // Hidden is included so that a journal or temporary file left beside the exchange file would
    // show up too.
    EXPECT_EQ(QDir(exchangeDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("IDEES.MDB")});
    editIdea(db(), QStringLiteral("B2"), QStringLiteral("Après"), exported + 20 * kSecond);
    ASSERT_TRUE(exportAll());
    // The edit made within the same minute still counts as an update because both dates carry
    // seconds.
    EXPECT_EQ(counted(exchange.counters()), (std::vector<int>{0, 1, 0, 0}));
    const auto exchanged = engine.openDatabase(exchangeFile, {});
    EXPECT_EQ(titleOf(*exchanged, QStringLiteral("B2")), QStringLiteral("Après"));
}

TEST_F(ExchangeSafetyTest, ReferencesListExactlyTheIdeasThatNameThemAfterAnyImport)
{
    // Locally A1 and A2 both name R1; the exchange holds newer A1 and A2 naming R2, whose list
    // holds both.
    insertIdea(db(), QStringLiteral("A1"), QStringLiteral("Première"), 45000);
    insertIdea(db(), QStringLiteral("A2"), QStringLiteral("Seconde"), 45000);
    db().execute(QStringLiteral("UPDATE Idée SET DocRef = 'R1'"));
    db().execute(QStringLiteral("INSERT INTO Référence (DocRef, Titre, Cluqs, Liens) VALUES ('R1', 'Un', 'A1  A2', 2)"));
    writeByHand({ideaRow("'A1'", "45001", kNoKeys, "'R2'"), ideaRow("'A2'", "45001", kNoKeys, "'R2'"),
                 "INSERT INTO \"Référence\" (DocRef, Titre, Cluqs, Liens) VALUES ('R2', 'Deux', 'A1  A2', 2)"});

    // The query lets only A1 through, so A1 is updated and its old version kept as a new idea
    // linked from A1.
    ASSERT_TRUE(exchange.importIdeas(exchangeFile, {QStringLiteral("SELECT Cluq FROM Idée WHERE Cluq = 'A1'"), {}}));
    EXPECT_EQ(counted(exchange.counters()), (std::vector<int>{0, 1, 0, 0}));
    const QList<Link> kept = LinkStore(base).links(LinkDirection::From, QStringLiteral("A1"));
    ASSERT_EQ(kept.size(), 1);
    // The kept copy still names R1, so R1 lists A2 and that copy, while R2 lists only A1 even
    // though the exchange's R2 lists A2 too.
    EXPECT_EQ(referenceField("R1", "Cluqs"), QStringLiteral("A2 ") + kept[0].destination);
    EXPECT_EQ(referenceField("R2", "Cluqs"), QStringLiteral("A1"));
    expectReferencesInStep(db());

    // With old versions replaced, the second import updates A2 and finds A1 known; R1 is left with
    // the kept copy and R2 gets both.
    exchange.keepOldVersions = false;
    ASSERT_TRUE(importAll());
    EXPECT_EQ(counted(exchange.counters()), (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(referenceField("R1", "Cluqs"), kept[0].destination);
    EXPECT_EQ(referenceField("R2", "Cluqs"), QStringLiteral("A1 A2"));
    expectReferencesInStep(db());
}

TEST_F(ExchangeSafetyTest, ANewerReferenceReplacesTheFieldsItCarriesButNotTheLocalList)
{
    // Local R3 has an author and lists B1; the exchange's R3 is newer by DteRef, with a corrected
    // title, a blank genre, no author, and a list Z9 Q8 naming no local idea.
    insertIdea(db(), QStringLiteral("B1"), QStringLiteral("Locale"), 45000);
    db().execute(QStringLiteral("UPDATE Idée SET DocRef = 'R3'"));
    db().execute(QStringLiteral("INSERT INTO Référence (DocRef, Titre, Auteur, Genre, DteRef, Cluqs, Liens) "
                                "VALUES ('R3', 'Titre fautif', 'Hugo', 'Roman', 45000, 'B1', 1)"));
    writeByHand({ideaRow("'B2'", "45001", kNoKeys, "'R3'"),
                 "INSERT INTO \"Référence\" (DocRef, Titre, Genre, DteRef, Cluqs, Liens) "
                 "VALUES ('R3', 'Titre corrigé', ' ', 45002, 'Z9  Q8', 2)"});

    ASSERT_TRUE(importAll());
    EXPECT_EQ(referenceField("R3", "Titre"), QStringLiteral("Titre corrigé"));
    EXPECT_EQ(referenceField("R3", "Auteur"), QStringLiteral("Hugo")); // not carried: kept
    EXPECT_EQ(referenceField("R3", "Genre"), QString());               // carried blank: replaced
    // Cluqs is rebuilt from the ideas naming R3 here, the local B1 and the imported B2, not taken
    // from the incoming list.
    EXPECT_EQ(referenceField("R3", "Cluqs"), QStringLiteral("B1 B2"));
    expectReferencesInStep(db());
}

} // namespace
} // namespace velarin::test
