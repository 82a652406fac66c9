#pragma once
// The "&Edition" menu of the secondary editing windows (the SQL editor, the
// configuration editor, the text-entry window): which of its six entries,
// numbered like EditCommand's codes, are offered when it opens.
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

} // namespace velarin
