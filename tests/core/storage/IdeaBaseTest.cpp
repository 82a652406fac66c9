/*
 * Tests of opening an idea base: creating a missing base once the user agrees, declining that
 * creation, the base name taken from settings, damaged files and damaged rows offering a repair,
 * counts, dates, reference seeks and table lists, adding the colour field to an older base, and
 * the read-only and exclusive modes. The tests queue the user's replies in ui.answers before the
 * call that asks, then check the texts recorded in ui.messages. The creation tests run on both
 * engines.
 */
#include "ChildProcess.h"
#include "IdeaBaseFixture.h"

#include "core/storage/DbError.h"
#include "core/storage/sqlite/SqliteEngine.h"
#include "core/storage/pg/PgEngine.h"

#include <QDir>

#include <QFile>
#include <QScopeGuard>

namespace velarin::test {
namespace {

using IdeaBaseTest = IdeaBaseFixture;

// A missing base file, or a server's database that holds no idea base.
using IdeaBaseCreationTest = IdeaBaseOnBothTest;

TEST_P(IdeaBaseCreationTest, MissingBaseIsCreatedOnYesAndOpensWithItsCursors)
{
    // Guards the body when the fixture skipped the test because no test server was named.
    if (IsSkipped())
        return;
    // A single yes answers the one question about creating the missing base.
    ui.answers = {Msg::AnswerYes};
    ASSERT_TRUE(base.openIdeaBase()) << ui.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("La base de données ") + shownLocation(file)
                                       + QStringLiteral(" n'existe pas.\r\nVoulez-vous en créer une nouvelle?"));
    EXPECT_EQ(ui.messages[0].flags, 36);
    // All four cursors of the base are open once the new base is opened.
    EXPECT_TRUE(base.currentIdeaRows() && base.lookupRows() && base.referenceRows() && base.optionRows());
    EXPECT_EQ(base.accessLevel(), 9);
    EXPECT_FALSE(status.busy());
    base.closeIdeaBase();
    EXPECT_FALSE(base.isOpen());
    EXPECT_EQ(base.currentIdeaRows(), nullptr);
    // The created base stays behind after closing, so the engine can still check it.
    EXPECT_TRUE(engine.checkDatabase(file));
}

TEST_P(IdeaBaseCreationTest, DecliningTheCreationReportsTheMissingBase)
{
    if (IsSkipped())
        return;
    ui.answers = {Msg::AnswerNo};
    EXPECT_FALSE(base.openIdeaBase());
    // Two messages: the creation question, then the connection error naming the location.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("Base d'idées (connexion): \r\n")));
    EXPECT_TRUE(ui.lastText().contains(shownLocation(file))) << ui.lastText().toStdString();
    EXPECT_FALSE(engine.checkDatabase(file));
    // Declining leaves the directory empty, so no partial base file is made.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_FALSE(status.busy());
}

VELARIN_ON_BOTH_ENGINES(IdeaBaseCreationTest);

// The settings name AUTRE finds autre.mdb despite the case, and the compact file takes that name
// with P added: AUTRE gives AUTREP.MDB.
TEST_F(IdeaBaseTest, BaseNameFromSettingsAndFileFoundWhateverItsCase)
{
    IdeaBaseSettings s;
    s.dbName = QStringLiteral("AUTRE");
    base.setSettings(s);
    ASSERT_TRUE(stack.createStandardBase(dir.filePath(QStringLiteral("autre.mdb"))));
    ASSERT_TRUE(base.openIdeaBase());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(base.ideaBaseFileName(), dir.filePath(QStringLiteral("autre.mdb")));
    EXPECT_EQ(base.compactFileName(), dir.filePath(QStringLiteral("AUTREP.MDB")));
}

TEST_F(IdeaBaseTest, DamagedFileOffersRepair)
{
    QFile f(file);
    // Four kilobytes of filler, which hold no readable base.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, '\x5a'));
    f.close();
    ui.answers = {Msg::AnswerNo};
    EXPECT_FALSE(base.openIdeaBase());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Base d'idées (connexion): \r\nLa base de données est corrompue ou "
                                                  "n'est pas au format Access.\r\nVoulez-vous tenter une réparation?"));
    // A file that holds nothing readable cannot be repaired: said once, not asked again.
    ui.messages.clear();
    ui.answers = {Msg::AnswerYes};
    EXPECT_FALSE(base.openIdeaBase());
    // With yes the repair is tried, fails and is reported as a connection error, and the file is
    // left in place.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("Base d'idées (connexion): \r\n")));
    EXPECT_TRUE(QFile::exists(file));
}

// Damage among the rows, where a repair saves the rest, is found when the base
// is opened, not only by a later read.
TEST_F(IdeaBaseTest, DamagedRowsOfferTheRepairThatKeepsWhatCanBeRead)
{
    openStandard();
    // The fixture overwrites one page in the middle of the 300 ideas with filler bytes.
    damageRows();
    ui.answers = {Msg::AnswerNo};
    EXPECT_FALSE(base.openIdeaBase());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.endsWith(QStringLiteral("\r\nVoulez-vous tenter une réparation?")));
    // Refusing the repair leaves no damaged copy beside the base.
    EXPECT_FALSE(QFile::exists(SqliteEngine::damagedCopyName(file)));

    ui.messages.clear();
    ui.answers = {Msg::AnswerYes};
    // The repair keeps the damaged file under its own name and opens the base with what could be
    // read.
    ASSERT_TRUE(base.openIdeaBase());
    EXPECT_EQ(ui.messages.size(), 1u) << ui.lastText().toStdString();
    EXPECT_TRUE(QFile::exists(SqliteEngine::damagedCopyName(file)));
    base.refreshIdeaCount();
    // One lost page costs some rows, so the count lies between 200 and the 300 added.
    EXPECT_GT(base.ideaCount(), 200);
    EXPECT_LE(base.ideaCount(), kDamagedRowsIdeas);
}

TEST_F(IdeaBaseTest, CountsDatesReferencesAndTableLists)
{
    openStandard();
    EXPECT_EQ(base.oldestUpdate(), clock.now()); // empty table
    addIdea(QStringLiteral("1A"), 45001.0);
    addIdea(QStringLiteral("P2"), 44000.0);
    addIdea(QStringLiteral("3C"), 45100.5);
    EXPECT_EQ(base.countIdeas(), 2);
    EXPECT_EQ(base.oldestUpdate(), 44000.0);
    EXPECT_EQ(base.newestUpdate(), 45100.5);
    addIdea(QStringLiteral("4D")); // no date: sorts first
    EXPECT_EQ(base.oldestUpdate(), clock.now());

    base.database()->execute(QStringLiteral("INSERT INTO Référence (DocRef, Titre) VALUES ('R1', 'Livre')"));
    TableCursor& refs = *base.referenceRows();
    // The seek ignores case: r1 finds R1.
    EXPECT_TRUE(base.seekReference(refs, QStringLiteral("r1")));
    EXPECT_EQ(refs.value(QStringLiteral("Titre")).toString(), "Livre");
    EXPECT_FALSE(base.seekReference(refs, QStringLiteral("R9")));
    auto other = base.database()->openTable(QStringLiteral("Idée"));
    // A cursor on a table other than the references cannot seek a reference, and the failure is
    // reported.
    EXPECT_FALSE(base.seekReference(*other, QStringLiteral("R1")));
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("Impossible de sélectionner la référence ou le document.\r\n")));

    // Queries whose names begin with SEL or ACT are left out of the query list, so only Autre
    // requête is expected.
    for (const char* name : {"SELMes idées", "ACTNettoyer", "Autre requête"})
        base.database()->createQueryDef(QString::fromUtf8(name), QStringLiteral("SELECT * FROM Idée"));
    base.database()->createTable({QStringLiteral("Mes notes"), {{QStringLiteral("N"), FieldType::Long, 0}}, {}});
    base.database()->createTable({QStringLiteral("sel minuscule"), {{QStringLiteral("N"), FieldType::Long, 0}}, {}});
    base.closeIdeaBase();
    ASSERT_TRUE(base.openIdeaBase());
    // The list starts with a stale entry, showing that each call replaces its content.
    QStringList list{QStringLiteral("ancien")};
    base.listUserTables(list, TableEntry::Table);
    EXPECT_EQ(list, (QStringList{"Analyse", "Idée", "Mes notes", "Référence", "sel minuscule", "Utilisateur"}));
    base.listUserTables(list, TableEntry::Query);
    EXPECT_EQ(list, QStringList{"Autre requête"});
    base.listUserTables(list, 7); // any other kind means tables
    EXPECT_EQ(list.size(), 6);
}

TEST_F(IdeaBaseTest, ColorFieldAddedToAnOlderBaseReachesTheCursors)
{
    {
        auto db = engine.createDatabase(file, BaseSchema::kLocale);
        // Builds a base holding only the Idée table, lacking the last of its standard fields,
        // which the test then finds missing as SYSColor.
        TableDef old = BaseSchema::standardTables()[1];
        old.fields.removeLast();
        db->createTable(old);
        db->execute(QStringLiteral("INSERT INTO Idée (Cluq) VALUES ('1A')"));
    }
    ASSERT_TRUE(base.openIdeaBase()); // reference table missing: reported, opening goes on
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("Base d'idées (ouverture): \r\n")));
    EXPECT_TRUE(base.optionRows()); // SysProfile made on the way
    EXPECT_LT(base.currentIdeaRows()->fieldPosition(QStringLiteral("SYSColor")), 0);
    EXPECT_TRUE(base.ensureColorField());
    EXPECT_GE(base.currentIdeaRows()->fieldPosition(QStringLiteral("SYSColor")), 0);
    EXPECT_TRUE(base.currentIdeaRows()->value(QStringLiteral("SYSColor")).isNull()); // white
    // The field now exists, so a second call adds nothing and returns false.
    EXPECT_FALSE(base.ensureColorField());
}

TEST_F(IdeaBaseTest, ReadOnlyAndExclusiveModes)
{
    createStandard();
    // The first opening is exclusive, so a second IdeaBase on the same directory is refused until
    // it closes, then opens read-only.
    base.setMode({true, false});
    ASSERT_TRUE(base.openIdeaBase());
    IdeaBase second(engine, errors, status);
    second.setBaseDirectory(dir.path());
    EXPECT_FALSE(second.openIdeaBase());
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("Base d'idées (connexion): \r\n")));
    base.closeIdeaBase();
    second.setMode({false, true});
    ASSERT_TRUE(second.openIdeaBase());
    EXPECT_TRUE(second.database()->readOnly());
}

// A colleague's folder, a shared read-only folder, a CD: the base is read there
// without the -wal and -shm that could not be made beside it.
TEST_F(IdeaBaseTest, ReadOnlyOpeningInAFolderThatMayNotBeWritten)
{
    // The check needs a user whom the file permissions bind, which the current user may not be.
    if (!ChildProcess::canReadAsAnother())
        GTEST_SKIP() << "no user whom file permissions bind";
    openStandard();
    addIdea(QStringLiteral("1A"));
    addIdea(QStringLiteral("2B"));
    base.closeIdeaBase();
    // No -wal file is left after closing, so the reader needs only the base file.
    ASSERT_FALSE(QFile::exists(file + QStringLiteral("-wal")));
    const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                              | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // Everyone may read and enter the directory but no one may write it, so no -wal or -shm can be
    // made there.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), readable));
    // Gives the owner write permission back, so the temporary directory can be removed.
    const auto restore = qScopeGuard([&] { QFile::setPermissions(dir.path(), readable | QFileDevice::WriteOwner); });

    // Another user's process reads the base and prints its number of ideas, here the two added.
    ChildProcess reader(QStringLiteral("read-as-another"), file);
    EXPECT_EQ(reader.readLine(), QStringLiteral("2"));
    EXPECT_TRUE(reader.finish());
}

} // namespace
} // namespace velarin::test
