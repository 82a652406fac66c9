// Where the exchange base is, and what is refused as one.
#include "ExchangeFixture.h"
#include "core/exchange/ExchangeFile.h"

#include <QDir>

#include <sqlite3.h>
#include <unistd.h>

namespace velarin::test {
namespace {

using ExchangeFileTest = ExchangeFixture;

// The stem keeps the case it was given but the extension comes out as .MDB; when a file in the
// folder matches the name in any case, as Echange.mdb does here, its real spelling is returned. A
// name already ending in .MDB gets no second extension, and ODBC yields an empty stem.
TEST_F(ExchangeFileTest, PathComesFromTheSettingsWhateverTheLetterCase)
{
    const QString folder = exchangeDir.path();
    QFile(folder + QStringLiteral("/Echange.mdb")).open(QIODevice::WriteOnly);
    const struct {
        const char* dbName;
        QString expected;
    } cases[] = {
        {"IDEES.MDB", folder + QStringLiteral("/IDEES.MDB")}, // the default name, not "IDEES.MDB.MDB"
        {"idees.mdb", folder + QStringLiteral("/idees.MDB")},
        {"ECHANGE", folder + QStringLiteral("/Echange.mdb")},
        {"Echange.MDB", folder + QStringLiteral("/Echange.mdb")},
        {"ODBC", folder + QStringLiteral("/.MDB")},
    };
    // The folder is stored with its trailing slash while the expected paths carry a single one, so
    // the two are joined without doubling it.
    writeIni(QStringLiteral("ImportExport"), QStringLiteral("ImpExDrive"), folder + QStringLiteral("/"));
    for (const auto& c : cases) {
        writeIni(QStringLiteral("ImportExport"), QStringLiteral("DbName"), QString::fromLatin1(c.dbName));
        EXPECT_EQ(ExchangeFile::pathFromSettings(session.settings()), c.expected) << c.dbName;
    }
}

TEST_F(ExchangeFileTest, TheOpenBaseItselfIsRefusedUnderAnyName)
{
    const QString symlink = exchangeDir.filePath(QStringLiteral("LIEN.MDB"));
    const QString hardlink = exchangeDir.filePath(QStringLiteral("DUR.MDB"));
    ASSERT_TRUE(QFile::link(file, symlink));
    // A hard link reaches the base's own file under another name, so comparing path strings would
    // not match it.
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(hardlink).constData()), 0);
    insertIdea(db(), QStringLiteral("A1"), QStringLiteral("Seule"), 45000);
    for (const QString& path : {file, symlink, hardlink}) {
        // Cleared each round so texts() holds only this path's export and import messages.
        ui.messages.clear();
        EXPECT_FALSE(exchange.exportIdeas(path));
        EXPECT_FALSE(exchange.importIdeas(path));
        EXPECT_EQ(ui.texts(), QStringList(2, ExchangeFile::kSelfMessage)) << path.toStdString();
    }
    // The single idea is still the only one: neither refused call changed the base.
    EXPECT_EQ(ideaCount(db()), 1);
}

TEST_F(ExchangeFileTest, DesignatingAFileInTheBaseDirectoryIsRefused)
{
    // A file in the base's own directory is refused with the same message as the base itself.
    EXPECT_FALSE(ExchangeFile::designate(session.settings(), dirPath() + QStringLiteral("/AUTRE.MDB"), dirPath(),
                                         session.reporter()));
    EXPECT_EQ(ui.lastText(), ExchangeFile::kSelfMessage);
    ASSERT_TRUE(ExchangeFile::designate(session.settings(), exchangeDir.filePath(QStringLiteral("Copie.v2.MDB")),
                                        dirPath(), session.reporter()));
    // Copie.v2.MDB is stored as Copie.MDB: the name keeps only what comes before its first dot.
    EXPECT_EQ(ExchangeFile::pathFromSettings(session.settings()), exchangeDir.filePath(QStringLiteral("Copie.MDB")));
}

TEST_F(ExchangeFileTest, AFileThatIsNoIdeaBaseIsReportedInFrench)
{
    // One candidate is 5000 bytes of text, the other a real SQLite base whose only table is not an
    // idea table; import and export must both refuse each, with two messages in all.
    QFile text(exchangeFile);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(5000, 'x'));
    text.close();
    const QString other = exchangeDir.filePath(QStringLiteral("AUTRE.MDB"));
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(other).constData(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, "CREATE TABLE Recette (Nom TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    for (const QString& path : {exchangeFile, other}) {
        ui.messages.clear();
        EXPECT_FALSE(exchange.importIdeas(path));
        EXPECT_FALSE(exchange.exportIdeas(path));
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("Erreur lors de l'importation depuis ") + path));
        EXPECT_TRUE(ui.messages[1].text.endsWith(QStringLiteral("n'est pas une base d'idées.")))
            << ui.messages[1].text.toStdString();
    }
    // A path with no file behind it ends on "Fichier non trouvé." instead of the not-an-idea-base
    // message.
    EXPECT_FALSE(exchange.importIdeas(exchangeDir.filePath(QStringLiteral("ABSENT.MDB"))));
    EXPECT_TRUE(ui.lastText().endsWith(QStringLiteral("Fichier non trouvé.")));
}

TEST_F(ExchangeFileTest, TriggersOfTheExchangeBaseCannotCallTheProgramsFunctions)
{
    // The exchange base is made valid first, then given a trigger that calls velarin_texte for
    // every idea inserted into it.
    ASSERT_TRUE(BaseSchema::createStandardBase(engine, exchangeFile, errors, status));
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(exchangeFile).constData(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw,
                           "CREATE TABLE Journal (t TEXT); CREATE TRIGGER espion AFTER INSERT ON \"Idée\" "
                           "BEGIN INSERT INTO Journal VALUES (velarin_texte(new.Titre)); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    insertIdea(db(), QStringLiteral("A1"), QStringLiteral("Confidentielle"), 45000);
    ASSERT_TRUE(exportAll());
    // The export still returns true, but its one idea counts as failed: the insert that would fire
    // the trigger does not go through.
    EXPECT_EQ(counted(exchange.counters()), (std::vector<int>{0, 0, 0, 1}));
}

} // namespace
} // namespace velarin::test
