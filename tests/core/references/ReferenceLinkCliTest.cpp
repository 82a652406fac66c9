// velarin-cli ref, link, unlink and delete on references, run as scripts run them.
#include "support/CliRunner.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velarin::test {
namespace {

// Creates a base in a temporary directory and inserts reference R1 through the tool's "sql"
// command with --yes. The 9192.5 is its DteRef, and R1 starts with no links.
class ReferenceLinkCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(cli({"create", dir.path()}).code, 0);
        ASSERT_EQ(cli({"sql", dir.path(), "INSERT INTO Référence (DocRef, Titre, Auteur, Cluqs, Liens, DteRef) "
                                          "VALUES ('R1', 'Les Misérables', 'Hugo', ' ', 0, 9192.5)", "--yes"})
                      .code,
                  0);
    }
    CliResult cli(const QStringList& args)
    {
        // Keeps the error output in lastErr so that failing expectations can print it.
        const CliResult r = runCli(args);
        lastErr = r.err;
        return r;
    }
    QString addIdea(const QString& title)
    {
        const CliResult r = cli({"add", dir.path(), "--title", title});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return r.out.trimmed();
    }
    QString refLine(const QString& name)
    {
        // Runs "ref" on R1 and returns the value of its "name=value" line. "<absent>" means no
        // such line, as opposed to an empty value.
        for (const QString& line : cli({"ref", dir.path(), "R1"}).out.split(QLatin1Char('\n')))
            if (line.startsWith(name + QLatin1Char('=')))
                return line.mid(name.size() + 1);
        return QStringLiteral("<absent>");
    }
    QTemporaryDir dir;
    QString lastErr;
};

TEST_F(ReferenceLinkCliTest, IdeasAreLinkedUnlinkedAndDeletedThroughTheProgram)
{
    const QString a = addIdea(QStringLiteral("Une"));
    const QString b = addIdea(QStringLiteral("Deux"));
    EXPECT_EQ(refLine(QStringLiteral("Titre")), QStringLiteral("Les Misérables"));
    EXPECT_EQ(refLine(QStringLiteral("Numéro")), QStringLiteral("ND"));
    EXPECT_EQ(refLine(QStringLiteral("DteRef")), QStringLiteral("01 mars 25 12:00"));

    EXPECT_EQ(cli({"link", dir.path(), a, "R1"}).code, 0) << lastErr.toStdString();
    // Identifiers are accepted in lower case, both for the idea and for the reference.
    EXPECT_EQ(cli({"link", dir.path(), b.toLower(), "r1"}).code, 0) << lastErr.toStdString();
    // Cluqs lists the linked ideas separated by two spaces, and Liens counts them.
    EXPECT_EQ(refLine(QStringLiteral("Cluqs")), a + QStringLiteral("  ") + b);
    EXPECT_EQ(refLine(QStringLiteral("Liens")), QStringLiteral("2"));

    EXPECT_EQ(cli({"unlink", dir.path(), a}).code, 0);
    EXPECT_EQ(refLine(QStringLiteral("Cluqs")), b);
    // Deleting a linked idea also takes its link off the reference.
    EXPECT_EQ(cli({"delete", dir.path(), b}).code, 0);
    EXPECT_EQ(refLine(QStringLiteral("Liens")), QStringLiteral("0"));
    // No command leaves a record lock behind it.
    EXPECT_EQ(cli({"sql", dir.path(), "SELECT Count(*) AS n FROM MSysLocks"}).out, "n\n0\n");
}

TEST_F(ReferenceLinkCliTest, BadInputChangesNothing)
{
    const QString a = addIdea(QStringLiteral("Une"));
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"link", dir.path(), a, "R404"}, "aucune référence n'a l'identificateur « R404 »"},
        {{"link", dir.path(), "FFFF", "R1"}, "aucune idée n'a l'identificateur « FFFF »"},
        {{"link", dir.path(), "x'; DROP", "R1"}, "identificateur d'idée non valide"},
        {{"link", dir.path(), a}, "usage : velarin-cli link"},
        {{"unlink", dir.path(), a}, "n'est liée à aucune référence"},
        {{"ref", dir.path(), "R1' OR '1'='1"}, "aucune référence n'a l'identificateur"},
        {{"ref", dir.path() + QStringLiteral("/absent"), "R1"}, ""},
    };
    // Each case must fail with its message on the error stream. An empty message, as for the
    // absent base, checks only the exit code.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        EXPECT_NE(cli(c.args).code, 0);
        EXPECT_TRUE(lastErr.contains(QString::fromUtf8(c.message))) << lastErr.toStdString();
    }
    // After all the refused calls, R1 still has no link.
    EXPECT_EQ(refLine(QStringLiteral("Liens")), QStringLiteral("0"));
    EXPECT_EQ(refLine(QStringLiteral("Cluqs")), QString());
}

} // namespace
} // namespace velarin::test
