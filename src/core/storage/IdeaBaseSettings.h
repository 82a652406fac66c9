#pragma once
// The per-base settings that opening a base needs (section "Données" of
// IDEES.ini), given by the caller until the settings service provides them.
#include <QString>

namespace velarin {

struct IdeaBaseSettings {
    QString dbName = QStringLiteral("IDEES");                // DbName
    QString connect;                                          // Connect
    QString referenceTable = QStringLiteral("Référence");     // TableRéférences
    QString clefAuto = QStringLiteral("-1");                  // ClefAuto
};

struct OpenMode {
    bool exclusive = false;
    bool readOnly = false;
};

} // namespace velarin
