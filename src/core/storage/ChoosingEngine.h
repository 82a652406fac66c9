#pragma once
// The engine that opens idea bases: base files with the embedded engine, bases
// named by a connection string ("Connect") with the server engine.
#include "core/storage/Engine.h"

namespace velarin {

class ChoosingEngine final : public Engine {
public:
    ChoosingEngine();
    ~ChoosingEngine() override;

    // location: a file path, or a connection string for a base on a server.
    std::unique_ptr<Database> createDatabase(const QString& location, const QString& locale) override;
    std::unique_ptr<Database> openDatabase(const QString& path, const OpenOptions& options) override;
    bool repairDatabase(const QString& location) override;
    void compactDatabase(const QString& source, const QString& target) override;
    bool checkDatabase(const QString& location, QString* report = nullptr) override;

private:
    Engine& engineFor(const QString& location);

    std::unique_ptr<Engine> m_files;
    std::unique_ptr<Engine> m_server;
};

} // namespace velarin
