/*
 * Ties the main window to the idea workspace: the constructor registers the view as the window's
 * edit host, enables the idea commands it serves and subscribes to the window's command, menu,
 * protection and menu-set signals. Commands reach run through runRequested; run acts only with an
 * open base and hands most work to the workspace's IdeaCommands. As the workspace's observer the
 * view copies the current idea into the window, and readForm copies the boxes back only when
 * m_boxesChanged says they were touched.
 */
#include "ui/mainwindow/MainIdeaView.h"

#include "core/shell/Session.h"
#include "core/storage/base/IdeaBase.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/ReachDialog.h"
#include "ui/richtext/RichTextBox.h"

#include <QAction>

namespace velarin::ui {

namespace {

// Colours are kept in the base as the numbers of the older Windows programs:
// red in the low byte, blue in the high one.
QColor fromStoredColor(int stored)
{
    // Example: stored 0x0000FF gives red 255, green 0, blue 0; toStoredColor packs the three bytes
    // back the same way.
    return QColor(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
}

int toStoredColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

} // namespace

MainIdeaView::MainIdeaView(MainWindow& window, IdeaWorkspace& ws) : m_window(window), m_ws(ws)
{
    // Cleared by the destructor, so the window keeps no pointer to the view once it is gone.
    m_window.setEditHost(this);
    for (MainCommand c : {MainCommand::NewIdea, MainCommand::ReachIdea, MainCommand::SaveIdea,
                          MainCommand::DeleteIdea, MainCommand::GoBack, MainCommand::Lock, MainCommand::TryEdit})
        m_window.setCommandAvailable(c, true);
    connect(&m_window, &MainWindow::commandRequested, this, &MainIdeaView::runRequested);
    connect(&m_window, &MainWindow::ideaMenuOpening, this, &MainIdeaView::enableIdeaMenu);
    connect(&m_window, &MainWindow::protectionChosen, this, &MainIdeaView::chooseLevel);
    connect(&m_window, &MainWindow::menuSetChanged, this, &MainIdeaView::readTicks);
    // Reads the ticks once at start, since menuSetChanged only reports later changes.
    readTicks();
}

void MainIdeaView::readTicks()
{
    m_ws.autoSaveChecked = m_window.autoSaveChecked();
    m_ws.analyseAuto = m_window.autoAnalysisChecked();
}

MainIdeaView::~MainIdeaView()
{
    m_window.setEditHost(nullptr);
}

void MainIdeaView::runRequested(MainCommand command)
{
    // Without an error handler, exceptions from run propagate out of this slot.
    if (!onError) {
        run(command);
        return;
    }
    try {
        run(command);
    } catch (const std::exception& e) {
        onError(QString::fromUtf8(e.what()));
    }
}

bool MainIdeaView::run(MainCommand command)
{
    // Every command is refused while no base is open, even those that only reread the ticks.
    if (!m_ws.base().isOpen())
        return false;
    IdeaCommands& commands = m_ws.commands();
    switch (command) {
    case MainCommand::NewIdea:
        commands.newIdea();
        return true;
    case MainCommand::SaveIdea:
        commands.save();
        return true;
    case MainCommand::ReachIdea:
        reach();
        return true;
    case MainCommand::DeleteIdea:
        // Returns true even when deletion is not allowed, so the command still counts as handled.
        if (commands.canDelete())
            commands.deleteIdea();
        return true;
    case MainCommand::GoBack:
        m_ws.editor().goBack();
        return true;
    case MainCommand::Lock:
        lockClicked();
        return true;
    case MainCommand::TryEdit:
        commands.readOnlyPanelClicked();
        return true;
    case MainCommand::AutoSave:
    // Both ticks are reread together, whichever entry changed.
    case MainCommand::AutoAnalysis:
        readTicks();
        return true;
    default:
        return false;
    }
}

void MainIdeaView::ideaShown()
{
    const CurrentIdea& idea = m_ws.idea();
    m_window.showIdeaContent(idea.title, idea.text, fromStoredColor(idea.color));
    // The boxes now match the idea, so readForm has nothing to convert until the person changes
    // them.
    m_boxesChanged = false;
    m_window.showLock(idea.locked);
    m_window.showProtectionLevels(m_ws.levelNames(), idea.protectionIndex, idea.levelListEnabled);
    m_window.showEditState(idea.inEdit);
    m_window.setBackVisible(idea.hasHistory());
}

void MainIdeaView::editStateChanged(bool inEdit)
{
    m_window.showEditState(inEdit);
    m_window.showLock(m_ws.idea().locked);
}

void MainIdeaView::historyChanged() { m_window.setBackVisible(m_ws.idea().hasHistory()); }

bool MainIdeaView::tryEdit()
{
    // When editOnTyping(0) returns true the keystroke is refused; otherwise it is allowed only
    // while the idea is in edit, unlocked and the workspace is writable.
    if (m_ws.editor().editOnTyping(0))
        return false; // shown again from its row: the command is refused
    const CurrentIdea& idea = m_ws.idea();
    return idea.inEdit && !idea.locked && !m_ws.readOnly();
}

void MainIdeaView::markModified()
{
    m_boxesChanged = true;
    m_ws.editor().markModified();
}

bool MainIdeaView::personChange(bool titleBox, bool keyPressed)
{
    IdeaCommands& commands = m_ws.commands();
    // A key press goes to keystroke, any other change to insertion; the workspace's answer decides
    // whether the change may go on.
    return keyPressed ? commands.keystroke(titleBox) : commands.insertion(titleBox);
}

void MainIdeaView::contentChanged(bool titleBox)
{
    (void)titleBox;
    m_boxesChanged = true;
    m_ws.commands().contentChanged();
}

// The boxes' rich text is converted only when it changed since it was shown.
void MainIdeaView::readForm()
{
    if (!m_boxesChanged)
        return;
    CurrentIdea& idea = m_ws.idea();
    idea.title = m_window.titleBox()->rtf();
    idea.text = m_window.textBox()->rtf();
    idea.color = toStoredColor(m_window.textBox()->backColor());
    m_boxesChanged = false;
}

void MainIdeaView::reach()
{
    bool cancelled = false;
    // askIdentifier, when set, replaces the dialog; either way the workspace gets the typed text
    // and whether it was cancelled.
    const QString typed = askIdentifier ? askIdentifier(cancelled) : askWithDialog(cancelled);
    m_ws.commands().reach(typed, cancelled);
}

QString MainIdeaView::askWithDialog(bool& cancelled)
{
    // The dialog is given acceptReachText to test what is typed.
    ReachDialog dialog([this](const QString& text) { return m_ws.commands().acceptReachText(text); }, &m_window);
    cancelled = dialog.exec() != QDialog::Accepted;
    return dialog.typed();
}

void MainIdeaView::lockClicked()
{
    // The window shows the lock state the workspace settles on, which may differ from the box's
    // state after the click.
    m_window.showLock(m_ws.commands().lockChanged(m_window.lockChecked()));
}

void MainIdeaView::chooseLevel(int index)
{
    const CurrentIdea& idea = m_ws.idea();
    // The level shown is the one chooseProtectionLevel returns, not necessarily index.
    m_window.showProtectionLevels(m_ws.levelNames(), m_ws.commands().chooseProtectionLevel(index),
                                  idea.levelListEnabled);
}

void MainIdeaView::enableIdeaMenu()
{
    // The delete entry is enabled as the menu opens, from canDelete at that moment.
    if (QAction* entry = m_window.action(MainCommand::DeleteIdea))
        entry->setEnabled(m_ws.commands().canDelete());
}

} // namespace velarin::ui
