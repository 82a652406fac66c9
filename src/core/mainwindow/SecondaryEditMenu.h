#pragma once
// The "&Edition" menu of the secondary editing windows (the SQL editor, the
// configuration editor, the text-entry window): which of its six entries,
// numbered like EditCommand's codes, are offered when it opens.
#include <QString>

#include <array>

namespace velarin {

struct SecondaryEditInputs {
    bool selectionEmpty = true;
    bool textEmpty = true;
    bool clipboardHasText = false;
    bool clipboardHasLink = false;
    bool readOnly = false; // the base forbids changes
};

inline std::array<bool, 6> secondaryEditMenu(const SecondaryEditInputs& in)
{
    const bool changes = !in.readOnly;
    return {
        !in.selectionEmpty && changes,                        // cut
        !in.selectionEmpty,                                   // copy
        in.clipboardHasText && changes,                       // paste
        in.clipboardHasText && in.clipboardHasLink && changes, // paste with link
        !in.selectionEmpty && changes,                        // delete
        !in.textEmpty,                                        // select all
    };
}

// The windows that have this menu, with their captions (an empty caption is an
// entry the window hides) and the size limit that pasting keeps to.
enum class SecondaryEditWindow { SqlEditor, Configuration, TextEntry };

struct SecondaryEditEntries {
    std::array<QString, 6> captions;
    int maxLength = 0;
};

inline SecondaryEditEntries secondaryEditEntries(SecondaryEditWindow window)
{
    switch (window) {
    case SecondaryEditWindow::SqlEditor:
        return {{"&Couper", "Copi&er", "C&oller", "", "E&ffacer", ""}, 16384};
    case SecondaryEditWindow::Configuration:
        return {{"&Couper", "Co&pier", "Co&ller", "Coller avec &Liaison", "E&ffacer", "To&ut sélectionner"},
                4000000};
    case SecondaryEditWindow::TextEntry:
        break;
    }
    return {{"&Couper", "Co&pier", "C&oller", "Coller avec &Liaison", "E&ffacer", "To&ut sélectionner"}, 4000000};
}

} // namespace velarin
