/*
 * Forwards each Engine call to one of two owned engines: the embedded engine for file paths, and
 * the server engine when isServerAddress recognises the location.
 */
#include "core/storage/ChoosingEngine.h"

#include "core/storage/sqlite/SqliteEngine.h"
#include "core/storage/pg/PgEngine.h"

namespace velarin {

ChoosingEngine::ChoosingEngine() : m_files(std::make_unique<SqliteEngine>()), m_server(std::make_unique<PgEngine>()) {}

ChoosingEngine::~ChoosingEngine() = default;

Engine& ChoosingEngine::engineFor(const QString& location)
{
    return isServerAddress(location) ? *m_server : *m_files;
}

std::unique_ptr<Database> ChoosingEngine::createDatabase(const QString& location, const QString& locale)
{
    return engineFor(location).createDatabase(location, locale);
}

std::unique_ptr<Database> ChoosingEngine::openDatabase(const QString& path, const OpenOptions& options)
{
    // Opening chooses by the options' connection string, not by the path: an empty connect always
    // means the file engine.
    return (options.connect.isEmpty() ? *m_files : *m_server).openDatabase(path, options);
}

bool ChoosingEngine::repairDatabase(const QString& location) { return engineFor(location).repairDatabase(location); }

// Compaction follows the source's location; the target goes to that same engine.
void ChoosingEngine::compactDatabase(const QString& source, const QString& target)
{
    engineFor(source).compactDatabase(source, target);
}

bool ChoosingEngine::checkDatabase(const QString& location, QString* report)
{
    return engineFor(location).checkDatabase(location, report);
}

} // namespace velarin
