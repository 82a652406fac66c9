/*
 * Drives EditCommand::run and joinBrokenLines through fakes that record what the command did.
 * FakeControl holds a text with a selection given as start and length. Replacing the selection
 * splices in the new text and leaves an empty selection just after it, so a second paste inserts
 * after the first. Rich-text controls mark their RTF with braces, letting the tests see which
 * format travelled. FakeClipboard keeps a ClipboardContent of text, RTF and link.
 * ScriptedInteraction answers questions from its queue and records each message.
 */
#include "core/mainwindow/EditCommand.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

using namespace velarin;

namespace {

// A control holding plain text with a selection; rich-text controls mark their
// RTF with braces so that the tests see which format travelled.
class FakeControl : public EditControl {
public:
    FakeControl(ControlKind kind, QString text) : m_kind(kind), value(std::move(text)) {}

    ControlKind kind() const override { return m_kind; }
    QString text() const override { return value; }
    // QString::mid clamps, so an empty or out-of-range selection yields an empty string.
    QString selectedText() const override { return value.mid(start, length); }
    QString selectedRtf() const override { return "{" + selectedText() + "}"; }
    void replaceSelectionRtf(const QString& rtf) override
    {
        // Strips the braces that selectedRtf added, then pastes the inside as text.
        replaceSelection(rtf.mid(1, rtf.size() - 2));
        pastedRtf = true;
    }
    void replaceSelection(const QString& text) override
    {
        value.replace(start, length, text);
        // Leaves an empty selection after the inserted text: pasting "RICH" at 1 in "ab" leaves
        // start 5.
        start += int(text.size());
        length = 0;
    }
    void select(int s, int l) override { start = s, length = l; }
    QString linkTopic() const override { return "Texte"; }
    QString linkItem() const override { return "Valeur"; }
    QString setAutomaticLink(const QString& application, const QString& topic,
                             const QString& item) override
    {
        link = application + "/" + topic + "/" + item;
        // Reports an error while the counter is still positive: with linkErrors set to 2, the
        // first two calls fail and later ones succeed.
        return linkErrors-- > 0 ? QStringLiteral("serveur absent") : QString();
    }
    void closeLink() override { ++closes; }

    ControlKind m_kind;
    QString value;
    int start = 0;
    int length = 0;
    bool pastedRtf = false;
    QString link;
    int linkErrors = 0;
    int closes = 0;
};

class FakeClipboard : public EditClipboard {
public:
    ClipboardContent content() const override { return held; }
    void put(const ClipboardContent& content) override { held = content; }
    ClipboardContent held;
};

struct EditCommandTest : ::testing::Test {
    // Runs the command with a default limit of 16384 characters, used only where a test passes
    // none.
    bool run(EditControl& c, int command, int maxLength = 16384)
    {
        return EditCommand::run(c, clipboard, command, maxLength, ui);
    }
    FakeClipboard clipboard;
    test::ScriptedInteraction ui;
};

TEST_F(EditCommandTest, CutPutsPlainAndRichTextAndEmptiesTheSelection)
{
    FakeControl box(ControlKind::RichText, "Une idée claire");
    box.select(4, 4);
    EXPECT_TRUE(run(box, EditCommand::Cut));
    // select(4, 4) picks "idée" from "Une idée claire". Cutting leaves both spaces and puts the
    // text and brace-marked RTF on the clipboard, with no link.
    EXPECT_EQ(box.value, "Une  claire");
    EXPECT_EQ(clipboard.held, (ClipboardContent{"idée", "{idée}", {}}));
}

TEST_F(EditCommandTest, CutWithoutSelectionDoesNothing)
{
    clipboard.held.text = "avant";
    FakeControl box(ControlKind::RichText, "Texte");
    box.select(2, 0);
    // With nothing selected, Cut returns false and leaves the clipboard as it was.
    EXPECT_FALSE(run(box, EditCommand::Cut));
    EXPECT_EQ(box.value, "Texte");
    EXPECT_EQ(clipboard.held.text, "avant");
}

TEST_F(EditCommandTest, CopyNeverChangesTheControlAndEmptiesTheClipboardFirst)
{
    clipboard.held = {"ancien", "{ancien}", "x|y!z"};
    FakeControl rich(ControlKind::RichText, "abc");
    EXPECT_FALSE(run(rich, EditCommand::Copy));
    // Copy returns false, since it never changes the control. It still empties the clipboard, even
    // when nothing is selected.
    EXPECT_EQ(clipboard.held, ClipboardContent{}) << "an empty selection leaves an empty clipboard";

    FakeControl plain(ControlKind::TextBox, "valeur");
    plain.select(0, 3);
    EXPECT_FALSE(run(plain, EditCommand::Copy));
    // A text box copies no RTF, and its link is built as application|topic!item from linkTopic and
    // linkItem.
    EXPECT_EQ(clipboard.held, (ClipboardContent{"val", {}, "Velarin|Texte!Valeur"}));
    EXPECT_EQ(plain.value, "valeur");

    FakeControl list(ControlKind::List, "Rouge");
    // A list copies its whole text without any selection.
    EXPECT_FALSE(run(list, EditCommand::Copy));
    EXPECT_EQ(clipboard.held.text, "Rouge");
}

TEST_F(EditCommandTest, PasteIntoRichTextPrefersRichText)
{
    FakeControl box(ControlKind::RichText, "ab");
    box.select(1, 0);
    clipboard.held = {"plain", "{RICH}", {}};
    EXPECT_TRUE(run(box, EditCommand::Paste));
    EXPECT_EQ(box.value, "aRICHb");
    EXPECT_TRUE(box.pastedRtf);

    clipboard.held = {"plat", {}, {}};
    // With no RTF on the clipboard, the plain text is pasted after RICH, at the caret left by the
    // previous paste.
    EXPECT_TRUE(run(box, EditCommand::Paste));
    EXPECT_EQ(box.value, "aRICHplatb");
}

TEST_F(EditCommandTest, PasteOfAnEmptyClipboardKeepsTheSelection)
{
    FakeControl box(ControlKind::RichText, "garder");
    box.select(0, 6);
    EXPECT_FALSE(run(box, EditCommand::Paste));
    EXPECT_EQ(box.value, "garder");
}

TEST_F(EditCommandTest, PasteIntoATextBoxAsksBeforeTruncatingAndJoinsBrokenLines)
{
    FakeControl field(ControlKind::TextBox, "12345");
    field.select(5, 0);
    clipboard.held.text = "abcde";

    ui.answers = {Msg::AnswerNo};
    // "12345" plus "abcde" reaches the 10-character limit, and that already triggers the question.
    // The No answer stops the paste.
    EXPECT_FALSE(run(field, EditCommand::Paste, 10));
    EXPECT_EQ(field.value, "12345") << "No leaves the field unchanged";
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].flags, Msg::YesNo | Msg::Exclamation);
    EXPECT_TRUE(ui.messages[0].text.startsWith("Le texte de l'idée sera trop grand"));

    ui.answers = {Msg::AnswerYes};
    clipboard.held.text = "un\r\ndeux\r\ntrois quatre";
    EXPECT_TRUE(run(field, EditCommand::Paste, 10));
    // The pasted text is cut to the 10-character limit, giving "un\r\ndeux\r\n". Joining then
    // removes both breaks, appending "undeux".
    EXPECT_EQ(field.value, "12345undeux") << "cut to 10 characters, then joined";

    FakeControl roomy(ControlKind::TextBox, "");
    clipboard.held.text = "Fin.\r\nSuite";
    EXPECT_TRUE(run(roomy, EditCommand::Paste, 100));
    EXPECT_EQ(roomy.value, "Fin.\r\nSuite");
    // "Fin." ends a sentence, so its break stays. The message count remains 2 from the earlier
    // questions.
    EXPECT_EQ(ui.messages.size(), 2u) << "no question below the limit";
}

TEST_F(EditCommandTest, PasteWithLinkSplitsTheLinkAndRetriesOnError)
{
    FakeControl field(ControlKind::TextBox, "");
    clipboard.held.link = "Tableur|Feuille1!L1C1";
    EXPECT_TRUE(run(field, EditCommand::PasteLink));
    // "Tableur|Feuille1!L1C1" splits into application, topic and item.
    EXPECT_EQ(field.link, "Tableur/Feuille1/L1C1");

    clipboard.held.link = "Tableur|Feuille2";
    EXPECT_TRUE(run(field, EditCommand::PasteLink));
    // Without '!', the link is not split: the whole text becomes the topic, with an empty
    // application and a single-space item.
    EXPECT_EQ(field.link, "/Tableur|Feuille2/ ");

    field.linkErrors = 2;
    ui.answers = {Msg::AnswerRetry, Msg::AnswerCancel};
    EXPECT_FALSE(run(field, EditCommand::PasteLink));
    // Each failure closes the link. The answers Retry and then Cancel give two attempts and two
    // closes, and the command returns false.
    EXPECT_EQ(field.closes, 2);
    EXPECT_EQ(ui.lastText(), "Erreur au cours de la liaison DDE\r\nserveur absent");

    FakeControl rich(ControlKind::RichText, "");
    // A rich-text control refuses Paste Link and sets no link.
    EXPECT_FALSE(run(rich, EditCommand::PasteLink));
    EXPECT_TRUE(rich.link.isEmpty());
}

TEST_F(EditCommandTest, DeleteAndSelectAll)
{
    FakeControl box(ControlKind::RichText, "Texte final   ");
    EXPECT_FALSE(run(box, EditCommand::SelectAll));
    EXPECT_EQ(box.start, 0);
    // Select All returns false. It selects the 11 characters of "Texte final", leaving the three
    // trailing blanks out, and Delete then removes only those 11 characters.
    EXPECT_EQ(box.length, 11) << "trailing blanks stay out of the selection";
    EXPECT_TRUE(run(box, EditCommand::Delete));
    EXPECT_EQ(box.value, "   ");
}

TEST(JoinBrokenLines, KeepsBreaksThatCloseASentenceOrFollowAnEmptyLine)
{
    // A break is removed unless it follows . , ; : ? or !, starts the text, or follows an empty
    // line. Two breaks in a row after a word collapse to one, while the second break of
    // "LF.\r\n\n" stays, because the first ended a sentence.
    const struct {
        QString in, out;
    } cases[] = {
        {"une ligne\r\ncoupée", "une lignecoupée"},
        {"\r\ndébut", "\r\ndébut"},
        {"Fin.\r\nA,\r\nB;\r\nC:\r\nD?\r\nE!\r\nF", "Fin.\r\nA,\r\nB;\r\nC:\r\nD?\r\nE!\r\nF"},
        {"para\r\n\r\nsuite", "para\r\nsuite"},
        {"sans saut", "sans saut"},
        // Linux programs end their lines with a line feed alone.
        {"une ligne\ncoupée", "une lignecoupée"},
        {"\ndébut", "\ndébut"},
        {"Fin.\nA,\nB;\nC:\nD?\nE!\nF", "Fin.\nA,\nB;\nC:\nD?\nE!\nF"},
        {"para\n\nsuite", "para\nsuite"},
        {"mêlé\r\net\nLF.\r\n\nfin", "mêléetLF.\r\n\nfin"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(joinBrokenLines(c.in), c.out) << c.in.toStdString();
}

} // namespace
