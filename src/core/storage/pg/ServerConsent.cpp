#include "core/storage/pg/ServerConsent.h"

#include "core/shell/AppSettings.h"
#include "core/shell/ErrorReporter.h"
#include "core/storage/pg/PgConnection.h"

#include <QCryptographicHash>
#include <QStringList>

#include <libpq-fe.h>

namespace velarin {

namespace {

bool localHost(const QString& host)
{
    static const QStringList local = {QStringLiteral("localhost"), QStringLiteral("127.0.0.1"), QStringLiteral("::1")};
    return host.isEmpty() || host.startsWith(QLatin1Char('/')) || host.startsWith(QLatin1Char('@'))
           || local.contains(host, Qt::CaseInsensitive);
}

// The profile key of the agreement: the base and its server, hashed.
QString agreementKey(const QString& baseDirectory, const QString& connect)
{
    const QByteArray what = (baseDirectory + QLatin1Char('\n') + libpqConnectString(connect)).toUtf8();
    return QStringLiteral("ServeurAccepté") + QString::fromLatin1(
               QCryptographicHash::hash(what, QCryptographicHash::Sha1).toHex().left(16));
}

} // namespace

QString remoteServers(const QString& connect)
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(libpqConnectString(connect).toUtf8().constData(), &error);
    PQfreemem(error);
    if (!options)
        return {}; // unreadable: the connection refuses it before reaching any server
    QStringList remote;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        const QByteArray key(o->keyword);
        if ((key == "host" || key == "hostaddr") && o->val)
            for (const QString& host : QString::fromUtf8(o->val).split(QLatin1Char(',')))
                if (!localHost(host.trimmed()) && !remote.contains(host.trimmed()))
                    remote << host.trimmed();
    }
    PQconninfoFree(options);
    return remote.join(QStringLiteral(", "));
}

bool serverAgreed(const QString& baseDirectory, const QString& connect, const AppSettings& settings)
{
    return remoteServers(connect).isEmpty()
           || settings.readProfileString(agreementKey(baseDirectory, connect), QString()) == QLatin1String("1");
}

void keepServerAgreement(const QString& baseDirectory, const QString& connect, const AppSettings& settings)
{
    settings.writeProfileValue(agreementKey(baseDirectory, connect), QStringLiteral("1"));
}

bool agreeToServer(const QString& baseDirectory, const QString& connect, const AppSettings& settings,
                   ErrorReporter& reporter)
{
    if (serverAgreed(baseDirectory, connect, settings))
        return true;
    const int answer = reporter.showMessage(
        QStringLiteral("Cette base se trouve sur le serveur %1. Voulez-vous vous y connecter ?")
            .arg(remoteServers(connect)),
        Msg::YesNo | Msg::Question);
    if (answer != Msg::AnswerYes)
        return false;
    keepServerAgreement(baseDirectory, connect, settings);
    return true;
}

} // namespace velarin
