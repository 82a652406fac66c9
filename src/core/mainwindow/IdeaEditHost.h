#pragma once
// What the main window's editing commands ask of the shown idea.  The idea's
// own part overrides these; until then the idea may always be edited.
#include <QString>

namespace velarin {

class IdeaEditHost {
public:
    virtual ~IdeaEditHost() = default;
    // Tries to put the idea in edit mode at once; true when it may be edited
    // (in edit mode, not locked, the base not read-only).
    virtual bool tryEdit() { return true; }
    virtual QString currentIdentifier() const { return {}; }
    // A command changed the title or the text.
    virtual void markModified() {}
    // The person changes the title (titleBox) or text box, by a key that
    // types or erases (keyPressed) or by text that reaches it otherwise
    // (dropped, pasted, composed by an input method); false refuses it.
    virtual bool personChange(bool titleBox, bool keyPressed)
    {
        (void)titleBox;
        (void)keyPressed;
        return true;
    }
    // The content of the title or text box changed, however it was changed.
    virtual void contentChanged(bool titleBox) { (void)titleBox; }
};

} // namespace velarin
