#include "core/storage/pg/PgBaseIdentity.h"

#include "core/storage/pg/PgConnection.h"

#include <QHash>
#include <libpq-fe.h>

namespace velarin {

namespace {

using Options = QHash<QByteArray, QString>;

// The values an option list gives, with the options it leaves out left out.
void addGiven(Options& into, PQconninfoOption* options)
{
    for (PQconninfoOption* o = options; o && o->keyword; ++o)
        if (o->val && *o->val && !into.contains(o->keyword))
            into.insert(o->keyword, QString::fromUtf8(o->val));
}

// The options a connection string names; a bare word is a database name, as for libpq.
bool readGiven(const QString& connect, Options& given)
{
    const QString text = libpqConnectString(connect);
    if (!text.contains(QLatin1Char('=')) && !text.contains(QLatin1String("://"))) {
        given.insert("dbname", text);
        return !text.isEmpty();
    }
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(text.toUtf8().constData(), &error);
    if (!options) {
        PQfreemem(error);
        return false;
    }
    addGiven(given, options);
    PQconninfoFree(options);
    return true;
}

} // namespace

QString serverBaseIdentity(const QString& connect)
{
    Options o;
    if (!readGiven(connect, o))
        return {};
    PQconninfoOption* defaults = PQconndefaults();
    addGiven(o, defaults);
    PQconninfoFree(defaults);
    const QString host = o.value("host", o.value("hostaddr"));
    const QString database = o.value("dbname", o.value("user"));
    return host + QLatin1Char('\n') + o.value("port", QStringLiteral("5432")) + QLatin1Char('\n') + database;
}

bool sameServerBase(const QString& a, const QString& b)
{
    const QString identity = serverBaseIdentity(a);
    return !identity.isEmpty() && identity == serverBaseIdentity(b);
}

} // namespace velarin
