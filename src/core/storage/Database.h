#pragma once
// An open idea base: transactions, SQL, table cursors, snapshots, schema and
// query definitions.  Statements are Jet SQL; errors are DbError.
#include "core/storage/FieldValue.h"
#include "core/storage/RowReader.h"
#include "core/storage/SchemaTypes.h"
#include "core/storage/Snapshot.h"
#include "core/storage/TableCursor.h"

#include <functional>
#include <memory>

namespace velarin {

class PlainTextIndex;

class Database {
public:
    virtual ~Database() = default;

    virtual QString fileName() const = 0;
    virtual bool readOnly() const = 0;
    virtual bool exclusive() const = 0;
    // The file lies on a network file system (then it is never in WAL mode).
    virtual bool onNetworkFileSystem() const = 0;
    virtual void close() = 0;

    // Nested transactions: each begin opens a level; a rollback leaves every
    // table as it was at the matching begin.
    virtual void beginTrans() = 0;
    virtual void commitTrans() = 0;
    virtual void rollback() = 0;
    virtual int transactionDepth() const = 0;

    // Runs an action statement; returns the number of rows it changed.
    virtual qint64 execute(const QString& sql, const QList<FieldValue>& params = {}) = 0;
    // A read-only snapshot of a selection.
    virtual std::unique_ptr<Snapshot> openSnapshot(const QString& sql,
                                                   const QList<FieldValue>& params = {}) = 0;
    // A forward-only reader of a selection; a statement that could write
    // anything is refused (kNotASelection) before it runs.
    virtual std::unique_ptr<RowReader> openReader(const QString& sql, const QList<FieldValue>& params = {}) = 0;
    // Stops the statement running now (from a check called while it runs):
    // it fails with kInterrupted and changes nothing.
    virtual void interrupt() = 0;
    // Called now and then while a statement runs, to let events through and
    // interrupt() on a cancel; an empty function removes it.
    virtual void setRunningCheck(std::function<void()> check) = 0;
    // Whether another program holds the edit lock of a row of the table.
    virtual bool tableLockedByOther(const QString& table) = 0;
    // The number of rows of a selection.  `stop` is asked now and then while the
    // engine counts; when it answers true the count ends at once and gives -1.
    virtual qint64 countRows(const QString& sql, const std::function<bool()>& stop) = 0;

    // A cursor on a table (letter case of the name ignored); 3011 when absent.
    virtual std::unique_ptr<TableCursor> openTable(const QString& name) = 0;

    virtual QList<TableEntry> tableList() = 0;
    virtual bool hasTable(const QString& name) = 0;
    virtual TableDef tableDef(const QString& name) = 0;
    virtual void createTable(const TableDef& def) = 0;
    virtual void addField(const QString& table, const FieldDef& field) = 0;
    virtual void createIndex(const QString& table, const IndexDef& index) = 0;
    virtual void dropIndex(const QString& table, const QString& index) = 0;

    virtual void createQueryDef(const QString& name, const QString& sql) = 0;
    virtual QueryDef queryDef(const QString& name) = 0;
    virtual void deleteQueryDef(const QString& name) = 0;

    // The plain-text index of the word search, as this engine keeps it.
    virtual std::unique_ptr<PlainTextIndex> plainTextIndex() = 0;
};

} // namespace velarin
