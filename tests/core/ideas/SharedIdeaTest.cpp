// Two programs on one base: an idea one of them shows read-only while the
// other one edits it, then takes once the other one let go.
#include "IdeaFixture.h"

#include "core/richtext/RtfToText.h"

#include <optional>

namespace velarin::test {
namespace {

const QString kReloaded = QStringLiteral(
    "Cette idée a été modifiée par un autre utilisateur depuis son affichage : elle est rechargée.");

class SharedIdeaTest : public IdeaOnBothTest {
protected:
    // This program edits the idea; the reader shows it read-only.
    void SetUp() override
    {
        IdeaOnBothTest::SetUp();
        if (IsSkipped())
            return;
        id = saveNewIdea(QStringLiteral("Partagée"), QStringLiteral("Texte d'avant"));
        ASSERT_TRUE(ws.editor().changeIdea(id, false));
        ASSERT_TRUE(ws.idea().inEdit);
        reader.emplace(*this, readerUi, clock);
        ASSERT_TRUE(reader->ws.editor().changeIdea(id, false));
        ASSERT_FALSE(reader->ws.idea().inEdit);
        clock.advanceSeconds(2);
    }
    CurrentIdea& shown() { return reader->ws.idea(); }
    QString storedText() { return RtfToText(field(id, QStringLiteral("Texte")).toString()); }

    QString id;
    ScriptedInteraction readerUi;
    std::optional<OtherProgram> reader;
};

TEST_P(SharedIdeaTest, IdeaSavedMeanwhileIsShownAgainAndTheKeyRefused)
{
    ws.idea().text = QStringLiteral("Texte de l'autre");
    ASSERT_TRUE(ws.commands().save()); // saves and lets go
    ASSERT_FALSE(ws.idea().inEdit);

    clock.advanceSeconds(2);
    EXPECT_FALSE(reader->ws.commands().keystroke(false));
    EXPECT_TRUE(shown().inEdit);
    EXPECT_EQ(shown().text, "Texte de l'autre");
    EXPECT_FALSE(shown().modified);
    ASSERT_EQ(readerUi.messages.size(), 1u);
    EXPECT_EQ(readerUi.lastText(), kReloaded);

    clock.advanceSeconds(2);
    ASSERT_TRUE(reader->ws.commands().keystroke(false));
    shown().text += QStringLiteral(" et du lecteur");
    ASSERT_TRUE(reader->ws.saver().saveIdea(reader->ws.rows(), false, true, true));
    EXPECT_EQ(storedText(), "Texte de l'autre et du lecteur");
    EXPECT_EQ(readerUi.messages.size(), 1u);
}

TEST_P(SharedIdeaTest, IdeaLetGoUnchangedIsTakenAsItIs)
{
    ASSERT_TRUE(ws.saver().saveIdea(ws.rows(), false, true, true)); // nothing typed: lets go
    ASSERT_FALSE(ws.idea().inEdit);

    reader->ws.commands().readOnlyPanelClicked();
    EXPECT_TRUE(shown().inEdit);
    clock.advanceSeconds(2);
    EXPECT_TRUE(reader->ws.commands().keystroke(false));
    EXPECT_EQ(shown().text, "Texte d'avant");
    EXPECT_TRUE(readerUi.messages.empty());
}

TEST_P(SharedIdeaTest, ProtectionChosenOnTheOldCopyDoesNotWriteItsTextOverTheOtherOne)
{
    // A choice of protection is no keystroke: the copy stays read-only until the save.
    reader->session.state.pendingRequest = 0; // the main loop's pass after showing the idea
    ASSERT_EQ(reader->ws.commands().chooseProtectionLevel(1), 1);
    ASSERT_TRUE(shown().modified);
    ASSERT_FALSE(shown().inEdit);

    ws.idea().text = QStringLiteral("Texte de l'autre");
    ASSERT_TRUE(ws.commands().save());

    EXPECT_FALSE(reader->ws.commands().save());
    EXPECT_EQ(storedText(), "Texte de l'autre");
    EXPECT_EQ(shown().text, "Texte de l'autre");
    EXPECT_FALSE(shown().modified);
    ASSERT_EQ(readerUi.messages.size(), 1u);
    EXPECT_EQ(readerUi.lastText(), kReloaded);

    // On the copy shown again, the next save goes through.
    EXPECT_TRUE(reader->ws.commands().save());
    EXPECT_EQ(storedText(), "Texte de l'autre");
}

VELARIN_ON_BOTH_ENGINES(SharedIdeaTest);

} // namespace
} // namespace velarin::test
