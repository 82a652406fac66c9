// velarin-cli send: the program's send order from a script, and bad input that
// leaves every file as it was.
#include "SendFixture.h"
#include "core/textprod/ZipPackage.h"
#include "support/CliRunner.h"

#include <QCryptographicHash>
#include <QDirIterator>

namespace velarin::test {
namespace {

// The base is created through the CLI with two ideas, and Voyage.pln lists three lines, the last
// with an identifier no idea has.
class SendCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = dir.filePath(QStringLiteral("base"));
        ASSERT_EQ(runCli({"create", base}).code, 0);
        a = add(QStringLiteral("Voyage en Italie"), QStringLiteral("Rome et Florence."));
        b = add(QStringLiteral("Les musées"), QStringLiteral("Les Offices."));
        QFile plan(base + QStringLiteral("/Voyage.pln"));
        ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
        // After the two header lines come the line count (3) and the current line (0), then one
        // line per plan entry.
        plan.write(QStringLiteral("\"Velarin\"\r\n\"\"\r\n3\r\n0\r\n\"Voyage\",\"%1\",0,-1\r\n\"Musées\",\"%2\",1,-1\r\n"
                                  "\"Perdue\",\"ABCDEF\",1,-1\r\n").arg(a, b).toUtf8());
    }
    QString add(const QString& title, const QString& text)
    {
        // `add` prints the new identifier, which the plan refers to.
        return runCli({"add", base, "--title", title, "--text", text}).out.trimmed();
    }
    // Every file of the base directory with a digest of its bytes.
    QStringList files() const
    {
        QStringList out;
        for (QDirIterator it(base, QDir::Files); it.hasNext();) {
            QFile f(it.next());
            // A file that fails to open hashes as empty.
            f.open(QIODevice::ReadOnly);
            out << f.fileName() + u' ' + QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex();
        }
        out.sort();
        return out;
    }

    QTemporaryDir dir;
    QString base;
    QString a;
    QString b;
};

TEST_F(SendCliTest, APlanIsSentInPlanOrderIntoANewDocument)
{
    // Each sent idea is printed as plan line index, identifier and title, separated by tabs.
    const auto result = runCli({"send", base, "--plan", base + "/Voyage.pln", "--all", "--to", base + "/Voyage.odt"});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "0\t" + a + "\tVoyage en Italie\n1\t" + b + "\tLes musées\n"); // the lost idea is passed over
    QString error;
    const auto parts = ZipPackage::read(base + "/Voyage.odt", {QStringLiteral("content.xml")}, error);
    ASSERT_TRUE(parts && parts->size() == 1);
    const QString content = QString::fromUtf8(parts->first().data);
    // In the document, the first idea's title comes before the second idea's text.
    EXPECT_LT(content.indexOf(u"Voyage en Italie"), content.indexOf(u"Les Offices."));
}

// The plan has 2 lines but its current line is 7; without --all the send starts from the last
// line, index 1, so only "Les musées" goes.
TEST_F(SendCliTest, ACurrentLinePastThePlanEndSendsFromTheLastLine)
{
    QFile plan(base + QStringLiteral("/Court.pln"));
    ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
    plan.write(QStringLiteral("\"Velarin\"\r\n\"\"\r\n2\r\n7\r\n\"Voyage\",\"%1\",0,-1\r\n\"Musées\",\"%2\",1,-1\r\n")
                   .arg(a, b).toUtf8());
    plan.close();
    const auto result = runCli({"send", base, "--plan", plan.fileName(), "--to", base + "/Court.odt"});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "1\t" + b + "\tLes musées\n");
}

// Every call must exit non-zero with its message in stderr and leave every file of the base
// byte-for-byte unchanged, including the damaged Abime.docx it was asked to write into.
TEST_F(SendCliTest, BadInputLeavesEveryFileAsItWas)
{
    QFile damaged(base + "/Abime.docx");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("pas un document");
    damaged.close();
    const QStringList before = files();
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"send", base, "--idea", "ABCDEF", "--to", base + "/X.docx"}, "aucune idée n'a l'identificateur « ABCDEF »"},
        {{"send", base, "--plan", base + "/Absent.pln", "--to", base + "/X.docx"}, "ne peut pas être lu"},
        {{"send", base, "--idea", a, "--to", base + "/Abime.docx"}, "ne peut pas être lu : le fichier n'est pas une archive lisible (ce n'est pas une archive zip)"},
        {{"send", dir.filePath("absent"), "--idea", a, "--to", base + "/X.docx"}, "n'existe pas"},
        {{"send", base, "--idea", a, "--to", base + "/X.docx", "--option", "Rien"}, "option inconnue : « Rien »"},
        {{"send", base, "--idea", a}, "usage : velarin-cli send"},
    };
    for (const auto& c : cases) {
        const auto result = runCli(c.args);
        EXPECT_NE(result.code, 0) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
        EXPECT_EQ(files(), before) << c.args.join(u' ').toStdString();
    }
}

} // namespace
} // namespace velarin::test
