#pragma once
// The program's server on the session bus: the name org.velarin.<executable>
// (a numbered name when another program holds it), the object /System, the
// server window and its hot spot.  The profile key [Velarin] ServeurDDE at 0
// keeps it off; a session bus reached over the network is never served.
#include "core/dde/ServerCommands.h"
#include "core/dde/ServerHost.h"
#include "core/dde/ServerLog.h"
#include "core/ideas/IdeaWorkspace.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

namespace velarin::ui {

class HotSpot;
class ProgramShell;
class ServerWindow;
class SystemObject;

class DdeServer : public QObject, public ServerHost, public IdeaObserver {
public:
    // application: the name to answer under (when empty, the program's name,
    // which is its executable's unless the program sets another).
    explicit DdeServer(ProgramShell& shell, const QString& application = {});
    ~DdeServer() override;

    // Takes the name and registers /System; false when the server stays off.
    bool start();
    // The bus name taken; empty while off.
    const QString& busName() const { return m_busName; }
    ServerWindow& window() { return *m_window; }
    const ServerLog& log() const { return m_log; }
    void addToLog(const QString& entry);

    // Called by /System.
    void execute(const QString& command, const QDBusMessage& call, QDBusConnection connection);
    std::optional<QString> request(const QString& item);

    // ServerHost
    bool modalWindowOpen() const override;
    void bringUpMainWindow() override;
    QString shownTitle() const override;
    QString shownText() const override;
    QString clipboardText() const override;
    void putClipboardText(const QString& text) override;
    void copyShownIdea() override;
    bool hasSomethingToSend(ServerVerb verb) override;
    bool send(ServerVerb verb, const QString& document) override;

    // IdeaObserver: other programs hear of a new current idea.
    void ideaShown() override;
    void editStateChanged(bool) override {}   // not published
    void keyListChanged() override {}         // not published
    void historyChanged() override {}         // not published
    void readForm() override {}               // the server holds no form

    static constexpr QStringView kIdentifierItem = u"FicheNum";

private:
    bool takeName();
    static QDBusMessage replyFor(const QDBusMessage& call, const ServerAnswer& answer);
    void linkBoxToggled(bool checked);
    bool openHotSpot();
    void hotSpotValue(const QString& value);
    void followHotSpot();
    void hotSpotBroken();

    ProgramShell& m_shell;
    QString m_application;
    QString m_connectionName;
    QString m_busName;
    QString m_publishedId;
    QString m_hotSpotTarget; // the idea the hot spot names, until the loop takes the request
    QTimer m_retry;
    ServerLog m_log;
    ServerCommands m_commands;
    std::unique_ptr<SystemObject> m_object;
    std::unique_ptr<ServerWindow> m_window;
    std::unique_ptr<HotSpot> m_hotSpot;
};

} // namespace velarin::ui
