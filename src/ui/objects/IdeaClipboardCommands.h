#pragma once
// "Copier l'&idée", "Coller l'i&dée" and "Coller en décompo&sant" of the main
// window's "&Edition" menu.  The idea goes on the clipboard as text, for other
// programs, and whole in the program's private form.
#include "core/ideas/IdeaTextPaste.h"
#include "ui/mainwindow/MainCommand.h"

namespace velarin::ui {

class ProgramShell;

class IdeaClipboardCommands final : public IdeaPlanPlacement {
public:
    explicit IdeaClipboardCommands(ProgramShell& shell);

    // False for the other commands.
    bool run(MainCommand command);
    static constexpr MainCommand kCommands[] = {MainCommand::CopyIdea, MainCommand::PasteIdea,
                                                MainCommand::PasteSplitting};

    void copyIdea();
    void pasteIdea();
    void pasteAsIdeas();

    // IdeaPlanPlacement
    void insertCurrentIdea(int level) override;

private:
    ProgramShell& m_shell;
    IdeaTextPaste m_textPaste;
};

} // namespace velarin::ui
