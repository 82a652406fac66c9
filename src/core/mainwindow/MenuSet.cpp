/*
 * Maps the chosen menu set to what the main window shows. Every element follows the complete flag,
 * except that the auto entries are ticked only for the simplified set and the action menu also
 * needs exclusive mode.
 */
#include "core/mainwindow/MenuSet.h"

namespace velarin {

MenuSetView menuSetView(bool complete, bool exclusiveMode)
{
    MenuSetView v;
    v.toggleCaption = complete ? QStringLiteral("&Menus simplifiés") : QStringLiteral("&Menus complets");
    v.buttonBarAllowed = complete;
    v.autoEntriesShown = complete;
    v.autoEntriesTicked = !complete;
    v.actionMenu = complete && exclusiveMode;
    v.editConfiguration = complete;
    v.reference = complete;
    v.similar = complete;
    v.sql = complete;
    v.ddeServer = complete;
    v.exchanges = complete;
    return v;
}

} // namespace velarin
