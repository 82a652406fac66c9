/*
 * Owns the program's session and every window adapter, and drives the program from start-up to its
 * end. Members are built in declaration order. The command drivers, which take the shell, come
 * after the members they use. start shows a splash, reads the profile, creates the main window and
 * opens a base; it then shows the main window and starts the 50 ms tick that runs the main loop.
 * Main window commands reach runMainCommand, where the drivers are offered each command in turn.
 * Errors from the tick, the commands and the idea view go to handleGlobalError, which stops the
 * tick and then either ends the program or shows the main window again.
 */
#include "ui/shell/ProgramShell.h"

#include "core/ideas/IdGenerator.h"
#include "core/references/ReferenceLinkAll.h"
#include "core/richtext/RtfToText.h"
#include "core/storage/base/BaseStartup.h"
#include "core/storage/base/IdeaBase.h"
#include "ui/links/IdeaLinksDriver.h"
#include "ui/dde/DdeServer.h"
#include "ui/dde/ServerWindow.h"
#include "ui/exchange/ExchangeCommands.h"
#include "ui/mainwindow/ButtonBar.h"
#include "ui/mainwindow/MainIdeaView.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/objects/IdeaClipboardCommands.h"
#include "ui/objects/ObjectCommands.h"
#include "ui/printing/ShellPrinting.h"
#include "ui/references/ReferenceWindowHost.h"
#include "ui/richtext/RichTextBox.h"
#include "ui/search/SimilarIdeasDriver.h"
#include "ui/search/WordSearchDriver.h"
#include "ui/shell/SecondaryWindows.h"
#include "ui/shell/SplashWindow.h"
#include "ui/textprod/TextProduction.h"
#include "ui/sql/SqlCommands.h"
#include "ui/config/ConfigCommands.h"

#include <QAction>
#include <QApplication>
#include <QThread>

#include <exception>

namespace velarin::ui {

// Initialisation follows the declaration order, not this list. m_ui and m_session are declared
// first, so the session exists for everything after it, and m_links is declared before m_ideas,
// which receives it.
ProgramShell::ProgramShell(const Clock& clock, const QString& profilePath)
    : m_session(m_ui, clock, profilePath),
      m_ideas(m_session, m_session.ideaBase(), m_session.keyAnalyzer(), m_links),
      m_loop(m_session, m_loopViews),
      m_lifecycle(m_session, m_sessionEnd),
      m_opening(m_session, m_baseViews),
      m_dialog(m_session, m_legend),
      m_plan(m_session, m_planHost),
      m_recentPlans(m_session.settings()),
      m_planFiles(m_plan, &m_recentPlans)
{
    m_tick.setInterval(kTickMilliseconds);
    // Each tick runs through guarded, so an exception from the loop reaches handleGlobalError
    // instead of the event loop.
    connect(&m_tick, &QTimer::timeout, this, [this] { guarded([this] { m_loop.tick(); }); });
    // After the path dialog is shown, the splash is repainted if it is still up.
    m_dialog.afterShown = [this] {
        if (m_splash)
            m_splash->repaint();
    };
    // The drivers are created after all value members they reach through the shell. onHelp reads
    // m_config only when called, after ConfigCommands exists.
    m_wordSearch = std::make_unique<WordSearchDriver>(*this);
    m_similar = std::make_unique<SimilarIdeasDriver>(*this);
    m_text = std::make_unique<TextProduction>(*this);
    m_printing = std::make_unique<ShellPrinting>(*this);
    m_windows = std::make_unique<SecondaryWindows>(*this);
    m_sql = std::make_unique<SqlCommands>(*this);
    m_config = std::make_unique<ConfigCommands>(*this);
    m_dialog.onHelp = [this](int context) { m_config->help().showContext(context); };
    m_ideaLinks = std::make_unique<IdeaLinksDriver>(*this);
    m_objects = std::make_unique<ObjectCommands>(*this);
    m_ideaClipboard = std::make_unique<IdeaClipboardCommands>(*this);
    // The destructor removes ObjectCommands from the observers before either is destroyed.
    m_observers.add(m_objects.get());
    m_exchanges = std::make_unique<ExchangeCommands>(*this);
    connectIdeas();
    // The DDE server is created and started last, once every command it may drive exists.
    m_dde = std::make_unique<DdeServer>(*this);
    m_dde->start();
}

void ProgramShell::connectIdeas()
{
    // The workspace reports to the shared observer list that the windows join, and gets the
    // session's tracker.
    m_ideas.observer = &m_observers;
    m_ideas.tracker = &m_session.tracker();
}

bool ProgramShell::quit()
{
    // When quitApplication returns false, the program keeps running and nothing else happens.
    if (!m_lifecycle.quitApplication())
        return false;
    endProgram();
    return true;
}

// The windows go before the plan files and the main window they use.
ProgramShell::~ProgramShell()
{
    // The windows and the SQL commands are destroyed here, before any other member. ObjectCommands
    // leaves the observer list while both it and the list still exist.
    m_windows.reset();
    m_sql.reset();
    m_observers.remove(m_objects.get());
}

bool ProgramShell::start(const QStringList& arguments)
{
    try {
        // A false result, such as a cancelled base dialog, ends the program before the main window
        // shows.
        if (!startUpToBase(arguments))
            return false;
    } catch (const std::exception& e) {
        // An error before the main window shows carries on at the new idea.
        if (m_lifecycle.handleGlobalError(QString::fromUtf8(e.what())) == Lifecycle::ErrorAction::Quit)
            return false;
    }
    // This point is reached after a successful start-up and after an error whose handling carries
    // on; the busy status begun in startUpToBase ends here.
    m_session.status().endBusy();
    showMainWindow();
    return true;
}

bool ProgramShell::startUpToBase(const QStringList& arguments)
{
    // starting stays true until showMainWindow clears it, once the main window and the first idea
    // are shown.
    m_session.state.starting = true;
    m_session.status().beginBusy(QStringLiteral("Initialisations en cours"));
    m_splash = std::make_unique<SplashWindow>();
    m_splash->adjustSize();
    m_splash->show();
    m_splash->repaint();

    // The auto-save interval is counted from start-up.
    m_session.state.lastAutoSave = m_session.now();
    m_session.readStartupProfile();
    // createMainWindow also makes the main window the interaction's parent window, so the boxes
    // asked for during the opening have it as parent.
    createMainWindow();

    BaseStartup startup(m_session, m_opening, m_dialog);
    // An outline file met during the opening is loaded as the program's plan; outlineToShow then
    // names it for showMainWindow.
    startup.loadOutline = [this](const QString& path) { return m_planFiles.loadPlan(path); };
    const bool opened = startup.openStartupBase(arguments);
    m_outlineToShow = startup.outlineToShow();
    // On failure the busy status and the splash are cleared here, because start returns without
    // showing the main window.
    if (!opened) {
        m_session.status().endBusy();
        m_splash.reset();
        return false;
    }
    if (m_splash)
        m_splash->repaint();
    return true;
}

void ProgramShell::createMainWindow()
{
    // When this runs again, the old view leaves the observers and is destroyed before the window
    // it shows is replaced.
    if (m_ideaView) { // the view goes before the window it shows
        m_observers.remove(m_ideaView.get());
        m_ideaView.reset();
    }
    m_main = std::make_unique<MainWindow>();
    m_main->placeAtStart();
    m_main->setWindowTitle(m_session.state.applicationTitle);
    // The close box's callback returns whether the program ends, which happens only when the
    // lifecycle accepts.
    m_main->onCloseBox = [this] {
        if (!m_lifecycle.closeBoxPressed())
            return false;
        endProgram();
        return true;
    };
    // From here on the interaction's boxes are parented to this window.
    m_ui.setParentWindow(m_main.get());
    m_main->setLegend(&m_legend);
    m_main->setInteraction(&m_ui);
    m_main->applyMenuSet(m_session.state.menusComplete, m_session.state.exclusiveMode);
    m_ideaView = std::make_unique<MainIdeaView>(*m_main, m_ideas);
    m_ideaView->onError = [this](const QString& errorText) { handleGlobalError(errorText); };
    m_observers.add(m_ideaView.get());
    // Commands run through guarded, so an exception from any driver reaches the global error
    // handler.
    connect(m_main.get(), &MainWindow::commandRequested, this,
            [this](MainCommand command) { guarded([this, command] { runMainCommand(command); }); });
    connect(m_main.get(), &MainWindow::menuSetChanged, this, [this](bool complete) {
        m_session.state.menusComplete = complete;
        m_windows->menuSetChanged(complete);
    });
    // Choosing a place stores it, then asks the loop for the idea aimed at by the button bar.
    connect(m_main->buttonBar(), &ButtonBar::placeChosen, this, [this](int place) {
        m_barPlace = place;
        m_loop.requestIdea(Origin::ButtonBar, m_loopViews.buttonBarTarget());
    });
    // Activating the bar shows the current idea's place; with false, an absent idea leaves the
    // scroll bar as it is.
    connect(m_main->buttonBar(), &ButtonBar::activated, this,
            [this] { showBarPlace(m_ideas.currentIdentifier(), false); });
    // The shell enables these commands itself; the drivers below enable their own.
    for (MainCommand c : {MainCommand::Keys, MainCommand::IdeaList, MainCommand::KeySearch, MainCommand::Plan,
                          MainCommand::CentredKeySearch, MainCommand::HideKeySearch, MainCommand::Compact,
                          MainCommand::Repair, MainCommand::Sql, MainCommand::Reference,
                          MainCommand::LinkAllReferences, MainCommand::WordSearch, MainCommand::Replace,
                          MainCommand::FindNext, MainCommand::ReplaceNext, MainCommand::EndSearch,
                          MainCommand::Similar, MainCommand::SimilarToCopy, MainCommand::SendText,
                          MainCommand::SendTextTo, MainCommand::SendIdea, MainCommand::OpenDocument,
                          MainCommand::Print, MainCommand::PrinterSetup, MainCommand::WaitToPrint,
                          MainCommand::ShowDdeServer, MainCommand::RestoreBackup})
        m_main->setCommandAvailable(c, true);
    addNaturalSearchEntry();
    if (m_config)
        m_config->offerCommands();
    m_ideaLinks->attachMainWindow(*m_main);
    m_objects->attach(*m_main);
    for (MainCommand c : IdeaClipboardCommands::kCommands)
        m_main->setCommandAvailable(c, true);
    m_exchanges->attach(*m_main);
    // The saved queries are shown again, so a new main window gets the menus of the open base.
    if (m_sql)
        m_sql->showQueryMenus(m_queries);
}

// Only std::exception is caught; any other exception passes through.
template <class Work>
void ProgramShell::guarded(Work work)
{
    try {
        work();
    } catch (const std::exception& e) {
        handleGlobalError(QString::fromUtf8(e.what()));
    }
}

void ProgramShell::addNaturalSearchEntry()
{
    QAction* similar = m_main->action(MainCommand::Similar);
    // The entry is created hidden and owned by the Similar action's parent.
    auto* natural = new QAction(QStringLiteral("&Naturelle..."), similar->parent());
    natural->setObjectName(QStringLiteral("MnuSelNaturelle"));
    natural->setVisible(false);
    m_main->addAction(natural);
    connect(natural, &QAction::triggered, this, [this] { guarded([this] { m_similar->fromTypedText(); }); });
}

bool ProgramShell::runSearchCommand(MainCommand command)
{
    if (command == MainCommand::Similar || command == MainCommand::SimilarToCopy) {
        // Similar searches from the current idea; SimilarToCopy searches from the clipboard.
        command == MainCommand::Similar ? m_similar->fromCurrentIdea() : m_similar->fromClipboard();
        return true;
    }
    if (command == MainCommand::WordSearch || command == MainCommand::Replace) {
        m_wordSearch->startSearch(command == MainCommand::Replace);
        return true;
    }
    if (command != MainCommand::FindNext && command != MainCommand::ReplaceNext && command != MainCommand::EndSearch)
        return false;
    // Without a running search, FindNext, ReplaceNext and EndSearch are still taken, but they do
    // nothing.
    WordSearch* search = m_wordSearch->search();
    if (!search)
        return true;
    if (command == MainCommand::FindNext)
        search->findNext();
    else if (command == MainCommand::ReplaceNext)
        search->replaceAndNext();
    else if (command == MainCommand::EndSearch)
        search->stop();
    return true;
}

void ProgramShell::runMainCommand(MainCommand command)
{
    // The drivers are asked in this order, and the first one that returns true ends the dispatch,
    // so a command two drivers accept goes only to the first.
    if (runSearchCommand(command) || m_printing->runMainCommand(command) || m_config->runMainCommand(command)
        || m_objects->run(command) || m_ideaClipboard->run(command))
        return;
    switch (command) {
    case MainCommand::Directory:
        chooseAnotherBase();
        break;
    case MainCommand::Keys:
        m_windows->showKeys();
        break;
    case MainCommand::IdeaList:
        m_windows->showList();
        break;
    case MainCommand::KeySearch:
        m_windows->showKeySearch();
        break;
    case MainCommand::CentredKeySearch:
        m_windows->showKeySearchCentred();
        break;
    case MainCommand::HideKeySearch:
        m_windows->hideKeySearch();
        break;
    case MainCommand::Plan:
        m_windows->showPlan();
        break;
    case MainCommand::Quit:
        quit();
        break;
    case MainCommand::Compact:
        m_maintenance.compactBase();
        break;
    case MainCommand::Repair:
        m_maintenance.repairBase();
        break;
    case MainCommand::RestoreBackup:
        m_maintenance.restoreBackup();
        break;
    case MainCommand::Sql:
        m_windows->hideKeySearch();
        m_answerSheets.openBuilder();
        break;
    case MainCommand::Reference:
        m_windows->references().showForCurrentIdea();
        break;
    case MainCommand::ShowDdeServer:
        m_dde->window().show();
        m_dde->window().raise();
        break;
    case MainCommand::LinkAllReferences:
        linkAllReferences(m_ideas);
        break;
    default:
        // A command nothing above took is offered to the exchanges, then to text production.
        if (m_exchanges->run(command))
            break;
        m_text->runMainCommand(command); // the commands of the other windows join as they are built
    }
}

void ProgramShell::applyMenuSet(bool complete)
{
    // Either the window or the view may not exist yet. The view rereads its ticks after the menus
    // change.
    if (m_main)
        m_main->applyMenuSet(complete, m_session.state.exclusiveMode);
    if (m_ideaView)
        m_ideaView->readTicks();
}

void ProgramShell::showMainWindow()
{
    // After an error hit before the main window existed, the window is created here.
    if (!m_main)
        createMainWindow();
    // From here on the path dialog is parented to the main window.
    m_dialog.parent = m_main.get();
    m_main->showMaximized();
    loadNewIdea();
    m_splash.reset();
    // An outline loaded at start opens the plan window.
    if (!m_outlineToShow.isEmpty())
        m_windows->showPlan();
    m_session.state.sessionStart = m_session.now();
    m_session.state.starting = false;
    // The tick starts only here, so the loop does not run during start-up or while an error box is
    // up.
    m_tick.start();
}

void ProgramShell::loadNewIdea()
{
    // With no open base there is no idea to load.
    if (!m_session.ideaBase().isOpen())
        return;
    m_ideas.editor().loadIdea(m_ideas.rows(), IdGenerator::kNew);
}

bool ProgramShell::chooseAnotherBase()
{
    if (!m_lifecycle.endSessionWork())
        return false;
    const bool opened = m_opening.chooseAnotherBase(m_dialog);
    // A base that was closed and opened again shows a new idea.
    if (opened || m_ideas.currentIdentifier().isEmpty())
        loadNewIdea();
    return opened;
}

void ProgramShell::forgetShownIdea()
{
    // A request for an idea of the closed base is not carried out in another.
    m_session.state.pendingRequest = 0;
    m_session.state.requestTarget.clear();
    m_reference.forget();
    // The shown idea becomes an empty one and the observers are told, so the windows drop it.
    m_ideas.idea() = CurrentIdea();
    m_ideas.notifyShown();
}

void ProgramShell::setQueryMenus(const QueryMenuItems& items)
{
    // The items are kept so that a main window created later shows them too.
    m_queries = items;
    m_windows->setSavedFilters(items.filter);
    m_sql->showQueryMenus(items);
}

void ProgramShell::clearQueryMenus()
{
    m_queries = {};
    m_windows->clearSavedFilters();
    m_sql->showQueryMenus(m_queries);
}

void ProgramShell::showBarPlace(const QString& target, bool absentDisables)
{
    if (!m_main)
        return;
    const QStringList list = m_windows->resultList();
    // indexOf gives -1 when target is absent. With the list {A, B, C}, target B gives place 1 and
    // size 3; target Z with absentDisables gives size 0 and place -1.
    const int place = int(list.indexOf(target));
    m_main->buttonBar()->setListState(place < 0 && absentDisables ? 0 : int(list.size()), place);
}

QString ProgramShell::currentTitle() const
{
    if (m_main)
        return m_main->titleBox()->text();
    // Without the main window, the title comes from the idea's stored rich text converted to plain
    // text.
    return RtfToText(m_ideas.idea().title);
}

void ProgramShell::handleGlobalError(const QString& errorText)
{
    // The loop waits while the person reads: the work that failed is not
    // tried again behind the box; the loop starts again with the new idea.
    m_tick.stop();
    // On Quit the program ends. Otherwise showMainWindow creates the window if needed, loads a new
    // idea and restarts the tick.
    if (m_lifecycle.handleGlobalError(errorText) == Lifecycle::ErrorAction::Quit) {
        endProgram();
        return;
    }
    showMainWindow();
}

void ProgramShell::endProgram()
{
    // The tick stops first, so no loop work runs while the program ends.
    m_tick.stop();
    // Outside the event loop (the program is still starting) there is no loop to
    // end; asking anyway would end the next one at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

} // namespace velarin::ui
