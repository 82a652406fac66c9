/*
 * Checks the helpers that classify SQL text and saved query names. statementKind reads only the
 * first word, typesOffered and typeAllowed map that kind to the saved types a statement may take,
 * and the name helpers add, read and strip the type prefix.
 */
#include "core/sql/QueryKind.h"

#include <gtest/gtest.h>

namespace velarin {
namespace {

TEST(QueryKind, StatementsAreToldByTheirFirstWordOnly)
{
    const struct {
        const char* sql;
        // Keywords later in the text, even inside quotes, do not count. Leading spaces and an
        // opening parenthesis are skipped and case does not matter, while a leading quote, a
        // misspelt word or empty text give Unknown.
        StatementKind kind;
    } cases[] = {
        {"SELECT Cluq FROM Idée WHERE Titre = 'DELETE ou UPDATE'", StatementKind::Selection},
        {"  select Cluq FROM Idée", StatementKind::Selection},
        {"(SELECT Cluq FROM Idée)", StatementKind::Selection},
        {"DELETE * FROM Idée WHERE Titre LIKE 'SELECT*'", StatementKind::Action},
        {"INSERT INTO Idée (Cluq) SELECT Cluq FROM Idée", StatementKind::Action},
        {"UPDATE Idée SET Titre = 'x'", StatementKind::Action},
        {"PARAMETERS Nom Text; SELECT Cluq FROM Idée WHERE Titre = [Nom]", StatementKind::Parameters},
        {"SELECT Cluq FROM Idée WHERE Titre = 'PARAMETERS'", StatementKind::Selection},
        {"CREATE TABLE T (x Long)", StatementKind::Schema},
        {"alter table Idée ADD COLUMN x TEXT(3)", StatementKind::Schema},
        {"DROP INDEX x ON Idée", StatementKind::Schema},
        {"SELEC Cluq FROM Idée", StatementKind::Unknown},
        {"'SELECT", StatementKind::Unknown},
        {"", StatementKind::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(statementKind(QString::fromUtf8(c.sql)), c.kind) << c.sql;
    // With the second argument true, the PARAMETERS clause is passed over and the statement after
    // it decides: here a DELETE, so Action.
    EXPECT_EQ(statementKind(QStringLiteral("PARAMETERS n Long; DELETE FROM Idée WHERE DteMaj < n"), true),
              StatementKind::Action);
}

TEST(QueryKind, SavedTypesFollowTheStatementsKind)
{
    const QList<QueryType> selection{QueryType::Normal, QueryType::Selection, QueryType::Filter,
                                     QueryType::Import, QueryType::Export};
    const QList<QueryType> action{QueryType::Normal, QueryType::Action};
    // A selection may be saved as any of five types and an action only as Normal or Action, even
    // behind PARAMETERS. A schema statement may be saved as none.
    EXPECT_EQ(typesOffered(QStringLiteral("SELECT * FROM Idée WHERE Titre = 'UPDATE'")), selection);
    EXPECT_EQ(typesOffered(QStringLiteral("INSERT INTO Idée (Cluq) SELECT Cluq FROM Autre")), action);
    EXPECT_EQ(typesOffered(QStringLiteral("PARAMETERS d DateTime; DELETE FROM Idée WHERE DteMaj < d")), action);
    EXPECT_TRUE(typesOffered(QStringLiteral("DROP TABLE Idée")).isEmpty());
    EXPECT_FALSE(typeAllowed(QueryType::Selection, QStringLiteral("DELETE FROM Idée")));
}

TEST(QueryKind, NamesPrefixesAndLabels)
{
    // The label is trimmed before the prefix is added, and Normal adds no prefix.
    EXPECT_EQ(composeQueryName(QueryType::Selection, QStringLiteral("  Récentes ")), QStringLiteral("SELRécentes"));
    EXPECT_EQ(composeQueryName(QueryType::Normal, QStringLiteral("Brouillon")), QStringLiteral("Brouillon"));
    // A plain label that would read as a typed name is refused.
    for (const char* label : {"Actualités", "select tout", "Système", "Import d'hier", "Expériences", "Ftl"})
        EXPECT_TRUE(composeQueryName(QueryType::Normal, QString::fromUtf8(label)).isEmpty()) << label;
    EXPECT_TRUE(composeQueryName(QueryType::Action, QStringLiteral("   ")).isEmpty());
    // The prefix is read in any case. SYS names count as Normal, yet their prefix is still
    // stripped.
    EXPECT_EQ(typeOfName(QStringLiteral("selRécentes")), QueryType::Selection);
    EXPECT_EQ(typeOfName(QStringLiteral("SYSProfile")), QueryType::Normal);
    EXPECT_EQ(stripQueryPrefix(QStringLiteral("SYSProfile")), QStringLiteral("Profile"));
    EXPECT_EQ(stripQueryPrefix(QStringLiteral("Brouillon")), QStringLiteral("Brouillon"));
    // The table acted on comes back without brackets, whether it follows FROM or INTO.
    EXPECT_EQ(actionTable(QStringLiteral("DELETE * FROM [Idée] WHERE 1")), QStringLiteral("Idée"));
    EXPECT_EQ(actionTable(QStringLiteral("INSERT INTO Analyse (Cluq) VALUES ('A')")), QStringLiteral("Analyse"));
    EXPECT_EQ(attributesText(48), QStringLiteral("Update"));
    EXPECT_EQ(attributesText(0), QStringLiteral("Ordinary"));
}

} // namespace
} // namespace velarin
