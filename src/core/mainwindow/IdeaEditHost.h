#pragma once
// What the main window's editing commands ask of the shown idea; the idea's
// view answers every call.
#include <QString>

namespace velarin {

class IdeaEditHost {
public:
    virtual ~IdeaEditHost() = default;
    // Tries to put the idea in edit mode at once; true when it may be edited
    // (in edit mode, not locked, the base not read-only).
    virtual bool tryEdit() = 0;
    virtual QString currentIdentifier() const = 0;
    // A command changed the title or the text.
    virtual void markModified() = 0;
    // The person changes the title (titleBox) or text box, by a key that
    // types or erases (keyPressed) or by text that reaches it otherwise
    // (dropped, pasted, composed by an input method); false refuses it.
    virtual bool personChange(bool titleBox, bool keyPressed) = 0;
    // The content of the title or text box changed, however it was changed.
    virtual void contentChanged(bool titleBox) = 0;
};

// The main window before an idea is shown in it: the boxes take nothing.
class NoIdeaEditHost final : public IdeaEditHost {
public:
    bool tryEdit() override { return false; }
    QString currentIdentifier() const override { return {}; }
    void markModified() override {}
    bool personChange(bool, bool) override { return false; }
    void contentChanged(bool) override {}
};

} // namespace velarin
