// Which ideas a send passes, in which order and at which level, the documents
// it opens and the options it keeps.
#include "SendFixture.h"

#include "core/plans/PlanDocument.h"
#include "core/shell/SettingKeys.h"

#include <QDir>

namespace velarin::test {
namespace {

// Each test starts with five ideas, A to E, on the host and an empty DEFAUT.DOC beside them. The
// plan lists A, B, C, D and E at levels 0, 1, 2, 1 and 0, and B is the only compressed line.
class TextSenderTest : public SendFixture {
protected:
    TextSenderTest()
    {
        QString error;
        DocumentComposer::writeEmptyDocument(path(QStringLiteral("DEFAUT.DOC")), error);
        for (const char* id : {"A", "B", "C", "D", "E"})
            host.add(QString::fromLatin1(id), QString::fromLatin1(id), QStringLiteral("texte"));
        // Each idea sent is recorded as its identifier followed by its level, such as "C2" for C
        // at level 2, so one list checks both the order and the levels.
        sender.onIdeaSent = [this](const IdeaToSend& idea, int level) { sent << idea.identifier + QString::number(level); };
        // "A0 B1 C2 D1 E0" with B compressed
        for (auto [id, level, expanded] : {std::tuple{"A", 0, true}, {"B", 1, false}, {"C", 2, true}, {"D", 1, true}, {"E", 0, true}})
            plan.lines.append(PlanLine{QString::fromLatin1(id), {}, qint16(level), expanded});
    }
    // Clears the record and sets the plan's current line before each send, so one test can compare
    // several sends to Voyage.DOC.
    QStringList expand(ExpansionOptions options, int currentLine = 0)
    {
        sent.clear();
        plan.currentLine = currentLine;
        sender.sendPlan(plan, true, options, QStringLiteral("Voyage.DOC"));
        return sent;
    }
    PlanDocument plan;
    QStringList sent;
};

TEST_F(TextSenderTest, TheExpansionOptionsChooseTheLinesSent)
{
    EXPECT_EQ(expand({false, true}), (QStringList{"A0", "B1", "D1", "E0"}));       // the compressed line without its sub-lines
    EXPECT_EQ(expand({true, true}), (QStringList{"A0", "B1", "C2", "D1", "E0"}));  // the whole plan
    EXPECT_EQ(expand({true, false}, 3), (QStringList{"D1", "E0"}));               // from the current line
    EXPECT_EQ(expand({true, false}, -1), (QStringList{"A0", "B1", "C2", "D1", "E0"}));
    EXPECT_EQ(host.reached.last(), "E"); // the last idea sent stays the current one
}

TEST_F(TextSenderTest, TheSettingsFileIsReadOnceForAWholeSend)
{
    // Another program rewrites IDEES.ini after each idea: the send goes on
    // with what it read first, and the next reading after it sees the file.
    const AppSettings& settings = session.settings();
    auto rewrite = [&](int n) {
        QFile file(settings.baseSettingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[Données]\nTableRéférences=Table%1\n").arg(n).toUtf8());
    };
    rewrite(0);
    QStringList tables;
    sender.onIdeaSent = [&](const IdeaToSend&, int) {
        tables << settings.text(BaseKeys::Donnees::TableReferences);
        // After the k-th idea the file names Table k. A send that read the file again would see
        // Table1, Table2 and so on, instead of Table0 five times.
        rewrite(int(tables.size()));
    };
    sender.sendPlan(plan, true, {true, true}, QStringLiteral("Voyage.DOC"));
    EXPECT_EQ(tables, QStringList(5, QStringLiteral("Table0")));
    // A reading after the send finds what the last rewrite left, which came after the fifth idea.
    EXPECT_EQ(settings.text(BaseKeys::Donnees::TableReferences), QStringLiteral("Table5"));
}

TEST_F(TextSenderTest, AnIdeaThatCannotBeReachedIsPassedOver)
{
    // C is gone from the host but its line stays in the plan. It is skipped without any message,
    // and D, the line after it, is still sent.
    host.ideas.remove(QStringLiteral("C"));
    EXPECT_EQ(expand({true, true}), (QStringList{"A0", "B1", "D1", "E0"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(TextSenderTest, ACancelStopsBeforeTheNextLineAndClosesEverything)
{
    // Polls 0 and 1 go on and poll 2 reports the cancel, by which point only A0 and B1 have been
    // sent.
    ui.cancelAfterPolls = 2;
    EXPECT_EQ(expand({true, true}), (QStringList{"A0", "B1"}));
    // Even after a cancel, the link gets "end", the progress box is hidden and the session is no
    // longer busy. The progress text stays, because hideProgress only clears the flag.
    EXPECT_EQ(link.sent.last(), "end");
    EXPECT_FALSE(ui.progressShown);
    EXPECT_FALSE(session.status().busy());
    EXPECT_EQ(ui.progressText, "Envoi en cours ...");
    EXPECT_EQ(sender.currentDocument, path(QStringLiteral("Voyage.DOC")));
}

TEST_F(TextSenderTest, APlanWithoutRealIdeasSendsNothingAndKeepsTheDocument)
{
    // The only line, P1F, does not count as an idea. Nothing is sent, the current document stays
    // PROV.DOC and the link still gets "end".
    plan.lines = {PlanLine{QStringLiteral("P1F"), {}, 0, true}};
    EXPECT_FALSE(TextSender::planHasIdeas(plan));
    EXPECT_FALSE(sender.sendPlan(plan, TextSender::planHasIdeas(plan), {}, QStringLiteral("Voyage.DOC")));
    EXPECT_EQ(sender.currentDocument, "PROV.DOC");
    EXPECT_EQ(link.sent.last(), "end");
}

TEST_F(TextSenderTest, AMissingDocumentWithoutDefaultDocumentEndsWithTheLinkMessage)
{
    QFile::remove(path(QStringLiteral("DEFAUT.DOC")));
    // No answers the first message, about the missing DEFAUT.DOC. The link is then never started,
    // and the second message reports the failed link to Lettre.DOC.
    ui.answers.push_back(Msg::AnswerNo);
    EXPECT_FALSE(sender.sendCurrentIdea(QStringLiteral("Lettre.DOC")));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Ne trouve pas DEFAUT.DOC dans " + dir.path()
                                       + "; Un nouveau document va être créé à partir d'un document que vous "
                                         "désignerez dans l'étape suivante.");
    EXPECT_EQ(ui.messages[1].text, "L'établissement de la liaison DDE avec " + path("Lettre.DOC") + " a echoué.");
    EXPECT_TRUE(link.sent.isEmpty());
}

TEST_F(TextSenderTest, AMissingDocumentIsACopyOfTheDefaultDocument)
{
    // The model gets recognisable contents, so the test can check that Lettre.DOC is a
    // byte-for-byte copy of it, opened with a start command and saved once by the host.
    QFile model(path(QStringLiteral("DEFAUT.DOC")));
    ASSERT_TRUE(model.open(QIODevice::WriteOnly | QIODevice::Truncate));
    model.write("{\\rtf1 modele}");
    model.close();
    EXPECT_TRUE(sender.sendCurrentIdea(QStringLiteral("Lettre.DOC")));
    QFile copy(path(QStringLiteral("Lettre.DOC")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "{\\rtf1 modele}");
    EXPECT_EQ(link.sent.first(), "start WINWORD|" + path("Lettre.DOC"));
    EXPECT_EQ(host.saves, 1);
}

TEST_F(TextSenderTest, TheDefaultDocumentIsKeptRelativeToTheBase)
{
    // A base copied elsewhere names its own model, found from its directory.
    QDir(dir.path()).mkdir(QStringLiteral("modeles"));
    QFile model(path(QStringLiteral("modeles/M.DOC")));
    ASSERT_TRUE(model.open(QIODevice::WriteOnly));
    model.write("{\\rtf1 modele}");
    model.close();
    // A relative name is found from the base's directory and written back unchanged. A full path
    // to DEFAUT.DOC beside the base is stored as the bare name.
    session.settings().setText(BaseKeys::Texte::DefautDoc, QStringLiteral("modeles/M.DOC"));
    EXPECT_TRUE(sender.sendCurrentIdea(QStringLiteral("Lettre.DOC")));
    QFile copy(path(QStringLiteral("Lettre.DOC")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "{\\rtf1 modele}");
    EXPECT_EQ(session.settings().text(BaseKeys::Texte::DefautDoc), "modeles/M.DOC");
    // The usual default document, beside the base, is written as its name alone.
    session.settings().setText(BaseKeys::Texte::DefautDoc, path(QStringLiteral("DEFAUT.DOC")));
    EXPECT_TRUE(sender.sendCurrentIdea(QStringLiteral("Autre.DOC")));
    EXPECT_EQ(session.settings().text(BaseKeys::Texte::DefautDoc), "DEFAUT.DOC");
}

TEST_F(TextSenderTest, DefaultDocumentNameFollowsThePlanFile)
{
    // The name is cut at the first dot of the file name, not of its directories, and given ".DOC".
    // A name with no dot, a leading dot, no directory, or nothing at all gives PROV.DOC.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/marie/voy.ages/Voyage.pln", "/home/marie/voy.ages/Voyage.DOC"},
        {"/b/Plan.v2.pln", "/b/Plan.DOC"},
        {"Prov.pln", "PROV.DOC"},
        {"", "PROV.DOC"},
        {"/b/sanspoint", "PROV.DOC"},
        {"/b/.cache", "PROV.DOC"},
        {"/b/Prov.pln", "/b/Prov.DOC"},
    };
    for (auto [planName, document] : cases)
        EXPECT_EQ(TextSender::defaultDocumentName(QString::fromUtf8(planName)), QString::fromUtf8(document)) << planName;
}

TEST_F(TextSenderTest, TheNineOptionsAreReadBackFromTheirKeys)
{
    SendOptions usual;
    SendOptions read;
    // Protection is set off first, so the check proves that reading with no key written puts it
    // back to its usual value.
    read.protection = false;
    read.read(session.settings()); // no key written: the usual values
    EXPECT_EQ(read, usual);
    SendOptions chosen;
    // Every flag is flipped, so each option must be written and read back under its own key;
    // protection off is stored as "0".
    for (bool* flag : chosen.flags())
        *flag = !*flag;
    chosen.write(session.settings());
    EXPECT_EQ(session.settings().text(BaseKeys::Texte::AvecProt), "0");
    read.read(session.settings());
    EXPECT_EQ(read, chosen);
}

} // namespace
} // namespace velarin::test
