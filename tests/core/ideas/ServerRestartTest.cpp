// A base on a server that goes away while a person types: the text stays
// shown, the person is told, and the next save connects again, takes the
// idea's lock again and writes the text.
#include "IdeaFixture.h"

#include "core/richtext/RtfToText.h"

#include <QDir>
#include <QProcess>

#include <algorithm>

namespace velarin::test {
namespace {

const QString kLost = QStringLiteral("La connexion au serveur de bases a été perdue");

// The test takes the server away under the program: it runs on a cluster of
// its own, so that the tests running beside it keep theirs.
class ServerRestartTest : public IdeaFixture {
protected:
    Backend backend() const override { return Backend::Server; }

    void SetUp() override
    {
        shared = qgetenv("VELARIN_TEST_PG");
        if (shared.isEmpty())
            GTEST_SKIP() << "VELARIN_TEST_PG absent : pas de serveur de bases d'essai";
        ASSERT_TRUE(startOwnCluster());
        qputenv("VELARIN_TEST_PG", ownConnect.toUtf8());
        IdeaFixture::SetUp();
        if (IsSkipped())
            return;
        id = saveNewIdea(QStringLiteral("Titre"), QStringLiteral("Texte d'avant"));
        clock.advanceSeconds(2);
        ASSERT_TRUE(ws.commands().keystroke(false));
        ASSERT_TRUE(ws.idea().inEdit);
        ws.idea().text = kTyped;
        ws.editor().markModified();
        ui.messages.clear();
    }
    void TearDown() override
    {
        if (shared.isEmpty())
            return;
        qputenv("VELARIN_TEST_PG", shared);
        if (!ctl.isEmpty())
            run(ctl + QStringLiteral(" -m immediate stop"));
        if (!clusterDir.isEmpty())
            QDir(clusterDir).removeRecursively();
    }

    static int run(const QString& command)
    {
        return QProcess::execute(QStringLiteral("bash"), {QStringLiteral("-c"), command + QStringLiteral(" >/dev/null")});
    }
    bool startOwnCluster()
    {
        QProcess start;
        start.start(QStringLiteral("bash"),
                    {QStringLiteral("-c"), QStringLiteral("source '%1/../../scripts/pg-cluster.sh' && pg_cluster_start "
                                                          ">/dev/null && printf '%s\\n' \"$VELARIN_TEST_PG\" "
                                                          "\"$VELARIN_TEST_PG_CTL\" \"$PG_CLUSTER_DIR\"")
                                               .arg(QStringLiteral(VELARIN_FIXTURES))});
        if (!start.waitForFinished(60000) || start.exitCode() != 0)
            return false;
        const QStringList lines = QString::fromUtf8(start.readAllStandardOutput()).split(QLatin1Char('\n'));
        if (lines.size() < 3 || lines[1].isEmpty())
            return false;
        ownConnect = lines[0];
        ctl = lines[1];
        clusterDir = lines[2];
        return true;
    }
    // Stops, starts or restarts the cluster, waiting for the end.
    void server(const char* action)
    {
        ASSERT_EQ(run(ctl + QLatin1Char(' ') + QLatin1String(action)), 0) << action;
    }
    QString storedText() { return RtfToText(field(id, QStringLiteral("Texte")).toString()); }
    int lostMessages() const
    {
        return static_cast<int>(std::count_if(ui.messages.begin(), ui.messages.end(),
                                              [](const ShownMessage& m) { return m.text.startsWith(kLost); }));
    }

    const QString kTyped = QStringLiteral("Tapé pendant que le serveur redémarrait");
    QByteArray shared; // the cluster of the other tests
    QString ownConnect;
    QString ctl;
    QString clusterDir;
    QString id;
};

TEST_F(ServerRestartTest, SaveAfterARestartConnectsAgainAndWritesTheTypedText)
{
    server("restart");
    EXPECT_TRUE(ws.commands().save());
    EXPECT_EQ(storedText(), kTyped);
    EXPECT_FALSE(ws.idea().modified);
    EXPECT_EQ(lostMessages(), 1) << ui.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(ui.busyShown);

    // The new session holds the idea's lock as the old one did.
    clock.advanceSeconds(2);
    ASSERT_TRUE(ws.commands().keystroke(false));
    ScriptedInteraction otherUi;
    OtherProgram other(*this, otherUi, clock);
    ASSERT_TRUE(other.ws.editor().changeIdea(id, false));
    EXPECT_FALSE(other.ws.idea().inEdit);
}

TEST_F(ServerRestartTest, TextStaysWhileTheServerIsDownAndIsSavedWhenItAnswersAgain)
{
    server("stop");
    EXPECT_FALSE(ws.commands().save());
    EXPECT_FALSE(ws.commands().save()); // each save tries again, told once
    EXPECT_EQ(lostMessages(), 1) << ui.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ws.idea().text, kTyped);
    EXPECT_TRUE(ws.idea().modified);
    EXPECT_EQ(ws.idea().id, id);

    server("start");
    EXPECT_TRUE(ws.commands().save());
    EXPECT_EQ(storedText(), kTyped);
    EXPECT_EQ(lostMessages(), 1);
}

// Saved by another person while this program's session was gone: the other
// text is not written over; this program shows it, as when two people share an idea.
TEST_F(ServerRestartTest, IdeaSavedByAnotherWhileTheConnectionWasLostIsNotWrittenOver)
{
    server("restart");
    ScriptedInteraction otherUi;
    OtherProgram other(*this, otherUi, clock);
    ASSERT_TRUE(other.ws.editor().changeIdea(id, false));
    ASSERT_TRUE(other.ws.idea().inEdit) << "le verrou de la session perdue est libéré";
    other.ws.idea().text = QStringLiteral("Texte de l'autre");
    ASSERT_TRUE(other.ws.commands().save());

    EXPECT_FALSE(ws.commands().save());
    EXPECT_EQ(storedText(), "Texte de l'autre");
    EXPECT_EQ(ws.idea().text, "Texte de l'autre");
    EXPECT_EQ(lostMessages(), 1);
}

} // namespace
} // namespace velarin::test
