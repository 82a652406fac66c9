/*
 * Sends one Execute call to another program's org.velarin.Server interface over the session bus,
 * and sorts the result into accepted, refused or no program. sendDdeCommand derives the bus name
 * and object path from a LinkDescriptor, refuses a bus reached over TCP, and runs call on a
 * private connection that it closes afterwards.
 */
#include "DdeClient.h"

#include "core/dde/LinkDescriptor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace velarin {

namespace {

constexpr int kReplyMilliseconds = 120000; // a send to a large document takes a while

DdeOutcome call(QDBusConnection& bus, const QString& service, const QString& path, const QString& command)
{
    // The service is looked up first, so an absent program is reported without waiting for the
    // reply timeout.
    if (!bus.isConnected())
        return {DdeOutcome::NoProgram, QStringLiteral("Le bus de session n'est pas joignable.")};
    if (!bus.interface()->isServiceRegistered(service).value())
        return {DdeOutcome::NoProgram, QStringLiteral("Aucun programme ne répond sous le nom ") + service + u'.'};
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.velarin.Server"),
                                                       QStringLiteral("Execute"));
    call << command;
    // QDBus::Block waits up to two minutes without running the event loop.
    const QDBusMessage reply = bus.call(call, QDBus::Block, kReplyMilliseconds);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return {DdeOutcome::Accepted, {}};
    // Errors named under org.velarin. come from the program itself and count as a refusal; any
    // other error, a timeout included, means no program answered.
    if (reply.errorName().startsWith(QLatin1String("org.velarin.")))
        return {DdeOutcome::Refused, reply.errorMessage()};
    return {DdeOutcome::NoProgram,
            QStringLiteral("Le programme %1 ne répond pas : %2").arg(service, reply.errorMessage())};
}

} // namespace

DdeOutcome sendDdeCommand(const QString& application, const QString& topic, const QString& command)
{
    const LinkDescriptor link{application, topic, {}};
    const QString service = link.busName();
    const QString path = link.objectPath();
    if (service.isEmpty() || path.isEmpty())
        return {DdeOutcome::NoProgram, QStringLiteral("Nom de programme ou sujet invalide : ") + application + u'|' + topic};
    // Only a session bus address containing "tcp:" is refused here.
    if (qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").contains(QLatin1String("tcp:")))
        return {DdeOutcome::NoProgram, QStringLiteral("Le bus de session n'est pas local : aucune commande envoyée.")};
    // A connection of its own, closed before the program ends, so that no
    // message of the bus is still being read while the program is torn down.
    const QString name = QStringLiteral("velarin-dde");
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    const DdeOutcome outcome = call(bus, service, path, command);
    QDBusConnection::disconnectFromBus(name);
    return outcome;
}

} // namespace velarin
