#pragma once
// The running program: start-up, the loop's timer tick, the orderly end and the
// global error handler, around one Session.
#include "core/shell/Legend.h"
#include "core/shell/Lifecycle.h"
#include "core/shell/MainLoop.h"
#include "core/shell/Session.h"
#include "ui/shell/QtInteraction.h"

#include <QObject>
#include <QTimer>
#include <memory>

namespace velarin::ui {

class MainWindow;
class SplashWindow;

class ProgramShell : public QObject, public LoopViews, public SessionEndViews {
public:
    explicit ProgramShell(const Clock& clock);
    ~ProgramShell() override;

    // Start-up up to the running loop.  False when the program must end.
    bool start();
    // Carries on after an error that reached the event loop.
    void handleGlobalError(const QString& errorText);

    Session& session() { return m_session; }
    MainLoop& loop() { return m_loop; }
    Legend& legend() { return m_legend; }
    MainWindow* mainWindow() const { return m_main.get(); }
    QtInteraction& interaction() { return m_ui; }

    static constexpr int kTickMilliseconds = 50;

    // LoopViews
    void placeLegend() override { m_legend.place(); }

private:
    void showMainWindow();
    void endProgram();

    QtInteraction m_ui;
    Session m_session;
    MainLoop m_loop;
    Lifecycle m_lifecycle;
    Legend m_legend;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<SplashWindow> m_splash;
    QTimer m_tick;
};

} // namespace velarin::ui
