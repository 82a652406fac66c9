/*
 * Table-driven tests for two FilterSql functions. extractWhereCondition cuts the condition out of
 * a saved filter's SQL. insertFilter places a filter clause at the end of a search query's WHERE
 * condition and adds to FROM any table the clause names, with its join when one is known. Quoted
 * text, bracketed names and parenthesised subqueries are skipped when looking for keywords.
 */
#include "core/search/FilterSql.h"

#include "core/shell/ErrorReporter.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

namespace velarin::test {
namespace {

TEST(FilterSql, TheWhereConditionOfASavedFilter)
{
    ScriptedInteraction ui;
    ManualClock clock{45000};
    // The reporter writes to the scripted UI, so the test can count how many cases raised a
    // message.
    ErrorReporter errors{ui, clock};
    const struct {
        const char* sql;
        const char* condition;
    } cases[] = {
        {"SELECT Cluq FROM Idée WHERE Domaine = 'X' ORDER BY Titre;", " Domaine = 'X'"},
        {"SELECT Cluq FROM Idée WHERE Domaine = 'X'  GROUP BY Cluq", " Domaine = 'X'"},
        {"  SELECT Cluq FROM Idée WHERE Protection > 2;  ", " Protection > 2"},
        {"SELECT Cluq FROM Idée WHERE Protection > 2", " Protection > 2"},
        {"SELECT Cluq FROM Idée WHERE Clef1='A'", " Clef1='A'"},
        {"SELECT Cluq FROM Idée WHERE;", ""},
        // Keywords in quoted text, in names and in parentheses belong to the condition.
        {"SELECT Cluq FROM Idée WHERE Titre = 'ORDER BY; GROUP' ORDER BY Titre;", " Titre = 'ORDER BY; GROUP'"},
        {"SELECT Cluq FROM Idée WHERE [GROUP] = \"WHERE;\" AND GROUPE = 1;", " [GROUP] = \"WHERE;\" AND GROUPE = 1"},
        {"SELECT Cluq FROM Idée WHERE Cluq IN (SELECT Cluq FROM Analyse GROUP BY Cluq) ORDER BY Cluq",
         " Cluq IN (SELECT Cluq FROM Analyse GROUP BY Cluq)"},
        {"SELECT Cluq FROM Idée where Clef1='A'", ""},
    };
    // "WHERE;" yields an empty condition without a message, while a lower-case "where" counts as
    // no WHERE at all and is reported.
    for (const auto& c : cases)
        EXPECT_EQ(FilterSql::extractWhereCondition(QString::fromUtf8(c.sql), errors), QString::fromUtf8(c.condition)) << c.sql;
    // Exactly one message means only the last case was reported; every other case, including the
    // empty condition, stays silent.
    ASSERT_EQ(ui.messages.size(), 1u); // the last one has no WHERE in capitals
    EXPECT_EQ(ui.lastText(), kNoWhereClauseMessage);
}

TEST(FilterSql, TheClauseGoesAtTheEndOfTheConditionWithTheTablesItNames)
{
    const SearchTables tables;
    const struct {
        const char* query;
        const char* clause;
        const char* expected;
    } cases[] = {
        {"SELECT Cluq FROM Idée WHERE Domaine = ?", " AND (Idée.DteMaj >  35065.5)",
         "SELECT Cluq  FROM Idée WHERE Domaine = ? AND (Idée.DteMaj >  35065.5)"},
        // A query on the key table alone receives the idea table and its join.
        {"SELECT Cluq FROM Analyse WHERE Clef = ? GROUP BY Cluq", " AND (Idée.Texte <> \"\")",
         "SELECT Cluq  FROM Analyse,Idée WHERE Clef = ?  AND Analyse.Cluq = Idée.Cluq  AND (Idée.Texte <> \"\")GROUP BY Cluq"},
        {"SELECT Idée.Cluq FROM Idée INNER JOIN Référence ON Idée.DocRef = Référence.DocRef WHERE Référence.Genre = ?",
         " AND (idée.DteMaj < 3)",
         "SELECT Idée.Cluq  FROM Idée INNER JOIN Référence ON Idée.DocRef = Référence.DocRef WHERE Référence.Genre = ? "
         "AND (idée.DteMaj < 3)"},
        // Every table named by the clause reaches the list, the last one included.
        {"SELECT Cluq FROM Idée WHERE Domaine = ?", " AND (Idée.DteMaj > 3 AND (Référence.Genre = 'A.B'))",
         "SELECT Cluq  FROM Idée,Référence WHERE Domaine = ? AND Référence.DocRef = Idée.DocRef  AND (Idée.DteMaj > 3 AND "
         "(Référence.Genre = 'A.B'))"},
        {"SELECT Cluq FROM Idée WHERE Domaine = ?", " AND (Idée.DteMaj > 3 AND X.Y)",
         "SELECT Cluq  FROM Idée,X WHERE Domaine = ? AND (Idée.DteMaj > 3 AND X.Y)"},
        // A GROUP BY in quoted text or in parentheses is the condition's, not the query's.
        {"SELECT Cluq FROM Idée WHERE (velarin_mot(Texte, 'x GROUP BY y', 0, 0)", " AND (Idée.Domaine = 'A')",
         "SELECT Cluq  FROM Idée WHERE (velarin_mot(Texte, 'x GROUP BY y', 0, 0) AND (Idée.Domaine = 'A')"},
        {"SELECT Cluq FROM Idée WHERE Cluq IN (SELECT Cluq FROM Analyse GROUP BY Cluq) GROUP BY Cluq",
         " AND (Idée.Domaine = 'A')",
         "SELECT Cluq  FROM Idée WHERE Cluq IN (SELECT Cluq FROM Analyse GROUP BY Cluq)  AND (Idée.Domaine = 'A')GROUP BY Cluq"},
        {"SELECT Titre AS [FROM] FROM Idée WHERE Titre = 'FROM x WHERE'", " AND (Idée.Domaine = 'A')",
         "SELECT Titre AS [FROM]  FROM Idée WHERE Titre = 'FROM x WHERE' AND (Idée.Domaine = 'A')"},
        // Unchanged: no clause, no FROM ... WHERE.
        {"SELECT Cluq FROM Idée WHERE Domaine = ?", "", "SELECT Cluq FROM Idée WHERE Domaine = ?"},
        {"SELECT Cluq FROM Idée", " AND (Idée.DteMaj > 3)", "SELECT Cluq FROM Idée"},
        {"FROM Idée WHERE x", " AND (Idée.DteMaj > 3)", "FROM Idée WHERE x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterSql::insertFilter(QString::fromUtf8(c.query), QString::fromUtf8(c.clause), tables),
                  QString::fromUtf8(c.expected))
            << c.query << " | " << c.clause;
}

} // namespace
} // namespace velarin::test
