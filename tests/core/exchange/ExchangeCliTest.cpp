// velarin-cli export and import, run as scripts run them.
#include "support/CliRunner.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velarin::test {
namespace {

// Each test starts from two bases, mine and theirs, created through the command line under one
// temporary root; exchange is only a path there, and the first export creates the file.
class ExchangeCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        for (const QString& d : {mine, theirs})
            ASSERT_EQ(runCli({"create", d}).code, 0);
    }
    // Gives the idea the same title and text, and returns the trimmed standard output, which the
    // tests use as the new idea's identifier; a failed add is reported without stopping the test.
    QString add(const QString& dir, const QString& title)
    {
        const CliResult r = runCli({"add", dir, "--title", title, "--text", title});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return r.out.trimmed();
    }

    QTemporaryDir root;
    // Members are built in declaration order, so root exists before these paths are taken from it;
    // moving them above root would break that.
    QString mine = root.filePath("moi");
    QString theirs = root.filePath("autre");
    QString exchange = root.filePath("ECHANGE.MDB");
};

TEST_F(ExchangeCliTest, IdeasTravelAndTheCountersArePrinted)
{
    const QString id = add(mine, "Voyage à Lisbonne");
    add(mine, "Jardin d'hiver");
    CliResult r = runCli({"export", mine, exchange});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Nouvelle(s): 2  Mise(s) à jour: 0  Connue(s): 0  Erronnée(s): 0\n");

    r = runCli({"import", theirs, exchange});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Nouvelle(s): 2  Mise(s) à jour: 0  Connue(s): 0  Erronnée(s): 0\n");
    EXPECT_TRUE(runCli({"show", theirs, id}).out.contains("Voyage à Lisbonne"));
    // root.path() names a directory, not a file, so the import has to fail and say the file was
    // not found.
    r = runCli({"import", theirs, root.path()});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains("Fichier non trouvé.")) << r.err.toStdString();
}

TEST_F(ExchangeCliTest, ImportKeepsTheOldVersionUnlessToldToReplaceIt)
{
    const QString id = add(mine, "Voyage à Lisbonne");
    ASSERT_EQ(runCli({"export", mine, exchange}).code, 0);
    ASSERT_EQ(runCli({"import", theirs, exchange}).code, 0);
    const auto changeAndImport = [&](const char* title, const QStringList& options) {
        // DteMaj holds a day number, so adding 1 makes this version a day newer, well clear of any
        // comparison to the minute, and the next export counts it as an update.
        const QString sql = QStringLiteral("UPDATE Idée SET Titre = '%1', DteMaj = DteMaj + 1 WHERE Cluq = '%2'")
                                .arg(QString::fromUtf8(title), id);
        ASSERT_EQ(runCli({"sql", mine, sql, "--yes"}).code, 0);
        ASSERT_EQ(runCli({"export", mine, exchange}).code, 0);
        const CliResult r = runCli(QStringList{"import", theirs, exchange} + options);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, "Nouvelle(s): 0  Mise(s) à jour: 1  Connue(s): 0  Erronnée(s): 0\n");
        EXPECT_TRUE(runCli({"show", theirs, id}).out.contains(QString::fromUtf8(title)));
    };
    // Counts the output lines of the query, one per idea; empty parts are skipped so the trailing
    // newline adds nothing.
    const auto ideas = [&] {
        return runCli({"sql", theirs, "SELECT Cluq FROM Idée"}).out.split('\n', Qt::SkipEmptyParts).size();
    };
    const qsizetype before = ideas();
    changeAndImport("Voyage à Porto", {});
    EXPECT_EQ(ideas(), before + 1); // the old version stays, linked to the new one
    // With --replace-old the incoming version overwrites the idea, so the count stays where the
    // first round left it.
    changeAndImport("Voyage à Faro", {"--replace-old"});
    EXPECT_EQ(ideas(), before + 1);
}

TEST_F(ExchangeCliTest, RowsThatCannotBeImportedAreListedInTheFileNamed)
{
    const QString made = root.filePath("fait-main");
    ASSERT_EQ(runCli({"create", made}).code, 0);
    ASSERT_EQ(runCli({"sql", made, "INSERT INTO Idée (Cluq, Titre, Texte, Analyse, DteMaj) "
                                   "VALUES ('ZZZZ', 'Piège', ' ', '\?\?\?', 45000)", "--yes"})
                  .code,
              0);
    const CliResult r = runCli({"import", mine, made + "/IDEES.MDB"});
    // Exit code 2 marks an import that ran but refused rows; the refused row and its reason go to
    // ERREURS-ECHANGES.TXT in the receiving base's directory, whose path is printed on standard
    // error.
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "Nouvelle(s): 0  Mise(s) à jour: 0  Connue(s): 0  Erronnée(s): 1\n");
    const QString report = QDir(mine).filePath("ERREURS-ECHANGES.TXT");
    EXPECT_TRUE(r.err.contains("Idées non copiées et pourquoi : " + report)) << r.err.toStdString();
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("ZZZZ : identificateur non valide"));
}

TEST_F(ExchangeCliTest, BadInputIsRefusedInFrench)
{
    // Every case must exit nonzero and show its text on standard error; the last text is empty,
    // which any output contains, so for a base directory that does not exist only the exit code is
    // checked. --keep-old is refused like any unknown option.
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"export", mine}, "usage : velarin-cli export"},
        {{"import", mine, exchange, "--garder"}, "usage : velarin-cli import"},
        {{"import", mine, exchange, "--keep-old"}, "usage : velarin-cli import"},
        {{"export", mine, exchange, "--query", "Absente"}, "aucune requête d'exportation"},
        {{"import", mine, mine + "/IDEES.MDB"}, "ne peut être importée à partir d'elle même"},
        {{"export", root.filePath("rien"), exchange}, ""},
    };
    for (const auto& c : cases) {
        const CliResult r = runCli(c.args);
        EXPECT_NE(r.code, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
    }
}

} // namespace
} // namespace velarin::test
