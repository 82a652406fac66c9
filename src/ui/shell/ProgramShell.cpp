#include "ui/shell/ProgramShell.h"

#include "core/storage/BaseStartup.h"
#include "core/storage/IdeaBase.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/shell/SplashWindow.h"

#include <QApplication>
#include <QThread>

#include <exception>

namespace velarin::ui {

ProgramShell::ProgramShell(const Clock& clock, const QString& profilePath)
    : m_session(m_ui, clock, profilePath),
      m_loop(m_session, *this),
      m_lifecycle(m_session, *this),
      m_opening(m_session, *this),
      m_dialog(m_session, m_legend),
      m_plan(m_session, *this),
      m_recentPlans(m_session.settings()),
      m_planFiles(m_plan, &m_recentPlans)
{
    m_tick.setInterval(kTickMilliseconds);
    connect(&m_tick, &QTimer::timeout, this, [this] { m_loop.tick(); });
    m_dialog.afterShown = [this] {
        if (m_splash)
            m_splash->repaint();
    };
}

ProgramShell::~ProgramShell() = default;

bool ProgramShell::start(const QStringList& arguments)
{
    try {
        if (!startUpToBase(arguments))
            return false;
    } catch (const std::exception& e) {
        // An error before the main window shows carries on at the new idea.
        if (m_lifecycle.handleGlobalError(QString::fromUtf8(e.what())) == Lifecycle::ErrorAction::Quit)
            return false;
    }
    m_session.status().endBusy();
    showMainWindow();
    return true;
}

bool ProgramShell::startUpToBase(const QStringList& arguments)
{
    m_session.state.starting = true;
    QApplication::setApplicationDisplayName(QStringLiteral("Morvelle version 2.NTi béta"));
    m_session.status().beginBusy(QStringLiteral("Initialisations en cours"));
    m_splash = std::make_unique<SplashWindow>();
    m_splash->adjustSize();
    m_splash->show();
    m_splash->repaint();

    m_session.state.lastAutoSave = m_session.now();
    m_session.readStartupProfile();
    createMainWindow();

    BaseStartup startup(m_session, m_opening, m_dialog);
    startup.loadOutline = [this](const QString& path) { return m_planFiles.loadPlan(path); };
    const bool opened = startup.openStartupBase(arguments);
    m_outlineToShow = startup.outlineToShow();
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
    m_main = std::make_unique<MainWindow>();
    m_main->placeAtStart();
    m_main->onCloseBox = [this] {
        if (!m_lifecycle.closeBoxPressed())
            return false;
        endProgram();
        return true;
    };
    m_ui.setParentWindow(m_main.get());
    m_main->setLegend(&m_legend);
    m_main->setInteraction(&m_ui);
    m_main->applyMenuSet(m_session.state.menusComplete, m_session.state.exclusiveMode);
    connect(m_main.get(), &MainWindow::commandRequested, this, &ProgramShell::runMainCommand);
    connect(m_main.get(), &MainWindow::menuSetChanged, this,
            [this](bool complete) { m_session.state.menusComplete = complete; });
}

void ProgramShell::runMainCommand(MainCommand command)
{
    switch (command) {
    case MainCommand::Directory:
        chooseAnotherBase();
        break;
    case MainCommand::Quit:
        if (m_lifecycle.quitApplication())
            endProgram();
        break;
    default:
        break; // the commands of the other windows join as they are built
    }
}

void ProgramShell::applyMenuSet(bool complete)
{
    if (m_main)
        m_main->applyMenuSet(complete, m_session.state.exclusiveMode);
}

void ProgramShell::showMainWindow()
{
    if (!m_main)
        createMainWindow();
    m_dialog.parent = m_main.get();
    m_main->showMaximized();
    loadNewIdea();
    m_splash.reset();
    m_session.state.sessionStart = m_session.now();
    m_session.state.starting = false;
    m_tick.start();
}

void ProgramShell::loadNewIdea()
{
    if (loadNewIdeaHook)
        loadNewIdeaHook();
}

bool ProgramShell::chooseAnotherBase()
{
    m_lifecycle.endSessionWork();
    if (!m_opening.chooseUntilDone(m_dialog))
        return false;
    loadNewIdea();
    return true;
}

void ProgramShell::closeBase() { m_session.ideaBase().closeIdeaBase(); }

void ProgramShell::setMainCaption(const QString& caption)
{
    if (m_main)
        m_main->setWindowTitle(caption);
}

void ProgramShell::requestIdea(const QString& identifier) { m_loop.requestIdea(Origin::Outline, identifier); }

void ProgramShell::handleGlobalError(const QString& errorText)
{
    if (m_lifecycle.handleGlobalError(errorText) == Lifecycle::ErrorAction::Quit) {
        endProgram();
        return;
    }
    showMainWindow();
}

void ProgramShell::endProgram()
{
    m_tick.stop();
    // Outside the event loop (the program is still starting) there is no loop to
    // end; asking anyway would end the next one at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

} // namespace velarin::ui
