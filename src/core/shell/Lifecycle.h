#pragma once
// The orderly end of the program and the global error handler.
#include "core/shell/Session.h"

#include <functional>

namespace velarin {

// What ending a session asks of the other parts; every call must be answered.
class SessionEndViews {
public:
    virtual ~SessionEndViews() = default;
    // Saves the shown idea; asks about a poorer key list unless the program is
    // closing.  False when what was typed could not be saved (it is still shown).
    virtual bool saveShownIdea() = 0;
    // Saves the open outline; asks first unless the program is closing by its close box.
    virtual void saveOpenOutline() = 0;
    // Closes the base; the shown idea is gone with it.
    virtual void closeBase() = 0;
    virtual void removeQueryMenus() = 0;
    // Prints the job that "Attendre pour &Imprimer" keeps open, if any.
    virtual void endPrintJob() = 0;
};

class Lifecycle {
public:
    Lifecycle(Session& session, SessionEndViews& views) : m_session(session), m_views(views) {}

    // Saves the shown idea and the outline, prints the collected prints,
    // writes "MenusComplets" and "Dernière session".  Also run before another
    // base is chosen.  When the shown idea cannot be saved, asks before its
    // text is lost; false (nothing else done) when the person keeps it.
    bool endSessionWork();

    // Asks "Quitter Velarin?" unless the program is starting or closing by its
    // close box; true when the program must end now.
    bool quitApplication();
    // The close box: ends without question, after saving the shown idea and the outline.
    bool closeBoxPressed();

    enum class ErrorAction { Quit, Resume };
    // "Erreur globale: " with Retry/Cancel.  Cancel asks to quit; Resume means
    // a new idea is shown and the loop goes on.
    ErrorAction handleGlobalError(const QString& errorText);

private:
    bool agreeToLoseShownIdea();

    Session& m_session;
    SessionEndViews& m_views;
};

} // namespace velarin
