#include "core/storage/base/BaseSchema.h"
#include "core/storage/base/BaseStack.h"
#include "core/storage/DbError.h"
#include "support/ScriptedInteraction.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velarin::test {
namespace {

class BaseSchemaTest : public ::testing::Test {
protected:
    void SetUp() override { path = dir.filePath(QStringLiteral("IDEES.MDB")); }

    std::unique_ptr<Database> createAndOpen()
    {
        EXPECT_TRUE(stack.createStandardBase(path));
        return stack.engine->openDatabase(path, {});
    }

    QTemporaryDir dir;
    QString path;
    ScriptedInteraction ui;
    ManualClock clock;
    BaseStack stack{ui, clock};
};

QStringList fieldNames(const TableDef& t)
{
    QStringList names;
    for (const FieldDef& f : t.fields)
        names << f.name;
    return names;
}

TEST_F(BaseSchemaTest, StandardBaseHasTheSixTablesAsDefined)
{
    auto db = createAndOpen();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(stack.status.busy());
    QStringList tables;
    for (const TableEntry& e : db->tableList())
        if (!(e.attributes & TableEntry::kSystemObject)) // the engine's own tables (record locks) aside
            tables << e.name;
    EXPECT_EQ(tables, (QStringList{"Analyse", "Idée", "Référence", "SYSLiens", "SYSProfile", "Utilisateur"}));
    for (const TableDef& expected : BaseSchema::standardTables()) {
        const TableDef t = db->tableDef(expected.name.toLower()); // names in any letter case
        EXPECT_EQ(fieldNames(t), fieldNames(expected)) << expected.name.toStdString();
        for (int i = 0; i < t.fields.size(); ++i) {
            EXPECT_EQ(t.fields[i].type, expected.fields[i].type) << t.fields[i].name.toStdString();
            EXPECT_EQ(t.fields[i].size, expected.fields[i].size) << t.fields[i].name.toStdString();
        }
        ASSERT_EQ(t.indexes.size(), expected.indexes.size()) << expected.name.toStdString();
        for (int i = 0; i < t.indexes.size(); ++i) {
            EXPECT_EQ(t.indexes[i].name, expected.indexes[i].name);
            EXPECT_EQ(t.indexes[i].fields, expected.indexes[i].fields);
            EXPECT_EQ(t.indexes[i].unique, expected.indexes[i].unique || expected.indexes[i].primary);
            EXPECT_EQ(t.indexes[i].primary, expected.indexes[i].primary);
        }
    }
    EXPECT_EQ(db->tableDef(QStringLiteral("Référence")).fields[1].size, 128);
    EXPECT_EQ(BaseSchema::keyFields(*db), (QStringList{"Clef1", "Clef2", "Domaine", "Suite"}));
}

TEST_F(BaseSchemaTest, IdentifiersAreUniqueAndTextsNeverEmpty)
{
    auto db = createAndOpen();
    db->execute(QStringLiteral("INSERT INTO idée (Cluq, Titre) VALUES ('1A', 'Titre')"));
    auto number = [&](const char* sql) {
        try {
            db->execute(QString::fromUtf8(sql));
        } catch (const DbError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(number("INSERT INTO Idée (Cluq) VALUES ('1a')"), DbErr::kDuplicateKey);
    EXPECT_EQ(number("INSERT INTO Idée (Cluq, Texte) VALUES ('2B', '')"), DbErr::kEmptyString);
    EXPECT_EQ(number("INSERT INTO Idée (Cluq, Clef1) VALUES ('2B', '1234567890123456789012345')"), DbErr::kTooLong);
    EXPECT_EQ(number("INSERT INTO Idée (Cluq, Texte) VALUES ('2B', ' ')"), 0);
}

TEST_F(BaseSchemaTest, TheSqliteShellReadsTheBase)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        GTEST_SKIP() << "sqlite3 shell not installed";
    {
        auto db = createAndOpen();
        db->execute(QStringLiteral("INSERT INTO Idée (Cluq, Titre) VALUES ('1A', 'Une idée')"));
    }
    QProcess p;
    p.start(shell, {path, QStringLiteral("SELECT Cluq, Titre FROM \"Idée\"")});
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), "1A|Une idée");
}

TEST_F(BaseSchemaTest, CreationOverAnExistingFileIsReportedWithThePath)
{
    createAndOpen();
    EXPECT_FALSE(stack.createStandardBase(path));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("Erreur lors de la création de la base d'idées ") + path
                                         + QStringLiteral(".\r\n")));
    EXPECT_FALSE(stack.status.busy());
}

TEST_F(BaseSchemaTest, OlderBasesGetProfileTableAndColorField)
{
    auto db = stack.engine->createDatabase(path, BaseSchema::kLocale);
    TableDef old = BaseSchema::standardTables()[1];
    old.fields.removeLast(); // no SYSColor
    db->createTable(old);
    auto profile = BaseSchema::ensureProfileTable(*db, stack.status);
    EXPECT_EQ(db->tableDef(QStringLiteral("SYSPROFILE")).name, "SysProfile");
    profile->addNew();
    profile->setValue(QStringLiteral("SYSConfig"), QStringLiteral("STD"));
    profile->setValue(QStringLiteral("SYSProfileVar"), QStringLiteral("Clef1"));
    profile->update();
    profile->setIndex(QStringLiteral("SYSProfileIndex"));
    profile->seek({QStringLiteral("std"), QStringLiteral("clef1")});
    EXPECT_FALSE(profile->noMatch());

    EXPECT_TRUE(BaseSchema::ensureColorField(*db));
    EXPECT_FALSE(BaseSchema::ensureColorField(*db));
    EXPECT_EQ(db->tableDef(QStringLiteral("Idée")).fields.last().name, "SYSColor");

    // A user's index whose name begins with "Sys" is no key field; one on a new text field is.
    db->addField(QStringLiteral("Idée"), {QStringLiteral("Thème"), FieldType::Text, 24});
    db->createIndex(QStringLiteral("Idée"), {QStringLiteral("SysPerso"), {QStringLiteral("Doc2Ref")}, false, false});
    db->createIndex(QStringLiteral("Idée"), {QStringLiteral("Thème"), {QStringLiteral("Thème")}, false, false});
    EXPECT_EQ(BaseSchema::keyFields(*db), (QStringList{"Clef1", "Clef2", "Domaine", "Suite", "Thème"}));
}

} // namespace
} // namespace velarin::test
