/*
 * Routes the program's text sends, from main window commands, the plan window's expansion menu,
 * the list window's button and server requests, to one TextSender, and answers the sender's
 * questions as its SendHost. Before each send the options are read from the settings, once per
 * base directory. The current document and the last chosen directory carry over from one send to
 * the next. opener shows a document through the live office link when that works, else through
 * xdg-open.
 */
#include "ui/textprod/TextProduction.h"

#include "core/textprod/IdeaToSendReader.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/objects/ObjectCommands.h"
#include "ui/plans/PlanWindow.h"
#include "ui/search/ListWindow.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/SecondaryWindows.h"
#include "ui/textprod/SendToDialog.h"

#include <QActionGroup>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QToolButton>

namespace velarin::ui {

TextProduction::TextProduction(ProgramShell& shell)
    : m_shell(shell), m_partner(OfficeHelper::installedProgram(), m_officeWait), m_sender(shell.session(), m_partner, *this)
{
    m_partner.follow(m_sender.options);
    opener = [this](const QString& path) {
        QString error;
        // The error text from bringUp is not shown; any failure of the live link falls back to
        // xdg-open.
        if (m_partner.liveAvailable() && m_partner.bringUp(path, error))
            return;
        QProcess::startDetached(QStringLiteral("xdg-open"), {path});
    };
}

bool TextProduction::handles(MainCommand command)
{
    // Exactly these four commands are handled by runMainCommand; it returns false for any other.
    return command == MainCommand::SendText || command == MainCommand::SendTextTo || command == MainCommand::SendIdea
           || command == MainCommand::OpenDocument;
}

void TextProduction::readOptions()
{
    const QString base = m_shell.session().state.baseDirectory;
    // Rereads after the base directory changes; a later send on the same base keeps the options
    // already read.
    if (m_optionsRead && base == m_optionsBase)
        return;
    m_sender.options.read(m_shell.session().settings());
    m_optionsBase = base;
    m_optionsRead = true;
}

QString TextProduction::planName() const { return m_shell.plan().document().name; }

bool TextProduction::runMainCommand(MainCommand command)
{
    readOptions();
    switch (command) {
    case MainCommand::SendText:
    case MainCommand::SendIdea:
        // A send from the main window ignores what remains of its errors.
        if (m_sender.sendCurrentIdea(m_sender.currentDocument))
            openDocument(m_sender.currentDocument);
        return true;
    case MainCommand::SendTextTo: {
        const SendTarget target = chooseSendTarget();
        // A cancelled dialog sends nothing; after a successful send the chosen path becomes the
        // current document for the next sends.
        if (target.chosen() && m_sender.sendCurrentIdea(target.path())) {
            m_sender.currentDocument = target.path();
            openDocument(target.path());
        }
        return true;
    }
    case MainCommand::OpenDocument:
        m_sender.bringUpDocument(planName());
        return true;
    default:
        return false;
    }
}

void TextProduction::attachPlanWindow(PlanWindow& window)
{
    QMenu* menu = window.expansionMenu();
    // Cleared first so a window attached again does not get its actions twice.
    menu->clear();
    // Makes two exclusive checkable actions with the first checked and returns the second, since
    // expansion() asks only whether the second is checked.
    auto pair = [&](const char* firstName, const QString& first, const char* secondName, const QString& second) {
        auto* group = new QActionGroup(menu);
        QAction* a = menu->addAction(first);
        QAction* b = menu->addAction(second);
        a->setObjectName(QString::fromLatin1(firstName));
        b->setObjectName(QString::fromLatin1(secondName));
        for (QAction* action : {a, b}) {
            action->setCheckable(true);
            group->addAction(action);
        }
        a->setChecked(true); // the choice of each loading of the window
        return b;
    };
    // m_wholePlan is "Tout le &plan" and m_fromFirst is "A partir du &premier paragraphe".
    m_wholePlan = pair("MnuExpanseSeul", QStringLiteral("&Expansé seulement"), "MnuToutPlan", QStringLiteral("Tout le &plan"));
    menu->addSeparator();
    m_fromFirst = pair("MnuParaCourant", QStringLiteral("A Partir du Paragraphe &courant"), "MnuPremierPara",
                       QStringLiteral("A partir du &premier paragraphe"));
    connect(&window, &PlanWindow::sendTextRequested, this, &TextProduction::sendPlan);
    window.setSendTextAvailable(true);
}

void TextProduction::attachListWindow(ListWindow& window)
{
    // Nothing is connected when the list window has no such button.
    if (auto* button = window.findChild<QToolButton*>(QStringLiteral("Command_Word")))
        connect(button, &QToolButton::clicked, this, &TextProduction::sendIdeaList);
}

void TextProduction::sendIdeaList()
{
    readOptions();
    // The list is sent only into a document already set by a plan or idea send.
    if (m_sender.currentDocument.isEmpty()) {
        m_shell.session().reporter().reportError(
            QStringLiteral("Définir d'abord le document courant en envoyant un plan ou une idée"));
        return;
    }
    m_sender.sendIdeaList(m_sender.currentDocument, m_shell.windows().resultList());
}

bool TextProduction::sendFromServer(ServerVerb verb, const QString& document)
{
    readOptions();
    // An empty document means the current one; when both are empty nothing is sent and false is
    // returned.
    const QString target = document.isEmpty() ? m_sender.currentDocument : document;
    if (target.isEmpty())
        return false;
    switch (verb) {
    case ServerVerb::SendIdea:
        return m_sender.sendCurrentIdea(target);
    case ServerVerb::SendPlan:
        return m_sender.sendPlan(m_shell.plan().document(), m_shell.plan().planHasContent(), expansion(), target);
    case ServerVerb::SendList:
        return m_sender.sendIdeaList(target, m_shell.windows().resultList());
    default:
        return false;
    }
}

ExpansionOptions TextProduction::expansion() const
{
    // Before any plan window is attached both actions are null, so both options are false.
    return {m_wholePlan && m_wholePlan->isChecked(), m_fromFirst && m_fromFirst->isChecked()};
}

void TextProduction::sendPlan(bool chooseDocument)
{
    readOptions();
    QString document = TextSender::defaultDocumentName(planName());
    if (chooseDocument) {
        const SendTarget target = chooseSendTarget();
        // A cancelled dialog sends nothing; else the chosen path replaces the name made from the
        // plan.
        if (!target.chosen())
            return;
        document = target.path();
    }
    m_sender.sendPlan(m_shell.plan().document(), m_shell.plan().planHasContent(), expansion(), document);
}

void TextProduction::saveCurrentIdea()
{
    m_shell.ideas().readWindows();
    m_shell.ideas().editor().saveAndKeepEditing(m_shell.ideas().idea().analysisAllowed);
}

bool TextProduction::reachIdea(const QString& identifier)
{
    // changeIdea succeeding is not enough: the current identifier must also equal the one asked
    // for.
    return m_shell.ideas().changeIdea(identifier) && m_shell.ideas().currentIdentifier() == identifier;
}

IdeaToSend TextProduction::currentIdea()
{
    // readWindows is called before reading the idea, as saveCurrentIdea does before saving.
    m_shell.ideas().readWindows();
    return readIdeaToSend(m_shell.ideas());
}

void TextProduction::selectListEntry(int index) { m_shell.windows().selectResult(index); }

SendTarget TextProduction::chooseSendTarget()
{
    readOptions();
    if (m_lastDirectory.isEmpty())
        m_lastDirectory = m_shell.session().state.baseDirectory;
    QString name = m_sender.currentDocument;
    if (name == TextSender::kProvisionalDocument)
        name = TextSender::defaultDocumentName(planName());
    // "&Objet" is offered with a companion program of objects.
    const bool objectOffered = m_shell.objects().links().active();
    SendToDialog dialog(m_sender.options, m_shell.session().settings(), m_shell.session().reporter(), m_lastDirectory,
                        QFileInfo(name).fileName(), objectOffered, m_shell.mainWindow());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The directory is remembered only when the dialog was accepted.
    m_lastDirectory = dialog.target().directory;
    return dialog.target();
}

void TextProduction::linkOpened()
{
    MainWindow* main = m_shell.mainWindow();
    // A maximized main window is brought back to normal size when the link opens.
    if (main && main->isMaximized())
        main->showNormal();
}

// The path goes through the sender's documentPath before reaching the opener.
void TextProduction::openDocument(const QString& path) { opener(m_sender.documentPath(path)); }

} // namespace velarin::ui
