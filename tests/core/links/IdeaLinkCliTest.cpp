// velarin-cli link-ideas and links, run as scripts run them.
#include "support/CliRunner.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velarin::test {
namespace {

// Creates a base in a temporary directory through the command-line tool and adds two ideas,
// keeping the identifiers printed on standard output.
class IdeaLinkCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(runCli({"create", dir.path()}).code, 0);
        a = addIdea(QStringLiteral("Première idée"));
        b = addIdea(QStringLiteral("Deuxième"));
    }
    QString addIdea(const QString& title)
    {
        const CliResult r = runCli({"add", dir.path(), "--title", title});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        // The trimmed standard output of add is the new idea's identifier.
        return r.out.trimmed();
    }
    QTemporaryDir dir;
    QString a, b;
};

TEST_F(IdeaLinkCliTest, LinksMadeAreListedFromBothIdeas)
{
    // The destination is given in lower case to check that identifiers are accepted whatever their
    // case.
    ASSERT_EQ(runCli({"link-ideas", dir.path(), a, b.toLower(), "Suite"}).code, 0);
    ASSERT_EQ(runCli({"link-ideas", dir.path(), b, a, "Corrélat"}).code, 0);

    const CliResult links = runCli({"links", dir.path(), a});
    EXPECT_EQ(links.code, 0) << links.err.toStdString();
    // Each line shows type, direction seen from a, the other idea's identifier and its title,
    // separated by tabs. The second link, made from b to a, shows as "depuis".
    EXPECT_EQ(links.out, QStringLiteral("Suite\tvers\t%1\tDeuxième\nCorrélat\tdepuis\t%1\tDeuxième\n").arg(b));
    const CliResult label = runCli({"sql", dir.path(), "SELECT SYSLibellé FROM SYSLiens WHERE SYSType = 'Corrélat'"});
    // The proposed label fills 24 characters: the 20-character "Corrélée à l'idée # " prefix plus
    // the first four characters of b.
    EXPECT_TRUE(label.out.contains(QStringLiteral("Corrélée à l'idée # ") + b.left(4) + QLatin1Char('\n')))
        << label.out.toStdString();
}

TEST_F(IdeaLinkCliTest, BadInputIsRefusedInFrenchAndLinksNothing)
{
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"link-ideas", dir.path(), a, "FFFF", "Suite"}, "aucune idée n'a l'identificateur « FFFF »"},
        {{"link-ideas", dir.path(), "x'; DROP", b, "Suite"}, "identificateur d'idée non valide"},
        {{"link-ideas", dir.path(), a, b, " "}, "le type du lien est vide"},
        {{"link-ideas", dir.path(), a, b}, "usage : velarin-cli link-ideas"},
        {{"links", dir.path(), "FFFF"}, "aucune idée n'a l'identificateur « FFFF »"},
        {{"links", dir.path() + QStringLiteral("/absent"), a}, ""},
    };
    // Each bad call must exit non-zero with the message on standard error. The empty message for
    // an absent base accepts any error text, since contains of an empty string is always true.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CliResult r = runCli(c.args);
        EXPECT_NE(r.code, 0);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
    // None of the refused calls created a link from a.
    EXPECT_EQ(runCli({"links", dir.path(), a}).out, QString());
}

} // namespace
} // namespace velarin::test
