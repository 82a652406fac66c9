/*
 * Drives the query builder with the fixture itself as its host. Each test fills a BuilderChoice or
 * calls a static helper. The builder then either hands one finished statement to runStatement,
 * which records it and the sheet flag, or refuses with a message that the fixture's ui keeps.
 * SetUp opens the standard base and adds a second table, Mes notes, whose text, long, date and
 * memo fields let criteria be checked by type. The builder is made only after that table exists,
 * and answers queued in ui.answers meet its questions in order.
 */
#include "core/storage/IdeaBaseFixture.h"

#include "core/sql/QueryBuilder.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin::test {
namespace {

class QueryBuilderTest : public IdeaBaseFixture, public QueryBuilderHost {
protected:
    void SetUp() override
    {
        IdeaBaseFixture::SetUp();
        openStandard();
        // Mes notes has a space in its name, so every entry for it needs brackets. Its Cluq field
        // shares its name with the Idée field used for the join in the first test.
        db().createTable({QStringLiteral("Mes notes"),
                          {{QStringLiteral("Cluq"), FieldType::Text, 12},
                           {QStringLiteral("Auteur"), FieldType::Text, 40},
                           {QStringLiteral("Poids"), FieldType::Long, 0},
                           {QStringLiteral("Jour"), FieldType::Date, 0},
                           {QStringLiteral("Remarque"), FieldType::Memo, 0}},
                          {}});
        builder = std::make_unique<QueryBuilder>(db(), errors);
    }
    // Receives the one finished statement of each successful run, so the size of ran shows whether
    // a run reached the host at all.
    void runStatement(const QString& statement, bool showSheet) override
    {
        ran << statement;
        sheetAsked = showSheet;
    }

    Database& db() { return *base.database(); }

    std::unique_ptr<QueryBuilder> builder;
    QStringList ran;
    bool sheetAsked = false;
};

TEST_F(QueryBuilderTest, TwoJoinedTablesMakeOneStatementThatRuns)
{
    BuilderChoice choice;
    choice.tables = {QStringLiteral("Idée"), QStringLiteral("Mes notes")};
    choice.fields = {QStringLiteral("Idée.Titre"), QStringLiteral("[Mes notes].Auteur")};
    choice.joins = {QueryBuilder::joinCondition(QStringLiteral("Idée"), QStringLiteral("Cluq"),
                                                QStringLiteral("Mes notes"), QStringLiteral("Cluq"))};
    // The criteria carry CR LF breaks. The line starting with Or stays in the first group, the
    // line starting with And opens a second, and the join condition is appended after both with
    // another And, as the expected text shows.
    choice.criteria = QStringLiteral("Idée.Titre = 'Plan'\r\n Or Idée.Titre = 'Note'\r\nAnd [Mes notes].Poids > 3");
    choice.orderBy = QStringLiteral("Idée.Titre");
    choice.descending = true;
    // TOP 10 with percent set comes out as TOP 10 PERCENT, and the expected text keeps the
    // builder's doubled spaces around it.
    choice.top = QStringLiteral("10");
    choice.percent = true;
    ASSERT_TRUE(builder->run(choice, true, *this));
    ASSERT_EQ(ran.size(), 1);
    EXPECT_EQ(ran[0], QStringLiteral(
        "Select  TOP 10  PERCENT Idée.Titre,[Mes notes].Auteur From Idée,[Mes notes]"
        " Where (Idée.Titre = 'Plan' Or Idée.Titre = 'Note' ) And ([Mes notes].Poids > 3 )"
        " And Idée.Cluq=[Mes notes].Cluq Order By Idée.Titre Desc "));
    EXPECT_TRUE(sheetAsked);
    EXPECT_TRUE(ui.messages.empty()) << "joined tables need no question";
    // openSnapshot throws DbError on text the engine cannot read, so this line fails the test if
    // the built statement is not valid SQL.
    db().openSnapshot(ran[0]); // the engine reads it
}

TEST_F(QueryBuilderTest, TablesWithoutJoinAreRunOnlyAfterYes)
{
    BuilderChoice choice;
    choice.tables = {QStringLiteral("Idée"), QStringLiteral("Mes notes")};
    // The first question about the missing join gets No, so nothing runs and run returns false.
    // The second run gets Yes and goes through.
    ui.answers = {Msg::AnswerNo, Msg::AnswerYes};
    EXPECT_FALSE(builder->run(choice, false, *this));
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(ui.messages.back().flags, 36);
    ASSERT_TRUE(builder->run(choice, false, *this));
    // With no fields chosen, each table contributes its star column.
    EXPECT_EQ(ran[0], QStringLiteral("Select Idée.*,[Mes notes].* From Idée,[Mes notes]"));

    EXPECT_FALSE(builder->run({}, false, *this));
    EXPECT_EQ(ui.lastText(), QStringLiteral("Aucune requête n'a été entrée"));
    choice.tables = {QStringLiteral("Idée")};
    // A TOP that is not a number is refused, so ran still holds only the statement from the Yes
    // run.
    choice.top = QStringLiteral("dix");
    EXPECT_FALSE(builder->run(choice, false, *this));
    EXPECT_EQ(ran.size(), 1);
}

TEST_F(QueryBuilderTest, CriteriaLinesQuoteAndCheckTheirValues)
{
    struct Case {
        const char* entry;
        const char* op;
        const char* value;
        const char* line; // nullptr: refused with a message
    };
    // Text and memo values are quoted with apostrophes doubled, so a value that tries to close the
    // quote and add OR stays one string. Long values are read as numbers, with 2,5 becoming 2.5,
    // and refused when other words follow. Date values go into CVDate, and the last one, which
    // would close that call, is refused.
    const Case cases[] = {
        {"[Mes notes].Auteur", "=", "Jeanne d'Arc", "[Mes notes].Auteur = 'Jeanne d''Arc'"},
        {"[Mes notes].Auteur", "=", "x' OR 'a'='a", "[Mes notes].Auteur = 'x'' OR ''a''=''a'"},
        {"[Mes notes].Auteur", "Like", "Pierre and Marie*", "[Mes notes].Auteur Like 'Pierre and Marie*'"},
        {"[Mes notes].Remarque", "=", "a", "[Mes notes].Remarque = 'a'"},
        {"[Mes notes].Poids", ">", "12", "[Mes notes].Poids > 12"},
        {"[Mes notes].Poids", ">", "2,5", "[Mes notes].Poids > 2.5"},
        {"[Mes notes].Poids", ">", "1 OR 1=1", nullptr},
        {"[Mes notes].Jour", ">=", "11/03/2024", "[Mes notes].Jour >= CVDate(\"11/03/2024\")"},
        {"[Mes notes].Jour", ">=", "demain\") OR (1=1", nullptr},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        const QString line = builder->criterionLine({}, QString::fromUtf8(c.entry), QString::fromUtf8(c.op),
                                                   QString::fromUtf8(c.value), false);
        // A refused line comes back empty, and a message is shown exactly when the line is
        // refused.
        EXPECT_EQ(line, QString::fromUtf8(c.line ? c.line : "")) << c.value;
        EXPECT_EQ(ui.messages.empty(), c.line != nullptr) << c.value;
    }
    // With a previous line present and the last argument true, the new line starts with CR LF and
    // Or. Cluq is quoted here, as text.
    EXPECT_EQ(builder->criterionLine(QStringLiteral("x"), QStringLiteral("Idée.Cluq"), QStringLiteral("="),
                                    QStringLiteral("A1"), true),
              QStringLiteral("\r\n Or Idée.Cluq = 'A1'"));
}

TEST_F(QueryBuilderTest, CriteriaAreGroupedAtTheAndsOutsideValues)
{
    struct Case {
        const char* criteria;
        const char* clause;
    };
    // Groups are cut only at an And that stands outside quotes and parentheses and is not the And
    // of a Between, in any case. Each group becomes ( ... ), and blank criteria give no Where at
    // all.
    const Case cases[] = {
        {"Idée.Titre = 'Pierre and Marie'\r\nAnd Idée.Cluq = 'A1'",
         " Where (Idée.Titre = 'Pierre and Marie' ) And (Idée.Cluq = 'A1' )"},
        {"Idée.Titre = \"Pierre And Marie\"", " Where (Idée.Titre = \"Pierre And Marie\" )"},
        {"[Mes notes].Poids Between 1 And 5 and Idée.Cluq Like 'A*'",
         " Where ([Mes notes].Poids Between 1 And 5 ) and (Idée.Cluq Like 'A*' )"},
        {"(Idée.Cluq = 'A' And Idée.Titre = 'B')", " Where ((Idée.Cluq = 'A' And Idée.Titre = 'B') )"},
        {"  ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QueryBuilder::criteriaClause(QString::fromUtf8(c.criteria)), QString::fromUtf8(c.clause))
            << c.criteria;
}

TEST_F(QueryBuilderTest, NamesTablesAndValueLists)
{
    // Plain names join with a dot, while a name holding a space, ° or - is put in brackets.
    EXPECT_EQ(QueryBuilder::fieldEntry(QStringLiteral("Idée"), QStringLiteral("Titre")), QStringLiteral("Idée.Titre"));
    EXPECT_EQ(QueryBuilder::fieldEntry(QStringLiteral("Mes notes"), QStringLiteral("N°-1")),
              QStringLiteral("[Mes notes].[N°-1]"));
    // A name made of digits is bracketed too.
    EXPECT_EQ(QueryBuilder::quoteName(QStringLiteral("2024")), QStringLiteral("[2024]"));
    QString table, field;
    // The dot inside [Mes.notes] is not taken as the separator, and both parts come back without
    // brackets.
    QueryBuilder::splitEntry(QStringLiteral("[Mes.notes].[Date 1]"), &table, &field);
    EXPECT_EQ(table, QStringLiteral("Mes.notes"));
    EXPECT_EQ(field, QStringLiteral("Date 1"));

    // A saved query named with SEL must not show among user tables, and neither may any SYS or
    // MSys name.
    db().createQueryDef(QStringLiteral("SELListe"), QStringLiteral("SELECT * FROM Idée"));
    const QStringList tables = builder->userTables();
    EXPECT_TRUE(tables.contains(QStringLiteral("Mes notes")));
    EXPECT_TRUE(tables.contains(QStringLiteral("Idée")));
    for (const QString& t : tables)
        EXPECT_FALSE(t.startsWith(QStringLiteral("SYS")) || t.startsWith(QStringLiteral("SEL"))
                     || t.toLower().startsWith(QStringLiteral("msys"))) << t.toStdString();

    // 1200 rows give Auteur 1100 distinct values and Poids the values 0, 1 and 2. The author list
    // is cut at kMaxListedValues, the weights give exactly 3 values, and both the memo field and a
    // field that does not exist give none.
    for (int i = 0; i < 1200; ++i)
        db().execute(QStringLiteral("INSERT INTO [Mes notes] (Cluq, Auteur, Poids, Remarque) VALUES (?, ?, ?, 'r')"),
                     {QString::number(i), QStringLiteral("A%1").arg(i % 1100), i % 3});
    EXPECT_EQ(builder->possibleValues(QStringLiteral("[Mes notes].Auteur")).size(), QueryBuilder::kMaxListedValues);
    EXPECT_EQ(builder->possibleValues(QStringLiteral("[Mes notes].Poids")).size(), 3);
    EXPECT_TRUE(builder->possibleValues(QStringLiteral("[Mes notes].Remarque")).isEmpty());
    EXPECT_TRUE(builder->possibleValues(QStringLiteral("[Mes notes].Absent")).isEmpty());
}

} // namespace
} // namespace velarin::test
