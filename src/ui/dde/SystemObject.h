#pragma once
// The object /System that other programs of the session call: Execute runs a
// command, Request reads an item, ItemChanged tells the value of an item that
// changed (the current idea's identifier, "FicheNum").  Only programs of the
// same user are answered.
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>

#include <functional>

namespace velarin::ui {

class DdeServer;

class SystemObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.velarin.Server")
public:
    static constexpr const char* kInterface = "org.velarin.Server";
    static inline const QString kRefused = QStringLiteral("org.velarin.Error.Refused");
    static inline const QString kBusy = QStringLiteral("org.velarin.Error.Busy");
    static inline const QString kDenied = QStringLiteral("org.velarin.Error.AccessDenied");

    explicit SystemObject(DdeServer& server) : m_server(server) {}

public Q_SLOTS:
    void Execute(const QString& command);
    QString Request(const QString& item);

Q_SIGNALS:
    void ItemChanged(const QString& item, const QString& value);

private:
    bool callerIsSameUser();

    DdeServer& m_server;
};

} // namespace velarin::ui
