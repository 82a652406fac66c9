// The modal answers never let a test block: a dialog that goes unanswered
// fails the test once the limit (here a short one) is past, and is closed.
#include "ModalAnswers.h"

#include <QDialog>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace velarin::test {
namespace {

void accept(QDialog& dialog) { dialog.accept(); }
void leaveOpen(QDialog&) {}

struct Case {
    std::deque<ModalStep> steps;
    QString dialogName;
    const char* failure;
};

// Shows the case's dialog with the case's answers.
const Case* current = nullptr;
void showDialog()
{
    ModalAnswers answers(current->steps, 50);
    QDialog dialog;
    dialog.setObjectName(current->dialogName);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

TEST(ModalAnswers, ADialogLeftUnansweredIsClosedAndFailsTheTest)
{
    const Case cases[] = {
        {{}, "Inattendu", "the dialog « Inattendu » () was not expected"},
        {{{"Attendu", accept}}, "Autre", "the dialog « Autre » () was not expected; waiting for Attendu"},
        {{leaveOpen}, "Oublié", "the dialog « Oublié » () stayed open after its answer"},
    };
    for (const Case& c : cases) {
        current = &c;
        EXPECT_NONFATAL_FAILURE(showDialog(), c.failure);
    }
}

TEST(ModalAnswers, AStepWhoseDialogNeverShowsFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(ModalAnswers({{"Absent", leaveOpen}}), "no dialog Absent showed");
}

} // namespace
} // namespace velarin::test
