#pragma once
// The per-base settings that opening a base needs (section "Données" of IDEES.ini).
#include <QString>

namespace velarin {

struct IdeaBaseSettings {
    QString dbName = QStringLiteral("IDEES");                // DbName
    QString connect;                                          // Connect
    QString referenceTable = QStringLiteral("Référence");     // TableRéférences
    QString clefAuto = QStringLiteral("-1");                  // ClefAuto
};

class AppSettings;

// The values of the base directory's IDEES.ini.
IdeaBaseSettings readIdeaBaseSettings(const AppSettings& settings);

struct OpenMode {
    bool exclusive = false;
    bool readOnly = false;
};

} // namespace velarin
