#include "core/storage/pg/PgConnection.h"

#include "core/storage/pg/ConnectionStringFault.h"
#include "core/storage/pg/PgErrors.h"
#include "core/storage/pg/PgTypes.h"

#include <QByteArrayList>
#include <QStringList>

#include <libpq-fe.h>
#include <optional>
#include <poll.h>

namespace velarin {

namespace {

using namespace pgtype;
// Milliseconds between two running checks while a statement runs.
constexpr int kCheckEveryMs = 100;

void ignoreNotice(void*, const char*) {}

QByteArray paramText(const FieldValue& v)
{
    if (v.isReal())
        return QByteArray::number(v.toDouble(), 'g', 17);
    return v.toString().toUtf8();
}

// The parameters of a statement as libpq takes them: texts, a null for an empty value.
class ParamTexts {
public:
    explicit ParamTexts(const QList<FieldValue>& params)
    {
        for (const FieldValue& p : params)
            m_texts << paramText(p);
        for (qsizetype i = 0; i < params.size(); ++i)
            m_values.push_back(params[i].isNull() ? nullptr : m_texts[i].constData());
    }
    int count() const { return static_cast<int>(m_values.size()); }
    const char* const* values() const { return m_values.data(); }

private:
    QByteArrayList m_texts;
    std::vector<const char*> m_values;
};

// How long a connection may take to be made, in seconds.
const char* const kConnectTimeout = "10";
// A statement waits at most 10 s for a lock that another session holds, and a
// session left inside a transaction is ended after 2 minutes, so that no one
// person's session can hold the others up for longer.
const char* const kSessionTimeouts = "-c lock_timeout=10s -c idle_in_transaction_session_timeout=120s";

// libpq's own message for a connection string it cannot read quotes the
// string, password included: the person is told which part is wrong instead.
// Gives the server options that the string names (options=…).
QByteArray readableOptions(const QByteArray& conninfo)
{
    if (!conninfo.contains('=') && !conninfo.contains("://"))
        return {}; // a database's bare name
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.constData(), &error);
    PQfreemem(error);
    if (!options)
        throw DbError(DbErr::kConnectFailed,
                      QStringLiteral("La chaîne de connexion au serveur de bases est illisible : %1.")
                          .arg(connectionStringFault(QString::fromUtf8(conninfo))));
    QByteArray named;
    for (PQconninfoOption* o = options; o->keyword; ++o)
        if (QByteArray(o->keyword) == "options" && o->val)
            named = o->val;
    PQconninfoFree(options);
    return named;
}

// Connects with the program's defaults before the connection string, which
// may set them otherwise (its server options are read after the program's
// own); the encoding and the program's name come after it.
pg_conn* connectWithDefaults(const QByteArray& conninfo)
{
    const QByteArray options = kSessionTimeouts + QByteArray(" ") + readableOptions(conninfo);
    const char* keys[] = {"connect_timeout", "keepalives", "keepalives_idle", "keepalives_interval",
                          "keepalives_count", "dbname", "options", "client_encoding", "application_name", nullptr};
    const char* values[] = {kConnectTimeout, "1", "30", "10", "3", conninfo.constData(), options.constData(), "UTF8",
                            "velarin", nullptr};
    return PQconnectdbParams(keys, values, 1);
}

} // namespace

PgResult::PgResult(pg_result* result) : m_result(result, &PQclear) {}

int PgResult::rowCount() const { return PQntuples(m_result.get()); }
int PgResult::columnCount() const { return PQnfields(m_result.get()); }
QString PgResult::columnName(int column) const { return QString::fromUtf8(PQfname(m_result.get(), column)); }
unsigned PgResult::columnType(int column) const { return PQftype(m_result.get(), column); }
unsigned PgResult::columnTable(int column) const { return PQftable(m_result.get(), column); }
int PgResult::columnNumber(int column) const { return PQftablecol(m_result.get(), column); }

bool PgResult::isRow() const { return m_result && PQresultStatus(m_result.get()) == PGRES_SINGLE_TUPLE; }

bool PgResult::succeeded() const
{
    const ExecStatusType status = m_result ? PQresultStatus(m_result.get()) : PGRES_FATAL_ERROR;
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_SINGLE_TUPLE;
}

qint64 PgResult::changedRows() const { return QByteArray(PQcmdTuples(m_result.get())).toLongLong(); }

FieldValue PgResult::value(int row, int column) const
{
    if (PQgetisnull(m_result.get(), row, column))
        return {};
    const QByteArray text(PQgetvalue(m_result.get(), row, column), PQgetlength(m_result.get(), row, column));
    switch (columnType(column)) {
    case kInt2:
    case kInt4:
    case kInt8: return text.toLongLong();
    case kFloat4:
    case kFloat8:
    case kNumeric: return text.toDouble();
    case kBool: return text == "t" ? -1 : 0;
    default: return QString::fromUtf8(text);
    }
}

QString libpqConnectString(const QString& connect)
{
    const QString trimmed = connect.trimmed();
    if (trimmed.startsWith(QLatin1String("ODBC;"), Qt::CaseInsensitive))
        return trimmed.mid(5).trimmed();
    return trimmed;
}

QString describeConnection(const QString& connect)
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(libpqConnectString(connect).toUtf8().constData(), &error);
    if (!options) {
        PQfreemem(error);
        return QStringLiteral("chaîne de connexion illisible");
    }
    QString host;
    QString database;
    QString user;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        const QString value = QString::fromUtf8(o->val);
        const QByteArray key(o->keyword);
        if (key == "host" || (key == "hostaddr" && host.isEmpty()))
            host = value;
        else if (key == "dbname")
            database = value;
        else if (key == "user")
            user = value;
    }
    PQconninfoFree(options);
    QStringList parts;
    parts << QStringLiteral("serveur %1").arg(host.isEmpty() ? QStringLiteral("local") : host);
    if (!database.isEmpty())
        parts << QStringLiteral("base %1").arg(database);
    if (!user.isEmpty())
        parts << QStringLiteral("utilisateur %1").arg(user);
    return parts.join(QStringLiteral(", "));
}


bool serverNeedsPassword(const QString& connect)
{
    pg_conn* c = nullptr;
    try {
        c = connectWithDefaults(libpqConnectString(connect).toUtf8());
    } catch (const DbError&) {
        return false; // unreadable: the connection itself says so
    }
    const bool needs = PQstatus(c) != CONNECTION_OK && PQconnectionNeedsPassword(c);
    PQfinish(c);
    return needs;
}

PgConnection::PgConnection(const QString& connectString)
{
    m_conn = connectWithDefaults(libpqConnectString(connectString).toUtf8());
    if (PQstatus(m_conn) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(m_conn));
        PQfinish(m_conn);
        m_conn = nullptr;
        throw pgConnectError(connectString, message);
    }
    PQsetNoticeProcessor(m_conn, &ignoreNotice, nullptr);
}

PgConnection::~PgConnection()
{
    if (m_rows && m_rows->sink)
        m_rows->sink->detach();
    if (m_conn)
        PQfinish(m_conn);
}

// A prepared statement whose columns changed since it was prepared (a table
// altered by another program): prepared afresh, it runs.
bool PgConnection::isStalePlan(const PgResult& result)
{
    return !result.succeeded() && result.handle()
           && QByteArray(PQresultErrorField(result.handle(), PG_DIAG_SQLSTATE)) == "0A000";
}

pg_result* PgConnection::nextResult()
{
    const int socket = PQsocket(m_conn);
    while (PQisBusy(m_conn)) {
        pollfd fd{socket, POLLIN, 0};
        poll(&fd, 1, kCheckEveryMs);
        if (!PQconsumeInput(m_conn))
            break;
        if (m_check && !m_cancelled)
            m_check();
    }
    return PQgetResult(m_conn);
}

pg_result* PgConnection::waitForResult()
{
    pg_result* last = nullptr;
    while (pg_result* r = nextResult()) {
        if (last)
            PQclear(last);
        last = r;
        if (PQresultStatus(r) == PGRES_PIPELINE_SYNC)
            break; // what follows belongs to the next part of the pipeline
    }
    return last;
}

bool PgConnection::sendStatement(const Statement& statement, std::vector<Sent>& sent)
{
    const QByteArray sql = statement.sql.toUtf8();
    const ParamTexts p(statement.params);
    // A statement without parameters is seldom run twice; nothing is prepared in a failed transaction.
    if (statement.params.isEmpty() || inFailedTransaction()) {
        sent.push_back({Sent::Running, {}});
        return PQsendQueryParams(m_conn, sql.constData(), p.count(), nullptr, p.values(), nullptr, nullptr, 0);
    }
    QByteArray name = m_statements.find(sql);
    if (name.isEmpty()) {
        name = m_statements.add(sql);
        sent.push_back({Sent::Preparing, sql});
        if (!PQsendPrepare(m_conn, name.constData(), sql.constData(), p.count(), nullptr))
            return false;
    }
    sent.push_back({Sent::Running, sql});
    return PQsendQueryPrepared(m_conn, name.constData(), p.count(), p.values(), nullptr, nullptr, 0);
}

// The statements pushed out of the cache are closed after the others, behind a
// synchronisation of their own, so that a closing refused cannot stop them.
bool PgConnection::sendClosings(std::vector<Sent>& sent)
{
    if (inFailedTransaction())
        return true;
    const QByteArrayList closing = m_statements.takeClosing();
    for (const QByteArray& name : closing) {
        sent.push_back({Sent::Closing, name});
        if (!PQsendQueryParams(m_conn, "DEALLOCATE " + name, 0, nullptr, nullptr, nullptr, nullptr, 0))
            return false;
    }
    if (closing.isEmpty())
        return true;
    sent.push_back({Sent::Sync, {}});
    return PQpipelineSync(m_conn);
}

void PgConnection::settle(const Sent& sent, const PgResult& result)
{
    if (result.succeeded())
        return;
    if (sent.kind == Sent::Preparing)
        m_statements.drop(sent.text);
    else if (sent.kind == Sent::Closing)
        m_statements.closeLater(sent.text);
}

std::vector<PgConnection::Sent> PgConnection::sendAll(const std::vector<Statement>& statements)
{
    settleRows();
    std::vector<Sent> sent;
    bool ok = PQenterPipelineMode(m_conn);
    if (ok && endUnsent()) {
        sent.push_back({Sent::Beginning, {}});
        ok = PQsendQueryParams(m_conn, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0);
    }
    for (const Statement& s : statements)
        ok = ok && sendStatement(s, sent);
    sent.push_back({Sent::Sync, {}});
    if (!ok || !PQpipelineSync(m_conn) || !sendClosings(sent)) {
        const DbError error = failure(nullptr);
        PQexitPipelineMode(m_conn);
        m_statements.clear(); // the connection is broken: it cannot be trusted to hold them
        throw error;
    }
    return sent;
}

std::optional<PgResult> PgConnection::readResults(const std::vector<Sent>& sent, size_t from, size_t to,
                                                  std::vector<PgResult>* results)
{
    std::optional<PgResult> refused; // a preparation's error stands for its statement's
    for (size_t i = from; i < to; ++i) {
        const PgResult result(waitForResult());
        settle(sent[i], result);
        if (sent[i].kind == Sent::Preparing && !result.succeeded())
            refused = result;
        if (sent[i].kind == Sent::Running && results)
            results->push_back(std::exchange(refused, std::nullopt).value_or(result));
    }
    return refused;
}

void PgConnection::endExchange()
{
    PQexitPipelineMode(m_conn);
    if (PQstatus(m_conn) != CONNECTION_OK)
        m_statements.clear();
}

std::vector<PgResult> PgConnection::exchange(const std::vector<Statement>& statements)
{
    const std::vector<Sent> sent = sendAll(statements);
    std::vector<PgResult> results;
    readResults(sent, 0, sent.size(), &results);
    endExchange();
    return results;
}

PgResult PgConnection::checked(PgResult result) const
{
    if (!result.succeeded())
        throw failure(result.handle());
    return result;
}

DbError PgConnection::failure(const pg_result* result) const
{
    const QString message = QString::fromUtf8(PQerrorMessage(m_conn));
    return lost() ? pgLostError(message) : pgError(result, message);
}

PgResult PgConnection::runOnce(const QString& sql, const QList<FieldValue>& params)
{
    return exchange({{sql, params}}).front();
}

PgResult PgConnection::exec(const QString& sql, const QList<FieldValue>& params)
{
    m_cancelled = false;
    // Without parameters the simple protocol runs scripts of several statements.
    if (params.isEmpty()) {
        settleRows();
        const QByteArray text = (endUnsent() ? QStringLiteral("BEGIN; ") + sql : sql).toUtf8();
        return checked(PgResult(PQsendQuery(m_conn, text.constData()) ? waitForResult() : nullptr));
    }
    PgResult result = runOnce(sql, params);
    if (isStalePlan(result) && !inFailedTransaction()) {
        m_statements.forget(sql.toUtf8());
        result = runOnce(sql, params);
    }
    return checked(result);
}

std::vector<PgConnection::Statement> PgConnection::guardedStatements(const Statement& statement)
{
    return {{QStringLiteral("SAVEPOINT instruction"), {}}, statement, {QStringLiteral("RELEASE instruction"), {}}};
}

void PgConnection::undoGuarded() { exec(QStringLiteral("ROLLBACK TO instruction; RELEASE instruction")); }

PgResult PgConnection::guardedOnce(const QString& sql, const QList<FieldValue>& params)
{
    const std::vector<PgResult> results = exchange(guardedStatements({sql, params}));
    if (!results[1].succeeded())
        undoGuarded();
    return results[1];
}

PgResult PgConnection::execGuarded(const QString& sql, const QList<FieldValue>& params)
{
    m_cancelled = false;
    PgResult result = guardedOnce(sql, params);
    if (isStalePlan(result)) {
        m_statements.forget(sql.toUtf8());
        result = guardedOnce(sql, params);
    }
    return checked(result);
}

qint64 PgConnection::queryInt(const QString& sql, const QList<FieldValue>& params)
{
    const PgResult r = exec(sql, params);
    return r.rowCount() > 0 ? r.value(0, 0).toInt() : 0;
}

QString PgConnection::queryText(const QString& sql, const QList<FieldValue>& params)
{
    const PgResult r = exec(sql, params);
    return r.rowCount() > 0 ? r.value(0, 0).toString() : QString();
}

void PgConnection::cancel()
{
    m_cancelled = true;
    PGcancel* c = PQgetCancel(m_conn);
    char error[256];
    PQcancel(c, error, sizeof error);
    PQfreeCancel(c);
}

bool PgConnection::inFailedTransaction() const { return PQtransactionStatus(m_conn) == PQTRANS_INERROR; }

bool PgConnection::lost() const { return PQstatus(m_conn) == CONNECTION_BAD; }

bool PgConnection::reconnect()
{
    if (m_rows && m_rows->sink)
        m_rows->sink->detach();
    m_rows.reset();
    m_statements.clear();
    m_beginPending = false;
    m_cancelled = false;
    PQreset(m_conn);
    if (lost())
        return false;
    if (m_setUp)
        m_setUp(*this);
    return true;
}

} // namespace velarin
