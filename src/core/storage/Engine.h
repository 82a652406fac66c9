#pragma once
// The database engine: creates, opens, repairs and compacts base files.
#include "core/storage/Database.h"

#include <memory>

namespace velarin {

struct OpenOptions {
    bool exclusive = false; // keeps every other program out of the file
    bool readOnly = false;
    QString connect;        // connection string; empty for a base file
    // A file from elsewhere (an exchange base): its schema may not change the
    // engine's own tables nor call the program's functions from its triggers and views.
    bool foreign = false;
};

class Engine {
public:
    virtual ~Engine() = default;

    // Creates an empty base (no table); 3204 when the file exists.
    virtual std::unique_ptr<Database> createDatabase(const QString& path, const QString& locale) = 0;
    // 3024 missing file, 3049 damaged or foreign file, 3045 file held by another program.
    virtual std::unique_ptr<Database> openDatabase(const QString& path, const OpenOptions& options) = 0;
    // Checks the file; when damaged, copies what can be read into a fresh file
    // that takes its place (the damaged file is kept beside it).  Returns
    // whether the file needed repairing.
    virtual bool repairDatabase(const QString& path) = 0;
    // Writes a compact copy of source into target (which must not exist).
    virtual void compactDatabase(const QString& source, const QString& target) = 0;
    // Whether the file passes the engine's consistency check.
    virtual bool checkDatabase(const QString& path, QString* report = nullptr) = 0;
};

// The engine that opens idea bases: the embedded SQLite engine.  A server
// engine named by a base's "Connect" setting is to be chosen here.
std::unique_ptr<Engine> makeEngine();

} // namespace velarin
