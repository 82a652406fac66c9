// The table chooser "fTables": what it returns for each way of leaving it.
#include "ModalAnswers.h"
#include "ui/sql/TableChooser.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace velarin::test {
namespace {

// Looks up a push button of the chooser by its object name; the result is used without a null
// check, so every name passed must exist in the dialog.
QPushButton* button(QDialog& d, const char* name) { return d.findChild<QPushButton*>(QString::fromUtf8(name)); }

TEST(TableChooserTest, OpenNeedsASelectedLineAndReturnsItsTrimmedName)
{
    // The step acts on the dialog named "fTables" once chooseTable below shows it, and must end by
    // closing it, or the call never returns.
    ModalAnswers answers({ModalStep(QStringLiteral("fTables"), [](QDialog& chooser) {
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Tables"));
        EXPECT_TRUE(button(chooser, "CommandOuvrir")->isDefault());
        button(chooser, "CommandOuvrir")->click(); // no line selected: nothing happens
        EXPECT_TRUE(chooser.isVisible());
        auto* list = chooser.findChild<QListWidget*>(QStringLiteral("ListTables"));
        // Row 1 is " Livres ", with a space on each side, which is why the expected result below
        // is "Livres".
        list->setCurrentRow(1);
        button(chooser, "CommandOuvrir")->click();
    })});
    EXPECT_EQ(ui::chooseTable({QStringLiteral("Idée"), QStringLiteral(" Livres ")}, nullptr), QStringLiteral("Livres"));
}

TEST(TableChooserTest, CancelReturnsNothing)
{
    ModalAnswers answers({ModalStep(QStringLiteral("fTables"), [](QDialog& chooser) {
        chooser.findChild<QListWidget*>(QStringLiteral("ListTables"))->setCurrentRow(0);
        // A row is selected before cancelling, so the empty result comes from the cancel button
        // and not from the lack of a selection.
        button(chooser, "CommandAnnuler")->click();
    })});
    EXPECT_EQ(ui::chooseTable({QStringLiteral("Idée")}, nullptr), std::nullopt);
}

} // namespace
} // namespace velarin::test
