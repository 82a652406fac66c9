#pragma once
// The server engine: idea bases kept in a PostgreSQL database, named by a
// libpq connection string or URI (a leading "ODBC;" is dropped).
#include "core/storage/Engine.h"

namespace velarin {

class PgEngine final : public Engine {
public:
    // Builds the schema in a database that holds no idea base yet (3204 otherwise).
    std::unique_ptr<Database> createDatabase(const QString& connect, const QString& locale) override;
    // The connection string is options.connect; 3024 when the database holds no idea base.
    std::unique_ptr<Database> openDatabase(const QString& path, const OpenOptions& options) override;
    // The server keeps its tables whole: a repair creates what the
    // consistency check finds missing and deletes the key rows of missing
    // ideas; what is still wrong afterwards is thrown (3049).
    bool repairDatabase(const QString& connect) override;
    // Compaction is the server's VACUUM (ANALYZE), in place: target is not used.
    void compactDatabase(const QString& connect, const QString& target) override;
    // The consistency check (BaseConsistency); the report is "ok" or one
    // French line per problem.
    bool checkDatabase(const QString& connect, QString* report = nullptr) override;

private:
    std::unique_ptr<Database> openForCheck(const QString& connect, bool readOnly);
};

// Whether a base's location is a connection string rather than a file.
bool isServerAddress(const QString& location);
// The location of the base that a "Connect" setting names on a server (a bare
// database name included).
QString serverLocation(const QString& connect);
// A location as people may see it: a file's path, or the server, database and
// user of a connection string, never its password.
QString shownLocation(const QString& location);

} // namespace velarin
