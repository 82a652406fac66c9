// velarin-cli on a base kept on a server: created where "Connect" says, and
// nothing written on the disk, not even when the server cannot be reached.
#include "EngineFixture.h"
#include "support/CliRunner.h"

#include "core/shell/AppSettings.h"
#include "core/storage/pg/PgConnection.h"
#include "core/storage/pg/ServerConsent.h"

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

// Settings received from someone else may name any server: the command line
// connects to another computer's only once the person agreed, and keeps the
// agreement for that base.
TEST_F(ServerCommands, AnotherComputersServerIsReachedOnlyOnceThePersonAgreed)
{
    writeConnect(QStringLiteral("host=serveur.invalid dbname=idees user=equipe"));
    const QString refusal = QStringLiteral("se trouve sur le serveur serveur.invalid, un autre ordinateur");
    const QString tried = QStringLiteral("Connexion impossible au serveur de bases");
    const QStringList commands[] = {
        {"info", baseDir()}, {"check", baseDir()}, {"create", baseDir()}, {"copy", baseDir(), workDir()},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const auto r = runCli(command);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(refusal)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("« velarin-cli --allow-server COMMANDE … »")));
        EXPECT_FALSE(r.err.contains(tried));
    }
    const auto agreed = runCli({"--allow-server", "info", baseDir()});
    EXPECT_FALSE(agreed.err.contains(refusal));
    EXPECT_TRUE(agreed.err.contains(tried)) << agreed.err.toStdString();
    const auto later = runCli({"check", baseDir()});
    EXPECT_FALSE(later.err.contains(refusal));
    EXPECT_TRUE(later.err.contains(tried)) << later.err.toStdString();

    // Another base naming the same server is asked about again.
    const QString other = tmp.filePath(QStringLiteral("autre"));
    QDir().mkpath(other);
    QFile::copy(QDir(baseDir()).filePath(QStringLiteral("IDEES.ini")), QDir(other).filePath(QStringLiteral("IDEES.ini")));
    EXPECT_TRUE(runCli({"info", other}).err.contains(refusal));
    // The agreement given in the window program holds for the command line.
    const SystemClock clock;
    keepServerAgreement(other + QStringLiteral("/"), QStringLiteral("host=serveur.invalid dbname=idees user=equipe"),
                        AppSettings(clock));
    EXPECT_TRUE(runCli({"info", other}).err.contains(tried));
    EXPECT_EQ(entries(baseDir()), QStringList{"IDEES.ini"});
    EXPECT_TRUE(entries(workDir()).isEmpty());
}

// A server that asks for a password that neither PGPASSWORD nor ~/.pgpass
// gives: velarin-cli asks for it, reads it from its input and never shows it.
TEST_F(ServerCommands, APasswordTheServerAsksForIsReadAtThePromptAndNeverShown)
{
    const auto server = ServerBase::make();
    if (!server)
        GTEST_SKIP() << "VELARIN_TEST_PG absent : pas de serveur de bases d'essai";
    qunsetenv("PGPASSWORD");
    PgConnection(server->connect())
        .exec(QStringLiteral("DO $$BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'velarin_mdp') THEN "
                             "CREATE ROLE velarin_mdp LOGIN SUPERUSER; END IF; END$$; "
                             "ALTER ROLE velarin_mdp PASSWORD 'Sésame 7'"));
    const QString asMember = server->connect() + QStringLiteral(" user=velarin_mdp");
    if (!serverNeedsPassword(asMember))
        GTEST_SKIP() << "le serveur d'essai ne demande de mot de passe à personne";
    const QString prompt = QStringLiteral("Mot de passe pour ");

    const auto wrong = runCli({"create", "--connect", asMember}, "Pas le bon\n");
    EXPECT_NE(wrong.code, 0);
    EXPECT_TRUE(wrong.err.startsWith(prompt)) << wrong.err.toStdString();
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("Connexion impossible au serveur de bases"))) << wrong.err.toStdString();
    EXPECT_FALSE(wrong.err.contains(QStringLiteral("Pas le bon")));

    const auto right = runCli({"create", "--connect", asMember}, "Sésame 7\n");
    EXPECT_EQ(right.code, 0) << right.err.toStdString();
    EXPECT_TRUE(right.err.startsWith(prompt)) << right.err.toStdString();
    EXPECT_FALSE(right.err.contains(QStringLiteral("Sésame")) || right.out.contains(QStringLiteral("Sésame")));
    EXPECT_EQ(PgConnection(server->connect()).exec(QStringLiteral("SELECT count(*) FROM velarin.\"Idée\"")).value(0, 0).toInt(),
              0);
    EXPECT_TRUE(entries(workDir()).isEmpty());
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
