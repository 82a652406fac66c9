/*
 * Runs the program's server on the D-Bus session bus. It takes a free bus name, exports a
 * SystemObject at /System, carries out the commands and item requests that object forwards, and
 * publishes the current idea's identifier when it changes. A HotSpot on the same private
 * connection follows an item of another program. Each well-formed identifier it delivers becomes a
 * request to the main loop, retried on a timer until the loop takes it. The ServerWindow shows the
 * log and the link checkbox, whose toggling opens or closes the hot spot. Nothing is served until
 * start has run.
 */
#include "ui/dde/DdeServer.h"

#include "core/dde/LinkDescriptor.h"
#include "core/ideas/IdGenerator.h"
#include "core/richtext/RtfToText.h"
#include "core/shell/LeadingNumber.h"
#include "core/shell/MainLoop.h"
#include "core/storage/base/IdeaBase.h"
#include "ui/dde/HotSpot.h"
#include "ui/dde/ServerWindow.h"
#include "ui/dde/SystemObject.h"
#include "ui/mainwindow/DesktopClipboard.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/objects/IdeaClipboardCommands.h"
#include "ui/richtext/RichTextBox.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/SecondaryWindows.h"
#include "ui/textprod/TextProduction.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDBusConnectionInterface>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

namespace velarin::ui {

namespace {

// Bounds takeName's loop: n runs from 1 to 9, so at most nine names are tried.
constexpr int kNumberedNames = 9; // org.velarin.velarin, then velarin2 to velarin9

// A session bus reached over the network would let other machines drive the program.
bool sessionBusIsLocal()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    // Only the substring "tcp:" is checked. Any other transport, and an unset variable (an empty
    // string), counts as local.
    return !address.contains(QLatin1String("tcp:"));
}

bool serverSwitchedOn(const AppSettings& settings)
{
    // A missing key falls back to "-1", so the server stays on unless leadingNumber of the value
    // gives 0. A blank value also leaves it on: "0" stops it, while "1" or "-1" starts it.
    const QString value = settings.readProfileString(u"ServeurDDE", QStringLiteral("-1")).trimmed();
    return value.isEmpty() || leadingNumber(value) != 0;
}

QDBusConnection privateConnection(const QString& name)
{
    // On a remote bus a named connection that was never connected is returned. Its isConnected is
    // false, so start stops with the log line about having no local session bus.
    if (!sessionBusIsLocal())
        return QDBusConnection(name);
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
}

int nextConnection()
{
    // Each server gets its own numbered connection name (1, 2, ...) within the process. The
    // destructor's disconnectFromBus therefore only ever touches this server's connection.
    static int count = 0;
    return ++count;
}

} // namespace

// Member order matters here. m_connectionName is built before m_hotSpot opens the private
// connection under that name, and m_log is declared before m_commands, which is handed it.
DdeServer::DdeServer(ProgramShell& shell, const QString& application)
    : m_shell(shell),
      m_application(application.isEmpty() ? QCoreApplication::applicationName() : application),
      m_connectionName(QStringLiteral("velarin-serveur-%1").arg(nextConnection())),
      m_commands(shell.ideas(), *this, m_log),
      m_object(std::make_unique<SystemObject>(*this)),
      m_window(std::make_unique<ServerWindow>()),
      m_hotSpot(std::make_unique<HotSpot>(privateConnection(m_connectionName)))
{
    connect(m_window->linkBox(), &QCheckBox::toggled, this, &DdeServer::linkBoxToggled);
    connect(m_hotSpot.get(), &HotSpot::valueChanged, this, &DdeServer::hotSpotValue);
    connect(m_hotSpot.get(), &HotSpot::broken, this, &DdeServer::hotSpotBroken);
    m_retry.setSingleShot(true);
    m_retry.setInterval(ProgramShell::kTickMilliseconds);
    connect(&m_retry, &QTimer::timeout, this, &DdeServer::followHotSpot);
    // As an observer, the server has ideaShown called when the current idea changes. The
    // destructor removes it again first thing.
    shell.observers().add(this);
}

DdeServer::~DdeServer()
{
    m_shell.observers().remove(this);
    // The hot spot holds its own copy of the connection, so it goes before the named connection is
    // disconnected.
    m_hotSpot.reset();
    QDBusConnection::disconnectFromBus(m_connectionName);
}

bool DdeServer::start()
{
    if (!serverSwitchedOn(m_shell.session().settings())) {
        addToLog(QStringLiteral("Serveur arrêté (ServeurDDE = 0)"));
        return false;
    }
    // This is the same named connection privateConnection opened for the hot spot. It is not
    // connected when the bus is remote.
    QDBusConnection bus(m_connectionName);
    if (!bus.isConnected()) {
        addToLog(QStringLiteral("Pas de bus de session local : serveur arrêté"));
        return false;
    }
    if (!takeName())
        return false;
    // /System is exported only once a name is held. Its public slots (Execute, Request) and the
    // ItemChanged signal become reachable from other programs.
    bus.registerObject(QStringLiteral("/System"), m_object.get(),
                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
    addToLog(QStringLiteral("Serveur: ") + m_busName);
    return true;
}

// The first free name of org.velarin.<name>, <name>2, ...; never queued behind another program.
bool DdeServer::takeName()
{
    const QString base = busNameOf(m_application);
    QDBusConnectionInterface* bus = QDBusConnection(m_connectionName).interface();
    // For a base name B this tries B, B2, up to B9. With DontQueueService, a name already owned
    // does not answer ServiceRegistered, and neither does a failed call, so the next number is
    // tried. An empty base skips straight to the log line.
    for (int n = 1; !base.isEmpty() && n <= kNumberedNames; ++n) {
        const QString name = n == 1 ? base : base + QString::number(n);
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus->registerService(
            name, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
        if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
            m_busName = name;
            return true;
        }
    }
    addToLog(QStringLiteral("Aucun nom libre sur le bus : serveur arrêté"));
    return false;
}

void DdeServer::addToLog(const QString& entry)
{
    m_log.add(entry);
    // The whole log text is redrawn on each entry, and the window scrolls to its end.
    m_window->showLog(m_log.text());
}

QDBusMessage DdeServer::replyFor(const QDBusMessage& call, const ServerAnswer& answer)
{
    switch (answer.kind) {
    // Accepted gives an empty success reply. Busy and every other kind become D-Bus errors
    // carrying the answer's message, so the caller can tell a busy program from a refused command.
    case ServerAnswer::Accepted: return call.createReply();
    case ServerAnswer::Busy: return call.createErrorReply(SystemObject::kBusy, answer.message);
    default: return call.createErrorReply(SystemObject::kRefused, answer.message);
    }
}

// The other program hears the outcome of its command before any notice shows:
// notices wait until it has its answer; a question waits for the person, and
// the program with it.
void DdeServer::execute(const QString& command, const QDBusMessage& call, QDBusConnection connection)
{
    QtInteraction& ui = m_shell.interaction();
    // Notices raised while the command runs are held rather than shown, so no dialog blocks before
    // the reply is sent.
    ui.holdNotices();
    const ServerAnswer answer = m_commands.execute(command);
    ui.releaseNotices();
    // This answers the delayed reply that SystemObject::Execute set up, on the connection the call
    // came in on.
    connection.send(replyFor(call, answer));
    m_window->showLog(m_log.text());
    // A zero-delay single shot runs only once control is back in the event loop, after the reply
    // has gone out. The report is captured by value because answer ends with this method.
    QTimer::singleShot(0, this, [this, report = answer.report] {
        m_shell.interaction().showHeldNotices();
        if (!report.isEmpty())
            m_shell.session().reporter().reportError(report);
    });
}

std::optional<QString> DdeServer::request(const QString& item)
{
    // The identifier item is matched case-insensitively and answered even with no base open. Every
    // other item needs an open base.
    if (item.compare(kIdentifierItem, Qt::CaseInsensitive) == 0)
        return m_shell.ideas().currentIdentifier();
    if (!m_shell.session().ideaBase().isOpen())
        return std::nullopt;
    try {
        // Any exception while copying a field becomes an empty optional, which SystemObject turns
        // into a Refused error.
        return IdeaFields(m_shell.ideas(), *this).copy(item);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool DdeServer::modalWindowOpen() const
{
    return QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr;
}

void DdeServer::bringUpMainWindow()
{
    MainWindow* main = m_shell.mainWindow();
    if (!main)
        return;
    // showNormal restores a minimised window; raise and activateWindow then bring it ahead of the
    // others.
    if (main->isMinimized())
        main->showNormal();
    main->show();
    main->raise();
    main->activateWindow();
}

QString DdeServer::shownTitle() const { return m_shell.currentTitle(); }

QString DdeServer::shownText() const
{
    // With a main window, the text box's text is read. Otherwise the current idea's stored text is
    // converted from RTF to plain text.
    if (MainWindow* main = m_shell.mainWindow())
        return main->textBox()->text();
    return RtfToText(m_shell.ideas().idea().text);
}

QString DdeServer::clipboardText() const { return QGuiApplication::clipboard()->text(); }

void DdeServer::putClipboardText(const QString& text) { DesktopClipboard().put({text, {}, {}}); }

void DdeServer::copyShownIdea() { m_shell.ideaClipboard().copyIdea(); }

bool DdeServer::hasSomethingToSend(ServerVerb verb)
{
    switch (verb) {
    case ServerVerb::SendPlan:
        // A plan counts only when its document is non-empty and planHasContent also agrees. A list
        // needs at least one result; every other verb always has something.
        return !m_shell.plan().document().isEmpty() && m_shell.plan().planHasContent();
    case ServerVerb::SendList:
        return !m_shell.windows().resultList().isEmpty();
    default:
        return true;
    }
}

bool DdeServer::send(ServerVerb verb, const QString& document)
{
    return m_shell.textProduction().sendFromServer(verb, document);
}

void DdeServer::ideaShown()
{
    const QString id = m_shell.ideas().currentIdentifier();
    // Publishing happens only on a real change of identifier, so repeated ideaShown calls for the
    // same idea emit ItemChanged once.
    if (id == m_publishedId)
        return;
    m_publishedId = id;
    Q_EMIT m_object->ItemChanged(kIdentifierItem.toString(), id);
}

void DdeServer::linkBoxToggled(bool checked)
{
    QCheckBox* box = m_window->linkBox();
    // Unchecking closes the link and forgets any pending target, so a retry still on the timer
    // finds nothing to do.
    if (!checked) {
        m_hotSpot->close();
        m_hotSpotTarget.clear();
        box->setText(ServerWindow::kLinkCaption);
        return;
    }
    if (!openHotSpot()) {
        // The blocker stops setChecked(false) from re-entering this slot as an uncheck, which
        // would close the hot spot and reset the caption.
        const QSignalBlocker quiet(box);
        box->setChecked(false);
        return;
    }
    box->setText(ServerWindow::kUnlinkCaption);
    addToLog(QStringLiteral("Liaison établie avec le point chaud"));
}

bool DdeServer::openHotSpot()
{
    ErrorReporter& reporter = m_shell.session().reporter();
    // The link comes from the link part of the desktop clipboard. An empty one means no link was
    // copied.
    const QString text = DesktopClipboard().content().link;
    if (text.isEmpty()) {
        reporter.reportError(QStringLiteral("Pas de liaison DDE en attente."));
        return false;
    }
    const std::optional<LinkDescriptor> link = LinkDescriptor::parse(text);
    if (!link) {
        reporter.reportError(QStringLiteral("Format DDE inconnu ou incomplet."));
        return false;
    }
    // The loop repeats while the person answers Retry; open closes any earlier link on each try.
    // Every failure shows the broken caption along with the error.
    for (;;) {
        const QString error = m_hotSpot->open(*link);
        if (error.isEmpty())
            return true;
        m_window->linkBox()->setText(ServerWindow::kBrokenCaption);
        const int answer = reporter.showMessage(
            QStringLiteral("Erreur au cours la tentative d'établissement de la liaison DDE sur le point chaud:\r\n")
                + error,
            Msg::RetryCancel | Msg::Exclamation);
        if (answer != Msg::AnswerRetry)
            return false;
    }
}

// The value names the idea to show: the loop carries the request out, so
// values that follow each other quickly end in one change of idea.
void DdeServer::hotSpotValue(const QString& value)
{
    m_window->hotSpot()->setText(value);
    addToLog(QStringLiteral("Télécommande: ") + value);
    // Values are trimmed and uppercased before the check, so surrounding spaces or lower case
    // still match. An ill-formed value clears the pending target, and followHotSpot then does
    // nothing.
    const QString target = value.trimmed().toUpper();
    m_hotSpotTarget = IdGenerator::isWellFormed(target) ? target : QString();
    followHotSpot();
}

// The loop takes one request at a time and none during the pass after a save:
// the latest value is asked again at the next pass until the loop takes it.
void DdeServer::followHotSpot()
{
    // There is nothing to do without a target, or when the target is already the idea shown.
    if (m_hotSpotTarget.isEmpty() || m_hotSpotTarget == m_shell.ideas().currentIdentifier())
        return;
    m_shell.loop().requestIdea(Origin::Links, m_hotSpotTarget);
    // The loop records the request it accepted in state.requestTarget. A match means it was taken;
    // otherwise the single-shot timer asks again one tick later.
    if (m_shell.session().state.requestTarget == m_hotSpotTarget)
        m_hotSpotTarget.clear();
    else
        m_retry.start();
}

void DdeServer::hotSpotBroken()
{
    // Clearing the target makes a retry still pending on the timer return at once.
    m_hotSpotTarget.clear();
    QCheckBox* box = m_window->linkBox();
    {
        // The blocker keeps linkBoxToggled from running: the hot spot already closed itself before
        // emitting broken.
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }
    box->setText(ServerWindow::kBrokenCaption);
    const QString text = QStringLiteral("Rupture de la liaison avec le point chaud.");
    addToLog(text);
    m_shell.session().reporter().reportError(text, true);
}

} // namespace velarin::ui
