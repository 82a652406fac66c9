#pragma once
// A connection to a PostgreSQL server through libpq.  Statements run with their
// parameters as text; while one runs, the running check is called now and then
// and cancel() stops it.  Errors are thrown as DbError with the engine's numbers.
#include "core/storage/FieldValue.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

struct pg_conn;
struct pg_result;

namespace velarin {

class PgResult {
public:
    explicit PgResult(pg_result* result);
    int rowCount() const;
    int columnCount() const;
    QString columnName(int column) const;
    unsigned columnType(int column) const;
    // The table and column number a result column comes from (0 when none).
    unsigned columnTable(int column) const;
    int columnNumber(int column) const;
    // A value typed by its column: integers, reals, -1/0 for a truth, else text.
    FieldValue value(int row, int column) const;
    qint64 changedRows() const;
    pg_result* handle() const { return m_result.get(); }

private:
    std::shared_ptr<pg_result> m_result;
};

class PgConnection {
public:
    // Throws DbError 3151 when the server cannot be reached.
    explicit PgConnection(const QString& connectString);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    PgResult exec(const QString& sql, const QList<FieldValue>& params = {});
    // Runs a statement inside a transaction between a savepoint and its
    // release, in one exchange with the server; when the statement fails the
    // transaction is as it was before it.
    PgResult execGuarded(const QString& sql, const QList<FieldValue>& params);
    qint64 queryInt(const QString& sql, const QList<FieldValue>& params = {});
    QString queryText(const QString& sql, const QList<FieldValue>& params = {});
    void setRunningCheck(std::function<void()> check) { m_check = std::move(check); }
    // Asks the server to stop the statement running now.
    void cancel();
    bool inFailedTransaction() const;

private:
    pg_result* waitForResult();
    int send(const QString& sql, const QList<FieldValue>& params, bool extended);
    PgResult checked(PgResult result) const;

    pg_conn* m_conn = nullptr;
    std::function<void()> m_check;
    bool m_cancelled = false;
};

// The connection string with a leading "ODBC;" dropped.
QString libpqConnectString(const QString& connect);
// Server, database and user named by a connection string; never the password.
QString describeConnection(const QString& connect);

} // namespace velarin
