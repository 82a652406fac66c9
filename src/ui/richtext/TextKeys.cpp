/*
 * Decides from a key event alone whether it would edit text: fixed editing keys first, then the
 * standard edit shortcuts, then printable typed text.
 */
#include "ui/richtext/TextKeys.h"

#include <QKeyEvent>

namespace velarin {

bool keyChangesText(const QKeyEvent* event, bool tabChangesFocus)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    case Qt::Key_Tab:
        return !tabChangesFocus;
    default:
        break;
    }
    for (QKeySequence::StandardKey editing :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
          QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfLine,
          QKeySequence::DeleteCompleteLine}) {
        if (event->matches(editing))
            return true;
    }
    // Other Ctrl or Meta chords count as commands, even when the event carries text.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString typed = event->text();
    // Only the first character is checked; an event with no text, such as an arrow key, changes
    // nothing.
    return !typed.isEmpty() && typed.at(0).isPrint();
}

} // namespace velarin
