#pragma once
// One idea of an import, in one transaction: added when the base lacks it,
// copied over an older local version (which, when old versions are kept,
// stays as an idea of its own linked to the new one), left alone otherwise.
// The idea's key rows, its plain-text index entry and its reference are
// written in the same transaction, so that it is found at once.
#include "core/exchange/ExchangeOutcome.h"
#include "core/exchange/ImportOrigins.h"

#include <memory>

namespace velarin {

class Database;
class IdeaWorkspace;
class TableCursor;

class ImportStep {
public:
    // exchangePath names the exchange base in the labels of the old versions.
    ImportStep(IdeaWorkspace& ws, Database& exchange, QString exchangePath, bool keepOldVersions);
    ~ImportStep();

    // The identifier under which the idea stands in this base afterwards, set
    // for an added or updated idea.
    ExchangeOutcome run(const QString& id, QString& localId);

private:
    ExchangeOutcome import(const QString& id, QString& localId);
    // The local idea that is the incoming one, empty when there is none;
    // collision set when a local idea carries its identifier but is another.
    QString localVersion(const QString& id, bool& collision);
    QString freshId();
    void add(const QString& localId);
    void replace(const QString& localId);
    void keepOldVersion(const QString& localId);
    void writeKeys(const QString& localId);
    void mergeReference(const QString& localId);

    IdeaWorkspace& m_ws;
    Database& m_db;
    QString m_path;
    bool m_keepOld;
    ImportOrigins m_origins;
    std::unique_ptr<TableCursor> m_local;
    std::unique_ptr<TableCursor> m_remote;
    std::unique_ptr<TableCursor> m_localRefs;
    std::unique_ptr<TableCursor> m_remoteRefs;
};

} // namespace velarin
