/*
 * Implements the exported slots of /System. Each slot first checks that the caller's bus name
 * belongs to the same Unix user id as this process, then hands the call to DdeServer.
 */
#include "ui/dde/SystemObject.h"

#include "ui/dde/DdeServer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <unistd.h>

namespace velarin::ui {

bool SystemObject::callerIsSameUser()
{
    // A failed uid lookup is treated like a different user and gets the AccessDenied error.
    const QDBusReply<uint> uid = connection().interface()->serviceUid(message().service());
    if (uid.isValid() && uid.value() == uint(::getuid()))
        return true;
    sendErrorReply(kDenied, QStringLiteral("Accès refusé : Velarin ne répond qu'aux programmes de son utilisateur."));
    return false;
}

void SystemObject::Execute(const QString& command)
{
    if (!callerIsSameUser())
        return;
    // The reply is sent later by DdeServer::execute, so the slot's own return sends nothing.
    setDelayedReply(true);
    m_server.execute(command, message(), connection());
}

QString SystemObject::Request(const QString& item)
{
    if (!callerIsSameUser())
        return {};
    const std::optional<QString> value = m_server.request(item);
    // An unknown or empty item gets a Refused error. The empty string returned after it is not
    // sent as the reply.
    if (!value)
        sendErrorReply(kRefused, QStringLiteral("Élément inconnu ou vide : ") + item);
    return value.value_or(QString());
}

} // namespace velarin::ui
