#pragma once
// The hot spot: an automatic link to an item of another program on the bus.
// Each new value of the item is passed on; the other program leaving the bus
// breaks the link.
#include "core/dde/LinkDescriptor.h"

#include <QDBusAbstractInterface>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

#include <memory>

namespace velarin::ui {

// The other program's /System object, as this side listens to it.
class PeerSystem : public QDBusAbstractInterface {
    Q_OBJECT
public:
    PeerSystem(const QString& service, const QString& path, const QDBusConnection& connection);

Q_SIGNALS:
    void ItemChanged(const QString& item, const QString& value);
};

class HotSpot : public QObject {
    Q_OBJECT
public:
    explicit HotSpot(const QDBusConnection& connection) : m_connection(connection) {}

    // Links to the item of the link; the reason of a failure, empty on success.
    QString open(const LinkDescriptor& link);
    void close();
    bool isOpen() const { return m_peer != nullptr; }

Q_SIGNALS:
    void valueChanged(const QString& value);
    // The other program left the bus: the link is closed.
    void broken();

private:
    void itemChanged(const QString& item, const QString& value);
    void askCurrentValue();

    QDBusConnection m_connection;
    QString m_item;
    std::unique_ptr<PeerSystem> m_peer;
    std::unique_ptr<QDBusServiceWatcher> m_watcher;
};

} // namespace velarin::ui
