// The analysis of the current idea: the question before a poorer or
// hand-edited list, the classification values added, the fields filled.
#include "IdeaFixture.h"

#include "core/storage/base/BaseOptions.h"

namespace velarin::test {
namespace {

// Each test starts on a new idea titled "La NASA" with a three-key list. Analysing the title
// yields " NASA ", which is shorter than that list, so the replace-or-keep question comes into
// play.
class IdeaAnalysisTest : public IdeaOnBothTest {
protected:
    void SetUp() override
    {
        IdeaFixture::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("NEW"), false));
        ws.idea().title = QStringLiteral("La NASA");
        ws.idea().keyList = QStringLiteral("ALPHA BETA GAMMA");
    }
};

// Yes replaces the list with the new keys, No puts the new keys before the old list, and Cancel
// keeps the old list. Each answer follows one Yes/No/Cancel question.
TEST_P(IdeaAnalysisTest, PoorerListIsReplacedMergedOrKeptAsAnswered)
{
    const struct {
        int answer;
        const char* keys;
    } cases[] = {{Msg::AnswerYes, " NASA "},
                 {Msg::AnswerNo, " NASA  ALPHA BETA GAMMA"},
                 {Msg::AnswerCancel, "ALPHA BETA GAMMA"}};
    for (const auto& c : cases) {
        // Restored on every pass, so each answer is judged against the same richer list and a
        // single question.
        ws.idea().keyList = QStringLiteral("ALPHA BETA GAMMA");
        ui.messages.clear();
        ui.answers = {c.answer};
        ws.analysis().analyseIdea(true);
        EXPECT_EQ(ws.idea().keyList, QString::fromUtf8(c.keys));
        ASSERT_EQ(ui.messages.size(), 1U);
        EXPECT_EQ(ui.messages[0].text, QStringLiteral("L'ancienne liste de clefs d'analyse était plus riche, ou il y "
                                                      "avait eu une édition manuelle.\r\n Faut-il l'écraser ?"));
        EXPECT_EQ(ui.messages[0].flags, Msg::YesNoCancel);
    }
    // Not interactive: the shorter list replaces the old one without a question.
    ws.idea().keyList = QStringLiteral("ALPHA BETA GAMMA");
    ui.messages.clear();
    // When not interactive and the list was not hand-edited, the new list replaces the old one
    // without a question and the idea is marked modified.
    ws.analysis().analyseIdea(false);
    EXPECT_EQ(ws.idea().keyList, QStringLiteral(" NASA "));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ws.idea().modified);
}

// analysisAllowed false marks a hand-edited list, and the question is asked even when not
// interactive. No merges the lists and keeps the mark; Yes replaces the list and clears the mark.
TEST_P(IdeaAnalysisTest, HandEditedListAlwaysAsksAndYesClearsTheMark)
{
    ws.idea().keyList = QStringLiteral("X");
    ws.idea().analysisAllowed = false;
    ui.answers = {Msg::AnswerNo};
    ws.analysis().analyseIdea(false);
    EXPECT_EQ(ws.idea().keyList, QStringLiteral(" NASA  X"));
    EXPECT_FALSE(ws.idea().analysisAllowed);
    ui.answers = {Msg::AnswerYes};
    ws.analysis().analyseIdea(false);
    EXPECT_EQ(ws.idea().keyList, QStringLiteral(" NASA "));
    EXPECT_TRUE(ws.idea().analysisAllowed);
    EXPECT_EQ(ui.messages.size(), 2U);
}

TEST_P(IdeaAnalysisTest, ClassificationValuesJoinTheKeysAndKeysFillOneEmptyField)
{
    BaseOptions options(base);
    ASSERT_TRUE(options.writeOption(QStringLiteral("STD"), QStringLiteral("Clef1"), QStringLiteral("EUROPE; NASA; ")));
    ASSERT_TRUE(options.writeOption(QStringLiteral("STD"), QStringLiteral("Clef2"), QStringLiteral("NASA;CNES")));
    // AnalyseClassement names the classification fields whose values join the keys.
    writeIni(QStringLiteral("Analyse"), QStringLiteral("AnalyseClassement"), QStringLiteral("Domaine Suite"));
    ASSERT_EQ(ws.idea().keyLines.size(), 4);
    ws.idea().keyLine(QStringLiteral("Domaine"))->value = QStringLiteral(" physique ");
    ws.idea().keyLine(QStringLiteral("Suite"))->value = QStringLiteral("1er tome");
    ws.idea().text = QStringLiteral("Le CNES aussi");
    ws.analysis().analyseIdea(false);
    // The list keeps NASA and CNES and adds Domaine's value trimmed and in upper case; Suite's
    // "1er tome" does not appear.
    EXPECT_EQ(ws.idea().keyList, QStringLiteral(" NASA CNES PHYSIQUE"));
    // One field per pass: the title's keys fill Clef1, then the whole idea's keys fill Clef2.
    EXPECT_EQ(ws.idea().keyLine(QStringLiteral("Clef1"))->value, QStringLiteral("NASA"));
    EXPECT_EQ(ws.idea().keyLine(QStringLiteral("Clef2"))->value, QStringLiteral("NASA"));

    // Saved: the fields are cut to 24 characters, an empty one is stored as "???".
    ws.idea().keyLine(QStringLiteral("Clef2"))->value = QString(30, QLatin1Char('Z'));
    ws.idea().keyLine(QStringLiteral("Suite"))->value.clear();
    // Marked modified so that saveIdea writes the row.
    ws.idea().modified = true;
    ASSERT_TRUE(ws.saver().saveIdea(ws.rows(), false, true, false));
    EXPECT_EQ(field(ws.idea().id, "Clef2").toString(), QString(24, QLatin1Char('Z')));
    EXPECT_EQ(field(ws.idea().id, "Suite").toString(), QStringLiteral("???"));
    // The stored Domaine keeps its own case and is only trimmed, while the key list holds it in
    // upper case.
    EXPECT_EQ(field(ws.idea().id, "Domaine").toString(), QStringLiteral("physique"));
}

VELARIN_ON_BOTH_ENGINES(IdeaAnalysisTest);

} // namespace
} // namespace velarin::test
