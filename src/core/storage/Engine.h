#pragma once
// The database engine: creates, opens, repairs and compacts idea bases, kept in
// base files or in a server's database (named by a connection string).
#include "core/storage/Database.h"

#include <memory>

namespace velarin {

struct OpenOptions {
    bool exclusive = false; // keeps every other program out of the file
    bool readOnly = false;
    QString connect;        // connection string of a base on a server; empty for a base file
    // A file from elsewhere (an exchange base): its schema may not change the
    // engine's own tables nor call the program's functions from its triggers and views.
    bool foreign = false;
};

class Engine {
public:
    virtual ~Engine() = default;

    // Creates an empty base (no table) at a file path or a server location;
    // 3204 when the file exists or the server's database holds an idea base.
    virtual std::unique_ptr<Database> createDatabase(const QString& path, const QString& locale) = 0;
    // 3024 missing file (or a server's database without an idea base), 3049
    // damaged or foreign file, 3045 file held by another program, 3151 server
    // out of reach.
    virtual std::unique_ptr<Database> openDatabase(const QString& path, const OpenOptions& options) = 0;
    // Checks the base; when damaged, copies what can be read into a fresh file
    // that takes its place (the damaged file is kept beside it), or, on a
    // server, mends the tables in place.  Returns whether the base needed
    // repairing.
    virtual bool repairDatabase(const QString& path) = 0;
    // Writes a compact copy of source into target (which must not exist); a
    // server compacts its tables in place and target is not used.
    virtual void compactDatabase(const QString& source, const QString& target) = 0;
    // Whether the base passes the engine's consistency check.
    virtual bool checkDatabase(const QString& path, QString* report = nullptr) = 0;
};

// The engine that opens idea bases (ChoosingEngine): base files with the
// embedded SQLite engine, bases named by a connection string (a "Connect"
// setting) with the PostgreSQL server engine.
std::unique_ptr<Engine> makeEngine();

} // namespace velarin
