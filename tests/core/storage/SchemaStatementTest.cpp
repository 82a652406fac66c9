// The old dialect's statements that add tables, fields and indexes, run on both
// engines: the types and names a person writes are the ones the base gets.
#include "EngineFixture.h"

#include "core/storage/base/BaseSchema.h"
#include "core/storage/jet/JetDdl.h"

namespace velarin::test {
namespace {

class SchemaStatementTest : public BackendTest {
protected:
    // When the field is missing, this returns a default FieldDef instead of indexing out of range,
    // so the name checks fail cleanly.
    FieldDef fieldOf(const QString& table, const QString& name)
    {
        const TableDef def = db->tableDef(table);
        const int i = def.fieldIndex(name);
        return i < 0 ? FieldDef{} : def.fields[i];
    }

    // A false return from runSchemaStatement fails the test here without throwing; ASSERT only
    // leaves this helper, not the test.
    void run(const QString& sql) { ASSERT_TRUE(JetDdl::runSchemaStatement(*db, sql, {})) << sql.toStdString(); }

    // The message of the error thrown by running sql; empty when it runs.
    QString refusalOf(const QString& sql, int* number)
    {
        try {
            run(sql);
        } catch (const DbError& e) {
            *number = e.number();
            return e.description();
        }
        return {};
    }
};

// The table is named in other cases (personne, [PERSONNE]), yet each field keeps its name exactly
// as written. TEXT with no size gives 255, INTEGER gives Long, and SHORT gives Integer.
TEST_P(SchemaStatementTest, EveryOldTypeGivesTheBasesTypeAndTheNameAsWritten)
{
    const struct {
        const char* statement;
        const char* name;
        FieldType type;
        int size;
    } cases[] = {
        {"ALTER TABLE personne ADD COLUMN Thème TEXT(30)", "Thème", FieldType::Text, 30},
        {"alter table [PERSONNE] add MajMin text (5);", "MajMin", FieldType::Text, 5},
        {"ALTER TABLE Personne ADD COLUMN Libre TEXT", "Libre", FieldType::Text, 255},
        {"ALTER TABLE Personne ADD COLUMN [Résumé long] MEMO", "Résumé long", FieldType::Memo, 0},
        {"ALTER TABLE Personne ADD COLUMN Compte LONG", "Compte", FieldType::Long, 0},
        {"ALTER TABLE Personne ADD COLUMN Numéro INTEGER", "Numéro", FieldType::Long, 0},
        {"ALTER TABLE Personne ADD COLUMN Rang SHORT", "Rang", FieldType::Integer, 0},
        {"ALTER TABLE Personne ADD COLUMN Poids SINGLE", "Poids", FieldType::Single, 0},
        {"ALTER TABLE Personne ADD COLUMN Taux DOUBLE", "Taux", FieldType::Double, 0},
        {"ALTER TABLE Personne ADD COLUMN Quand DATETIME", "Quand", FieldType::Date, 0},
        {"ALTER TABLE Personne ADD COLUMN Actif YESNO", "Actif", FieldType::YesNo, 0},
    };
    for (const auto& c : cases) {
        const QString statement = QString::fromUtf8(c.statement);
        ASSERT_NO_THROW(run(statement)) << c.statement;
        const FieldDef f = fieldOf(QStringLiteral("Personne"), QString::fromUtf8(c.name));
        EXPECT_EQ(f.name, QString::fromUtf8(c.name)) << c.statement;
        EXPECT_EQ(f.type, c.type) << c.statement;
        EXPECT_EQ(f.size, c.size) << c.statement;
    }
    // The new fields keep the rules of the base's others and answer to any letter case.
    addPerson(QStringLiteral("P1"), QStringLiteral("Alice"));
    // 31 é's exceed Thème's TEXT(30), and an empty string is refused for majmin. The lower-case
    // names reach Thème and MajMin, so field names are matched without regard to case.
    EXPECT_EQ(errorOf([&] { db->execute(QStringLiteral("UPDATE Personne SET thème = '%1'").arg(QString(31, u'é'))); }),
              DbErr::kTooLong);
    EXPECT_EQ(errorOf([&] { db->execute(QStringLiteral("UPDATE Personne SET majmin = ''")); }), DbErr::kEmptyString);
    // addPerson made the table's only row, so each UPDATE changes exactly one row.
    EXPECT_EQ(db->execute(QStringLiteral("UPDATE Personne SET THÈME = 'Forêt', Actif = True, Quand = #2024-03-01#")),
              1);
    const auto rows = db->openSnapshot(QStringLiteral("SELECT Thème FROM Personne WHERE Actif <> 0 AND "
                                                      "Year(Quand) = 2024"));
    ASSERT_EQ(rows->recordCount(), 1);
    EXPECT_EQ(rows->value(0).toString(), QStringLiteral("Forêt"));
}

TEST_P(SchemaStatementTest, ATableItsIndexesAndAKeyFieldOfIdeas)
{
    // The key is written as cluq but stored under the field's spelling Cluq, as the check below
    // shows.
    run(QStringLiteral("CREATE TABLE Idée (Cluq TEXT(12), [Nom du lieu] TEXT(40), Région TEXT(24), "
                               "CONSTRAINT SYSCluqIdx PRIMARY KEY (cluq))"));
    // The table is looked up as IDÉE and answers with its name as created, Idée.
    TableDef def = db->tableDef(QStringLiteral("IDÉE"));
    EXPECT_EQ(def.name, QStringLiteral("Idée"));
    ASSERT_EQ(def.indexes.size(), 1);
    EXPECT_TRUE(def.indexes[0].primary);
    EXPECT_EQ(def.indexes[0].fields, QStringList{"Cluq"});

    run(QStringLiteral("CREATE INDEX Région ON idée (région ASC)"));
    run(QStringLiteral("CREATE UNIQUE INDEX [SYS lieu unique] ON [IDÉE] ([nom du lieu], Cluq)"));
    def = db->tableDef(QStringLiteral("Idée"));
    ASSERT_EQ(def.indexes.size(), 3);
    // The order of the two new indexes is not fixed, so the unique one is found by its name.
    const IndexDef unique = def.indexes[def.indexes[1].name == QStringLiteral("SYS lieu unique") ? 1 : 2];
    EXPECT_EQ(unique.name, QStringLiteral("SYS lieu unique"));
    EXPECT_TRUE(unique.unique);
    EXPECT_EQ(unique.fields, (QStringList{"Nom du lieu", "Cluq"}));
    // An index named after a field of ideas makes it a key field.
    EXPECT_EQ(BaseSchema::keyFields(*db), QStringList{"Région"});

    db->execute(QStringLiteral("INSERT INTO Idée (Cluq, [Nom du lieu]) VALUES ('1', 'Brest')"));
    // Cluq '1' is repeated, so a unique index refuses the second row whether or not 'BREST' is
    // also compared case-blind.
    EXPECT_EQ(errorOf([&] { db->execute(QStringLiteral("INSERT INTO Idée (Cluq, [Nom du lieu]) VALUES ('1', 'BREST')")); }),
              DbErr::kDuplicateKey);

    // The index is found as région although it was created as Région. Dropping it clears the key
    // fields, and dropping it again gives kObjectNotFound.
    run(QStringLiteral("DROP INDEX région ON Idée"));
    EXPECT_TRUE(BaseSchema::keyFields(*db).isEmpty());
    EXPECT_EQ(errorOf([&] { run(QStringLiteral("DROP INDEX Région ON Idée")); }), DbErr::kObjectNotFound);
}

TEST_P(SchemaStatementTest, WhatAnIdeaBaseDoesNotAllowIsRefusedAndChangesNothing)
{
    const struct {
        const char* statement;
        int number;
        const char* says;
    } cases[] = {
        {"DROP TABLE Personne", DbErr::kSqlSyntax, "permet d'ajouter une table (CREATE TABLE)"},
        {"ALTER TABLE Personne DROP COLUMN Nom", DbErr::kSqlSyntax, "permet d'ajouter une table"},
        {"CREATE VIEW Vue AS SELECT Nom FROM Personne", DbErr::kSqlSyntax, "permet d'ajouter une table"},
        {"ALTER DROP INDEX Nom ON Personne", DbErr::kSqlSyntax, "permet d'ajouter une table"},
        {"CREATE UNIQUE TABLE Autre (x LONG)", DbErr::kSqlSyntax, "permet d'ajouter une table"},
        {"PARAMETERS n Long; ALTER TABLE Personne ADD COLUMN x LONG", DbErr::kSqlSyntax, "permet d'ajouter"},
        {"ALTER TABLE Personne ADD COLUMN n COUNTER", DbErr::kSqlSyntax, "le type « COUNTER » n'existe pas"},
        {"ALTER TABLE Personne ADD COLUMN n CURRENCY", DbErr::kSqlSyntax, "connaît TEXT(n), MEMO"},
        {"ALTER TABLE Personne ADD COLUMN n TEXT(256)", DbErr::kSqlSyntax, "de 1 à 255 caractères"},
        {"ALTER TABLE Personne ADD COLUMN n LONG(4)", DbErr::kSqlSyntax, "seul un champ texte a une taille"},
        {"ALTER TABLE Personne ADD COLUMN n TEXT(20) NOT NULL", DbErr::kSqlSyntax, "« NOT » n'est pas permis"},
        {"ALTER TABLE Personne ADD COLUMN n LONG DEFAULT 3", DbErr::kSqlSyntax, "« DEFAULT » n'est pas permis"},
        {"ALTER TABLE Personne ADD COLUMN n TEXT(3); DROP TABLE Personne", DbErr::kSqlSyntax, "« ; » n'est pas"},
        {"ALTER TABLE Personne ADD COLUMN [a\"b] TEXT(3)", DbErr::kSqlSyntax, "caractère interdit"},
        {"ALTER TABLE Personne ADD COLUMN [a.b] TEXT(3)", DbErr::kSqlSyntax, "caractère interdit"},
        {"ALTER TABLE Personne ADD COLUMN [ a] TEXT(3)", DbErr::kSqlSyntax, "commence par une espace"},
        {"ALTER TABLE Personne ADD COLUMN 'Nom' TEXT(3)", DbErr::kSqlSyntax, "un nom est attendu"},
        {"ALTER TABLE Personne ADD CONSTRAINT c UNIQUE (Nom)", DbErr::kSqlSyntax, "par CREATE INDEX"},
        {"ALTER TABLE Personne ADD COLUMN nom TEXT(3)", DbErr::kObjectExists, "Le champ « nom » existe déjà."},
        {"CREATE TABLE MSysAutre (x LONG)", DbErr::kSqlSyntax, "« MSys » sont ceux des tables du moteur"},
        {"CREATE TABLE personne (x LONG)", DbErr::kObjectExists, "existe déjà"},
        {"CREATE TABLE Autre (x LONG, X TEXT(3))", DbErr::kObjectExists, "Le champ « X » existe déjà."},
        {"CREATE TABLE Autre (x LONG, CONSTRAINT c CHECK (x > 0))", DbErr::kSqlSyntax, "PRIMARY KEY"},
        {"CREATE INDEX Rang ON Personne (Nom DESC)", DbErr::kSqlSyntax, "ordre croissant"},
        {"CREATE INDEX [Rang:primaire] ON Personne (Nom)", DbErr::kSqlSyntax, "contient « : »"},
        {"CREATE INDEX Rang ON Personne (Nom) WITH DISALLOW NULL", DbErr::kSqlSyntax, "WITH PRIMARY"},
        {"CREATE INDEX Rang ON Personne (Absent)", DbErr::kFieldNotFound, "« Absent » n'existe pas"},
        {"CREATE INDEX nom ON Personne (Age)", DbErr::kObjectExists, "existe déjà"},
        {"CREATE UNIQUE INDEX Autre ON Personne (Nom) WITH PRIMARY", DbErr::kObjectExists, "existe déjà"},
        {"CREATE INDEX Rang ON Absente (Nom)", DbErr::kObjectNotFound, ""},
        {"DROP INDEX SYSCluqIdx ON idée", DbErr::kSqlSyntax, "fait partie de la base d'idées"},
        {"DROP INDEX Absent ON Personne", DbErr::kObjectNotFound, "n'a pas d'index « Absent »"},
    };
    // Every statement must be refused without changing Personne's fields or indexes and without
    // creating Autre. That includes the one with "; DROP TABLE" after a valid ADD COLUMN.
    const TableDef before = db->tableDef(QStringLiteral("Personne"));
    for (const auto& c : cases) {
        int number = 0;
        const QString message = refusalOf(QString::fromUtf8(c.statement), &number);
        EXPECT_EQ(number, c.number) << c.statement;
        // An empty says fragment, as for the missing table Absente, is contained in any message,
        // so only the error number is checked there.
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << c.statement << " : " << message.toStdString();
    }
    const TableDef after = db->tableDef(QStringLiteral("Personne"));
    EXPECT_EQ(after.fields.size(), before.fields.size());
    EXPECT_EQ(after.indexes.size(), before.indexes.size());
    EXPECT_FALSE(db->hasTable(QStringLiteral("Autre")));
}

// The server keeps 63 bytes of a name (an accented letter takes two): a longer
// name is refused there rather than cut; the file keeps it whole.
TEST_P(SchemaStatementTest, ANameTheServerWouldCutIsRefusedThereNeverCut)
{
    // Each é or ô takes two bytes in UTF-8, so the 40-letter field and table names are 80 bytes,
    // more than the 63 that the server keeps.
    const QString field(40, u'é');
    const QString index(30, u'ô');
    const QStringList statements{QStringLiteral("ALTER TABLE Personne ADD COLUMN [%1] TEXT(5)").arg(field),
                                 QStringLiteral("CREATE INDEX [%1] ON Personne (Age)").arg(index),
                                 QStringLiteral("CREATE TABLE [%1] (x LONG)").arg(field)};
    for (const QString& statement : statements) {
        int number = 0;
        const QString message = refusalOf(statement, &number);
        // On the file all three statements run; on the server each one is refused with the message
        // about the name being too long.
        if (GetParam() == Backend::File)
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        else
            EXPECT_TRUE(message.contains(QStringLiteral("est trop long pour le serveur de bases"))) << message.toStdString();
    }
    const TableDef def = db->tableDef(QStringLiteral("Personne"));
    // The counts show the result per engine: with the file, Personne gains one field and one index
    // (6 fields and 3 indexes); with the server it stays at 5 and 2, with no shortened name added.
    const bool kept = GetParam() == Backend::File;
    EXPECT_EQ(def.fieldIndex(field) >= 0, kept);
    EXPECT_EQ(def.indexes.size(), kept ? 3 : 2);
    EXPECT_EQ(db->hasTable(field), kept);
    EXPECT_EQ(def.fields.size(), kept ? 6 : 5) << "aucun nom coupé";
}

// Instantiates each TEST_P of SchemaStatementTest for every Backend, which the GetParam() checks
// above tell apart.
VELARIN_ON_BOTH_ENGINES(SchemaStatementTest);

} // namespace
} // namespace velarin::test
