#include "core/storage/pg/PgEngine.h"

#include "core/storage/base/BaseConsistency.h"
#include "core/storage/DbError.h"
#include "core/storage/pg/PgDatabase.h"
#include "core/storage/pg/PgFunctions.h"
#include "core/storage/pg/PgRecordLocks.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <cstdlib>

namespace velarin {

namespace {

// Now() and Date() read the server's clock in the program's time zone, so that
// "today" is the same day in a query as on the program's own screen, wherever
// the server stands.  A zone the server does not know falls back to the
// present offset from UTC.
void useProgramTimeZone(PgConnection& c)
{
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    try {
        if (!zone.isEmpty()) {
            c.exec(QStringLiteral("SELECT set_config('TimeZone', $1, false)"), {zone});
            return;
        }
    } catch (const DbError&) {
    }
    const int minutes = QDateTime::currentDateTime().offsetFromUtc() / 60;
    c.exec(QStringLiteral("SET TIME ZONE INTERVAL '%1%2:%3' HOUR TO MINUTE")
               .arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               .arg(std::abs(minutes) / 60, 2, 10, QLatin1Char('0'))
               .arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0')));
}

// A backslash in a quoted text is a backslash, whatever the connection string
// or the database say: the program's statements double the quotes only.  The
// server's own functions come first, before any that a member could put in
// the base's schema; the program calls its own by their schema.
void setUpSession(PgConnection& c)
{
    c.exec(QStringLiteral("SET search_path = pg_catalog, velarin; SET client_min_messages = warning; "
                          "SET standard_conforming_strings = on"));
    useProgramTimeZone(c);
}

std::unique_ptr<PgConnection> connectTo(const QString& connect)
{
    auto c = std::make_unique<PgConnection>(connect);
    setUpSession(*c);
    c->setSessionSetUp(&setUpSession);
    return c;
}

// What a session working on an open base holds: the base, shared or alone,
// and for a reader a session that writes nothing.
void holdOpenBase(PgConnection& c, const OpenOptions& options)
{
    PgRecordLocks::holdBase(c, options.exclusive);
    if (options.readOnly)
        c.exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
}

// Holds the base now, and again on each new connection once the server was lost.
void keepOpenBase(PgConnection& c, const OpenOptions& options)
{
    holdOpenBase(c, options);
    c.setSessionSetUp([options](PgConnection& again) {
        setUpSession(again);
        holdOpenBase(again, options);
    });
}

DbError noBase(const QString& connect)
{
    return DbError(DbErr::kFileNotFound, QStringLiteral("Aucune base d'idées n'existe dans la base du serveur (%1).")
                                             .arg(describeConnection(connect)));
}

void requireNoBase(PgConnection& c, const QString& connect)
{
    if (PgFunctions::installed(c)
        && c.queryInt(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'velarin'")) > 0)
        throw DbError(DbErr::kDatabaseExists, QStringLiteral("La base du serveur (%1) contient déjà une base d'idées.")
                                                  .arg(describeConnection(connect)));
}

} // namespace

bool isServerAddress(const QString& location)
{
    static const QRegularExpression address(QStringLiteral("^\\s*(ODBC;|postgres(ql)?://|[A-Za-z_]+\\s*=)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return address.match(location).hasMatch();
}

QString serverLocation(const QString& connect)
{
    return isServerAddress(connect) ? connect : QStringLiteral("ODBC;") + connect;
}

QString shownLocation(const QString& location)
{
    return isServerAddress(location) ? describeConnection(location) : location;
}

// The database is held alone from before the check that it holds no base
// until the schema is installed: two creations (or copies) into one database
// come one after the other.  The new base is then held with others, as by
// any program that opens it.
std::unique_ptr<Database> PgEngine::createDatabase(const QString& connect, const QString& locale)
{
    Q_UNUSED(locale) // texts are ordered by the collation that ignores letter case
    auto c = connectTo(connect);
    try {
        PgRecordLocks::holdBase(*c, true);
    } catch (const DbError&) {
        requireNoBase(*c, connect); // others work in it: that says more than their being there
        throw;
    }
    requireNoBase(*c, connect);
    PgFunctions::install(*c);
    keepOpenBase(*c, OpenOptions{});
    PgRecordLocks::shareBase(*c);
    return std::make_unique<PgDatabase>(std::move(c), PgOpenState{connect, false, false});
}

std::unique_ptr<Database> PgEngine::openDatabase(const QString& path, const OpenOptions& options)
{
    Q_UNUSED(path) // the base is named by the connection string
    auto c = connectTo(options.connect);
    if (!PgFunctions::installed(*c))
        throw noBase(options.connect);
    if (!options.readOnly)
        PgFunctions::bringUpToDate(*c);
    keepOpenBase(*c, options);
    return std::make_unique<PgDatabase>(std::move(c), PgOpenState{options.connect, options.exclusive, options.readOnly});
}

std::unique_ptr<Database> PgEngine::openForCheck(const QString& connect, bool readOnly)
{
    OpenOptions options;
    options.connect = connect;
    options.readOnly = readOnly;
    return openDatabase(connect, options);
}

bool PgEngine::checkDatabase(const QString& connect, QString* report)
{
    QStringList problems;
    try {
        problems = BaseConsistency(*openForCheck(connect, true)).problems();
    } catch (const DbError& e) {
        problems = QStringList{e.description()};
    }
    if (report)
        *report = problems.isEmpty() ? QStringLiteral("ok") : problems.join(QLatin1Char('\n'));
    return problems.isEmpty();
}

bool PgEngine::repairDatabase(const QString& connect)
{
    const auto db = openForCheck(connect, false);
    BaseConsistency check(*db);
    if (check.problems().isEmpty())
        return false;
    check.mend();
    const QStringList left = check.problems();
    if (!left.isEmpty())
        throw DbError(DbErr::kDamagedBase, left.join(QLatin1Char('\n')));
    return true;
}

void PgEngine::compactDatabase(const QString& connect, const QString& target)
{
    Q_UNUSED(target)
    auto c = connectTo(connect);
    if (!PgFunctions::installed(*c))
        throw noBase(connect);
    c->exec(QStringLiteral("VACUUM (ANALYZE)"));
}

} // namespace velarin
