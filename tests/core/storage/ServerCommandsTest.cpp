// velarin-cli on a base kept on a server: created where "Connect" says, and
// nothing written on the disk, not even when the server cannot be reached.
#include "EngineFixture.h"
#include "support/CliRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velarin::test {
namespace {

class ServerCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        QDir().mkpath(baseDir());
        QDir().mkpath(workDir());
        // The program runs from a folder of its own, to see that it writes nothing there.
        previous = QDir::currentPath();
        QDir::setCurrent(workDir());
    }
    void TearDown() override { QDir::setCurrent(previous); }

    QString baseDir() const { return tmp.filePath(QStringLiteral("base")); }
    QString workDir() const { return tmp.filePath(QStringLiteral("courant")); }
    void writeConnect(const QString& connect)
    {
        QFile ini(QDir(baseDir()).filePath(QStringLiteral("IDEES.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Donn\xc3\xa9" "es]\nConnect=" + connect.toUtf8() + "\n");
    }
    static QStringList entries(const QString& dir)
    {
        return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir tmp;
    QString previous;
};

TEST_F(ServerCommands, CreateBuildsTheBaseInTheServerThatConnectNamesAndWritesNothingHere)
{
    const auto server = ServerBase::make();
    if (!server)
        GTEST_SKIP() << "VELARIN_TEST_PG absent : pas de serveur de bases d'essai";
    writeConnect(server->connect());
    const auto created = runCli({"create", baseDir()});
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    EXPECT_TRUE(created.out.contains(QStringLiteral("base essai_"))) << created.out.toStdString();
    EXPECT_EQ(entries(baseDir()), QStringList{"IDEES.ini"});
    EXPECT_TRUE(entries(workDir()).isEmpty()) << entries(workDir()).join(' ').toStdString();

    const auto insert = runCli({"sql", baseDir(), "INSERT INTO Idée (Cluq, Titre) VALUES ('1A', 'Sur le serveur')", "--yes"});
    ASSERT_EQ(insert.code, 0) << insert.err.toStdString();
    EXPECT_EQ(runCli({"sql", baseDir(), "SELECT Titre FROM Idée WHERE Cluq = '1a'"}).out, "Titre\nSur le serveur\n");
    const auto info = runCli({"info", baseDir()});
    EXPECT_TRUE(info.out.startsWith(QStringLiteral("Serveur de bases : serveur "))) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("utilisateur ")));
    const auto again = runCli({"create", "--connect", server->connect()});
    EXPECT_NE(again.code, 0);
    EXPECT_TRUE(again.err.contains(QStringLiteral("contient déjà une base d'idées"))) << again.err.toStdString();
    EXPECT_TRUE(entries(workDir()).isEmpty());
}

// Arguments are read by every user of the computer (ps): a password there is
// refused before anything is done, and not repeated in the message.
TEST_F(ServerCommands, APasswordOnTheCommandLineIsRefused)
{
    const QStringList commands[] = {
        {"create", "--connect", "host=serveur dbname=equipe password=S3cret"},
        {"copy", baseDir(), "postgresql://alice:S3cret@serveur/equipe"},
        {"copy", "postgresql://serveur/equipe?sslmode=disable&password=S3cret", baseDir()},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const auto r = runCli(command);
        EXPECT_NE(r.code, 0);
        EXPECT_TRUE(r.err.contains(QStringLiteral("un mot de passe ne se donne pas sur la ligne de commande")))
            << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("S3cret")));
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_TRUE(entries(baseDir()).isEmpty());
}

TEST_F(ServerCommands, CompactCheckAndRepairWorkOnTheServerAndWriteNothingHere)
{
    const auto server = ServerBase::make();
    if (!server)
        GTEST_SKIP() << "VELARIN_TEST_PG absent : pas de serveur de bases d'essai";
    writeConnect(server->connect());
    ASSERT_EQ(runCli({"create", baseDir()}).code, 0);
    ASSERT_EQ(runCli({"sql", baseDir(), "INSERT INTO Idée (Cluq, Titre, Analyse) VALUES ('1A', 'Ici', 'MER')", "--yes"}).code, 0);
    ASSERT_EQ(runCli({"sql", baseDir(), "INSERT INTO Analyse (Clef, Cluq) VALUES ('CIEL', '9Z')", "--yes"}).code, 0);

    auto r = runCli({"check", baseDir()});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("1 ligne(s) de la table des clefs désignent des idées absentes.")))
        << r.err.toStdString();
    r = runCli({"repair", baseDir()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("a été réparée."))) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("fichier endommagé")));
    r = runCli({"check", baseDir()});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("est en bon état"))) << r.out.toStdString();

    r = runCli({"compact", baseDir()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(runCli({"sql", baseDir(), "SELECT Clef, Cluq FROM Analyse"}).out, "Clef\tCluq\nMER\t1A\n");
    // Nothing is written here but the backups taken before the two action
    // queries and the compaction: the day's first and last are kept, each with
    // its copy of IDEES.ini.
    EXPECT_EQ(entries(baseDir()), (QStringList{"IDEES.ini", "Sauvegardes"}));
    EXPECT_EQ(entries(baseDir() + QStringLiteral("/Sauvegardes")).size(), 4);
    EXPECT_TRUE(entries(workDir()).isEmpty()) << entries(workDir()).join(' ').toStdString();
}

TEST_F(ServerCommands, AnUnreachableServerFailsInFrenchWithoutItsPasswordAndWritesNothing)
{
    writeConnect(QStringLiteral("host=%1 dbname=idees user=equipe password=s3cret").arg(tmp.filePath("absent")));
    const auto created = runCli({"create", baseDir()});
    EXPECT_NE(created.code, 0);
    EXPECT_TRUE(created.err.contains(QStringLiteral("Connexion impossible au serveur de bases"))) << created.err.toStdString();
    EXPECT_TRUE(created.err.contains(QStringLiteral("base idees, utilisateur equipe")));
    EXPECT_FALSE(created.err.contains(QStringLiteral("s3cret")) || created.out.contains(QStringLiteral("s3cret")));
    EXPECT_EQ(entries(baseDir()), QStringList{"IDEES.ini"});
    EXPECT_TRUE(entries(workDir()).isEmpty()) << entries(workDir()).join(' ').toStdString();
}

TEST_F(ServerCommands, ADatabaseWithoutAnIdeaBaseIsSaidSoAndOnlyCreateMakesOne)
{
    const auto server = ServerBase::make();
    if (!server)
        GTEST_SKIP() << "VELARIN_TEST_PG absent : pas de serveur de bases d'essai";
    writeConnect(server->connect());
    for (const QStringList& args : {QStringList{"info", baseDir()}, QStringList{"compact", baseDir()},
                                    QStringList{"repair", baseDir()}, QStringList{"show", baseDir(), "1A"}}) {
        const auto r = runCli(args);
        EXPECT_NE(r.code, 0) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Aucune base d'idées n'existe dans la base du serveur")))
            << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("Voulez-vous"))) << r.err.toStdString();
    }
    // Still empty: create finds no base there.
    const auto created = runCli({"create", baseDir()});
    EXPECT_EQ(created.code, 0) << created.err.toStdString();
    EXPECT_TRUE(entries(workDir()).isEmpty());
}

} // namespace
} // namespace velarin::test
