#pragma once
// The whole program started on the outline of an OutlineBase, with the loop's
// passes driven by a manual clock.
#include "OutlineBase.h"

#include "core/shell/MainLoop.h"
#include "ui/mainwindow/MainCommand.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/richtext/RichTextBox.h"
#include "ui/search/ListWindow.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/SecondaryWindows.h"

#include <QTest>

#include <gtest/gtest.h>

namespace velarin::test {

// The loop's next pass, a second later.
inline void loopPass(ui::ProgramShell& shell, ManualClock& clock)
{
    clock.advanceSeconds(1);
    shell.loop().tick();
}

class ProgramOnOutline : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(shell.start({files.outline}));
        main = shell.mainWindow();
    }

    void nextPass() { loopPass(shell, clock); }

    // A second idea typed and saved; the idea list holds the outline's idea
    // and that one.  Gives the second idea's identifier.
    QString listTwoIdeas()
    {
        main->runCommand(ui::MainCommand::NewIdea);
        main->titleBox()->setFocus();
        QTest::keyClicks(main->titleBox(), "Seconde partie");
        main->runCommand(ui::MainCommand::SaveIdea);
        const QString second = shell.ideas().idea().id;
        main->runCommand(ui::MainCommand::IdeaList);
        ui::ListWindow* list = shell.windows().list();
        list->selectionList().selection() = {"1A2B", second};
        list->showSelection();
        nextPass();
        return second;
    }

    OutlineBase files;
    ManualClock clock{45000.5};
    ui::ProgramShell shell{clock, files.root.filePath("config/velarin.ini")};
    ui::MainWindow* main = nullptr;
};

} // namespace velarin::test
