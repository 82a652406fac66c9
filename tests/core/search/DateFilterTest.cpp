/*
 * Tests DateFilter on both database engines: reading its before and after dates from the base
 * settings, choosing a date through a scripted dialog that is asked again after a refused answer,
 * and building the SQL AND clause from the ticked entries. Saved filters come from stored query
 * definitions whose WHERE condition is appended or reported. SetUp reads the dates before every
 * test, and each asker records the captions and proposals it was shown so the tests can check how
 * often the dialog was opened.
 */
#include "core/search/DateFilter.h"
#include "core/search/FilterSql.h"

#include "core/search/KeySearch.h"
#include "core/shell/DateFormats.h"
#include "SearchFixture.h"

#include <deque>

namespace velarin::test {
namespace {

class DateFilterTest : public SearchOnBothTest {
protected:
    // The early return covers an engine the fixture skips, where base and settings are unusable
    // and readDates must not run.
    void SetUp() override
    {
        SearchFixture::SetUp();
        if (IsSkipped())
            return;
        filter.readDates();
    }
    // The date dialog: answers typed in order (nothing = "Annuler"), captions and proposals recorded.
    DateAsker asker()
    {
        // The lambda captures this, so an asker must not be called after its fixture is gone; each
        // call consumes one answer from the front of typed.
        return [this](const QString& caption, const QString& proposed) {
            captions << caption;
            proposals << proposed;
            std::optional<QString> answer;
            if (!typed.empty()) {
                answer = typed.front();
                typed.pop_front();
            }
            return answer;
        };
    }
    QStringList texts() const { return ui.texts(); }

    // Base-class members are constructed before this one, so base, settings and clock are ready
    // when the filter takes them.
    DateFilter filter{base, settings, clock}; // now: day 45000.5
    std::deque<std::optional<QString>> typed;
    QStringList captions, proposals;
};

TEST_P(DateFilterTest, DatesReadFromTheBaseSettingsOrTheirDefaults)
{
    // With no stored settings the before date defaults to the clock's now and the after date to
    // 32874.
    EXPECT_EQ(filter.beforeDate(), 45000.5);
    EXPECT_EQ(filter.afterDate(), 32874);
    settings.setText(BaseKeys::Donnees::AvantDate, QStringLiteral(" 35200.5"));
    settings.setText(BaseKeys::Donnees::ApresDate, QStringLiteral(" 35100"));
    filter.readDates();
    EXPECT_EQ(filter.beforeDate(), 35200.5);
    EXPECT_EQ(filter.afterDate(), 35100);
    EXPECT_FALSE(filter.active());
}

TEST_P(DateFilterTest, AnAfterDateInTheFutureIsRefusedAndTodayIsAccepted)
{
    // Day 45001 is one day after now (45000.5) and is refused with a message, so the dialog opens
    // a second time with the same caption. Day 45000 is accepted and both goes into the clause and
    // is saved to the settings.
    typed = {formatShortDate(45001), formatShortDate(45000)};
    EXPECT_TRUE(filter.choose(DateFilter::After, asker()));
    EXPECT_EQ(captions, QStringList(2, QStringLiteral("Rechercher après la date ...")));
    EXPECT_EQ(proposals.first(), QStringLiteral("01/01/1990"));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("La date ne peut être postérieure à la date actuelle qui est: ")
                                   + formatDisplayDate(45000.5)});
    EXPECT_EQ(filter.clause(), QStringLiteral(" AND (Idée.DteMaj >  45000)"));
    EXPECT_EQ(settings.number(BaseKeys::Donnees::ApresDate), 45000);
    EXPECT_TRUE(filter.active());

    // Choosing an already ticked entry unticks it, returns false and empties the clause.
    EXPECT_FALSE(filter.choose(DateFilter::After, asker())); // a second choice unticks it
    EXPECT_TRUE(filter.clause().isEmpty());
}

TEST_P(DateFilterTest, ABeforeDateOlderThanTheOldestIdeaIsRefusedAndDatesMustLeaveAnInterval)
{
    // 24/02/1996 is older than kFirstDay and is refused. 19/05/1996 is accepted and stored as day
    // 35204.
    typed = {QStringLiteral("24/02/1996"), QStringLiteral("19/05/1996")};
    EXPECT_TRUE(filter.choose(DateFilter::Before, asker()));
    EXPECT_EQ(captions.first(), QStringLiteral("Rechercher avant la date ..."));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("La plus ancienne idée connue date du ") + formatDisplayDate(kFirstDay)});
    EXPECT_EQ(filter.beforeDate(), 35204);

    // Clearing the messages leaves texts() holding only what the second choice reports.
    ui.messages.clear();
    // "1 juin 1996" parses, but it is not before the before date, so the no-interval message
    // appears and the dialog asks again. "01/04/96" is accepted as day 35156, and the clause then
    // joins both bounds, before first.
    typed = {QStringLiteral("1 juin 1996"), QStringLiteral("01/04/96")};
    EXPECT_TRUE(filter.choose(DateFilter::After, asker()));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Il n'y a pas d'intervalle entre les dates. ")});
    EXPECT_EQ(filter.clause(), QStringLiteral(" AND (Idée.DteMaj <  35204 AND Idée.DteMaj >  35156)"));
}

TEST_P(DateFilterTest, CancellingLeavesTheEntryUntickedAndATextThatIsNotADateGivesDayZero)
{
    // A nullopt answer acts as cancel: the choice returns false and the entry stays unticked.
    typed = {std::nullopt};
    EXPECT_FALSE(filter.choose(DateFilter::After, asker()));
    EXPECT_FALSE(filter.ticked(DateFilter::After));
    EXPECT_TRUE(filter.clause().isEmpty());

    // Text that is not a date is reported yet still accepted as day 0, so the entry is ticked and
    // the clause compares with 0.
    typed = {QStringLiteral("bientôt")};
    EXPECT_TRUE(filter.choose(DateFilter::After, asker()));
    EXPECT_EQ(texts(), QStringList{kBadDateMessage});
    EXPECT_EQ(filter.afterDate(), 0);
    EXPECT_EQ(filter.clause(), QStringLiteral(" AND (Idée.DteMaj >  0)"));
}

TEST_P(DateFilterTest, SavedFiltersAddTheirConditionOrAreReportedAndLeftOut)
{
    // Stored definitions carry an "FTL" prefix that setSavedFilters' names omit, and "Absent" has
    // no definition. The three names add to the three fixed entries, giving six, and caption 3 is
    // the first saved one.
    db().createQueryDef(QStringLiteral("FTLRécents"), QStringLiteral("SELECT Cluq FROM Idée WHERE DteMaj > 35150 ORDER BY Titre"));
    db().createQueryDef(QStringLiteral("FTLTout"), QStringLiteral("SELECT Cluq FROM Idée"));
    filter.setSavedFilters({QStringLiteral("Récents"), QStringLiteral("Tout"), QStringLiteral("Absent")});
    ASSERT_EQ(filter.entryCount(), 6);
    EXPECT_EQ(filter.caption(3), QStringLiteral("Récents"));

    // "Tout" has no WHERE, so it is reported with kNoWhereClauseMessage and adds nothing.
    filter.choose(DateFilter::FirstSaved + 1, asker());
    EXPECT_TRUE(filter.clause().isEmpty()); // no WHERE: reported, nothing added
    EXPECT_EQ(ui.lastText(), kNoWhereClauseMessage);

    filter.choose(DateFilter::NonEmpty, asker());
    filter.choose(DateFilter::FirstSaved, asker());
    filter.choose(DateFilter::FirstSaved + 2, asker());
    // "Absent" is reported and left out, while NonEmpty and "Récents" both reach the clause. Only
    // the WHERE condition of "Récents" is used, cut before its ORDER BY, and none of the three
    // opened the date dialog.
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("Erreur pendant la construction de l'expression Sql du filtre: "
                                                        "Absent.\r\nLe filtre ne sera pas pris en compte.\r\n")));
    EXPECT_EQ(filter.clause(), QStringLiteral(" AND (Idée.Texte <> \"\" AND  DteMaj > 35150)"));
    EXPECT_TRUE(captions.isEmpty());

    // The clause applied to a key search.
    SelectionList list{base, {}};
    KeySearch search{base, list, settings};
    ASSERT_TRUE(search.load(false));
    search.filterClause = [this] { return filter.clause(); };
    search.withFilter = true;
    // With the filter applied, the twelve ideas keyed PARIS shrink to seven.
    search.validateKey(0, QStringLiteral("PARIS"));
    EXPECT_EQ(search.row(0).countText, QStringLiteral("7"));

    // The base closes: its filters go and no clause is left for the next base.
    filter.clearSavedFilters();
    EXPECT_EQ(filter.entryCount(), 3);
    EXPECT_FALSE(filter.active());
    EXPECT_EQ(filter.buildFilterClause(), QStringLiteral(" AND (Idée.Texte <> \"\")")) << "the fixed ticks stay";

    // disableAll unticks every entry, so rerunning the rows gives back all twelve PARIS ideas.
    filter.disableAll();
    EXPECT_FALSE(filter.active());
    for (int e = 0; e < filter.entryCount(); ++e)
        EXPECT_FALSE(filter.ticked(e));
    search.rerunAllRows();
    EXPECT_EQ(search.row(0).countText, QStringLiteral("12"));
}

VELARIN_ON_BOTH_ENGINES(DateFilterTest);

} // namespace
} // namespace velarin::test
