#pragma once
// What the main loop asks of the windows and of the current idea.  Every part
// that joins the loop overrides the calls it serves; the defaults do nothing.
#include <QString>

namespace velarin {

class LoopViews {
public:
    virtual ~LoopViews() = default;

    // Shows the mouse-over legend that is waiting, if any.
    virtual void placeLegend() {}
    // Copies the typed title into the idea list and the outline.
    virtual void refreshTitleInViews() {}

    // The identifier of the idea shown now (empty when none).
    virtual QString currentIdentifier() const { return {}; }
    // Saves the shown idea and shows `target`; false when that failed.
    virtual bool changeIdea(const QString& target) { (void)target; return false; }
    // The identifier on the list window's selection list at the button bar's value.
    virtual QString buttonBarTarget() const { return {}; }
    // Drops the first entry of the history after a "back" request.
    virtual void dropHistoryHead() {}
    // Re-selects `target` in the list window, the button bar and the outline.
    virtual void syncList(const QString& target) { (void)target; }
    virtual void syncButtonBar(const QString& target) { (void)target; }
    virtual void syncOutline(const QString& target) { (void)target; }

    // "Enregistrement auto" is checked.
    virtual bool autoSaveEnabled() const { return true; }
    // Automatic save: keep editing (exclusive mode) or leave edit mode.
    virtual void autoSave(bool keepEditing) { (void)keepEditing; }

    // Shared mode: the reference window's pending edit.
    virtual double referenceLastEditTime() const { return 0; }
    virtual void releaseReference() {}
};

} // namespace velarin
