/*
 * Connects the idea workspace to the companion program and carries files both ways.
 * connectObjectServer drops any old server, reads AppName and Topic, passes the name through the
 * consent check, and keeps retrying while the person asks. showIdeaObject opens the shown idea's
 * object through openObject, which resolves and screens the file before it sends Open and then
 * Play. linkObject and unlinkObject only set a pending value on the idea in edit, which is marked
 * modified for later saving. m_openedIdea and m_openedFile remember the last object opened;
 * clearing m_openedIdea forces the next show to open it again.
 */
#include "core/objects/ObjectLinks.h"

#include "core/ideas/IdeaWorkspace.h"
#include "core/objects/ObjectFiles.h"
#include "core/objects/ObjectProgramConsent.h"
#include "core/shell/MountedVolume.h"
#include "core/shell/Session.h"
#include "core/shell/StatusIndicator.h"

namespace velarin {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
// The buttons and the icon are combined as int flags for showMessage.
constexpr int kQuestion = int{Msg::YesNo} | Msg::Question;
constexpr int kRetryQuestion = int{Msg::RetryCancel} | Msg::Exclamation;
} // namespace

bool ObjectLinks::connectObjectServer()
{
    // The old server is dropped first, so a failed connection leaves every object feature off.
    m_server.reset();
    m_openedIdea.clear();
    const AppSettings& settings = m_ws.session().settings();
    const QString named = settings.text(BaseKeys::Tavole::AppName).trimmed();
    const QString topic = settings.text(BaseKeys::Tavole::Topic).trimmed();
    // Without AppName, no consent question is asked and nothing is connected.
    if (named.isEmpty())
        return false;
    const QString appName =
        ObjectProgramConsent(settings, m_ws.session().reporter()).program(settings.baseDirectory(), named);
    // Each failure shows the error; only the Retry answer tries again, and any other answer ends
    // with false.
    for (;;) {
        QString error;
        m_server = m_connector.connect(appName, topic, error);
        if (m_server)
            return true;
        const QString text = QStringLiteral("La liaison avec ") + appName + QLatin1Char('|') + topic
            + QStringLiteral(" ne peut être établie:") + kCrLf + error;
        if (m_ws.session().reporter().showMessage(text, kRetryQuestion) != Msg::AnswerRetry)
            return false;
    }
}

void ObjectLinks::reportFailure(const QString& verb, const QString& file, const QString& error)
{
    m_ws.session().reporter().reportError(QStringLiteral("La commande: ") + kCrLf + verb + QLatin1Char(' ') + file
                                          + kCrLf + QStringLiteral(" n'a pu être exécutée.") + kCrLf + error);
}

bool ObjectLinks::send(const QString& verb, const QString& file)
{
    QString error;
    bool sent = false;
    {
        // The busy state covers only the call to the server; it ends with the block, before any
        // failure is reported.
        const BusyGuard busy(m_ws.session().status(), QStringLiteral("Envoi d'une commande DDE"));
        // Any verb other than "Open" is sent as play.
        sent = verb == u"Open" ? m_server->open(file, error) : m_server->play(file, error);
    }
    if (!sent)
        reportFailure(verb, file, error);
    return sent;
}

void ObjectLinks::showIdeaObject()
{
    const CurrentIdea& idea = m_ws.idea();
    const QString file = idea.objectFile.trimmed();
    m_view.showObjectIndicator(m_server && !file.isEmpty());
    if (!m_server || file.isEmpty()) {
        m_openedIdea.clear();
        return;
    }
    // The same idea with the same file is not opened twice; a new file or a cleared m_openedIdea
    // lets it open again.
    if (idea.id == m_openedIdea && file == m_openedFile)
        return; // shown again without another idea between: opened already
    m_openedIdea = idea.id;
    m_openedFile = file;
    const QString path = ObjectFiles::inBase(file, m_ws.session().settings().baseDirectory());
    // Paths that are not local are opened only when every object is shown.
    if (m_showAll || isLocalPath(path))
        openObject(path);
}

void ObjectLinks::openObject(const QString& named)
{
    QString error;
    const QString file = ObjectFiles::target(named, error);
    if (file.isEmpty()) {
        reportFailure(QStringLiteral("Open"), named, error);
        return;
    }
    if (ObjectFiles::isRefused(file)) {
        m_ws.session().reporter().reportError(
            QStringLiteral("Les programmes et les lanceurs ne sont jamais ouverts comme objets:") + kCrLf + file);
        return;
    }
    // Play is sent only after Open succeeded and only when play is on.
    if (send(QStringLiteral("Open"), file) && m_play)
        send(QStringLiteral("Play"), file);
}

bool ObjectLinks::canLink() const { return m_server && m_ws.idea().inEdit && !m_ws.readOnly(); }

bool ObjectLinks::canUnlink() const { return canLink() && !m_ws.idea().objectFile.trimmed().isEmpty(); }

int ObjectLinks::objectFieldSize()
{
    const TableDef table = m_ws.database().tableDef(IdeaRecord::kTable);
    const int pos = table.fieldIndex(QStringLiteral("SYSObjFile"));
    // A base without the field gives 0, which linkObject takes as no limit on the name's length.
    return pos < 0 ? 0 : table.fields[pos].size;
}

void ObjectLinks::setPendingObject(const QString& file)
{
    CurrentIdea& idea = m_ws.idea();
    idea.objectFile = file;
    idea.objectFileChanged = true;
    m_ws.editor().markModified();
    // Clearing the opened idea makes the next show open the new file.
    m_openedIdea.clear();
    m_view.showObjectIndicator(!file.isEmpty());
}

void ObjectLinks::linkObject()
{
    CurrentIdea& idea = m_ws.idea();
    ErrorReporter& errors = m_ws.session().reporter();
    if (!m_server)
        return;
    const QString current = idea.objectFile.trimmed();
    // An existing link is replaced only when the person answers Yes.
    if (!current.isEmpty()
        && errors.showMessage(QStringLiteral("L'idée courante est déjà liée à l'objet:") + kCrLf + current + kCrLf
                                  + QStringLiteral("Voulez-vous la lier à l'objet courant?"),
                              kQuestion)
            != Msg::AnswerYes)
        return;
    QString file;
    QString error;
    if (!m_server->currentObject(file, error)) {
        errors.reportError(QStringLiteral("Impossible de lier: ") + error, true);
        return;
    }
    file = file.trimmed();
    // An empty answer from the program means nothing to link, so no message is shown.
    if (file.isEmpty())
        return;
    const int size = objectFieldSize();
    // For example, with a size of 80, a 95-character name is refused and the idea keeps its old
    // link.
    if (size > 0 && file.size() > size) {
        errors.reportError(QStringLiteral("Impossible de lier: le nom du fichier dépasse %1 caractères:").arg(size)
                               + kCrLf + file,
                           true);
        return;
    }
    setPendingObject(file);
}

void ObjectLinks::unlinkObject()
{
    const QString current = m_ws.idea().objectFile.trimmed();
    if (current.isEmpty())
        return;
    if (m_ws.session().reporter().showMessage(QStringLiteral("Voulez-vous supprimer définitivement le lien de l'objet:")
                                                  + kCrLf + current + kCrLf + QStringLiteral(" à l'idée courante?"),
                                              kQuestion)
        != Msg::AnswerYes)
        return;
    // The empty name is the pending unlink; it is kept like any other edit of the idea.
    setPendingObject(QString());
}

void ObjectLinks::setShowAll(bool showAll)
{
    m_showAll = showAll;
    if (showAll) {
        // Turning the option on shows the current object again at once; turning it off reopens
        // nothing.
        m_openedIdea.clear();
        showIdeaObject();
    }
}

void ObjectLinks::setPlay(bool play)
{
    m_play = play;
    if (play) {
        m_openedIdea.clear();
        showIdeaObject();
    }
}

} // namespace velarin
