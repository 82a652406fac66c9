/*
 * Runs the command-line tool's "refs" command as a separate process against the base built by
 * ReferenceSearchFixture, and checks what it prints and what it refuses. SetUp closes the
 * fixture's own connection to the base before any run. lines() splits the output into its
 * non-empty lines, each holding a DocRef, a title, a date and the linked ideas, separated by tabs.
 * baseDigest() takes a SHA-256 hash of the whole base file, so a refused run can be shown to have
 * left every byte as it was.
 */
#include "ReferenceSearchFixture.h"
#include "support/CliRunner.h"

#include <QCryptographicHash>

namespace velarin::test {
namespace {

class ReferenceSearchCliTest : public ReferenceSearchFixture {
protected:
    void SetUp() override
    {
        ReferenceSearchFixture::SetUp();
        base.closeIdeaBase();
    }
    // Empty lines are dropped, so a search that finds nothing gives an empty list rather than one
    // blank entry.
    static QStringList lines(const QString& out) { return out.split('\n', Qt::SkipEmptyParts); }
    QByteArray baseDigest() const
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
};

// Several --field criteria must all hold. Field names ignore case ("genre"), and so do values
// ("gallimard" finds Gallimard). With Genre=LIVRE and Editeur=gallimard, R1 and R4 match but 0A1
// (Seuil) does not. A trailing * on a date matches any time that day, so R1 at 06:00 and R2 at
// midnight both match. A value carrying quotes is matched as plain text and finds nothing. R4 has
// no date, so its date and idea fields print empty.
TEST_F(ReferenceSearchCliTest, RefsPrintsEachReferenceFoundWithItsLinkedIdeas)
{
    const QString r1 = QStringLiteral("R1\tAnnales\t13 mars 96 06:00\t101 102");
    const QString r2 = QStringLiteral("R2\tAtlas\t13 mars 96 00:00\t103");
    const QString r4 = QStringLiteral("R4\tCarnets\t\t");
    const struct {
        QStringList args;
        QStringList expected;
    } cases[] = {
        {{"--field", "Editeur=L'Harmattan"}, {r2}},
        {{"--field", "Date_émission=13/03/1996*"}, {r1, r2}},
        {{"--field", "genre=LIVRE", "--field", "Editeur=gallimard"}, {r1, r4}},
        {{"--field", "Genre=ABSENT", "--field", "Editeur=Seuil"}, {}},
        {{"--field", "Editeur=x' OR 'a'='a"}, {}},
    };
    for (const auto& c : cases) {
        const auto result = runCli(QStringList{"refs", dir.path()} + c.args);
        EXPECT_EQ(result.code, 0) << c.args.join(' ').toStdString() << result.err.toStdString();
        EXPECT_EQ(sorted(lines(result.out)), c.expected) << c.args.join(' ').toStdString();
    }
    // With no criteria there are six lines, one for each fixture reference, and the first line is
    // 0A1.
    const auto all = runCli({"refs", dir.path()});
    EXPECT_EQ(all.code, 0) << all.err.toStdString();
    EXPECT_EQ(lines(all.out).size(), 6);
    EXPECT_TRUE(all.out.startsWith(QStringLiteral("0A1\tDictionnaire\t02 janv. 97 00:00\t104\n"))) << all.out.toStdString();
}

// Each malformed or unknown criterion, and a field named twice in different case, ends with a
// non-zero code and a message on the error stream. A missing base directory fails the same way.
// The digest taken before and after shows that none of these runs wrote to the base.
TEST_F(ReferenceSearchCliTest, RefsRefusesWhatItCannotReadAndChangesNothing)
{
    const QByteArray before = baseDigest();
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"--field"}, "usage : velarin-cli refs"},
        {{"--key", "A"}, "usage : velarin-cli refs"},
        {{"--field", "Genre"}, "critère illisible « Genre »"},
        {{"--field", "Genre= "}, "critère illisible « Genre= "},
        {{"--field", "Inconnu=X"}, "champ de recherche inconnu « Inconnu » ; champs possibles : Attributaire"},
        {{"--field", "Genre=A", "--field", "genre=B"}, "donné deux fois"},
    };
    for (const auto& c : cases) {
        const auto result = runCli(QStringList{"refs", dir.path()} + c.args);
        EXPECT_NE(result.code, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
    }
    const auto missing = runCli({"refs", dir.filePath("absent")});
    EXPECT_NE(missing.code, 0);
    EXPECT_FALSE(missing.err.isEmpty());
    EXPECT_EQ(baseDigest(), before);
}

} // namespace
} // namespace velarin::test
