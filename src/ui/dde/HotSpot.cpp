/*
 * Links to another program's /System object on the bus. It listens to that object's ItemChanged
 * signal and to a watcher for the program leaving, and passes values of one item on through
 * valueChanged. open replaces any earlier link, checks that the target answers, then asks once for
 * the current value. close hands its objects to deleteLater.
 */
#include "ui/dde/HotSpot.h"

#include "ui/dde/SystemObject.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace velarin::ui {

PeerSystem::PeerSystem(const QString& service, const QString& path, const QDBusConnection& connection)
    : QDBusAbstractInterface(service, path, SystemObject::kInterface, connection, nullptr)
{
}

QString HotSpot::open(const LinkDescriptor& link)
{
    close();
    const QString service = link.busName();
    const QString path = link.objectPath();
    if (service.isEmpty() || path.isEmpty())
        return QStringLiteral("Nom de programme ou sujet invalide.");
    if (!m_connection.isConnected())
        return QStringLiteral("Le bus de session n'est pas joignable.");
    // The reply's value is false both when the name has no owner and when the call itself fails,
    // so either case gives this message.
    if (!m_connection.interface()->isServiceRegistered(service).value())
        return QStringLiteral("Aucun programme ne répond sous le nom ") + service + u'.';
    m_item = link.item;
    m_peer = std::make_unique<PeerSystem>(service, path, m_connection);
    connect(m_peer.get(), &PeerSystem::ItemChanged, this, &HotSpot::itemChanged);
    m_watcher = std::make_unique<QDBusServiceWatcher>(service, m_connection,
                                                      QDBusServiceWatcher::WatchForUnregistration);
    connect(m_watcher.get(), &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        close();
        Q_EMIT broken();
    });
    askCurrentValue();
    return {};
}

void HotSpot::askCurrentValue()
{
    auto* call = new QDBusPendingCallWatcher(m_peer->asyncCall(QStringLiteral("Request"), m_item), this);
    // The captured peer tells a late answer from the current link apart. After close or a new
    // open, m_peer differs and the value is dropped.
    const PeerSystem* peer = m_peer.get();
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, peer](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<QString> reply = *done;
        if (m_peer.get() == peer && reply.isValid())
            Q_EMIT valueChanged(reply.value());
    });
}

void HotSpot::itemChanged(const QString& item, const QString& value)
{
    // Item names match case-insensitively, so "fichenum" and "FicheNum" both pass the value on.
    if (item.compare(m_item, Qt::CaseInsensitive) == 0)
        Q_EMIT valueChanged(value);
}

// The watcher or the peer may be the one signalling: they go once it returns.
void HotSpot::close()
{
    // release gives up ownership so nothing is deleted at once. Deletion waits for the event loop,
    // after the signalling object's handler has returned.
    if (m_watcher)
        m_watcher.release()->deleteLater();
    if (m_peer)
        m_peer.release()->deleteLater();
}

} // namespace velarin::ui
