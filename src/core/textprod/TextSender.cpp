/*
 * Sends ideas and plans to a word-processing document through a link that is opened, used and
 * closed around each send. Every send first resolves the document against the base directory,
 * creates it from the default document when it is missing, then starts the link, retrying while
 * the person asks to. Ideas come from the host one at a time and are written by a WordSender built
 * per idea with the current options. currentDocument records the document of the last successful
 * link or plan send, and bringUpDocument reopens it.
 */
#include "core/textprod/TextSender.h"

#include "core/plans/PlanDocument.h"
#include "core/shell/FileUtils.h"
#include "core/shell/Session.h"
#include "core/shell/SettingKeys.h"
#include "core/textprod/WordCommands.h"
#include "core/textprod/DocumentComposer.h"
#include "core/textprod/WordLink.h"
#include "core/textprod/WordSender.h"

#include <QDir>
#include <QFileInfo>

namespace velarin {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// .docx and .odt are zip packages; every other name is written as RTF.
QString kindOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Example: "Plan.DOC" and "notes.txt" both give "rtf", while "Report.ODT" gives "odt".
    return suffix == u"docx" || suffix == u"odt" ? suffix : QStringLiteral("rtf");
}

} // namespace

QString TextSender::documentPath(const QString& document) const
{
    // Absolute paths, and any path when no base is open, pass through unchanged.
    if (QFileInfo(document).isRelative() && !m_session.state.baseDirectory.isEmpty())
        return m_session.state.baseDirectory + u'/' + document;
    return document;
}

// A default document named relative to the base directory, so that a base
// copied elsewhere takes the one beside it.
QString TextSender::defaultDocument() const { return documentPath(m_session.settings().text(BaseKeys::Texte::DefautDoc)); }

// The document exists, or is made from the default document.
bool TextSender::documentReady(const QString& document)
{
    if (QFileInfo::exists(document))
        return true;
    QString model = defaultDocument();
    // With no default document the person is asked to pick a model; a refusal, or a choice that
    // does not exist, ends without a document.
    if (!QFileInfo::exists(model)) {
        const int answer = m_session.reporter().showMessage(
            QStringLiteral("Ne trouve pas ") + QFileInfo(model).fileName() + QStringLiteral(" dans ")
                + m_session.state.baseDirectory
                + QStringLiteral("; Un nouveau document va être créé à partir d'un document que vous désignerez dans "
                                 "l'étape suivante."),
            Msg::YesNo | Msg::Exclamation);
        if (answer != Msg::AnswerYes)
            return false;
        const SendTarget target = m_host.chooseSendTarget();
        if (!target.chosen() || !QFileInfo::exists(target.path()))
            return false;
        model = target.path();
    }
    // A document of another kind than the model starts new, with the styles of
    // a send, in the looks that an RTF model gives them.
    if (kindOf(model) == kindOf(document)) {
        if (!copyFile(model, document, m_session.reporter()))
            return false;
    } else if (kindOf(model) == u"rtf") {
        QString error;
        if (!DocumentComposer::writeEmptyDocument(document, error, model)) {
            m_session.reporter().reportError(error);
            return false;
        }
    }
    const QString base = m_session.state.baseDirectory;
    // A result starting with ".." or still absolute means the model lies outside the base, and
    // then its full path is stored.
    const QString inBase = base.isEmpty() ? QString() : QDir(base).relativeFilePath(model);
    const bool inside = !inBase.isEmpty() && !inBase.startsWith(QLatin1String("..")) && QFileInfo(inBase).isRelative();
    m_session.settings().setText(BaseKeys::Texte::DefautDoc, inside ? inBase : model);
    return true;
}

bool TextSender::startLink(const QString& document)
{
    const QString application = WordCommands::kApplication;
    // Loops until the link starts, the application cannot be reached, or the person declines to
    // retry; only a successful start changes currentDocument and tells the host.
    for (;;) {
        QString error;
        bool noAnswer = false;
        if (m_link.start(application, document, error, noAnswer)) {
            currentDocument = document;
            m_host.linkOpened();
            return true;
        }
        if (noAnswer) {
            m_session.reporter().showMessage(QStringLiteral("L'application ") + application
                                                 + QStringLiteral(".EXE n'a pu être lancée.") + kCrLf
                                                 + QStringLiteral("Lancez-la et recommencez."),
                                             Msg::Ok | Msg::Exclamation);
            return false;
        }
        const int answer = m_session.reporter().showMessage(QStringLiteral("Le document ") + document
                                                                + QStringLiteral(" n'a pu être ouvert.") + kCrLf + error,
                                                            Msg::RetryCancel | Msg::Exclamation);
        if (answer != Msg::AnswerRetry)
            return false;
    }
}

bool TextSender::openWordLink(const QString& document)
{
    const QString path = documentPath(document);
    if (!documentReady(path)) {
        m_session.reporter().reportError(QStringLiteral("L'établissement de la liaison DDE avec ") + path
                                         + QStringLiteral(" a echoué."));
        return false;
    }
    return startLink(path);
}

bool TextSender::closeWordLink()
{
    QString error;
    if (m_link.end(error))
        return true;
    m_session.reporter().reportError(error, true);
    return false;
}

bool TextSender::sendIdea(int level)
{
    const IdeaToSend idea = m_host.currentIdea();
    WordSender sender(m_link, m_session.reporter(), options, m_session.state.wordVersion);
    const bool ok = sender.sendIdea(idea, level);
    if (onIdeaSent)
        onIdeaSent(idea, level);
    return ok;
}

bool TextSender::sendCurrentIdea(const QString& document)
{
    const AppSettings::Hold settingsRead(m_session.settings()); // the settings are read once per send
    m_host.saveCurrentIdea();
    if (!openWordLink(document))
        return false;
    // Level 0 for a single idea; the link is closed even when the send failed, and both must
    // succeed.
    const bool sent = sendIdea(0);
    return closeWordLink() && sent;
}

bool TextSender::sendIdeaList(const QString& document, const QStringList& identifiers)
{
    const AppSettings::Hold settingsRead(m_session.settings()); // the settings are read once per send
    if (!openWordLink(document))
        return false;
    // Each identifier's list entry is selected before its idea is reached; an idea that cannot be
    // reached is skipped, while a failed send stops the loop.
    for (int i = 0; i < identifiers.size(); ++i) {
        m_host.selectListEntry(i);
        if (m_host.reachIdea(identifiers[i]) && !sendIdea(0))
            break;
    }
    // An empty list still opens and closes the link but reports false.
    return closeWordLink() && !identifiers.isEmpty();
}

bool TextSender::planHasIdeas(const PlanDocument& plan)
{
    for (const PlanLine& line : plan.lines) {
        const QString id = line.cluq.trimmed();
        // Lines whose identifier is empty or starts with "P" are not counted as ideas.
        if (!id.isEmpty() && !id.startsWith(u'P'))
            return true;
    }
    return false;
}

bool TextSender::sendPlan(const PlanDocument& plan, bool hasContent, const ExpansionOptions& expansion,
                          const QString& document)
{
    const AppSettings::Hold settingsRead(m_session.settings()); // the settings are read once per send
    // The document becomes the current one only when the plan was sent.
    const QString previous = currentDocument;
    if (!openWordLink(document))
        return false;
    // startLink has already set currentDocument; the old value is put back here and replaced only
    // after a send whose link closed cleanly.
    currentDocument = previous;
    const bool sending = !plan.isEmpty() && hasContent;
    if (sending) {
        StatusIndicator& status = m_session.status();
        BusyGuard busy(status, QString());
        status.beginCancellable(QStringLiteral("Envoi en cours ..."));
        // Without a current line the expansion starts at the first; a current
        // line past the end (a plan shortened elsewhere) stands for the last.
        int line = expansion.fromFirst ? 0 : qBound(0, plan.currentLine, plan.count() - 1);
        while (line < plan.count()) {
            // Lets the interface run once per line so that a cancel request can arrive before the
            // next send.
            m_session.ui().yieldOnce();
            if (status.cancelRequested())
                break;
            const PlanLine& l = plan.lines[line];
            if (m_host.reachIdea(l.cluq.trimmed()) && !sendIdea(l.level))
                break;
            line = expansion.wholePlan ? line + 1 : plan.nextVisibleLine(line);
        }
        status.endCancellable();
    }
    // The link is closed whether or not anything was sent, so an empty plan, or one without
    // content, still returns false after the document was opened.
    const bool written = closeWordLink();
    if (sending && written)
        currentDocument = documentPath(document);
    return sending && written;
}

bool TextSender::bringUpDocument(const QString& planName)
{
    if (currentDocument == kProvisionalDocument)
        currentDocument = defaultDocumentName(planName);
    // Opening and closing the link makes sure the document exists, made from the default one if
    // need be, before the host opens it.
    if (!openWordLink(currentDocument))
        return false;
    if (!closeWordLink())
        return false;
    m_host.openDocument(currentDocument);
    return true;
}

QString TextSender::defaultDocumentName(const QString& planName)
{
    const qsizetype slash = planName.lastIndexOf(u'/');
    const QString file = planName.mid(slash + 1);
    const qsizetype point = file.indexOf(u'.');
    // A plan name with no dot in its file part, or with a dot at its start, keeps the provisional
    // document.
    if (planName.isEmpty() || planName == u"Prov.pln" || point <= 0)
        return kProvisionalDocument;
    // The directory is kept and everything from the file name's first dot is replaced:
    // "/b/Projet.v2.pln" gives "/b/Projet.DOC"; with no slash, slash is -1 and the whole name is
    // the file.
    return planName.left(slash + 1) + file.left(point) + QStringLiteral(".DOC");
}

} // namespace velarin
