#pragma once
// "Plan": the plan window.  It shows the program's plan (PlanModel) as an
// indented list ("PlanTexte") under two rows of buttons, and carries out the
// plan's editing and file commands (PlanCommands, PlanFiles) from its menus,
// buttons, shortcuts and mouse.  The plan outlives the window.
#include "core/plans/PlanCommands.h"
#include "ui/plans/PlanWindowCommand.h"

#include <QHash>
#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QListView;
class QMenu;
class QStringListModel;
class QToolButton;

namespace velarin {
class Interaction;
class Legend;
class PlanFiles;
} // namespace velarin

namespace velarin::ui {

class LegendLabel;

class PlanWindow : public QMainWindow {
    Q_OBJECT
public:
    PlanWindow(PlanModel& model, PlanFiles& files, Interaction& ui, QWidget* parent = nullptr);
    ~PlanWindow() override;

    // The mouse-over legend that the main loop places; without it the window
    // keeps its own.
    void setLegend(Legend* legend);
    Legend& legend() { return *m_legend; }
    LegendLabel* legendPanel() const { return m_legendPanel; }

    // Carries out a command as its menu entry or button does.
    void run(PlanWindowCommand command);
    // The menu entry of a command (nullptr for buttons only).
    QAction* action(PlanWindowCommand command) const { return m_actions[int(command)]; }

    // The idea list's Alt+click: the current idea goes into the plan after the
    // selected row.  True when inserted.
    bool insertCurrentIdea(int level = -1, bool expanded = true);
    // The current idea changed for another reason than a click in the plan: its
    // row is selected (none when it is not in the plan), when the window is shown.
    void followCurrentIdea(const QString& identifier);
    // The title of the current idea was typed: its row shows the new title.
    void refreshTitle(const QString& identifier, const QString& plainTitle);
    // Shows the window, restored when minimised, with the plan as it is now (a
    // plan was loaded, or the person asked for the window).
    void showPlan();
    // Rebuilds the rows, the selection, the caption and the enabling from the plan.
    void refresh();

    // Sending the text (Part of the text expansion): offered once it is connected.
    void setSendTextAvailable(bool available);
    // "E&xpansion du texte": the expansion fills it with its options.
    QMenu* expansionMenu() const { return m_expansionMenu; }
    // The floating bar button is hidden while the simplified menus are in force.
    void setMenusComplete(bool complete);

Q_SIGNALS:
    // "Envoyer le &texte" (false) or "Envoyer le texte &à ..." (true).
    void sendTextRequested(bool chooseDocument);
    void mainWindowRequested();
    void ideaListRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Controls (PlanWindowControls.cpp)
    void buildButtons();
    void buildList();
    QToolButton* addButton(QWidget* parent, const char* name, int leftTwips, int topTwips,
                           const QString& legend, PlanWindowCommand command);
    void layoutList();
    void paintLines();
    void showLegendOf(QWidget* control);
    // Menus (PlanWindowMenus.cpp)
    void buildMenus();
    QAction* addEntry(QMenu* menu, const char* name, const QString& caption,
                      PlanWindowCommand command, const QKeySequence& shortcut = {});
    void refreshRecentEntries();

    bool runPlanCommand(PlanWindowCommand command);
    bool runFileCommand(PlanWindowCommand command);
    void startPlanIfEmpty();
    void updateEnabling();
    void selectedRowChanged(int row);
    void rowReleased(int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void showTheButtonBar();

    PlanModel& m_model;
    PlanFiles& m_files;
    Interaction& m_ui;
    PlanCommands m_commands;

    std::unique_ptr<Legend> m_ownLegend;
    Legend* m_legend = nullptr;
    LegendLabel* m_legendPanel = nullptr;
    QHash<QWidget*, QString> m_legends;

    QWidget* m_inside = nullptr;
    QWidget* m_editing = nullptr; // the editing buttons, hidden while the plan is locked
    QLabel* m_locked = nullptr;
    QToolButton* m_newIdea = nullptr;
    QToolButton* m_barButton = nullptr;
    QToolButton* m_sendButton = nullptr;
    QListView* m_list = nullptr;
    QStringListModel* m_rows = nullptr;
    bool m_syncing = false;

    std::array<QAction*, int(PlanWindowCommand::Count)> m_actions{};
    QMenu* m_editMenu = nullptr;
    QMenu* m_expansionMenu = nullptr;
    bool m_sendAvailable = false;
};

} // namespace velarin::ui
