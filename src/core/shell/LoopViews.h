#pragma once
// What the main loop asks of the windows and of the current idea.  Every call
// must be answered: a part that has nothing to do writes its no-op by name.
#include <QString>

namespace velarin {

class LoopViews {
public:
    virtual ~LoopViews() = default;

    // Shows the mouse-over legend that is waiting, if any.
    virtual void placeLegend() = 0;
    // Copies the typed title into the idea list and the outline.
    virtual void refreshTitleInViews() = 0;

    // The identifier of the idea shown now (empty when none).
    virtual QString currentIdentifier() const = 0;
    // Saves the shown idea and shows `target`; false when that failed.
    virtual bool changeIdea(const QString& target) = 0;
    // The identifier on the list window's selection list at the button bar's value.
    virtual QString buttonBarTarget() const = 0;
    // Drops the first entry of the history after a "back" request.
    virtual void dropHistoryHead() = 0;
    // Re-selects `target` in the list window, the button bar and the outline.
    virtual void syncList(const QString& target) = 0;
    virtual void syncButtonBar(const QString& target) = 0;
    virtual void syncOutline(const QString& target) = 0;

    // "Enregistrement auto" is checked.
    virtual bool autoSaveEnabled() const = 0;
    // Automatic save: keep editing (exclusive mode) or leave edit mode.
    virtual void autoSave(bool keepEditing) = 0;

    // Shared mode: the reference window's pending edit.
    virtual double referenceLastEditTime() const = 0;
    virtual void releaseReference() = 0;
};

} // namespace velarin
