#include "core/shell/Interaction.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/shell/LegendLabel.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/QtInteraction.h"
#include "ui/shell/ProgressWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace velarin;

namespace {

// Presses the button with this caption on the next modal box; records the captions seen.
void pressOnNextBox(const QString& caption, QStringList* seen = nullptr)
{
    QTimer::singleShot(0, [caption, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons()) {
            if (seen)
                *seen << b->text();
        }
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == caption) {
                b->click();
                return;
            }
        }
        box->reject();
    });

}

TEST(MessageBox, FrenchButtonsAndThePlatformAnswers)
{
    struct Case {
        int flags;
        QString press;
        int answer;
        QStringList captions;
    };
    const Case cases[] = {
        {Msg::YesNo | Msg::Question, "Non", Msg::AnswerNo, {"Oui", "Non"}},
        {Msg::OkCancel | Msg::Question | Msg::SecondButtonDefault, "OK", Msg::AnswerOk,
         {"OK", "Annuler"}},
        {Msg::RetryCancel | Msg::Exclamation, "Réessayer", Msg::AnswerRetry,
         {"Réessayer", "Annuler"}},
        {Msg::YesNoCancel, "Annuler", Msg::AnswerCancel, {"Oui", "Non", "Annuler"}},
    };
    for (const auto& c : cases) {
        QStringList seen;
        pressOnNextBox(c.press, &seen);
        EXPECT_EQ(ui::execMessageBox(nullptr, "Question ?", c.flags, "Velarin"), c.answer);
        EXPECT_EQ(seen, c.captions);
    }
}

TEST(MessageBox, EscapeGivesCancelOrNo)
{
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    EXPECT_EQ(ui::execMessageBox(nullptr, "?", Msg::YesNo, "Velarin"), Msg::AnswerNo);
}

TEST(ProgramShell, StartsOnTheMainWindowAndTheCloseBoxEndsWithoutQuestion)
{
    SystemClock clock;
    ui::ProgramShell shell(clock);
    ASSERT_TRUE(shell.start());
    ui::MainWindow* main = shell.mainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->objectName(), "fPpale");
    EXPECT_EQ(main->windowTitle(), "Morvelle version 2.NTi béta");
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(shell.session().state.starting);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "Bienvenue" && w->isVisible());

    // The legend waits for the loop's tick, then shows under its control.
    shell.legend().show("Nouvelle idée", QRect(10, 10, 40, 20), main->legendPanel());
    EXPECT_FALSE(main->legendPanel()->isVisible());
    QTest::qWait(3 * ui::ProgramShell::kTickMilliseconds);
    EXPECT_TRUE(main->legendPanel()->isVisible());
    EXPECT_EQ(main->legendPanel()->text(), "Nouvelle idée");

    EXPECT_TRUE(main->close());
    EXPECT_TRUE(shell.session().state.starting) << "the close box skips the question";
}

TEST(ProgressWindow, AnnulerAndEscapeCancel)
{
    ui::QtInteraction interaction;
    interaction.showProgress("Recherche en cours");
    ui::ProgressWindow* w = interaction.progressWindow();
    EXPECT_EQ(w->objectName(), "PtiMsg");
    EXPECT_FALSE(interaction.progressCancelled());
    auto* button = w->findChild<QAbstractButton*>("Command1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Annuler");
    button->click();
    EXPECT_TRUE(interaction.progressCancelled());
    EXPECT_FALSE(w->isVisible());

    interaction.showProgress("Encore");
    EXPECT_FALSE(interaction.progressCancelled());
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(interaction.progressCancelled());
}

} // namespace
