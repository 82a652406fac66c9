#pragma once
// The embedded engine: idea bases as SQLite database files.
#include "core/storage/Engine.h"

namespace velarin {

class SqliteEngine final : public Engine {
public:
    std::unique_ptr<Database> createDatabase(const QString& path, const QString& locale) override;
    std::unique_ptr<Database> openDatabase(const QString& path, const OpenOptions& options) override;
    bool repairDatabase(const QString& path) override;
    void compactDatabase(const QString& source, const QString& target) override;
    bool checkDatabase(const QString& path, QString* report = nullptr) override;

    // The name under which a damaged file is kept after its repair.
    static QString damagedCopyName(const QString& path);
};

} // namespace velarin
