// The reference form without a window: the columns it shows, what it shows
// for them, and what it stores back.
#include "core/references/ReferenceFixture.h"
#include "core/storage/DbError.h"

namespace velarin::test {
namespace {

// Adds a table Ouvrages with one column of each field type, plus DocRef, Cluqs and Liens, and an
// index on DocRef. The form is then built from this table and shows its row O1.
class ReferenceFormTest : public ReferenceFixture {
protected:
    void SetUp() override
    {
        ReferenceFixture::SetUp();
        Database& db = *base.database();
        db.createTable({QStringLiteral("Ouvrages"),
                        {{QStringLiteral("Titre"), FieldType::Text, 10},
                         {QStringLiteral("DocRef"), FieldType::Text, 12},
                         {QStringLiteral("Résumé"), FieldType::Memo, 0},
                         {QStringLiteral("Année"), FieldType::Integer, 0},
                         {QStringLiteral("Prix"), FieldType::Double, 0},
                         {QStringLiteral("Paru"), FieldType::Date, 0},
                         {QStringLiteral("Relié"), FieldType::YesNo, 0},
                         {QStringLiteral("Cluqs"), FieldType::Memo, 0},
                         {QStringLiteral("Liens"), FieldType::Integer, 0}},
                        {{QStringLiteral("Référence"), {QStringLiteral("DocRef")}, true, true}}});
        // 1 March 1925 at noon; the title and the price are empty (Null).
        db.execute(QStringLiteral("INSERT INTO Ouvrages (DocRef, Résumé, Année, Paru, Relié) VALUES ('O1', 'Court', "
                                  "1925, 9192.5, 0)"));
        rows = db.openTable(QStringLiteral("Ouvrages"));
        // The cursor must stand on O1 before build and show read the row from it.
        ASSERT_TRUE(ReferenceLinks::seek(*rows, QStringLiteral("O1")));
        form.build(*rows);
        form.show(*rows);
        // Clears any message raised while setting up, so each test checks only its own.
        ui.messages.clear();
    }
    void set(const char* name, const QString& text) { form.setText(form.indexOf(QString::fromUtf8(name)), text); }
    QString shown(const char* name) { return form.field(form.indexOf(QString::fromUtf8(name))).text; }
    // Stores the form into the row; false when refused.
    bool store()
    {
        // The row must be in edit mode before the form writes into it. A refused store cancels the
        // edit so the row keeps its old values, and only a successful one is committed with
        // update().
        rows->edit();
        if (!form.store(*rows, clock.now(), session.reporter())) {
            rows->cancelUpdate();
            return false;
        }
        rows->update();
        return true;
    }
    FieldValue stored(const char* name) { return rows->value(QString::fromUtf8(name)); }

    std::unique_ptr<TableCursor> rows;
    ReferenceForm form;
};

TEST_F(ReferenceFormTest, ShowsTheTablesOwnColumnsWithEmptyValuesAsND)
{
    QStringList names;
    for (const ReferenceField& f : form.fields())
        names << f.name;
    // DocRef, Cluqs and Liens are left out, so only the table's own data columns appear, in table
    // order.
    EXPECT_EQ(names, (QStringList{"Titre", "Résumé", "Année", "Prix", "Paru", "Relié"}));
    EXPECT_EQ(shown("Titre"), QStringLiteral("ND"));
    EXPECT_EQ(shown("Prix"), QStringLiteral("ND"));
    EXPECT_EQ(shown("Année"), QStringLiteral("1925"));
    // The stored day number 9192.5 shows as a two-digit-year date; the .5 is the noon.
    EXPECT_EQ(shown("Paru"), QStringLiteral("01 mars 25 12:00"));
    // The reference text is the memo column's value.
    EXPECT_EQ(form.referenceText(), QStringLiteral("Court"));
}

TEST_F(ReferenceFormTest, StoresOnlyWhatChangedAndReadsDatesWithTheirCentury)
{
    set("Résumé", QStringLiteral("Long"));
    ASSERT_TRUE(store());
    EXPECT_TRUE(stored("Titre").isNull()); // "ND" is not written back
    EXPECT_TRUE(stored("Prix").isNull());
    EXPECT_DOUBLE_EQ(stored("Paru").toDouble(), 9192.5);
    EXPECT_EQ(stored("Résumé").toString(), QStringLiteral("Long"));

    form.show(*rows);
    set("Paru", shown("Paru") + QLatin1Char(' ')); // edited, same date: stays in 1925
    set("Titre", QStringLiteral("   "));
    set("Année", QStringLiteral("2001"));
    set("Prix", QStringLiteral("12,5"));
    form.setChecked(form.indexOf(QStringLiteral("Relié")), true);
    ASSERT_TRUE(store());
    EXPECT_DOUBLE_EQ(stored("Paru").toDouble(), 9192.5);
    // A text of blanks only is stored as a single space, not as Null.
    EXPECT_EQ(stored("Titre").toString(), QStringLiteral(" "));
    EXPECT_EQ(stored("Année").toInt(), 2001);
    EXPECT_DOUBLE_EQ(stored("Prix").toDouble(), 12.5);
    // A ticked YesNo column is stored as -1.
    EXPECT_EQ(stored("Relié").toInt(), -1);

    form.show(*rows);
    set("Paru", QString());
    ASSERT_TRUE(store());
    // An emptied date field takes the clock's current time.
    EXPECT_DOUBLE_EQ(stored("Paru").toDouble(), clock.now()); // empty: now
}

TEST_F(ReferenceFormTest, RefusesValuesTheColumnCannotHold)
{
    struct Case {
        const char* field;
        QString text;
        QString message;
    };
    const Case cases[] = {
        {"Titre", QStringLiteral("Onze lettre"),
         QStringLiteral("Le champ <Titre> est limité à 10 caractères.\r\nSon contenu actuel est trop long : "
                        "raccourcissez-le pour l'enregistrer.")},
        {"Année", QStringLiteral("deux mille"), QStringLiteral("Le champ <Année> attend un nombre entier de -32768 à 32767.")},
        {"Année", QStringLiteral("40000"), QStringLiteral("Le champ <Année> attend un nombre entier de -32768 à 32767.")},
        {"Prix", QStringLiteral("12 euros"), QStringLiteral("Le champ <Prix> attend un nombre.")},
    };
    // Each case shows the row afresh, so text typed in an earlier refused case cannot carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        form.show(*rows);
        set("Résumé", QStringLiteral("Changé"));
        set(c.field, c.text);
        EXPECT_FALSE(store());
        EXPECT_EQ(ui.lastText(), c.message);
        // One bad field refuses the whole store, so even the valid change to Résumé is not
        // written.
        EXPECT_EQ(stored("Résumé").toString(), QStringLiteral("Court")); // nothing written
    }
}

TEST_F(ReferenceFormTest, AnalysisReadsTheIdeasReferenceWhenAsked)
{
    addReference(QStringLiteral("R1"), QStringLiteral("Notre-Dame de PARIS"));
    saveNewIdea(QStringLiteral("Les gargouilles de la NASA"));
    ws.idea().reference = QStringLiteral("R1");
    // With the default settings, only the idea's own title gives keys: NASA is kept, and nothing
    // comes from the reference.
    ws.analysis().analyseIdea(false);
    EXPECT_EQ(ws.idea().keyList, QStringLiteral(" NASA "));
    writeIni(QStringLiteral("Analyse"), QStringLiteral("AnalyseRéférence"), QStringLiteral("-1"));
    ws.analysis().analyseIdea(false);
    // Once AnalyseRéférence is set to -1, the reference title's PARIS joins the keys.
    EXPECT_EQ(ws.idea().keyList, QStringLiteral(" NASA PARIS "));
}

} // namespace
} // namespace velarin::test
