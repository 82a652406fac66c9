#pragma once
// The two menu sets of the main window: complete and simplified.  The window
// shows or hides its elements as the set and the base's open mode say.
#include <QString>

namespace velarin {

struct MenuSetView {
    QString toggleCaption;        // of the entry that switches to the other set
    bool buttonBarAllowed = true; // the floating button bar and its buttons
    bool autoEntriesShown = true; // "Enregistrement auto", "Analyse Auto"
    bool autoEntriesTicked = false; // both are ticked when the set is applied
    bool actionMenu = true;
    bool editConfiguration = true;
    bool reference = true;        // button and "Ré&férence..."
    bool similar = true;          // button and "&Semblables à l'idée courante..."
    bool sql = true;              // SQL button here and in the list window, SQL of the key search
    bool ddeServer = true;        // "Montrer serveur DDE" and its separator
    bool exchanges = true;        // the "E&changes" menu

    bool operator==(const MenuSetView&) const = default;
};

MenuSetView menuSetView(bool complete, bool exclusiveMode);

} // namespace velarin
