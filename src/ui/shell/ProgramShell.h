#pragma once
// The running program: start-up, the opening of a base, the loop's timer tick,
// the orderly end and the global error handler, around one Session.  What the
// core asks of the windows is answered by one small adapter per concern.
#include "core/ideas/IdeaObservers.h"
#include "core/ideas/IdeaWorkspace.h"
#include "core/plans/PlanFiles.h"
#include "core/plans/PlanModel.h"
#include "core/plans/ProfileRecentPlans.h"
#include "core/references/CurrentReference.h"
#include "core/shell/Legend.h"
#include "core/shell/Lifecycle.h"
#include "core/shell/MainLoop.h"
#include "core/shell/Session.h"
#include "core/storage/base/BaseOpening.h"
#include "ui/mainwindow/MainCommand.h"
#include "ui/shell/QtInteraction.h"
#include "ui/shell/ShellBaseViews.h"
#include "ui/shell/ShellIdeaLinks.h"
#include "ui/shell/ShellLoopViews.h"
#include "ui/shell/ShellMaintenance.h"
#include "ui/shell/ShellPlanHost.h"
#include "ui/shell/ShellSessionEnd.h"
#include "ui/sql/AnswerSheetShellHost.h"
#include "ui/storage/PathForm.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace velarin::ui {

class IdeaLinksDriver;
class MainIdeaView;
class MainWindow;
class SecondaryWindows;
class SplashWindow;
class SimilarIdeasDriver;
class WordSearchDriver;
class TextProduction;
class SqlCommands;
class ObjectCommands;
class IdeaClipboardCommands;
class ShellPrinting;
class ConfigCommands;
class DdeServer;
class ExchangeCommands;

class ProgramShell : public QObject {
public:
    explicit ProgramShell(const Clock& clock, const QString& profilePath = AppSettings::defaultProfilePath());
    ~ProgramShell() override;

    // Start-up up to the running loop: the base of the outline file named by the
    // first argument, else the directory dialog.  False when the program must
    // end (the dialog was cancelled).
    bool start(const QStringList& arguments = {});
    // "Répertoire ...": ends the session's work, then the directory dialog until a
    // base opens (true, a new idea is shown) or the person cancels (the previous
    // base stays open, or is opened again when a failed opening closed it).
    bool chooseAnotherBase();
    // "Quitter Velarin": asks, ends the session's work; true when the program ends.
    bool quit();
    // Carries on after an error that reached the event loop.
    void handleGlobalError(const QString& errorText);

    Session& session() { return m_session; }
    MainLoop& loop() { return m_loop; }
    Legend& legend() { return m_legend; }
    MainWindow* mainWindow() const { return m_main.get(); }
    // The keys window, the idea list, the key search and the plan window.
    SecondaryWindows& windows() { return *m_windows; }
    // The word search and replace.
    WordSearchDriver& wordSearch() { return *m_wordSearch; }
    // The SQL editor, the saved queries and their menu entries.
    SqlCommands& sql() { return *m_sql; }
    // The "E&changes" menu: exports, imports and the import lists.
    ExchangeCommands& exchanges() { return *m_exchanges; }
    QtInteraction& interaction() { return m_ui; }
    BaseOpening& opening() { return m_opening; }
    // The current idea and its commands; the windows that show ideas follow it
    // through observers().
    IdeaWorkspace& ideas() { return m_ideas; }
    IdeaObservers& observers() { return m_observers; }
    // The reference that the reference window shows and edits.
    CurrentReference& reference() { return m_reference; }
    // The program's plan: an outline file of the command line or of "PlanAuto"
    // is loaded here; the plan window shows it.
    PlanModel& plan() { return m_plan; }
    PlanFiles& planFiles() { return m_planFiles; }
    // The answer sheet of a statement and the query builder.
    AnswerSheetShellHost& answerSheets() { return m_answerSheets; }
    // The sends of texts to the word processor.
    TextProduction& textProduction() { return *m_text; }
    // The "&Objet" menu: the files linked to ideas.
    ObjectCommands& objects() { return *m_objects; }
    IdeaClipboardCommands& ideaClipboard() { return *m_ideaClipboard; }
    // Printing ideas and the printer set-up.
    ShellPrinting& printing() { return *m_printing; }
    // The links between ideas and the linked-ideas window.
    IdeaLinksDriver& ideaLinks() { return *m_ideaLinks; }
    // The server that other programs of the session drive, and its window.
    DdeServer& dde() { return *m_dde; }
    // The outline file loaded at start, to show in the plan window.
    const QString& outlineToShow() const { return m_outlineToShow; }

    // The saved queries of the open base that the menus offer (none while closed).
    const QueryMenuItems& queryMenus() const { return m_queries; }
    void setQueryMenus(const QueryMenuItems& items);
    void clearQueryMenus();
    // The title of the shown idea, as plain text.
    QString currentTitle() const;
    // The button bar's place in the idea list.
    int barPlace() const { return m_barPlace; }
    // The button bar's scroll bar over the idea list, at the place of the idea
    // target.  When target is not in the list, the scroll bar is disabled when
    // absentDisables, otherwise it keeps its value.
    void showBarPlace(const QString& target, bool absentDisables);
    // The base closes: the shown idea and its history go with it.
    void forgetShownIdea();
    void applyMenuSet(bool complete);

    static constexpr int kTickMilliseconds = 50;

private:
    bool startUpToBase(const QStringList& arguments);
    void createMainWindow();
    void runMainCommand(MainCommand command);
    // The word search's commands; false for the others.
    bool runSearchCommand(MainCommand command);
    // "&Naturelle...", the hidden entry of the typed-text similarity search.
    void addNaturalSearchEntry();
    void showMainWindow();
    void loadNewIdea();
    void connectIdeas();
    void endProgram();
    // Runs a piece of work whose errors go to the global error handler.
    template <class Work>
    void guarded(Work work);

    QtInteraction m_ui;
    Session m_session;
    ShellIdeaLinks m_links{*this};
    IdeaObservers m_observers;
    IdeaWorkspace m_ideas;
    CurrentReference m_reference{m_session, m_ideas};
    ShellLoopViews m_loopViews{*this};
    MainLoop m_loop;
    ShellSessionEnd m_sessionEnd{*this};
    Lifecycle m_lifecycle;
    ShellBaseViews m_baseViews{*this};
    BaseOpening m_opening;
    Legend m_legend;
    PathFormDialog m_dialog;
    ShellPlanHost m_planHost{*this};
    PlanModel m_plan;
    ProfileRecentPlans m_recentPlans;
    PlanFiles m_planFiles;
    QueryMenuItems m_queries;
    ShellMaintenance m_maintenance{*this};
    AnswerSheetShellHost m_answerSheets{*this};
    QString m_outlineToShow;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<MainIdeaView> m_ideaView;
    std::unique_ptr<WordSearchDriver> m_wordSearch;
    std::unique_ptr<SimilarIdeasDriver> m_similar;
    std::unique_ptr<TextProduction> m_text;
    std::unique_ptr<ShellPrinting> m_printing;
    std::unique_ptr<SecondaryWindows> m_windows;
    std::unique_ptr<SqlCommands> m_sql;
    std::unique_ptr<ConfigCommands> m_config;
    std::unique_ptr<IdeaLinksDriver> m_ideaLinks;
    std::unique_ptr<ObjectCommands> m_objects;
    std::unique_ptr<IdeaClipboardCommands> m_ideaClipboard;
    std::unique_ptr<ExchangeCommands> m_exchanges;
    int m_barPlace = -1; // the button bar's place in the idea list
    std::unique_ptr<SplashWindow> m_splash;
    QTimer m_tick;
    std::unique_ptr<DdeServer> m_dde; // first to go: it follows the ideas
};

} // namespace velarin::ui
