// The clipboard commands, the one-step undo and the enabling of "&Edition".
#include "core/mainwindow/EditCommand.h"
#include "ui/mainwindow/DesktopClipboard.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RichBoxEditControl.h"
#include "ui/richtext/RichTextBox.h"

#include <QAction>
#include <QKeyEvent>

namespace velarin::ui {

namespace {

using C = MainCommand;

int editCode(MainCommand command)
{
    switch (command) {
    case C::Cut: return EditCommand::Cut;
    case C::Copy: return EditCommand::Copy;
    case C::Paste: return EditCommand::Paste;
    case C::PasteLink: return EditCommand::PasteLink;
    case C::Erase: return EditCommand::Delete;
    case C::SelectAll: return EditCommand::SelectAll;
    default: return -1;
    }
}

} // namespace

// The commands act on the title when it had the focus last, else on the text.
RichTextBox* MainWindow::commandBox() const { return m_focus == FocusedBox::Title ? m_title : m_text; }

bool MainWindow::editCommand(MainCommand command)
{
    if (command == C::Undo || editCode(command) >= 0) {
        // Shortcuts and buttons follow the menu's rules.
        updateEditMenu();
        if (!action(command)->isEnabled())
            return true;
        if (command == C::Undo)
            undoText();
        else
            runEditCommand(editCode(command));
        return true;
    }
    switch (command) {
    case C::FormatCharacter:
        chooseCharacter();
        return true;
    case C::Colour:
        chooseColour();
        return true;
    case C::ParagraphNormal:
    case C::ParagraphIndented:
    case C::ParagraphBullet:
    case C::ParagraphLeft:
    case C::ParagraphCenter:
    case C::ParagraphRight:
        formatParagraphs(command);
        return true;
    default:
        return false;
    }
}

void MainWindow::runEditCommand(int code)
{
    RichTextBox* box = commandBox();
    if (box == m_text && code != EditCommand::Copy)
        m_undo.take(m_text->rtf());
    RichBoxEditControl control(*box);
    DesktopClipboard clipboard;
    const int limit = box == m_title ? kTitleMaxLength : kTextMaxLength;
    if (EditCommand::run(control, clipboard, code, limit, interaction()))
        m_host->markModified();
}

void MainWindow::replaceInBox(RichTextBox* box, int start, int length, const QString& text)
{
    m_undo.take(m_text->rtf());
    action(C::Undo)->setText(m_undo.caption());
    box->setSelection(start, length);
    box->setSelText(text);
    m_host->markModified();
}

void MainWindow::undoText()
{
    m_text->setRtf(m_undo.exchange(m_text->rtf()));
    action(C::Undo)->setText(m_undo.caption());
    m_host->markModified();
}

void MainWindow::clearUndo()
{
    m_undo.clear();
    action(C::Undo)->setText(m_undo.caption());
}

void MainWindow::updateEditMenu()
{
    EditMenuInputs in;
    in.mayEdit = m_host->tryEdit();
    in.focus = m_focus;
    const RichTextBox* box = commandBox();
    in.selectionEmpty = !box->hasSelection();
    in.boxTextEmpty = box->document()->isEmpty();
    const ClipboardContent clipboard = DesktopClipboard().content();
    in.clipboardText = clipboard.text;
    in.clipboardHasLink = !clipboard.link.isEmpty();
    in.currentIdentifier = m_host->currentIdentifier();
    in.undoCopyEmpty = m_undo.empty();
    const EditMenuState s = editMenuState(in);
    const std::pair<C, bool> states[] = {
        {C::Undo, s.undo}, {C::Cut, s.cut}, {C::Copy, s.copy}, {C::Paste, s.paste},
        {C::PasteLink, s.pasteLink}, {C::Erase, s.erase}, {C::SelectAll, s.selectAll},
        {C::Replace, s.replace}, {C::CopyIdea, s.copyIdea}, {C::PasteIdea, s.pasteIdea},
        {C::PasteSplitting, s.pasteSplitting},
    };
    for (auto [command, on] : states)
        action(command)->setEnabled(on && isCommandAvailable(command));
    action(C::Undo)->setText(m_undo.caption());
}

void MainWindow::noteFocus(RichTextBox* box, bool in)
{
    if (!in) {
        m_formatTimer.stop();
        return;
    }
    m_focus = box == m_title ? FocusedBox::Title : FocusedBox::Text;
    refreshFormatBar();
    m_formatTimer.start();
}

QAction* MainWindow::entryWithShortcut(const QKeySequence& keys) const
{
    for (QAction* entry : m_actions) {
        if (entry && !entry->shortcut().isEmpty() && entry->shortcut() == keys)
            return entry;
    }
    return nullptr;
}

// The menus' shortcuts win over the boxes' own keys, so that cut, copy, paste,
// erase and undo follow the program's rules (and take the undo copy).  Del
// without a selection finds "E&ffacer" disabled and stays the box's own key.
bool MainWindow::letShortcutThrough(QKeyEvent* event)
{
    const QKeySequence pressed(event->keyCombination());
    const QAction* entry = entryWithShortcut(pressed);
    if (entry == nullptr)
        return false;
    // As when the "&Edition" menu opens, for its own entries only.
    const auto command = MainCommand(entry->data().toInt());
    if (command >= C::Undo && command <= C::PasteSplitting)
        updateEditMenu();
    event->ignore();
    return true;
}

// A shortcut key that reaches a box belongs to an entry that is disabled now:
// the box does not carry it out on its own, except selecting all.
bool MainWindow::swallowsKey(QKeyEvent* event) const
{
    const QKeySequence pressed(event->keyCombination());
    return pressed != QKeySequence(Qt::Key_Delete) && pressed != QKeySequence(Qt::CTRL | Qt::Key_A)
        && entryWithShortcut(pressed) != nullptr;
}

} // namespace velarin::ui
