/*
 * Decides whether a base's connection may go to a server. A connection that names only this
 * computer passes; any other needs the person's yes, kept in the profile under a key made from the
 * base folder and the converted connection text. remoteServers reads the hosts with libpq's own
 * parser. serverAgreed only looks up a kept yes, agreeToServer asks when none is kept, and
 * keepServerAgreement stores a yes given elsewhere.
 */
#include "core/storage/pg/ServerConsent.h"

#include "core/shell/AppSettings.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/KeptConsent.h"
#include "core/storage/pg/PgConnection.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <libpq-fe.h>

namespace velarin {

namespace {

bool localHost(const QString& host)
{
    static const QStringList local = {QStringLiteral("localhost"), QStringLiteral("127.0.0.1"), QStringLiteral("::1")};
    // Empty means libpq's default host, and a host starting with '/' or '@' names a local socket
    // rather than a network address.
    return host.isEmpty() || host.startsWith(QLatin1Char('/')) || host.startsWith(QLatin1Char('@'))
           || local.contains(host, Qt::CaseInsensitive);
}

// The profile key of the agreement: the base and its server, hashed.  The
// folder is written alike whoever names it (the window program, velarin-cli,
// a trailing "/").
QString agreementKey(const QString& baseDirectory, const QString& connect)
{
    // The folder is made absolute and cleaned, so "base/" and its full path give one key.
    const QString folder = QDir::cleanPath(QFileInfo(baseDirectory).absoluteFilePath());
    const QByteArray what = (folder + QLatin1Char('\n') + libpqConnectString(connect)).toUtf8();
    // The SHA-1 of folder and connection, cut to its first 16 hex digits after the prefix, keeps
    // the key short and keeps the connection text out of the profile.
    return QStringLiteral("ServeurAccepté") + QString::fromLatin1(
               QCryptographicHash::hash(what, QCryptographicHash::Sha1).toHex().left(16));
}

// Only a yes is kept: after a no, the next opening asks again.
KeptConsent consent(const AppSettings& settings)
{
    return KeptConsent(settings, {AppSettings::kProfileSection.toString(), QStringLiteral("1"), QString()});
}

} // namespace

QString remoteServers(const QString& connect)
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(libpqConnectString(connect).toUtf8().constData(), &error);
    // The parser's message is dropped: an unreadable text gives no options, and the caller sees an
    // empty list.
    PQfreemem(error);
    if (!options)
        return {}; // unreadable: the connection refuses it before reaching any server
    QStringList remote;
    // Every host and hostaddr value may list several hosts separated by commas; each is trimmed
    // and kept once, so host=srv1,localhost,srv1 gives "srv1".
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
    // When no answer is kept, the lookup reads as false and the base stays closed.
    return remoteServers(connect).isEmpty() || consent(settings).kept(agreementKey(baseDirectory, connect)).value_or(false);
}

void keepServerAgreement(const QString& baseDirectory, const QString& connect, const AppSettings& settings)
{
    consent(settings).keep(agreementKey(baseDirectory, connect), true);
}

bool agreeToServer(const QString& baseDirectory, const QString& connect, const AppSettings& settings,
                   ErrorReporter& reporter)
{
    const QString servers = remoteServers(connect);
    return servers.isEmpty()
           || consent(settings).agree(
               agreementKey(baseDirectory, connect),
               QStringLiteral("Cette base se trouve sur le serveur %1. Voulez-vous vous y connecter ?").arg(servers),
               reporter);
}

} // namespace velarin
