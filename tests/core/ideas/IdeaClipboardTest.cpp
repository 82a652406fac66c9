// Ideas on the clipboard: the text and private forms, pasting an idea into a
// base, and the numbered text cut into ideas.
#include "IdeaFixture.h"

#include "core/ideas/IdeaClipboardText.h"
#include "core/ideas/IdeaLimits.h"
#include "core/ideas/IdeaPaste.h"
#include "core/ideas/IdeaTextPaste.h"
#include "core/mainwindow/EditCommand.h"
#include "core/richtext/RtfToText.h"
#include "core/storage/base/BaseOptions.h"

#include <gtest/gtest.h>

namespace velarin::test {
namespace {

// ClipboardReading fixture: errors reports through the scripted interaction, which keeps every
// message shown, so a test can check that reading was silent or what it said; ui and clock are
// declared first because errors is built from them.
class ClipboardReading : public ::testing::Test {
protected:
    ScriptedInteraction ui;
    ManualClock clock;
    ErrorReporter errors{ui, clock};
};

// A title holding the text "Tex={" and "Any={" must not be taken as the start of those entries:
// build escapes each brace in a value with a backslash, and read walks the entries in order.
TEST_F(ClipboardReading, EntriesAreReadInOrderSoThatAValueCannotHijackTheNextEntry)
{
    const ClipboardIdea idea{"1A2B", "Voir Tex={ et Any={", "le vrai texte", "PARIS", {"Europe", ""}};
    const QString text = IdeaClipboardText::build(idea);
    // Worked example: the title "Voir Tex={ et Any={" is written as "Voir Tex=\{ et Any=\{", and
    // the empty second class still gets its own C1={} entry.
    EXPECT_EQ(text, "IDEA={1A2B}Tit={Voir Tex=\\{ et Any=\\{}Tex={le vrai texte}Any={PARIS}C0={Europe}C1={}");
    EXPECT_EQ(IdeaClipboardText::read(text, errors), idea);
    EXPECT_TRUE(ui.messages.empty());
}

// Unescaped braces inside a value must be balanced; entries are looked up by name, so their order
// does not matter and text between them is ignored.
TEST_F(ClipboardReading, EntriesAreFoundByNameInAnyOrderWithTheirBalancedBraces)
{
    const struct {
        const char* text;
        ClipboardIdea idea;
    } cases[] = {
        {"IDEA={1A2B}Tit={Accolades {x}}Tex={le texte}Any={K}C0={v}",
         {"1A2B", "Accolades {x}", "le texte", "K", {"v"}}},
        {"IDEA={1A2B}C1={b}Any={K}C0={a}Tex={t {y {z}}}Tit={T}", {"1A2B", "T", "t {y {z}}", "K", {"a", "b"}}},
        {"IDEA={1A2B} entre Tex={Tit={faux}} puis Tit={vrai}", {"1A2B", "vrai", "Tit={faux}", "", {}}},
        {"IDEA={1A2B}Tit={premier}Tit={second}", {"1A2B", "premier", "", "", {}}},
        {"IDEA={1A2B}Tit={C:\\dossier\\fichier}", {"1A2B", "C:\\dossier\\fichier", "", "", {}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IdeaClipboardText::read(QString::fromUtf8(c.text), errors), c.idea) << c.text;
        EXPECT_TRUE(ui.messages.empty()) << c.text;
    }
}

TEST_F(ClipboardReading, EveryCharacterOfEveryValueReadsBack)
{
    QString all;
    // Every UTF-16 code unit from 1 to 0xFFFF, lone surrogates included, is added once; the loop
    // ends when the counter wraps round to 0.
    for (char16_t c = 1; c != 0; ++c)
        all += QChar(c);
    const QStringList tricky = {"}", "{", "\\", "a\\", "\\}", "\\\\{", "}}{", "Tex={x}", "}Any={y", ""};
    for (const QString& value : tricky + QStringList{all}) {
        // The identifier has eight digits, the longest allowed, and each value differs slightly so
        // that one field cannot pass for another.
        const ClipboardIdea idea{"ABCDEF12", value, value + "x", "y" + value, {value, value}};
        EXPECT_EQ(IdeaClipboardText::read(IdeaClipboardText::build(idea), errors), idea) << value.left(20).toStdString();
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ClipboardReading, MissingEntriesAreEmptyAndAnOpenEntryEndsTheReading)
{
    // The opening must be "IDEA" in capitals; in lower case the text is not an idea at all, and
    // the notice it leaves is cleared before the next read.
    const auto idea = IdeaClipboardText::read("idea={ab}Tit={T}C0={x}C1={y", errors);
    ASSERT_FALSE(idea); // the opening is written in capitals
    ui.messages.clear();
    // The last entry is never closed: reading stops there, reports the corruption with the
    // delimiter's name, yet returns what it had so far, with the identifier upper-cased and C1
    // present but empty.
    const auto read = IdeaClipboardText::read("IDEA={ab}Tit={T}C0={x}C1={y", errors);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (ClipboardIdea{"AB", "T", "", "", {"x", ""}}));
    EXPECT_EQ(ui.lastText(), "Données du presse-papiers corrompues. Délimiteur: C1");
}

// Without the IDEA= opening the text is simply not an idea; with it, an identifier that is
// missing, empty, shorter than 2 or longer than 8 characters, or not hexadecimal makes the text
// corrupt.
TEST_F(ClipboardReading, TextsThatAreNotIdeasOrCarryABadIdentifierAreRefused)
{
    const struct {
        const char* text;
        QString notice;
    } cases[] = {
        {"Tit={x}", IdeaClipboardText::kNotAnIdea},
        {"IDEA=}Tit={x}", IdeaClipboardText::kCorrupt},
        {"IDEA={}Tit={x}", IdeaClipboardText::kCorrupt},
        {"IDEA={1}", IdeaClipboardText::kCorrupt},
        {"IDEA={123456789}", IdeaClipboardText::kCorrupt},
        {"IDEA={12 4}", IdeaClipboardText::kCorrupt},
        {"IDEA={XYZ}", IdeaClipboardText::kCorrupt},
    };
    for (const auto& c : cases) {
        ui.messages.clear();
        EXPECT_FALSE(IdeaClipboardText::read(QString::fromUtf8(c.text), errors)) << c.text;
        EXPECT_EQ(ui.lastText(), c.notice) << c.text;
    }
}

// The private form must carry every field back unchanged, braces and CR LF included, and must
// refuse empty data, an array, an object lacking fields, a non-hexadecimal identifier or a class
// that is not a string.
TEST(ClipboardPrivateForm, CarriesEveryCharacterAndRefusesWhatIsNotAnIdea)
{
    const ClipboardIdea idea{"FFFF0001", "a}b", "texte } avec\r\naccolade", "K", {"x}y"}};
    EXPECT_EQ(IdeaClipboardText::fromPrivate(IdeaClipboardText::toPrivate(idea)), idea);
    for (const char* bad : {"", "[]", "{\"id\":\"1A\"}", "{\"id\":\"G1\",\"title\":\"\",\"text\":\"\",\"keys\":\"\",\"classes\":[]}",
                            "{\"id\":\"1A\",\"title\":\"\",\"text\":\"\",\"keys\":\"\",\"classes\":[3]}"})
        EXPECT_FALSE(IdeaClipboardText::fromPrivate(bad)) << bad;
}

class IdeaPasteTest : public IdeaOnBothTest {
protected:
    // Pastes through IdeaPaste with the text form always and the private form only when asked; an
    // empty byte array leaves the text form as the only source.
    bool paste(const ClipboardIdea& idea, bool privateForm = true)
    {
        return IdeaPaste(ws).paste(IdeaClipboardText::build(idea),
                                   privateForm ? IdeaClipboardText::toPrivate(idea) : QByteArray());
    }
};

// A pasted idea that is not in the base comes in as a new, modified idea under the pasted
// identifier.
TEST_P(IdeaPasteTest, ANewIdeaTakesTheIdentifierAndTheValuesCutToTheirFields)
{
    const QString before = saveNewIdea(QStringLiteral("Idée d'avant"));
    const QString longValue(40, u'V');
    // The lower-case identifier becomes "C0FFEE"; the 40-character class value is cut to 24
    // characters, both in the idea and in the base's option list for that field.
    ASSERT_TRUE(paste({"c0ffee", "Titre collé", "une ligne\r\ncoupée } entière", "CLEF", {"Asie", longValue}}));
    EXPECT_EQ(ws.idea().id, "C0FFEE");
    EXPECT_TRUE(ws.idea().modified);
    EXPECT_EQ(ws.idea().keyLines[1].value, longValue.left(24));
    EXPECT_EQ(BaseOptions(base).readOption("STD", ws.idea().keyLines[1].field), longValue.left(24));
    ASSERT_TRUE(ws.saver().saveIdea(ws.rows(), false, true, false));
    // The stored text loses the CR LF of the pasted line, while the brace is kept.
    EXPECT_EQ(RtfToText(field("C0FFEE", "Texte").toString()), "une lignecoupée } entière");
    EXPECT_EQ(RtfToText(field("C0FFEE", "Titre").toString()), "Titre collé");
    EXPECT_EQ(field("C0FFEE", ws.idea().keyLines[0].field).toString(), "Asie");
    // The idea saved before the paste is still there, so the paste made a new row instead of
    // overwriting it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Idée WHERE Cluq = ?", {before}), 1);
}

// Pasting an identifier that already exists asks the replace question; No leaves the shown idea as
// it was, Yes takes the pasted title and keeps the identifier.
TEST_P(IdeaPasteTest, AnExistingIdeaIsReplacedOnlyWhenThePersonAgrees)
{
    const QString id = saveNewIdea(QStringLiteral("Original"));
    ui.answers = {Msg::AnswerNo};
    EXPECT_FALSE(paste({id, "Remplaçant", "", "", {}}, false));
    EXPECT_EQ(ui.lastText(), IdeaPaste::kReplace);
    EXPECT_EQ(RtfToText(ws.idea().title), "Original");
    ui.answers = {Msg::AnswerYes};
    EXPECT_TRUE(paste({id, "Remplaçant", "", "", {}}, false));
    EXPECT_EQ(RtfToText(ws.idea().title), "Remplaçant");
    EXPECT_EQ(ws.idea().id, id);
}

// A 200-character title and a 3,000,000-character text exceed IdeaLimits, so the truncation
// question is asked; No writes nothing and does not show the pasted idea, Yes cuts each value to
// its limit.
TEST_P(IdeaPasteTest, AnIdeaLongerThanTheWindowsBoxesIsCutOnlyWhenThePersonAgrees)
{
    const ClipboardIdea big{"BEEF", QString(200, u't'), QString(3000000, u'x'), "", {}};
    ui.answers = {Msg::AnswerNo};
    EXPECT_FALSE(paste(big, false));
    EXPECT_EQ(ui.lastText(), EditCommand::kTruncationQuestion);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Idée WHERE Cluq = 'BEEF'"), 0);
    EXPECT_NE(ws.idea().id, "BEEF");
    ui.answers = {Msg::AnswerYes};
    ASSERT_TRUE(paste(big));
    EXPECT_EQ(RtfToText(ws.idea().title), QString(IdeaLimits::kTitle, u't'));
    EXPECT_EQ(RtfToText(ws.idea().text), QString(IdeaLimits::kText, u'x'));
}

// Two refusals with the same notice: the target idea is locked while in edit, and then the session
// is marked busy for as long as the BusyGuard lives; neither writes anything.
TEST_P(IdeaPasteTest, ALockedIdeaOrABusyProgramRefusesThePaste)
{
    const QString id = saveNewIdea(QStringLiteral("Verrouillée"));
    ws.idea().inEdit = ws.editor().beginIdeaEdit(ws.rows());
    ASSERT_TRUE(ws.commands().lockChanged(true));
    ui.messages.clear();
    EXPECT_FALSE(paste({id, "Intrus", "", "", {}}));
    EXPECT_EQ(ui.lastText(), IdeaPaste::kRefused);
    EXPECT_EQ(RtfToText(ws.idea().title), "Verrouillée");

    const BusyGuard busy(session.status(), QStringLiteral("Travail en cours"));
    ui.messages.clear();
    EXPECT_FALSE(paste({"ABCD", "Intrus", "", "", {}}));
    EXPECT_EQ(ui.lastText(), IdeaPaste::kRefused);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Idée WHERE Cluq = 'ABCD'"), 0);
}

// Leading spaces are skipped and the first token is read only when it starts with a number; a
// closing bracket is not kept, and a line starting with 0 gives no number.
TEST(LegalNumberingTest, ReadsTheFirstTokenOfALineThatBeginsWithANumber)
{
    const struct {
        const char* line;
        const char* number;
    } cases[] = {{"1.2.1. Introduction", "1.2.1."}, {"  3. Trois", "3."}, {"2) deux", "2"},
                 {"Introduction", ""},             {"0. rien", ""},     {"   ", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(LegalNumbering::numberOf(c.line), c.number) << c.line;
}

// After "1." only the next number at some level is accepted: "1.1." one level deeper, "1.1.1."
// deeper again, "2." the next at the top, but neither a skipped "1.2." nor a repeated "1.1.1.".
TEST(LegalNumberingTest, OnlyTheNextNumberOfTheSequenceStartsAParagraph)
{
    LegalNumbering sequence;
    ASSERT_TRUE(sequence.start("1."));
    EXPECT_FALSE(sequence.follows("1.2."));
    EXPECT_TRUE(sequence.follows("1.1."));
    EXPECT_TRUE(sequence.follows("1.1.1."));
    EXPECT_FALSE(sequence.follows("1.1.1."));
    EXPECT_TRUE(sequence.follows("2."));
    EXPECT_TRUE(sequence.follows("2.1.")); // the deeper counters started again
}

// Both CR LF and LF endings are cut alike; a numbered line that is not the next in the sequence,
// "1.3." after "1.1.", stays in the text of the paragraph before it.
TEST(LegalNumberingTest, CutsATextIntoNumberedParagraphs)
{
    for (const char* end : {"\r\n", "\n"}) {
        const QString eol = QString::fromLatin1(end);
        const NumberedText cut =
            LegalNumbering::cut("1. A" + eol + "texte" + eol + "1.1. B" + eol + "1.3. X" + eol + "2. C" + eol);
        ASSERT_TRUE(cut.refusal.isEmpty());
        ASSERT_EQ(cut.paragraphs.size(), 3);
        EXPECT_EQ(cut.paragraphs[0].title, "1. A");
        EXPECT_EQ(cut.paragraphs[0].text, "texte");
        EXPECT_EQ(cut.paragraphs[1].title, "1.1. B");
        EXPECT_EQ(cut.paragraphs[1].text, "1.3. X"); // 1.2. was expected
        EXPECT_EQ(cut.paragraphs[2].title, "2. C");
        // Depth is the number of levels in the paragraph's number, so "1." and "2." are 1 and
        // "1.1." is 2.
        EXPECT_EQ((QList<int>{cut.paragraphs[0].depth, cut.paragraphs[1].depth, cut.paragraphs[2].depth}),
                  (QList<int>{1, 2, 1}));
    }
}

// A single line is trimmed and becomes one paragraph; a text whose first line has no number, a
// number 21 levels deep or a number with a zero level is refused, while 20 levels are still
// accepted.
TEST(LegalNumberingTest, ASingleParagraphNeedsNoLineFeedAndAnUnknownFirstNumberIsRefused)
{
    const NumberedText single = LegalNumbering::cut("  1. Seul paragraphe  ");
    ASSERT_EQ(single.paragraphs.size(), 1);
    EXPECT_EQ(single.paragraphs[0].title, "1. Seul paragraphe");
    EXPECT_EQ(LegalNumbering::cut("Introduction\n1. A").refusal, LegalNumbering::kNoNumber);
    EXPECT_EQ(LegalNumbering::cut(QString("1.").repeated(21) + " Trop profond").refusal,
              LegalNumbering::kUnknownFormat);
    EXPECT_EQ(LegalNumbering::cut("1.0.2. Zéro").refusal, LegalNumbering::kUnknownFormat);
    EXPECT_EQ(LegalNumbering::cut(QString("1.").repeated(20) + " Vingt niveaux").paragraphs.size(), 1);
}

// Stands in for the plan: each insertion records the identifier of the idea shown at that moment
// and the level asked for.
class RecordingPlacement : public IdeaPlanPlacement {
public:
    explicit RecordingPlacement(IdeaWorkspace& ws) : m_ws(ws) {}
    void insertCurrentIdea(int level) override { placed.append({m_ws.idea().id, level}); }
    QList<std::pair<QString, int>> placed;

private:
    IdeaWorkspace& m_ws;
};

// plan is declared before command because the command is built over it and the workspace.
class IdeaTextPasteTest : public IdeaOnBothTest {
protected:
    RecordingPlacement plan{ws};
    IdeaTextPaste command{ws, plan};
    // Counts ideas by their title read back from RTF to plain text, scanning every row of the idea
    // table.
    qint64 ideasTitled(const QString& title)
    {
        qint64 n = 0;
        const auto rows = base.database()->openSnapshot(QStringLiteral("SELECT Titre FROM Idée"));
        for (const auto& r : rows->rows())
            n += RtfToText(r[0].toString()) == title;
        return n;
    }
};

// Each paragraph is saved as its own idea and placed at its depth, with its number kept in the
// title, and the last one is not left modified.
TEST_P(IdeaTextPasteTest, EachParagraphBecomesASavedIdeaPlacedAtItsDepth)
{
    ui.answers = {Msg::AnswerYes};
    ASSERT_TRUE(command.paste("1. A\r\ntexte\r\n1.1. B\r\n2. C"));
    ASSERT_EQ(plan.placed.size(), 3);
    EXPECT_EQ(plan.placed[0].second, 1);
    EXPECT_EQ(plan.placed[1].second, 2);
    EXPECT_EQ(plan.placed[2].second, 1);
    EXPECT_EQ(RtfToText(field(plan.placed[0].first, "Texte").toString()), "texte");
    EXPECT_EQ(RtfToText(field(plan.placed[2].first, "Titre").toString()), "2. C");
    EXPECT_FALSE(ws.idea().modified);
}

// The scripted identifiers make the second paragraph's idea fail to save; the command reports it
// and goes on, and each title still ends up in exactly one idea with all three placed.
TEST_P(IdeaTextPasteTest, RetryAfterAFailedSaveGoesOnWithoutMakingTheSameIdeasTwice)
{
    const QString taken = saveNewIdea(QStringLiteral("Occupe l'identificateur"));
    ui.answers = {Msg::AnswerYes};
    // The second paragraph's idea draws only identifiers already taken.
    ids.next = {"2222"}; // the first paragraph's new idea
    for (int i = 0; i < IdeaSaver::kIdentifierAttempts; ++i)
        ids.next.push_back(taken);
    ASSERT_TRUE(command.paste("1. Premier\n2. Second\n3. Troisième"));
    EXPECT_EQ(ideasTitled("1. Premier"), 1);
    EXPECT_EQ(ideasTitled("2. Second"), 1);
    EXPECT_EQ(ideasTitled("3. Troisième"), 1);
    EXPECT_EQ(plan.placed.size(), 3);
    EXPECT_TRUE(ui.lastText().startsWith("L'idée du paragraphe suivant n'a pu être enregistrée"));
}

// The first answer goes to the question that opens the paste, as in the test above, the second to
// the truncation question; No there leaves nothing placed, Yes cuts the first paragraph's title
// and text to their limits.
TEST_P(IdeaTextPasteTest, ParagraphsLongerThanTheWindowsBoxesAreCutOnlyWhenThePersonAgrees)
{
    const QString text = "1. " + QString(200, u't') + "\n" + QString(20000, u'x') + "\n2. Court";
    ui.answers = {Msg::AnswerYes, Msg::AnswerNo};
    EXPECT_FALSE(command.paste(text));
    EXPECT_EQ(ui.lastText(), EditCommand::kTruncationQuestion);
    EXPECT_TRUE(plan.placed.isEmpty());
    ui.answers = {Msg::AnswerYes, Msg::AnswerYes};
    ASSERT_TRUE(command.paste(text));
    ASSERT_EQ(plan.placed.size(), 2);
    EXPECT_EQ(RtfToText(field(plan.placed[0].first, "Titre").toString()).size(), IdeaLimits::kTitle);
    EXPECT_EQ(RtfToText(field(plan.placed[0].first, "Texte").toString()), QString(IdeaLimits::kText, u'x'));
    EXPECT_EQ(RtfToText(field(plan.placed[1].first, "Titre").toString()), "2. Court");
}

// Refusing a text without a number still leaves the new idea the command opened, with a
// provisional identifier, and places nothing.
TEST_P(IdeaTextPasteTest, ATextWithoutANumberLeavesOneNewEmptyIdea)
{
    ui.answers = {Msg::AnswerYes};
    EXPECT_FALSE(command.paste("Introduction\n1. A"));
    EXPECT_EQ(ui.lastText(), LegalNumbering::kNoNumber);
    EXPECT_TRUE(IdGenerator::isProvisional(ws.idea().id));
    EXPECT_TRUE(plan.placed.isEmpty());
}

// Each parameterised suite is run once for each storage engine.
VELARIN_ON_BOTH_ENGINES(IdeaPasteTest);
VELARIN_ON_BOTH_ENGINES(IdeaTextPasteTest);

} // namespace
} // namespace velarin::test
