// The index chooser "fIndex" over a standard base: what it lists and returns.
#include "ModalAnswers.h"
#include "core/storage/IdeaBaseFixture.h"
#include "core/storage/base/IndexChoice.h"
#include "ui/sql/IndexChooser.h"

#include <QListWidget>
#include <QPushButton>

namespace velarin::test {
namespace {

TEST(IndexChoiceTest, SysTablesQueriesAndSystemObjectsAreNotOffered)
{
    // Only "Idée" and "Notes" must come back, in their input order: queries are dropped, and so
    // are names starting with "sys" in either case ("sysNotes", "Système") and entries whose third
    // value is non-zero (kSystemObject, or 2 for "Caché").
    const QList<TableEntry> entries = {{QStringLiteral("Idée"), TableEntry::Table, 0},
                                       {QStringLiteral("sysNotes"), TableEntry::Table, 0},
                                       {QStringLiteral("Moteur"), TableEntry::Table, TableEntry::kSystemObject},
                                       {QStringLiteral("Caché"), TableEntry::Table, 2},
                                       {QStringLiteral("SELTout"), TableEntry::Query, 0},
                                       {QStringLiteral("Système"), TableEntry::Table, 0},
                                       {QStringLiteral("Notes"), TableEntry::Table, 0}};
    EXPECT_EQ(indexChooserTables(entries), (QStringList{QStringLiteral("Idée"), QStringLiteral("Notes")}));
}

class IndexChooserTest : public IdeaBaseFixture {
protected:
    void SetUp() override
    {
        IdeaBaseFixture::SetUp();
        openStandard();
    }
    // Registers the answer for the modal "fIndex" dialog, passing it the dialog and its
    // "ListTables" and "ListIndex" lists, then runs chooseIndex; the result is nullopt when
    // nothing was chosen.
    std::optional<QString> choose(const std::function<void(QDialog&, QListWidget&, QListWidget&)>& answer)
    {
        ModalAnswers answers({ModalStep(QStringLiteral("fIndex"), [&](QDialog& d) {
            answer(d, *d.findChild<QListWidget*>(QStringLiteral("ListTables")),
                   *d.findChild<QListWidget*>(QStringLiteral("ListIndex")));
        })});
        return ui::chooseIndex(*base.database(), base.errors(), nullptr);
    }
    static void pick(QListWidget& list, const QString& text)
    {
        // An exact match must find exactly one item; because the ASSERT sits in a void helper, a
        // failure leaves only the helper and the calling answer continues.
        const auto found = list.findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list.setCurrentItem(found.first());
    }
    static void click(QDialog& d, const char* name) { d.findChild<QPushButton*>(QString::fromUtf8(name))->click(); }
};

TEST_F(IndexChooserTest, ContinueReturnsTheIndexChosenInTheChosenTable)
{
    const auto chosen = choose([](QDialog& d, QListWidget& tables, QListWidget& indexes) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Désigner un index"));
        // Choosing the table fills the index list, so the index can be picked right after.
        pick(tables, QStringLiteral("Référence"));
        pick(indexes, QStringLiteral("Référence"));
        click(d, "CommandContinuer");
    });
    EXPECT_EQ(chosen, QStringLiteral("Référence"));
}

TEST_F(IndexChooserTest, ContinueNeedsATableAndCancelReturnsNothing)
{
    const auto chosen = choose([this](QDialog& d, QListWidget&, QListWidget&) {
        // With no table chosen, Continue only shows the message and the dialog stays open; Cancel
        // then makes chooseIndex return nullopt.
        click(d, "CommandContinuer");
        EXPECT_EQ(ui.lastText(), QStringLiteral("Sélectionnez un index ou annulez."));
        EXPECT_TRUE(d.isVisible());
        click(d, "CommandAnnuler");
    });
    EXPECT_EQ(chosen, std::nullopt);
}

TEST_F(IndexChooserTest, TableWithoutIndexClosesTheChooser)
{
    // A "Notes" table with one text field of size 50 and no index.
    base.database()->createTable({QStringLiteral("Notes"), {{QStringLiteral("Texte"), FieldType::Text, 50}}, {}});
    // The answer only picks the table and clicks no button: choosing a table that has no index
    // must show the message and close the chooser without a result.
    const auto chosen = choose([](QDialog&, QListWidget& tables, QListWidget&) { pick(tables, QStringLiteral("Notes")); });
    EXPECT_EQ(ui.lastText(), QStringLiteral("Il n'y a pas d'index dans cette table"));
    EXPECT_EQ(chosen, std::nullopt);
}

} // namespace
} // namespace velarin::test
