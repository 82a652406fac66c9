/*
 * Reads the four Données keys of the given settings into an IdeaBaseSettings, each key overwriting
 * the default its field starts with.
 */
#include "core/storage/base/IdeaBaseSettings.h"

#include "core/shell/AppSettings.h"

namespace velarin {

IdeaBaseSettings readIdeaBaseSettings(const AppSettings& settings)
{
    IdeaBaseSettings s;
    s.dbName = settings.text(BaseKeys::Donnees::DbName);
    s.connect = settings.text(BaseKeys::Donnees::Connect);
    s.referenceTable = settings.text(BaseKeys::Donnees::TableReferences);
    s.clefAuto = settings.text(BaseKeys::Donnees::ClefAuto);
    return s;
}

} // namespace velarin
