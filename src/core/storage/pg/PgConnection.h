#pragma once
// A connection to a PostgreSQL server through libpq.  Statements run with their
// parameters as text, prepared once on the server and run again by name (see
// PgStatementCache); while one runs, the running check is called now and then
// and cancel() stops it.  Errors are thrown as DbError with the engine's numbers.
#include "core/storage/DbError.h"
#include "core/storage/FieldValue.h"
#include "core/storage/pg/PgStatementCache.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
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
    // True for one row of a selection read row by row.
    bool isRow() const;
    pg_result* handle() const { return m_result.get(); }

private:
    std::shared_ptr<pg_result> m_result;
};

// What receives the rows of a selection read one at a time (startRows) when
// they are read ahead because the connection is needed for another statement.
class PgRowSink {
public:
    // A row read ahead, or the error that ended the selection.
    virtual void keep(const PgResult& result) = 0;
    // The connection gives no more rows: those left have been kept.
    virtual void detach() = 0;

protected:
    ~PgRowSink() = default;
};

class PgConnection {
public:
    // Throws DbError 3151 when the server cannot be reached.  A statement run
    // after the server went away throws DbError 3146 (connectionLost()).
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
    // Starts a selection whose rows are read one at a time, guarded as by
    // execGuarded() when asked; gives its first row, or its end when it has none.
    // Another statement run before its end reads the rows left into the sink.
    PgResult startRows(const QString& sql, const QList<FieldValue>& params, bool guarded, PgRowSink* sink);
    // The next row of the selection started; none at its end.  Throws its error.
    std::optional<PgResult> nextRow();
    // The sink wants no more rows: those left are read and dropped.
    void stopRows(PgRowSink* sink);
    qint64 queryInt(const QString& sql, const QList<FieldValue>& params = {});
    QString queryText(const QString& sql, const QList<FieldValue>& params = {});
    void setRunningCheck(std::function<void()> check) { m_check = std::move(check); }
    // Asks the server to stop the statement running now.
    void cancel();
    bool inFailedTransaction() const;
    // The server went away: nothing runs until reconnect() succeeds.
    bool lost() const;
    // What a session needs set on the server (search path, locks of the base),
    // run again on each new connection to the same server.
    void setSessionSetUp(std::function<void(PgConnection&)> setUp) { m_setUp = std::move(setUp); }
    // Connects again with the same connection string and sets the session up
    // again: the statements prepared, the transaction and the locks of the
    // lost session are gone.  False when the server still cannot be reached.
    bool reconnect();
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
    // A selection being read row by row, and what follows it in its exchange.
    struct Rows {
        std::vector<Sent> sent;
        size_t next = 0;
        bool guarded = false;
        PgRowSink* sink = nullptr;
    };
    static bool isStalePlan(const PgResult& result);
    pg_result* nextResult();
    pg_result* waitForResult();
    // Sends the statements in one exchange with the server and gives their results.
    std::vector<PgResult> exchange(const std::vector<Statement>& statements);
    std::vector<Sent> sendAll(const std::vector<Statement>& statements);
    // Reads the results of sent[from, to); a refused preparation of sent[to] is given back.
    std::optional<PgResult> readResults(const std::vector<Sent>& sent, size_t from, size_t to,
                                        std::vector<PgResult>* results);
    void endExchange();
    static std::vector<Statement> guardedStatements(const Statement& statement);
    void undoGuarded();
    PgResult startRowsOnce(const QString& sql, const QList<FieldValue>& params, bool guarded, PgRowSink* sink);
    // Reads the rows left of the selection into its sink, so that the connection is free.
    void settleRows();
    // The selection ended with `last` (its results all read when selectionRead):
    // the rest of its exchange is read.
    void endRows(const PgResult& last, bool selectionRead);
    bool sendStatement(const Statement& statement, std::vector<Sent>& sent);
    bool sendClosings(std::vector<Sent>& sent);
    void settle(const Sent& sent, const PgResult& result);
    PgResult runOnce(const QString& sql, const QList<FieldValue>& params);
    PgResult guardedOnce(const QString& sql, const QList<FieldValue>& params);
    PgResult checked(PgResult result) const;
    // The error of a statement that failed; a lost connection is named as such.
    DbError failure(const pg_result* result) const;

    pg_conn* m_conn = nullptr;
    PgStatementCache m_statements;
    bool m_beginPending = false;
    std::optional<Rows> m_rows;
    std::function<void()> m_check;
    std::function<void(PgConnection&)> m_setUp;
    bool m_cancelled = false;
};

// The connection string with a leading "ODBC;" dropped.
QString libpqConnectString(const QString& connect);
// Whether the server refuses the connection for want of a password that
// neither the string, PGPASSWORD nor ~/.pgpass gives.
bool serverNeedsPassword(const QString& connect);
// Server, database and user named by a connection string; never the password.
QString describeConnection(const QString& connect);

} // namespace velarin
