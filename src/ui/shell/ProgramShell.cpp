#include "ui/shell/ProgramShell.h"

#include "ui/mainwindow/MainWindow.h"
#include "ui/shell/SplashWindow.h"

#include <QApplication>

namespace velarin::ui {

ProgramShell::ProgramShell(const Clock& clock)
    : m_session(m_ui, clock), m_loop(m_session, *this), m_lifecycle(m_session, *this)
{
    m_tick.setInterval(kTickMilliseconds);
    connect(&m_tick, &QTimer::timeout, this, [this] { m_loop.tick(); });
}

ProgramShell::~ProgramShell() = default;

bool ProgramShell::start()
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
    m_main = std::make_unique<MainWindow>();
    m_main->placeAtStart();
    m_main->onCloseBox = [this] {
        if (!m_lifecycle.closeBoxPressed())
            return false;
        endProgram();
        return true;
    };
    m_ui.setParentWindow(m_main.get());
    m_session.status().endBusy();
    showMainWindow();
    return true;
}

void ProgramShell::showMainWindow()
{
    m_main->showMaximized();
    m_splash.reset();
    m_session.state.sessionStart = m_session.now();
    m_session.state.starting = false;
    m_tick.start();
}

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
    QCoreApplication::exit(0);
}

} // namespace velarin::ui
