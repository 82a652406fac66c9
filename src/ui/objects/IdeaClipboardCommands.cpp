/*
 * Carries out the idea's clipboard commands. Copying puts the current idea on the clipboard twice:
 * once as plain text and once in the program's private MIME form. Pasting hands both forms to
 * IdeaPaste. Splitting paste gives only the clipboard text to IdeaTextPaste, which is built with
 * this object as its IdeaPlanPlacement and so can call back insertCurrentIdea to place ideas in
 * the plan window.
 */
#include "ui/objects/IdeaClipboardCommands.h"

#include "core/ideas/IdeaClipboardText.h"
#include "core/ideas/IdeaPaste.h"
#include "ui/plans/PlanWindow.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/SecondaryWindows.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace velarin::ui {

IdeaClipboardCommands::IdeaClipboardCommands(ProgramShell& shell)
    : m_shell(shell), m_textPaste(shell.ideas(), *this)
{
}

bool IdeaClipboardCommands::run(MainCommand command)
{
    switch (command) {
    case MainCommand::CopyIdea:
        copyIdea();
        return true;
    case MainCommand::PasteIdea:
        pasteIdea();
        return true;
    case MainCommand::PasteSplitting:
        pasteAsIdeas();
        return true;
    default:
        return false;
    }
}

void IdeaClipboardCommands::copyIdea()
{
    // The idea is brought up to date from the windows before it is converted, so the copy holds
    // what is shown now.
    m_shell.ideas().readWindows();
    const ClipboardIdea idea = IdeaClipboardText::fromIdea(m_shell.ideas().idea());
    // setMimeData hands the QMimeData over to the clipboard, which owns and deletes it, so it is
    // never deleted here.
    auto* data = new QMimeData;
    data->setText(IdeaClipboardText::build(idea));
    data->setData(QLatin1String(IdeaClipboardText::kMimeType), IdeaClipboardText::toPrivate(idea));
    QGuiApplication::clipboard()->setMimeData(data);
}

void IdeaClipboardCommands::pasteIdea()
{
    // mimeData() may be null. Both parts are then passed as empty values rather than skipping the
    // paste.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    IdeaPaste(m_shell.ideas())
        .paste(data ? data->text() : QString(),
               data ? data->data(QLatin1String(IdeaClipboardText::kMimeType)) : QByteArray());
}

void IdeaClipboardCommands::pasteAsIdeas() { m_textPaste.paste(QGuiApplication::clipboard()->text()); }

void IdeaClipboardCommands::insertCurrentIdea(int level)
{
    // The false is the expanded argument, so an idea placed this way goes in with its row not
    // expanded.
    m_shell.windows().planWindow().insertCurrentIdea(level, false);
}

} // namespace velarin::ui
