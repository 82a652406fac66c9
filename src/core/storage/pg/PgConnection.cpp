#include "core/storage/pg/PgConnection.h"

#include "core/storage/pg/PgErrors.h"
#include "core/storage/pg/PgTypes.h"

#include <QByteArrayList>
#include <QStringList>

#include <libpq-fe.h>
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

} // namespace

PgResult::PgResult(pg_result* result) : m_result(result, &PQclear) {}

int PgResult::rowCount() const { return PQntuples(m_result.get()); }
int PgResult::columnCount() const { return PQnfields(m_result.get()); }
QString PgResult::columnName(int column) const { return QString::fromUtf8(PQfname(m_result.get(), column)); }
unsigned PgResult::columnType(int column) const { return PQftype(m_result.get(), column); }
unsigned PgResult::columnTable(int column) const { return PQftable(m_result.get(), column); }
int PgResult::columnNumber(int column) const { return PQftablecol(m_result.get(), column); }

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

PgConnection::PgConnection(const QString& connectString)
{
    const QByteArray conninfo = libpqConnectString(connectString).toUtf8();
    const char* keys[] = {"dbname", "client_encoding", "application_name", nullptr};
    const char* values[] = {conninfo.constData(), "UTF8", "velarin", nullptr};
    m_conn = PQconnectdbParams(keys, values, 1);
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
    if (m_conn)
        PQfinish(m_conn);
}

pg_result* PgConnection::waitForResult()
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
    pg_result* last = nullptr;
    while (pg_result* r = PQgetResult(m_conn)) {
        if (last)
            PQclear(last);
        last = r;
    }
    return last;
}

int PgConnection::send(const QString& sql, const QList<FieldValue>& params, bool extended)
{
    QByteArrayList texts;
    std::vector<const char*> values;
    for (const FieldValue& p : params)
        texts << paramText(p);
    for (qsizetype i = 0; i < params.size(); ++i)
        values.push_back(params[i].isNull() ? nullptr : texts[i].constData());
    const QByteArray text = sql.toUtf8();
    // Without parameters the simple protocol runs scripts of several statements.
    if (params.isEmpty() && !extended)
        return PQsendQuery(m_conn, text.constData());
    return PQsendQueryParams(m_conn, text.constData(), static_cast<int>(values.size()), nullptr, values.data(),
                             nullptr, nullptr, 0);
}

PgResult PgConnection::checked(PgResult result) const
{
    const ExecStatusType status = result.handle() ? PQresultStatus(result.handle()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw pgError(result.handle(), QString::fromUtf8(PQerrorMessage(m_conn)));
    return result;
}

PgResult PgConnection::exec(const QString& sql, const QList<FieldValue>& params)
{
    m_cancelled = false;
    return checked(PgResult(send(sql, params, false) ? waitForResult() : nullptr));
}

PgResult PgConnection::execGuarded(const QString& sql, const QList<FieldValue>& params)
{
    m_cancelled = false;
    const QString savepoint = QStringLiteral("SAVEPOINT instruction");
    const QString release = QStringLiteral("RELEASE instruction");
    if (!PQenterPipelineMode(m_conn) || !send(savepoint, {}, true) || !send(sql, params, true)
        || !send(release, {}, true) || !PQpipelineSync(m_conn)) {
        PQexitPipelineMode(m_conn);
        throw pgError(nullptr, QString::fromUtf8(PQerrorMessage(m_conn)));
    }
    const PgResult begun(waitForResult());
    const PgResult done(waitForResult());
    const PgResult released(waitForResult());
    const PgResult synced(waitForResult());
    PQexitPipelineMode(m_conn);
    try {
        return checked(done);
    } catch (const DbError&) {
        exec(QStringLiteral("ROLLBACK TO instruction; RELEASE instruction"));
        throw;
    }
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

} // namespace velarin
