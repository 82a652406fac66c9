/*
 * Derives which Edition and Format menu entries are enabled from a snapshot of the focus,
 * selection, clipboard and idea state, with no side effects.
 */
#include "core/mainwindow/EditMenuState.h"

namespace velarin {

EditMenuState editMenuState(const EditMenuInputs& in)
{
    EditMenuState s;
    // Undo is offered only for the text box, never for the title.
    s.undo = in.focus == FocusedBox::Text && !in.undoCopyEmpty;
    const bool selected = !in.selectionEmpty;
    s.cut = selected && in.mayEdit;
    s.erase = s.cut;
    s.copy = selected;
    const bool clipboardText = !in.clipboardText.isEmpty();
    s.paste = clipboardText && in.mayEdit;
    s.pasteLink = s.paste && in.clipboardHasLink;
    s.selectAll = !in.boxTextEmpty;
    s.copyIdea = !in.currentIdentifier.isEmpty() && !in.currentIdentifier.startsWith(u'P');
    // The idea-paste, splitting-paste and replace entries stay false whenever plain paste is not
    // allowed.
    if (s.paste) {
        s.pasteIdea = in.clipboardText.startsWith(QStringLiteral("IDEA="));
        s.pasteSplitting = true;
        s.replace = true;
    }
    return s;
}

FormatMenuState formatMenuState(FocusedBox focus, bool selectionEmpty)
{
    FormatMenuState s;
    s.character = focus != FocusedBox::None;
    s.paragraph = focus == FocusedBox::Text;
    s.colour = focus != FocusedBox::None;
    // The selection is tested before the box, so a title with nothing selected gets the background
    // caption.
    if (focus == FocusedBox::None)
        s.colourCaption = QStringLiteral("C&ouleur...");
    else if (selectionEmpty)
        s.colourCaption = QStringLiteral("C&ouleur du fond...");
    else if (focus == FocusedBox::Title)
        s.colourCaption = QStringLiteral("C&ouleur du titre...");
    else
        s.colourCaption = QStringLiteral("C&ouleur du texte...");
    return s;
}

} // namespace velarin
