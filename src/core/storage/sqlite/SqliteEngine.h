#pragma once
// The embedded engine: idea bases as SQLite database files.
#include "core/storage/Engine.h"

#include <QStringList>

namespace velarin {

class SqliteEngine final : public Engine {
public:
    std::unique_ptr<Database> createDatabase(const QString& path, const QString& locale) override;
    std::unique_ptr<Database> openDatabase(const QString& path, const OpenOptions& options) override;
    // Copies what can be read of a damaged file into a fresh one, removes the
    // record locks whose holder is gone, and makes what a standard base lacks.
    bool repairDatabase(const QString& path) override;
    void compactDatabase(const QString& source, const QString& target) override;
    // Whether the engine finds the file sound, whatever tables it holds.
    bool checkDatabase(const QString& path, QString* report = nullptr) override;
    // What a sound idea base file lacks of a standard base (tables, fields,
    // indexes, key rows of missing ideas), one French line each.
    QStringList missingParts(const QString& path);

    // The name under which a damaged file is kept after its repair.
    static QString damagedCopyName(const QString& path);
};

} // namespace velarin
