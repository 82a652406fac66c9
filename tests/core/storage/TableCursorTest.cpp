/*
 * Tests a table cursor on each engine the BackendTest parameter selects. The tests cover opening a
 * table by name in any letter case, walking rows in stored or index order, and seeking on one or
 * more index fields. They also cover telling null from empty values and editing, adding and
 * deleting rows with bookmarks. Errors are checked by their DbErr numbers through errorOf, and
 * addPerson fills the Personne table with a code, a name and sometimes an age.
 */
#include "EngineFixture.h"

namespace velarin::test {
namespace {

using TableCursorTest = BackendTest;

// Walks from the first row to the end in the cursor's current order, so the list reflects
// whichever index is set.
QStringList namesInOrder(TableCursor& c)
{
    QStringList names;
    for (c.moveFirst(); !c.eof(); c.moveNext())
        names << c.value(QStringLiteral("Nom")).toString();
    return names;
}

TEST_P(TableCursorTest, IndexOrderSeekAndNoMatch)
{
    addPerson(QStringLiteral("A1"), QStringLiteral("Martin"), 40);
    addPerson(QStringLiteral("A2"), QStringLiteral("bernard"), 30);
    addPerson(QStringLiteral("A3"), QStringLiteral("Dubois"));
    auto c = db->openTable(QStringLiteral("personne")); // any letter case
    // With no index set, rows come back in the order they were added.
    EXPECT_EQ(namesInOrder(*c), (QStringList{"Martin", "bernard", "Dubois"}));
    c->setIndex(QStringLiteral("nom"));
    // The name index sorts without regard to letter case: bernard comes first, where byte order
    // would have put it after Dubois and Martin.
    EXPECT_EQ(namesInOrder(*c), (QStringList{"bernard", "Dubois", "Martin"}));
    c->moveLast();
    EXPECT_EQ(c->value(QStringLiteral("Nom")).toString(), "Martin");
    c->movePrevious();
    EXPECT_EQ(c->value(QStringLiteral("Nom")).toString(), "Dubois");

    c->setIndex(QStringLiteral("SYSCode"));
    c->seek({QStringLiteral("a2")}); // the index ignores letter case
    ASSERT_FALSE(c->noMatch());
    EXPECT_EQ(c->value(QStringLiteral("Age")).toInt(), 30);
    c->moveNext(); // moves go on from the row found
    EXPECT_EQ(c->value(QStringLiteral("Code")).toString(), "A3");
    // A seek that finds nothing sets noMatch and leaves no current row, so reading a value fails,
    // while the row count stays 3.
    c->seek({QStringLiteral("ZZ")});
    EXPECT_TRUE(c->noMatch());
    EXPECT_EQ(errorOf([&] { c->value(0); }), DbErr::kNoCurrentRow);
    EXPECT_EQ(c->recordCount(), 3);
    EXPECT_EQ(errorOf([&] { c->setIndex(QStringLiteral("Absent")); }), DbErr::kObjectNotFound);
}

TEST_P(TableCursorTest, SeekOnTwoFieldsStopsOnFirstEqualRow)
{
    TableDef t{QStringLiteral("Opt"),
               {{QStringLiteral("Sec"), FieldType::Text, 24}, {QStringLiteral("Var"), FieldType::Text, 24},
                {QStringLiteral("Val"), FieldType::Memo, 0}},
               {{QStringLiteral("Idx"), {QStringLiteral("Sec"), QStringLiteral("Var")}, false, false}}};
    db->createTable(t);
    auto c = db->openTable(QStringLiteral("Opt"));
    // Fields are set by position in the order of the TableDef (Sec, Var, Val), and two rows share
    // the key STD, A.
    for (const auto& [s, v, val] : {std::tuple{"STD", "B", "1"}, {"STD", "A", "2"}, {"STD", "A", "3"}, {"X", "A", "4"}}) {
        c->addNew();
        c->setValue(0, QString::fromUtf8(s));
        c->setValue(1, QString::fromUtf8(v));
        c->setValue(2, QString::fromUtf8(val));
        c->update();
    }
    c->setIndex(QStringLiteral("Idx"));
    // Seeking STD, A in lower case lands on the first of the two equal rows, the one holding 2,
    // not the later 3.
    c->seek({QStringLiteral("std"), QStringLiteral("a")});
    ASSERT_FALSE(c->noMatch());
    EXPECT_EQ(c->value(2).toString(), "2");
    c->seek({QStringLiteral("X")}); // a seek on the first field only
    EXPECT_EQ(c->value(2).toString(), "4");
}

TEST_P(TableCursorTest, NullIsToldApartFromEmptyAndFieldsDescribeThemselves)
{
    addPerson(QStringLiteral("B1"), FieldValue());
    auto c = db->openTable(QStringLiteral("Personne"));
    // Nom was passed as a null value and Note was never set, and both read as null.
    EXPECT_TRUE(c->value(QStringLiteral("Nom")).isNull());
    EXPECT_TRUE(c->value(QStringLiteral("Note")).isNull());
    EXPECT_EQ(errorOf([&] { c->value(QStringLiteral("Absent")); }), DbErr::kFieldNotFound);
    const FieldDef nom = c->fieldDef(QStringLiteral("Nom"));
    EXPECT_EQ(nom.type, FieldType::Text);
    EXPECT_EQ(nom.size, 24);
    EXPECT_EQ(c->fieldDef(QStringLiteral("Note")).type, FieldType::Memo);
    EXPECT_EQ(c->fieldDef(QStringLiteral("Age")).type, FieldType::Integer);
    EXPECT_EQ(c->fieldDef(QStringLiteral("Vu")).type, FieldType::Date);

    // The base refuses the empty string and texts longer than their field.
    c->edit();
    c->setValue(QStringLiteral("Nom"), QString());
    // An empty string is refused on update, unlike null.
    EXPECT_EQ(errorOf([&] { c->update(); }), DbErr::kEmptyString);
    // A failed update keeps the edit open, so values can be set again and update retried.
    c->setValue(QStringLiteral("Nom"), QString(25, QLatin1Char('x')));
    EXPECT_EQ(errorOf([&] { c->update(); }), DbErr::kTooLong);
    // 24 characters, the field size, is accepted, while 25 was one too many.
    c->setValue(QStringLiteral("Nom"), QString(24, QLatin1Char('x')));
    c->setValue(QStringLiteral("Note"), QString(100000, QLatin1Char('m'))); // a long value, in two pieces
    c->appendChunk(QStringLiteral("Note"), QStringLiteral("fin"));
    c->setValue(QStringLiteral("Vu"), 45000.75);
    c->update();
    EXPECT_EQ(c->value(QStringLiteral("Nom")).toString().size(), 24);
    EXPECT_EQ(c->valueSize(QStringLiteral("Note")), 100003);
    // The stored value is 100000 letters m followed by fin. Reading 10 from offset 99999 gets only
    // the 4 that remain: the last m and fin.
    EXPECT_EQ(c->getChunk(QStringLiteral("Note"), 99999, 10), "mfin");
    EXPECT_DOUBLE_EQ(c->value(QStringLiteral("Vu")).toDouble(), 45000.75);
}

TEST_P(TableCursorTest, UniqueIndexRefusesDuplicateAndEditingRules)
{
    addPerson(QStringLiteral("C1"), QStringLiteral("Un"));
    // The unique code index ignores letter case, so c1 collides with C1.
    EXPECT_EQ(errorOf([&] { addPerson(QStringLiteral("c1"), QStringLiteral("Deux")); }), DbErr::kDuplicateKey);
    auto c = db->openTable(QStringLiteral("Personne"));
    // update with neither edit nor addNew pending fails.
    EXPECT_EQ(errorOf([&] { c->update(); }), DbErr::kNotInEdit);
    c->edit();
    c->setValue(QStringLiteral("Nom"), QStringLiteral("Changé"));
    c->cancelUpdate();
    EXPECT_EQ(c->value(QStringLiteral("Nom")).toString(), "Un");

    addPerson(QStringLiteral("C2"), QStringLiteral("Deux"));
    c->addNew();
    c->setValue(QStringLiteral("Code"), QStringLiteral("C3"));
    c->update();
    // After update, the new row is made current through lastModified.
    c->setBookmark(c->lastModified());
    EXPECT_EQ(c->value(QStringLiteral("Code")).toString(), "C3");

    c->moveFirst();
    const Bookmark first = c->bookmark();
    c->deleteRow();
    // Deleting leaves no current row until the cursor moves.
    EXPECT_EQ(errorOf([&] { c->value(0); }), DbErr::kNoCurrentRow);
    c->moveNext(); // the row after the deleted one
    EXPECT_EQ(c->value(QStringLiteral("Code")).toString(), "C2");
    // The bookmark of the deleted row is refused, and only C2 and C3 remain.
    EXPECT_NE(errorOf([&] { c->setBookmark(first); }), 0);
    EXPECT_EQ(c->recordCount(), 2);
}

TEST_P(TableCursorTest, EmptyTableHasBothFlags)
{
    auto c = db->openTable(QStringLiteral("Personne"));
    // On an empty table both bof and eof hold, and moves and edits fail for lack of a current row.
    EXPECT_TRUE(c->bof());
    EXPECT_TRUE(c->eof());
    EXPECT_EQ(errorOf([&] { c->moveNext(); }), DbErr::kNoCurrentRow);
    EXPECT_EQ(errorOf([&] { c->edit(); }), DbErr::kNoCurrentRow);
    EXPECT_EQ(errorOf([&] { db->openTable(QStringLiteral("Absente")); }), DbErr::kObjectNotFound);
}

VELARIN_ON_BOTH_ENGINES(TableCursorTest);

} // namespace
} // namespace velarin::test
