#pragma once
// The running program: start-up, the opening of a base, the loop's timer tick,
// the orderly end and the global error handler, around one Session.
#include "core/plans/PlanFiles.h"
#include "core/plans/PlanModel.h"
#include "core/plans/ProfileRecentPlans.h"
#include "core/shell/Legend.h"
#include "core/shell/Lifecycle.h"
#include "core/shell/MainLoop.h"
#include "core/shell/Session.h"
#include "core/storage/BaseOpening.h"
#include "ui/mainwindow/MainCommand.h"
#include "ui/shell/QtInteraction.h"
#include "ui/storage/PathForm.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace velarin::ui {

class MainWindow;
class SplashWindow;

class ProgramShell : public QObject,
                     public LoopViews,
                     public SessionEndViews,
                     public BaseOpeningViews,
                     public PlanHost {
public:
    explicit ProgramShell(const Clock& clock, const QString& profilePath = AppSettings::defaultProfilePath());
    ~ProgramShell() override;

    // Start-up up to the running loop: the base of the outline file named by the
    // first argument, else the directory dialog.  False when the program must
    // end (the dialog was cancelled).
    bool start(const QStringList& arguments = {});
    // "Répertoire ...": ends the session's work, then the directory dialog until a
    // base opens (true, a new idea is shown) or the person cancels.
    bool chooseAnotherBase();
    // Carries on after an error that reached the event loop.
    void handleGlobalError(const QString& errorText);

    // Step S11's LoadIdea("NEW"): a new provisional idea is created and shown.
    // Set by the idea commands; until then nothing is shown in the main window.
    std::function<void()> loadNewIdeaHook;

    Session& session() { return m_session; }
    MainLoop& loop() { return m_loop; }
    Legend& legend() { return m_legend; }
    MainWindow* mainWindow() const { return m_main.get(); }
    QtInteraction& interaction() { return m_ui; }
    BaseOpening& opening() { return m_opening; }
    // The program's plan: an outline file of the command line or of "PlanAuto"
    // is loaded here; the plan window will show it.
    PlanModel& plan() { return m_plan; }
    PlanFiles& planFiles() { return m_planFiles; }
    // The outline file loaded at start, to show in the plan window.
    const QString& outlineToShow() const { return m_outlineToShow; }

    static constexpr int kTickMilliseconds = 50;

    // LoopViews
    void placeLegend() override { m_legend.place(); }
    // SessionEndViews
    void closeBase() override;
    // BaseOpeningViews
    void setMainCaption(const QString& caption) override;
    void applyMenuSet(bool complete) override;
    // PlanHost (the current idea joins with the idea commands)
    QString currentIdentifier() const override { return {}; }
    QString currentTitle() const override { return {}; }
    void renameCurrentIdea(const QString& identifier) override { (void)identifier; }
    void requestIdea(const QString& identifier) override;
    bool changeIdea(const QString& identifier) override { (void)identifier; return false; }

private:
    bool startUpToBase(const QStringList& arguments);
    void createMainWindow();
    void runMainCommand(MainCommand command);
    void showMainWindow();
    void loadNewIdea();
    void endProgram();

    QtInteraction m_ui;
    Session m_session;
    MainLoop m_loop;
    Lifecycle m_lifecycle;
    Legend m_legend;
    BaseOpening m_opening;
    PathFormDialog m_dialog;
    PlanModel m_plan;
    ProfileRecentPlans m_recentPlans;
    PlanFiles m_planFiles;
    QString m_outlineToShow;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<SplashWindow> m_splash;
    QTimer m_tick;
};

} // namespace velarin::ui
