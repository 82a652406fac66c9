/*
 * Turns a base's connection text into the readable server description, or empty text for a file
 * base.
 */
#include "core/storage/pg/ServerBaseText.h"

#include "core/storage/base/IdeaBaseSettings.h"
#include "core/storage/pg/PgConnection.h"

namespace velarin {

QString serverBaseText(const IdeaBaseSettings& settings)
{
    return settings.connect.isEmpty() ? QString() : describeConnection(settings.connect);
}

} // namespace velarin
