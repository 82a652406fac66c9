#pragma once
// Which entries of the main window's "&Edition" and "Forma&t" menus are offered,
// from the focused box, its selection, the clipboard and the state of the idea.
#include <QString>

namespace velarin {

// The box that had the focus last; none until one of them gets it.
enum class FocusedBox { None, Text, Title };

struct EditMenuInputs {
    FocusedBox focus = FocusedBox::None;
    bool selectionEmpty = true;   // of the box the commands act on
    bool boxTextEmpty = true;
    bool mayEdit = false;         // in edit mode, not locked, base not read-only
    bool clipboardHasLink = false;
    QString clipboardText;        // plain text; empty when there is none
    QString currentIdentifier;
    bool undoCopyEmpty = true;
};

struct EditMenuState {
    bool undo = false;
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool pasteLink = false;
    bool erase = false;
    bool selectAll = false;
    bool replace = false;
    bool copyIdea = false;
    bool pasteIdea = false;
    bool pasteSplitting = false;

    bool operator==(const EditMenuState&) const = default;
};

EditMenuState editMenuState(const EditMenuInputs& in);

struct FormatMenuState {
    bool character = false;
    bool paragraph = false;
    bool colour = false;
    QString colourCaption;

    bool operator==(const FormatMenuState&) const = default;
};

FormatMenuState formatMenuState(FocusedBox focus, bool selectionEmpty);

} // namespace velarin
