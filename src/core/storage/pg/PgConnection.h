#pragma once
// A connection to a PostgreSQL server through libpq.  Statements run with their
// parameters as text, prepared once on the server and run again by name (see
// PgStatementCache); while one runs, the running check is called now and then
// and cancel() stops it.  Errors are thrown as DbError with the engine's numbers.
#include "core/storage/FieldValue.h"
#include "core/storage/pg/PgStatementCache.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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
    // True when the statement ran (with or without rows).
    bool succeeded() const;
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
    // Begins a transaction with the next statement, in the same exchange with the server.
    void beginWithNext() { m_beginPending = true; }
    // Ends a transaction that has not reached the server yet; false when it has.
    bool endUnsent() { return std::exchange(m_beginPending, false); }
    qint64 queryInt(const QString& sql, const QList<FieldValue>& params = {});
    QString queryText(const QString& sql, const QList<FieldValue>& params = {});
    void setRunningCheck(std::function<void()> check) { m_check = std::move(check); }
    // Asks the server to stop the statement running now.
    void cancel();
    bool inFailedTransaction() const;
    // The tables changed: statements are prepared afresh when next run.
    void forgetStatements() { m_statements.forgetAll(); }
    // How many statements are prepared on the server now.
    int preparedCount() const { return m_statements.size(); }

private:
    struct Statement {
        QString sql;
        QList<FieldValue> params;
    };
    // What a result read back answers: a closing, a preparation, a statement run or a synchronisation.
    struct Sent {
        enum Kind { Beginning, Closing, Preparing, Running, Sync } kind;
        QByteArray text; // the name closed, the statement prepared
    };
    pg_result* waitForResult();
    // Sends the statements in one exchange with the server and gives their results.
    std::vector<PgResult> exchange(const std::vector<Statement>& statements);
    bool sendStatement(const Statement& statement, std::vector<Sent>& sent);
    bool sendClosings(std::vector<Sent>& sent);
    void settle(const Sent& sent, const PgResult& result);
    PgResult runOnce(const QString& sql, const QList<FieldValue>& params);
    PgResult guardedOnce(const QString& sql, const QList<FieldValue>& params);
    PgResult checked(PgResult result) const;

    pg_conn* m_conn = nullptr;
    PgStatementCache m_statements;
    bool m_beginPending = false;
    std::function<void()> m_check;
    bool m_cancelled = false;
};

// The connection string with a leading "ODBC;" dropped.
QString libpqConnectString(const QString& connect);
// Server, database and user named by a connection string; never the password.
QString describeConnection(const QString& connect);

} // namespace velarin
