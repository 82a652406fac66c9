#pragma once
// The SQLite backend of an open base.
#include "core/storage/Database.h"
#include "core/storage/jet/JetSqlTranslator.h"
#include "core/storage/sqlite/RecordLocks.h"
#include "core/storage/sqlite/SqliteConnection.h"

#include <QHash>
#include <memory>
#include <optional>

namespace velarin {

struct SqliteOpenState {
    QString path;
    bool exclusive = false;
    bool readOnly = false;
    bool network = false;
    bool foreign = false;
};

class SqliteDatabase final : public Database {
public:
    SqliteDatabase(std::unique_ptr<SqliteConnection> connection, const SqliteOpenState& state);
    ~SqliteDatabase() override;

    QString fileName() const override { return m_state.path; }
    bool readOnly() const override { return m_state.readOnly; }
    bool exclusive() const override { return m_state.exclusive; }
    bool onNetworkFileSystem() const override { return m_state.network; }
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

    // For the table cursors.
    SqliteConnection& connection();
    // Changes whenever a row may have changed, here or in another program.
    qint64 changeStamp();
    void noteWrite() { ++m_writes; }
    void requireWritable() const;
    // Record locks, in a shared base that can be written; null otherwise.
    RecordLocks* locks() { return m_locks.get(); }

private:
    // Whether the transaction level now open is the outermost one of a base that can be written.
    bool outermostWrites() const;
    void schemaChanged();
    void ensureQueryTable();
    // What the translation of the program's SQL needs of the schema: the stored
    // spelling of names beyond ASCII, and the kinds of the fields.
    struct SchemaNames {
        QHash<QString, QString> accented; // by case-folded name
        FieldKinds fields;
    };
    const SchemaNames& schemaNames();
    JetTranslation translated(const QString& sql);
    // Runs body inside its own nested transaction level.
    template <typename F> void inTransaction(F body);

    std::unique_ptr<SqliteConnection> m_conn;
    SqliteOpenState m_state;
    std::unique_ptr<RecordLocks> m_locks;
    QHash<QString, TableDef> m_tableDefs; // by lower-case name
    std::optional<SchemaNames> m_schemaNames;
    // The translations of the statements run, kept for their next runs until the schema changes.
    QHash<QString, JetTranslation> m_translations;
    std::function<void()> m_runningCheck;
    int m_depth = 0;
    qint64 m_writes = 0;
};

} // namespace velarin
