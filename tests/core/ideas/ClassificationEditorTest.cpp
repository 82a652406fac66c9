// The classification rows of the keys window and their value chooser: the rows
// of a base, the known values offered, what choosing, validating and erasing
// write into the current idea, and the refusals.
#include "IdeaFixture.h"

#include "core/ideas/ClassificationEditor.h"
#include "core/storage/base/BaseOptions.h"

namespace velarin::test {
namespace {

// Runs on both engines through IdeaOnBothTest; `editor` works on the fixture's workspace and the
// current idea it holds.
class ClassificationEditorTest : public IdeaOnBothTest {
protected:
    // A new idea put in edit mode by a keystroke, as the person would.
    void editNewIdea()
    {
        // ASSERT inside a void helper only returns from the helper; the calling test goes on after
        // a failure here.
        ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("NEW"), false));
        ASSERT_TRUE(ws.commands().keystroke(false));
        // Reset so that a test sees only the changes the editor itself makes.
        ws.idea().modified = false;
    }
    // Reads the raw option text from the STD section, unlike editor.valueList, which splits and
    // sorts it.
    QString valueList(const QString& name) { return BaseOptions(base).readOption(QStringLiteral("STD"), name); }

    ClassificationEditor editor{ws};
};

// loadRows builds one row per classification index of the base, with the label and the field the
// same. With every index dropped it builds no rows, and it warns on each call.
TEST_P(ClassificationEditorTest, RowsFollowTheClassificationIndexesOfTheBase)
{
    editor.loadRows();
    QStringList labels;
    for (const KeyLine& line : ws.idea().keyLines)
        labels << line.label + QLatin1Char('=') + line.field;
    EXPECT_EQ(labels, QStringList({"Clef1=Clef1", "Clef2=Clef2", "Domaine=Domaine", "Suite=Suite"}));
    EXPECT_TRUE(ui.messages.empty());

    // Index names take the form [Idée:<field>]; dropping all four leaves the base with no
    // classification index.
    for (const char* index : {"Clef1", "Clef2", "Domaine", "Suite"})
        base.database()->execute(QStringLiteral("DROP INDEX [Idée:%1]").arg(QString::fromLatin1(index)));
    ws.idea().keyLines.clear();
    // Two passes check that the warning appears twice, because it is forced rather than held back
    // as a repeat.
    for (int pass = 0; pass < 2; ++pass)
        editor.loadRows();
    EXPECT_TRUE(ws.idea().keyLines.isEmpty());
    ASSERT_EQ(ui.messages.size(), 2U) << "the message is forced, not held back as a repeat";
    EXPECT_EQ(ui.messages[0].text, ClassificationEditor::kNoIndexMessage);
    EXPECT_EQ(ui.messages[0].flags, Msg::Exclamation);
}

// The stored text is cut at each ';', each piece is trimmed and the list is sorted in French
// order, ignoring case and accents. As the cases expect, a piece made of spaces becomes an empty
// item and sorts first. Nothing after a final ';' adds no item. For example, "HISTOIRE; ; art; "
// gives two empty items, then "art", then "HISTOIRE".
TEST_P(ClassificationEditorTest, KnownValuesAreCutAtSemicolonsTrimmedAndSorted)
{
    const struct {
        const char* stored;
        QStringList items;
    } cases[] = {
        {"HISTOIRE; art; ", {"", "art", "HISTOIRE"}},
        {"HISTOIRE;art", {"art", "HISTOIRE"}},
        {"Zèbre;École;eau;Été;etat", {"eau", "École", "etat", "Été", "Zèbre"}}, // French order
        {"HISTOIRE; ; art; ", {"", "", "art", "HISTOIRE"}},
        {"HISTOIRE;;art;", {"", "art", "HISTOIRE"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        // The empty case is written as a single space, and that stored value must still give an
        // empty list.
        BaseOptions(base).writeOption(QStringLiteral("STD"), QStringLiteral("Domaine"),
                                      QString::fromUtf8(c.stored).isEmpty() ? QStringLiteral(" ")
                                                                            : QString::fromUtf8(c.stored));
        EXPECT_EQ(editor.valueList(QStringLiteral("Domaine")), c.items) << c.stored;
    }
    // A field with no stored option offers no values and raises no error.
    EXPECT_TRUE(editor.valueList(QStringLiteral("Inconnu")).isEmpty());
}

TEST_P(ClassificationEditorTest, ChoosingARowOffersItsValueAndTheFieldsValues)
{
    BaseOptions(base).writeOption(QStringLiteral("STD"), QStringLiteral("Domaine"), QStringLiteral("HISTOIRE; ART; "));
    editNewIdea();
    ws.idea().keyLines[2].value = QStringLiteral("ART");
    // Row 2 is Domaine, as loadRows orders the rows. Its current value comes back as the text, and
    // the values come from the stored option.
    const ClassificationEditor::Choice domain = editor.chooseRow(2);
    EXPECT_TRUE(domain.shown);
    EXPECT_EQ(domain.text, "ART");
    EXPECT_EQ(domain.items, QStringList({"", "ART", "HISTOIRE"}));
    EXPECT_TRUE(ui.messages.empty());

    // Index 4 is past the four rows. The chooser is still shown, but empty, and kNoFieldMessage is
    // reported.
    const ClassificationEditor::Choice past = editor.chooseRow(4);
    EXPECT_TRUE(past.shown);
    EXPECT_TRUE(past.items.isEmpty());
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ui.lastText(), ClassificationEditor::kNoFieldMessage);
}

// A locked idea beeps at once. An idea not in edit whose last edit attempt is now also beeps,
// without retrying the edit mode. Neither case shows a message or marks the idea modified.
TEST_P(ClassificationEditorTest, LockedIdeaOrIdeaNotInEditBeepsAndOffersNothing)
{
    editNewIdea();
    ws.idea().locked = true;
    EXPECT_FALSE(editor.chooseRow(0).shown);
    EXPECT_EQ(ui.beeps, 1);
    ws.idea().locked = false;
    ws.idea().inEdit = false;
    ws.idea().lastEditAttempt = clock.now(); // too soon to try the edit mode again
    EXPECT_FALSE(editor.chooseRow(0).shown);
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(ws.idea().modified);
}

// Unlike editNewIdea, no keystroke is sent here; choosing a row is enough to take the idea into
// edit mode.
TEST_P(ClassificationEditorTest, ChoosingATypedRowPutsTheIdeaInEdit)
{
    ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("NEW"), false));
    ASSERT_FALSE(ws.idea().inEdit);
    EXPECT_TRUE(editor.chooseRow(0).shown);
    EXPECT_TRUE(ws.idea().inEdit);
}

// typed only marks the idea modified. putValue sets a value without touching the list. validate
// trims the value and appends it as "value; " only if no known value matches it ignoring case, so
// "histoire" adds nothing after "HISTOIRE".
TEST_P(ClassificationEditorTest, ValuesSetOnlyTheModifiedFlagAndValidatedOnesJoinTheList)
{
    BaseOptions(base).writeOption(QStringLiteral("STD"), QStringLiteral("Domaine"), QStringLiteral("HISTOIRE; "));
    editNewIdea();
    const DayCount autoSaveMark = session.state.lastAutoSave;
    // Thirty seconds pass, so that a restarted automatic-save delay would show as a changed
    // lastAutoSave mark.
    clock.advanceSeconds(30);

    editor.typed();
    EXPECT_TRUE(ws.idea().modified);
    EXPECT_EQ(ws.idea().keyLines[2].value, "");

    editor.putValue(2, QStringLiteral("HISTOIRE"));
    EXPECT_EQ(ws.idea().keyLines[2].value, "HISTOIRE");

    editor.validate(2, QStringLiteral("  Sciences  "));
    EXPECT_EQ(ws.idea().keyLines[2].value, "Sciences");
    EXPECT_EQ(valueList(QStringLiteral("Domaine")), "HISTOIRE; Sciences; ");
    editor.validate(2, QStringLiteral("histoire"));
    EXPECT_EQ(valueList(QStringLiteral("Domaine")), "HISTOIRE; Sciences; ") << "already known";

    editor.erase(2);
    EXPECT_EQ(ws.idea().keyLines[2].value, "");
    editor.validate(2, QStringLiteral("   "));
    EXPECT_EQ(valueList(QStringLiteral("Domaine")), "HISTOIRE; Sciences; ") << "an empty value adds nothing";

    // Row 4 does not exist: no row is added and no message is shown.
    editor.validate(4, QStringLiteral("PERDU"));
    EXPECT_EQ(ws.idea().keyLines.size(), 4);
    EXPECT_EQ(session.state.lastAutoSave, autoSaveMark) << "the automatic save's delay is not restarted";
    EXPECT_TRUE(ui.messages.empty());
}

// The first refusal shows kNoReferenceMessage and the immediate repeat shows nothing. Once a
// reference is set, the check passes with no new message.
TEST_P(ClassificationEditorTest, ReferenceIsShownOnlyWhenTheIdeaHasOne)
{
    editNewIdea();
    EXPECT_FALSE(editor.referenceCanBeShown());
    EXPECT_FALSE(editor.referenceCanBeShown());
    ASSERT_EQ(ui.messages.size(), 1U) << "the same message is not shown again at once";
    EXPECT_EQ(ui.messages[0].text, ClassificationEditor::kNoReferenceMessage);
    ws.idea().reference = QStringLiteral("2B");
    EXPECT_TRUE(editor.referenceCanBeShown());
    EXPECT_EQ(ui.messages.size(), 1U);
}

VELARIN_ON_BOTH_ENGINES(ClassificationEditorTest);

} // namespace
} // namespace velarin::test
