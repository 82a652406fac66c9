#pragma once
// The per-base settings read at each opening of a base, and which base is open
// in which mode.  Windows that show lists, dates, references or protection
// levels read them here.
#include "core/shell/Clock.h"

#include <QString>
#include <QStringList>

namespace velarin {

struct OpenedBaseSettings {
    QString listFields;          // ChampsPrésentés: fields of the idea list grid
    int gridMaxRows = 200;       // GrilleNombreMaxLignes
    DayCount beforeDate = 0;     // AvantDate
    DayCount afterDate = 0;      // AprèsDate
    int referenceKeyRows = 5;    // RefPresenteNbClef
    QString analysisFields;      // AnalyseClassement
    bool analysisReference = false; // AnalyseRéférence
    QString clipFile;            // FichierClip, empty when it names no reachable file
    QStringList protectionNames; // Mention0 to Mention9, empty names kept in place
    QString ideaListOrder;       // order of the idea list

    // The base opened last, and whether in exclusive or read-only mode.
    QString openedDirectory;
    bool openedExclusive = false;
    bool openedReadOnly = false;
};

} // namespace velarin
