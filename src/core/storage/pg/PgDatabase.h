#pragma once
// An idea base kept on a PostgreSQL server.
#include "core/storage/Database.h"
#include "core/storage/jet/JetSqlTranslator.h"
#include "core/storage/pg/PgConnection.h"
#include "core/storage/pg/PgRecordLocks.h"

#include <QHash>
#include <memory>
#include <optional>

namespace velarin {

struct PgOpenState {
    QString connect;
    bool exclusive = false;
    bool readOnly = false;
};

class PgDatabase final : public Database {
public:
    PgDatabase(std::unique_ptr<PgConnection> connection, const PgOpenState& state);
    ~PgDatabase() override;

    // The server, database and user; never the password.
    QString fileName() const override;
    bool readOnly() const override { return m_state.readOnly; }
    bool exclusive() const override { return m_state.exclusive; }
    bool onNetworkFileSystem() const override { return false; }
    void close() override;

    void beginTrans() override;
    void commitTrans() override;
    void rollback() override;
    int transactionDepth() const override { return m_depth; }

    qint64 execute(const QString& sql, const QList<FieldValue>& params = {}) override;
    std::unique_ptr<Snapshot> openSnapshot(const QString& sql, const QList<FieldValue>& params = {}) override;
    std::unique_ptr<RowReader> openReader(const QString& sql, const QList<FieldValue>& params = {}) override;
    qint64 countRows(const QString& sql, const std::function<bool()>& stop) override;
    void interrupt() override;
    void setRunningCheck(std::function<void()> check) override;
    bool tableLockedByOther(const QString& table) override;
    std::unique_ptr<TableCursor> openTable(const QString& name) override;

    QList<TableEntry> tableList() override;
    bool hasTable(const QString& name) override;
    TableDef tableDef(const QString& name) override;
    void createTable(const TableDef& def) override;
    void addField(const QString& table, const FieldDef& field) override;
    void createIndex(const QString& table, const IndexDef& index) override;
    void dropIndex(const QString& table, const QString& index) override;

    void createQueryDef(const QString& name, const QString& sql) override;
    QueryDef queryDef(const QString& name) override;
    void deleteQueryDef(const QString& name) override;
    std::unique_ptr<PlainTextIndex> plainTextIndex() override;

    // For the table cursors.  A connection lost outside a transaction is
    // made again first; throws DbError 3146 when that fails.
    PgConnection& connection();
    // Runs a native statement; inside a transaction a failing statement
    // leaves the transaction as it was before it, as on base files.
    PgResult run(const QString& sql, const QList<FieldValue>& params = {});
    void requireWritable() const;
    // The server went away under the session, with its transaction and locks.
    bool sessionLost() const;
    PgRecordLocks* locks() { return m_locks.get(); }

private:
    JetTranslation translate(const QString& sql);
    PgResult runSelection(const QString& sql, const QList<FieldValue>& params, QList<FieldDef>* fields);
    void schemaChanged();
    // The field a result column comes from, read once per column.
    FieldDef fieldOfColumn(unsigned table, int column);
    // Lets go the row locks released inside the transaction that just ended.
    void transactionLevelEnded();
    void ensureQueryTable();
    void reconnect();

    std::unique_ptr<PgConnection> m_conn;
    PgOpenState m_state;
    std::unique_ptr<PgRecordLocks> m_locks;
    QHash<QString, TableDef> m_tableDefs; // by case-folded name
    QHash<std::pair<unsigned, int>, FieldDef> m_columnFields; // by table and column number
    std::optional<JetSqlTranslator::NameMap> m_names;
    std::optional<FieldKinds> m_fieldKinds;
    int m_depth = 0;
};

} // namespace velarin
