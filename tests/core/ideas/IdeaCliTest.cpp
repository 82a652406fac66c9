// velarin-cli add, show and delete on a fresh base, run as scripts run them.
#include "support/CliRunner.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velarin::test {
namespace {

// Fixture that gives each test its own temporary directory holding a base made by the command-line
// tool, and a helper that adds an idea through the same tool.
class IdeaCliTest : public ::testing::Test {
protected:
    // Creating the base must succeed before any test runs; ASSERT inside SetUp stops the test
    // there if the directory or the create command fails.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(runCli({"create", dir.path()}).code, 0);
    }
    // Runs "add" on the fixture's base with the given options and returns the tool's standard
    // output, trimmed, which the tests use as the new idea's identifier; a failed add is reported
    // with the tool's error text but still returns whatever was printed.
    QString addIdea(const QStringList& options)
    {
        const CliResult r = runCli(QStringList{"add", dir.path()} + options);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return r.out.trimmed();
    }
    QTemporaryDir dir;
};

// One idea goes through the whole cycle: add, show, list keys, delete, then show and list keys
// again to prove nothing is left.
TEST_F(IdeaCliTest, AddedIdeaIsAnalysedShownAndDeleted)
{
    QFile ini(dir.filePath(QStringLiteral("IDEES.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The setting is written before the add so that the new idea's analysis reads it; the expected
    // keys then include the title words Voyage and Lisbonne, upper-cased, beside TRAIN.
    ini.write("[Analyse]\nInitialeMaj=-1\n");
    ini.close();

    const QString id = addIdea({"--title", "Voyage à Lisbonne", "--text", "Le TRAIN de nuit.", "--field",
                                "Domaine=Transport"});
    // A permanent identifier is two to eight upper-case hexadecimal digits, so the tool must not
    // print a provisional or lower-case one.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{2,8}$")).match(id).hasMatch()) << id.toStdString();

    // The identifier is passed in lower case, so show must accept it whatever its case.
    const CliResult shown = runCli({"show", dir.path(), id.toLower()});
    EXPECT_EQ(shown.code, 0);
    // show prints the idea in its clipboard text form; the "Domaine" field given to add lands in
    // the third class entry, C2, and the three other class entries stay empty.
    EXPECT_EQ(shown.out, QStringLiteral("IDEA={%1}Tit={Voyage à Lisbonne}Tex={Le TRAIN de nuit.}Any={VOYAGE LISBONNE "
                                        "TRAIN}C0={}C1={}C2={Transport}C3={}\n").arg(id));
    // keys prints one key per line, so three line feeds mean the three analysed keys.
    EXPECT_EQ(runCli({"keys", dir.path()}).out.count(QLatin1Char('\n')), 3);

    EXPECT_EQ(runCli({"delete", dir.path(), id}).code, 0);
    const CliResult gone = runCli({"show", dir.path(), id});
    // After delete, showing the same identifier must fail with the "no idea has this identifier"
    // message, and the key list must be empty.
    EXPECT_NE(gone.code, 0);
    EXPECT_TRUE(gone.err.contains(QStringLiteral("aucune idée n'a l'identificateur"))) << gone.err.toStdString();
    EXPECT_TRUE(runCli({"keys", dir.path()}).out.isEmpty());
}

// An RTF file read as text, then a table of commands that must each fail with a known message and
// add nothing.
TEST_F(IdeaCliTest, TextFilesAndRefusedArguments)
{
    const QString rtf = dir.filePath(QStringLiteral("texte.rtf"));
    QFile f(rtf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1\\ansi Un texte {\\b gras} sur l'UNESCO.\\par}");
    f.close();
    const QString id = addIdea({"--title", "Riche", "--rtf-file", rtf});
    // The RTF markup and the bold group are dropped from the stored text, and of its words only
    // the all-capitals UNESCO is taken as a key.
    EXPECT_TRUE(runCli({"show", dir.path(), id}).out.contains(QStringLiteral("Tex={Un texte gras sur l'UNESCO.}Any={UNESCO}")));

    const struct {
        QStringList args;
        const char* message;
    } refused[] = {
        {{"add", dir.path(), "--text", "sans titre"}, "usage : velarin-cli add"},
        {{"add", dir.path(), "--title", "T", "--field", "Inconnu=1"}, "champ de classement inconnu : « Inconnu »"},
        {{"add", dir.path(), "--title", "T", "--text-file", dir.filePath("absent.txt")}, "impossible de lire le fichier"},
        {{"add", dir.path(), "--title", "T", "--rtf-file", dir.filePath("IDEES.ini")}, "n'est pas un texte RTF"},
        {{"show", dir.path(), "P1A2B"}, "identificateur d'idée non valide : « P1A2B »"},
        {{"delete", dir.path(), "1' OR '1'='1"}, "identificateur d'idée non valide"},
        {{"delete", dir.path(), "FFFF"}, "aucune idée n'a l'identificateur « FFFF »"},
        {{"show", dir.filePath("vide"), "1A"}, "aucune base d'idées"},
    };
    // Opening with WriteOnly creates or truncates the file to empty, so the "--rtf-file IDEES.ini"
    // case below reads a file that is not RTF.
    QFile(dir.filePath(QStringLiteral("IDEES.ini"))).open(QIODevice::WriteOnly);
    for (const auto& c : refused) {
        const CliResult r = runCli(c.args);
        // Each refused command must exit non-zero and print its message; the message is also
        // written out on failure to tell the cases apart.
        EXPECT_NE(r.code, 0) << c.message;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
    // Nothing was added by the refused commands.
    EXPECT_EQ(runCli({"info", dir.path()}).out.section(QLatin1Char('\n'), 0, 0), QStringLiteral("Idées : 1"));
}

} // namespace
} // namespace velarin::test
