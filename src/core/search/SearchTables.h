#pragma once
// The names of the tables that searches write into their statements, as the
// open base names them.
#include <QString>

namespace velarin {

class IdeaBase;

struct SearchTables {
    QString ideas = QStringLiteral("Idée");
    QString keys = QStringLiteral("Analyse");
    QString references = QStringLiteral("Référence");

    // The names of the open base (the reference table is a setting of the base).
    static SearchTables of(const IdeaBase& base);
};

} // namespace velarin
