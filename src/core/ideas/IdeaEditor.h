#pragma once
// The life of the current idea: which row is shown, when it enters edit mode
// (taking the row's lock in a shared base), its history, and the change to
// another idea.
#include "core/shell/Clock.h"
#include "core/storage/Recordset.h"

#include <QString>

namespace velarin {

class DbError;
class IdeaWorkspace;
class TableCursor;

class IdeaEditor {
public:
    explicit IdeaEditor(IdeaWorkspace& ws) : m_ws(ws) {}

    // Saves the current idea, then shows id ("NEW": a new idea).  When the save
    // fails the person chooses between going on and staying.
    bool changeIdea(const QString& id, bool confirmPoorerKeys);
    // Shows id without saving first.
    bool loadIdea(TableCursor& rows, const QString& id);
    // Saves (asking before a poorer key list, updating the date) and puts the
    // row back in edit mode.  False when the save failed or the base is read-only.
    bool saveAndKeepEditing(bool analysisAllowed);
    // Puts the row in edit mode.  When the row has vanished (no current row),
    // reloads the idea, warns at the second failure and offers to quit at the third.
    bool beginIdeaEdit(TableCursor& rows);
    // A keystroke (minUnits 1) or a change of content (0) tries to enter edit
    // mode, keystrokes at most once per minUnits × 1 s.  True when the idea was
    // shown again from its row (retakeShownIdea): the key is refused.
    bool editOnTyping(int minUnits);
    // Takes the lock of the idea shown without it.  When another program saved
    // the idea since it was shown, shows it again from the row and tells the
    // person, so that the next save does not write the old text over the other
    // one; true then.
    bool retakeShownIdea(TableCursor& rows);
    void markModified();
    // Asks the main loop for the previous idea of the history.
    bool goBack();
    // Deletes the idea shown and shows the previous one, or a new idea.
    void deleteCurrentIdea();
    // The new idea's protection: level list enabled, nothing locked or signed,
    // analysis allowed.
    void resetProtectionState();
    void showEditState(bool inEdit);
    // The server of the base went away: tells the person, once until it is
    // reached again, that the typed text stays shown and is saved at the next
    // save.  Each later try to take the idea's lock connects again first.
    void tellConnectionLost(const DbError& error);
    bool connectionLost() const { return m_connectionLost; }

    static constexpr DayCount kEditRetryUnit = 0.0000116;

private:
    // Takes the row's lock; once the connection was lost, the status line
    // shows that the program connects again meanwhile.
    void takeEditLock(TableCursor& rows);
    // retakeShownIdea(), tried again at once (at most retries times) when the
    // connection was found lost or made again meanwhile.
    bool retake(TableCursor& rows, int retries);
    void createNewIdea(TableCursor& rows, bool& result);
    bool reloadAfterLostRow(TableCursor& rows);
    bool ideaAccessible(TableCursor& rows);
    void refuseInaccessible(TableCursor& rows, bool& result);
    bool pushHistory();
    void stayOnShownRow(TableCursor& rows, const Bookmark& shown, bool pushed);
    bool changeIdeaOrThrow(const QString& id, bool confirmPoorerKeys);

    IdeaWorkspace& m_ws;
    bool m_reloading = false;
    bool m_connectionLost = false;
    bool m_retryNow = false; // the last try of the lock may be made again at once
};

} // namespace velarin
