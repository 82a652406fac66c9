// Exchange bases kept on a server ("Connect" of section ImportExport): ideas
// travel through them as through a file, nothing is written on the disk, and
// the open base is refused under any spelling of its connection string.
#include "ExchangeFixture.h"
#include "core/exchange/ExchangeFile.h"
#include "core/storage/pg/PgConnection.h"
#include "core/storage/pg/PgEngine.h"

#include <QDir>

namespace velarin::test {
namespace {

// Lists a directory's entries without "." and "..", so that two listings taken before and after an
// export can be compared to show that nothing was added or removed.
QStringList entries(const QString& dir) { return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

// Points the exchange location at a second server database through the ImportExport "Connect"
// setting, so the tests exchange through a server instead of a file.
class ServerExchangeTest : public ExchangeFixture {
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        // The base fixture may already have skipped the test, and in that case no server is made.
        if (IsSkipped())
            return;
        exchangeServer = ServerBase::make();
        // A null result means no test server is available; the test is skipped rather than failed.
        if (!exchangeServer)
            GTEST_SKIP() << "VELARIN_TEST_PG absent : pas de serveur de bases d'essai";
        // The server lets the test cluster's user in without it: a password that must never show.
        writeIni(QStringLiteral("ImportExport"), QStringLiteral("Connect"),
                 exchangeServer->connect() + QStringLiteral(" password=s3cret"));
        // Reads the location back from the settings, so it must come after writeIni. The Connect
        // value it is built from includes the added password.
        location = ExchangeFile::locationFromSettings(session.settings());
    }

    // Owns the server base for the whole test; the peer in the first test reaches the same
    // database through its connect() string.
    std::unique_ptr<ServerBase> exchangeServer;
    QString location;
};

// The first export finds no idea base on the server, asks once, creates it and sends both ideas. A
// second export with the same ideas asks nothing, and the counts move from the first slot to the
// third. A peer importing from that server then receives both ideas.
TEST_F(ServerExchangeTest, IdeasTravelThroughTheServersDatabaseCreatedAtTheFirstExport)
{
    insertIdea(db(), QStringLiteral("A1"), QStringLiteral("Voyage"), 45000);
    insertIdea(db(), QStringLiteral("B2"), QStringLiteral("Jardin"), 45000);
    // Snapshot of the open base's directory; the export must leave it exactly as it is.
    const QStringList before = entries(dirPath());
    // Scripted answer to the one creation question the export is expected to ask.
    ui.answers = {Msg::AnswerYes};
    ASSERT_TRUE(exchange.exportIdeas(location)) << ui.texts().join('|').toStdString();
    ASSERT_EQ(ui.messages.size(), 1u) << ui.texts().join('|').toStdString();
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("La base d'idées vers laquelle exporter n'existe pas. La créer dans "
                                                  "la base du serveur (%1) ?")
                                       .arg(describeConnection(exchangeServer->connect())));
    EXPECT_EQ(counted(exchange.counters()), (std::vector<int>{2, 0, 0, 0}));
    // The progress path shows the described connection, which is the same text the question uses,
    // not a file path.
    EXPECT_EQ(progress.path, describeConnection(exchangeServer->connect()));
    EXPECT_EQ(entries(dirPath()), before);
    // The exchange directory stays empty, because a server location writes no exchange file.
    EXPECT_TRUE(entries(exchangeDir.path()).isEmpty());
    EXPECT_TRUE(exchange.exportIdeas(location));
    EXPECT_EQ(counted(exchange.counters()), (std::vector<int>{0, 0, 2, 0})) << "no second question, no copy";
    EXPECT_EQ(ui.messages.size(), 1u);

    // The peer shares the clock. Its Connect setting has no password, yet it reaches the database
    // that the first export created.
    PeerBase peer(clock);
    peer.session.settings().writeBaseSetting(QStringLiteral("ImportExport"), QStringLiteral("Connect"),
                                             exchangeServer->connect());
    ASSERT_TRUE(peer.exchange.importIdeas(ExchangeFile::locationFromSettings(peer.session.settings())))
        << peer.ui.texts().join('|').toStdString();
    EXPECT_EQ(counted(peer.exchange.counters()), (std::vector<int>{2, 0, 0, 0}));
    EXPECT_EQ(titleOf(peer.db(), QStringLiteral("B2")), QStringLiteral("Jardin"));
    // Every message from both sides is checked, so the password added in SetUp never appears in
    // any text shown to the person.
    for (const QString& t : ui.texts() + peer.ui.texts())
        EXPECT_FALSE(t.contains(QStringLiteral("s3cret"))) << t.toStdString();
}

// An import from a database without an idea base fails with an error. An export answered No
// creates nothing, which is checked directly on the server. The progress display is never shown in
// either case.
TEST_F(ServerExchangeTest, AServersDatabaseWithoutIdeaBaseIsNotCreatedForAnImportNorOnNo)
{
    insertIdea(db(), QStringLiteral("A1"), QStringLiteral("Voyage"), 45000);
    EXPECT_FALSE(exchange.importIdeas(location));
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("Erreur lors de la tentative d'importation depuis serveur ")))
        << ui.lastText().toStdString();
    ui.answers = {Msg::AnswerNo};
    EXPECT_FALSE(exchange.exportIdeas(location));
    // Counts the 'velarin' schema in pg_namespace, so the check does not depend on the exchange
    // code to report that nothing was created.
    EXPECT_EQ(PgConnection(exchangeServer->connect())
                  .queryInt(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = 'velarin'")),
              0);
    EXPECT_FALSE(progress.shown);
}

// The open base itself on a server: refused as an exchange base whichever way its address is written.
class ServerBaseExchangeTest : public ExchangeFixture {
protected:
    // Opens the fixture's own base on the server, so that `file` holds a server connection string
    // rather than a path.
    Backend backend() const override { return Backend::Server; }
};

TEST_F(ServerBaseExchangeTest, TheOpenBaseIsRefusedUnderAnySpellingButAnotherDatabaseIsNot)
{
    if (IsSkipped())
        return;
    insertIdea(db(), QStringLiteral("A1"), QStringLiteral("Seule"), 45000);
    // Pulls the database name and host out of the open base's connection string. For example,
    // "host=h dbname=d user=u" gives dbName "d" and host "h", which are used to rebuild the
    // address in URI form.
    const QString dbName = file.section(QStringLiteral("dbname="), -1).section(QLatin1Char(' '), 0, 0);
    const QString host = file.section(QStringLiteral("host="), 1).section(QLatin1Char(' '), 0, 0);
    for (const QString& same : {QStringLiteral("ODBC;") + file, file + QStringLiteral(" application_name=autre"),
                                QStringLiteral("postgresql:///%1?host=%2&user=quelquun").arg(dbName, host)}) {
        writeIni(QStringLiteral("ImportExport"), QStringLiteral("Connect"), same);
        // Cleared on each pass, so that every spelling must produce exactly its own two messages.
        ui.messages.clear();
        const QString location = ExchangeFile::locationFromSettings(session.settings());
        EXPECT_FALSE(exchange.exportIdeas(location));
        EXPECT_FALSE(exchange.importIdeas(location));
        // The export and the import each refuse with kSelfMessage, giving two identical texts in
        // that order.
        EXPECT_EQ(ui.texts().join(QLatin1Char('|')).toStdString(),
                  QStringList(2, ExchangeFile::kSelfMessage).join(QLatin1Char('|')).toStdString())
            << same.toStdString();
    }
    // The negative side: a different server database, and the fixture's exchange file, are not
    // taken for the open base.
    const auto other = ServerBase::make();
    EXPECT_FALSE(ExchangeFile::sameBase(serverLocation(other->connect()), base.location()));
    EXPECT_FALSE(ExchangeFile::sameBase(exchangeFile, base.location()));
}

} // namespace
} // namespace velarin::test
