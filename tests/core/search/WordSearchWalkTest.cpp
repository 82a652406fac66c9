/*
 * Drives WordSearch over a SelectionList of three ideas stored in the test base, with BoxesView
 * standing in for the boxes. BoxesView keeps each idea's text by identifier and logs each
 * selection as identifier, start and selected text. It applies a replacement unless refusal is
 * set. The tests script the answers to the end-of-list question through ui, then check the log,
 * the texts and the messages shown.
 */
#include "core/search/SelectionList.h"
#include "core/search/WordSearch.h"
#include "core/storage/IdeaBaseFixture.h"

#include <map>

namespace velarin::test {
namespace {

// The main window's boxes as plain texts, one idea shown at a time.
class BoxesView : public WordSearchView {
public:
    std::map<QString, QString> texts; // by identifier
    QString shown;
    QStringList log;                  // what the person sees, in order
    QString refusal;

    // Every field reads the shown idea's text; an identifier missing from texts is added with an
    // empty text.
    QString boxText(SearchField) override { return texts[shown]; }
    void selectInBox(SearchField, int start, int length) override
    {
        log << QStringLiteral("%1:%2").arg(shown).arg(start) + ':' + texts[shown].mid(start, length);
    }
    void clearBoxSelection(SearchField) override {}
    QString replaceInBox(SearchField, int start, int length, const QString& text) override
    {
        // A nonempty refusal leaves the text as it is and is returned as the reason.
        if (refusal.isEmpty())
            texts[shown].replace(start, length, text);
        return refusal;
    }
    // Switching ideas never fails here.
    bool changeIdea(const QString& identifier) override
    {
        shown = identifier;
        return true;
    }
    void showListRow(int) override {}
    void searchStateChanged() override {}
};

class WordSearchWalkTest : public IdeaBaseOnBothTest {
protected:
    void SetUp() override
    {
        IdeaBaseFixture::SetUp();
        // Nothing more is set up when the fixture skips this engine.
        if (IsSkipped())
            return;
        openStandard();
        view.texts = {{"A1", "Un été\nl’été"}, {"A2", "Rien ici"}, {"A3", "ÉTÉ, été"}};
        // Each view text is also stored in Idée under its identifier, so base and boxes start
        // alike.
        for (const auto& [id, text] : view.texts)
            base.database()->execute(QStringLiteral("PARAMETERS c Text, x Text; INSERT INTO Idée (Cluq, Titre, Texte) "
                                                    "VALUES (c, 'T', x)"),
                                     {id, text});
        list.selection() = QStringList{"A1", "A2", "A3"};
        search.settings.findText = QStringLiteral("été");
    }

    SelectionList list{base, {}};
    BoxesView view;
    // Members are built in declaration order, so list and view exist before search takes them.
    WordSearch search{errors, list, view};
};

TEST_P(WordSearchWalkTest, SearchWalksThroughTheListAndAsksAtItsEnd)
{
    // Yes starts the walk again at the first end of the list, and No ends it at the second. A2
    // holds no 'été'. A1's second one is at 9, after the 7 units of 'Un été\n' and then 'l’'. A3's
    // are at 0 and 5, giving four selections per pass.
    ui.answers = {Msg::AnswerYes, Msg::AnswerNo};
    search.start(false, true);
    for (int i = 0; i < 8; ++i)
        search.findNext();
    EXPECT_EQ(view.log, QStringList({"A1:3:été", "A1:9:été", "A3:0:ÉTÉ", "A3:5:été", "A1:3:été", "A1:9:été",
                                     "A3:0:ÉTÉ", "A3:5:été"}));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, kEndOfListQuestion);
    EXPECT_FALSE(search.active());
}

TEST_P(WordSearchWalkTest, ReplaceGoesOnAfterTheReplacementAndStopsAfterAPassWithoutOccurrence)
{
    search.settings.findText = QStringLiteral("e");
    search.settings.replaceText = QStringLiteral("ee");
    search.settings.matchCase = true;
    view.texts = {{"A1", "e\ne"}, {"A2", "x"}, {"A3", "be"}};
    ui.answers = {Msg::AnswerNo};
    search.start(true, true);
    // The bound of 10 ends the loop even if the walk never stops. Each replacement is passed over,
    // so each 'e' becomes 'ee' just once.
    for (int i = 0; i < 10 && search.active(); ++i)
        search.replaceAndNext();
    EXPECT_EQ(view.texts["A1"], QStringLiteral("ee\nee"));
    EXPECT_EQ(view.texts["A3"], QStringLiteral("bee"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kEndOfListQuestion);
    // A whole pass without any occurrence says so, without asking to start again.
    search.settings.findText = QStringLiteral("zz");
    search.start(false, true);
    EXPECT_FALSE(search.active());
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, kNoOccurrenceMessage);
}

TEST_P(WordSearchWalkTest, CurrentIdeaWithoutOccurrenceSaysSoInsteadOfAskingForever)
{
    view.shown = QStringLiteral("A2");
    // Here the walk stays on the shown idea; A2 holds no 'été', so the search ends at once with a
    // message.
    search.start(false, false);
    EXPECT_FALSE(search.active());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kNoOccurrenceMessage);
}

TEST_P(WordSearchWalkTest, RefusedReplacementIsReportedAndLeavesTheText)
{
    view.shown = QStringLiteral("A1");
    search.settings.replaceText = QStringLiteral("hiver");
    search.start(true, false);
    // Set after start, so the first 'été' is already selected when its replacement is refused.
    view.refusal = QStringLiteral("L'idée est verrouillée.");
    search.replaceAndNext();
    EXPECT_EQ(view.texts["A1"], QStringLiteral("Un été\nl’été"));
    EXPECT_EQ(ui.messages.back().text, view.refusal);
    view.refusal.clear();
    // With the refusal cleared, the same occurrence is replaced.
    search.replaceAndNext();
    EXPECT_EQ(view.texts["A1"], QStringLiteral("Un hiver\nl’été"));
}

TEST_P(WordSearchWalkTest, ALigatureFoundByItsLettersIsSelectedAndReplacedWhole)
{
    view.shown = QStringLiteral("A1");
    view.texts["A1"] = QStringLiteral("Un cœur, un coeur, un CŒUR.");
    search.settings.findText = QStringLiteral("coeur");
    search.settings.replaceText = QStringLiteral("pouls");
    search.start(true, false);
    // The selection covers the whole ligature, 4 units, not the 5 letters searched for.
    EXPECT_EQ(view.log, QStringList({"A1:3:cœur"}));
    for (int i = 0; i < 3; ++i)
        search.replaceAndNext();
    EXPECT_EQ(view.texts["A1"], QStringLiteral("Un pouls, un pouls, un pouls."));
}

VELARIN_ON_BOTH_ENGINES(WordSearchWalkTest);

} // namespace
} // namespace velarin::test
