#pragma once
// What the server's commands ask of the windows and the desktop.
#include "core/dde/ServerCommand.h"

#include <QString>

namespace velarin {

class ServerHost {
public:
    virtual ~ServerHost() = default;
    // A modal window (a message box, a dialog) waits for the person.
    virtual bool modalWindowOpen() const = 0;
    // Restores the main window when it is minimised and brings it up.
    virtual void bringUpMainWindow() = 0;
    // The title and text of the shown idea as plain text, as they are on screen.
    virtual QString shownTitle() const = 0;
    virtual QString shownText() const = 0;
    virtual QString clipboardText() const = 0;
    virtual void putClipboardText(const QString& text) = 0;
    // Puts the shown idea on the clipboard as the menu's "Copier l'&idée" does.
    virtual void copyShownIdea() = 0;
    // Whether a send has anything to send: a plan with content, a list with
    // entries (an idea always is).  A send with nothing writes no document.
    virtual bool hasSomethingToSend(ServerVerb verb) = 0;
    // SendIdea, SendPlan or SendList to document (empty: the current document).
    virtual bool send(ServerVerb verb, const QString& document) = 0;
};

} // namespace velarin
