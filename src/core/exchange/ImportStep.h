#pragma once
// One idea of an import, in one transaction: added when the base lacks it,
// copied over an older local version (which, when old versions are kept,
// stays as an idea of its own linked to the new one), left alone otherwise.
// The idea's key rows, its plain-text index entry and its reference are
// written in the same transaction, so that it is found at once; an idea that
// changes reference leaves the list of the one it had.  A row that does not
// fit this base (IncomingRow) is refused before anything is written.
#include "core/exchange/ExchangeOutcome.h"
#include "core/exchange/ImportOrigins.h"
#include "core/storage/SchemaTypes.h"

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
    // Why the last idea failed, for the person.
    const QString& fault() const { return m_fault; }

private:
    ExchangeOutcome import(const QString& id, QString& localId);
    // The local idea that is the incoming one, empty when there is none;
    // collision set when a local idea carries its identifier but is another.
    QString localVersion(const QString& id, bool& collision);
    // Why the incoming row (the exchange base's current one) cannot be taken.
    QString incomingFault();
    QString freshId();
    void add(const QString& localId);
    void replace(const QString& localId);
    // The local version's new identifier.
    QString keepOldVersion(const QString& localId);
    void writeKeys(const QString& localId);
    // The references in step with the ideas: the imported idea in the list of
    // the one it names now, out of that of oldRef (its reference before the
    // import), where the old version oldId stays when it was kept.
    void updateReferences(const QString& localId, const QString& oldId, const QString& oldRef);
    QString localReference(const QString& localId);

    IdeaWorkspace& m_ws;
    Database& m_db;
    Database& m_exchange;
    QString m_path;
    bool m_keepOld;
    ImportOrigins m_origins;
    std::unique_ptr<TableCursor> m_local;
    std::unique_ptr<TableCursor> m_remote;
    std::unique_ptr<TableCursor> m_localRefs;
    std::unique_ptr<TableCursor> m_remoteRefs;
    QList<FieldDef> m_ideaFields;
    QList<FieldDef> m_referenceFields;
    QString m_fault;
};

} // namespace velarin
