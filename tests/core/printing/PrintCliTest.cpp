// velarin-cli print: ideas printed one after the other into one PDF file.
#include "support/CliRunner.h"
#include "support/PdfText.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velarin::test {
namespace {

// Creates a base through the command-line tool and adds two ideas to it. Each "add" prints the new
// idea's identifier.
class PrintCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(runCli({"create", base}).code, 0);
        a = add("Voyage en Italie", "Rome et Florence.");
        b = add("Les musées", "Les Offices.");
    }
    QString add(const QString& title, const QString& text)
    {
        // The identifier is printed with its line end, which trimmed() removes.
        return runCli({"add", base, "--title", title, "--text", text}).out.trimmed();
    }

    // dir must stay declared before base and pdf: members are initialised in declaration order,
    // and their initialisers use dir.
    QTemporaryDir dir;
    QString base = dir.filePath("base");
    QString pdf = dir.filePath("idees.pdf");
    QString a;
    QString b;
};

TEST_F(PrintCliTest, TheIdeasArePrintedInTheirOrderInOneFile)
{
    // b is given before a, and a in lower case. So identifiers are matched whatever their case,
    // and the ideas are printed in argument order, not creation order.
    const CliResult result = runCli({"print", base, b, a.toLower(), "--to", pdf});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    const QString text = pdfText(pdf).simplified();
    // Each idea's title and text are followed by a footer starting "Morvelle: # <identifier>
    // Création:". The second idea must appear after the start of the text.
    const qsizetype second = text.indexOf("Voyage en Italie Rome et Florence. Morvelle: # " + a + " Création: ");
    EXPECT_TRUE(text.startsWith("Les musées Les Offices. Morvelle: # " + b + " Création: ")) << text.toStdString();
    EXPECT_GT(second, 0) << text.toStdString();
}

TEST_F(PrintCliTest, TheTextStandsWithinTheUsualMarginsOfThePaper)
{
    ASSERT_EQ(runCli({"print", base, a, "--to", pdf}).code, 0);
    const QPointF first = pdfFirstWordPlace(pdf);
    // 20 mm ÷ 25.4 mm per inch × 72 points per inch ≈ 56.7 points.
    constexpr double kTwoCentimetres = 20 / 25.4 * 72; // in points
    EXPECT_GE(first.x(), kTwoCentimetres - 0.5);
    EXPECT_LT(first.x(), kTwoCentimetres + 5);
    EXPECT_GE(first.y(), kTwoCentimetres - 0.5);
    EXPECT_LT(first.y(), kTwoCentimetres + 20); // the title line is taller than its letters
}

// Every bad call must exit non-zero, explain itself in French on the error stream and leave no PDF
// behind.
TEST_F(PrintCliTest, BadInputIsRefusedInFrenchAndPrintsNothing)
{
    const struct {
        QStringList args;
        QString message;
    } cases[] = {
        {{"print", base, a}, "usage : velarin-cli print"},
        {{"print", base, "--to", pdf}, "usage : velarin-cli print"},
        {{"print", base, a, "--to", dir.filePath("idees.txt")}, "doit se terminer par .pdf"},
        {{"print", base, "XYZ", "--to", pdf}, "identificateur d'idée non valide : « XYZ »"},
        {{"print", base, a, "ABCDEF", "--to", pdf}, "aucune idée n'a l'identificateur « ABCDEF »"},
        {{"print", base, a, "--to", dir.filePath("absent/idees.pdf")}, "Erreur d'impression: impossible d'écrire"},
    };
    for (const auto& c : cases) {
        const CliResult result = runCli(c.args);
        EXPECT_NE(result.code, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        // The usual output path is checked after each case, since none of them may create it.
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

} // namespace
} // namespace velarin::test
