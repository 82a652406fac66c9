#pragma once
// "Liste": the idea list window.  It shows the selection (the identifiers that
// every search fills) in a grid, one row per readable idea, and carries the
// commands that start searches, the "&Filtre" menu and the "&Tri" menu.  The
// selection, the grid's rows, the sort order and the filter are core objects
// that this window owns and shows.
//
// The window never changes the current idea itself: a click on a row emits
// ideaRequested(Origin::List, identifier) for the main loop, which calls
// syncList() once another idea is shown.
#include "core/search/DateFilter.h"
#include "core/search/SelectionList.h"

#include <QMainWindow>
#include <QPoint>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTableWidget;
class QToolButton;

namespace velarin {
class IdeaWorkspace;
class Legend;
}

namespace velarin::ui {

class GridColumns;
class LegendLabel;

class ListWindow : public QMainWindow {
    Q_OBJECT
public:
    // The workspace of the open base; completeMenus: the complete menu set
    // (the simplified one hides the SQL commands and the button-bar button).
    ListWindow(IdeaWorkspace& ws, bool completeMenus, QWidget* parent = nullptr);
    ~ListWindow() override;

    SelectionList& selectionList() { return m_list; }
    DateFilter& filter() { return m_filter; }

    // Whether an idea is a line of the open plan (the mark " * " of its row);
    // unset: no mark.
    std::function<bool(const QString& identifier)> inPlan;
    // Asks for the date of a date filter; the date dialog RechDate by default.
    DateAsker askDate;

    // ShowSelection: fills the grid from the selection, asks for its first idea
    // and shows the window when the grid holds two ideas or more.
    void showSelection();
    // The part of ShowSelection after the selection was turned into rows.
    void presentSelection(const ShowOutcome& outcome);
    // Shows the rows of the core's grid again (after the core changed them).
    void refreshGrid();
    // The plan changed: the plan marks of the rows (of one idea's row when an
    // identifier is given) are read again and shown.
    void refreshPlanMarks(const QString& identifier = {});
    // The main loop shows another idea: its row, when the grid has one, is highlighted.
    void syncList(const QString& identifier);
    // The title box of the shown idea was typed in: its row, when the grid has
    // one, shows the new title (plain text) and is highlighted.
    void refreshTitle(const QString& identifier, const QString& plainTitle);
    // The identifier of the highlighted row (empty when none).
    QString selectedListIdea() const;

    // A base was opened: default sort order, filter dates of the base, entries
    // of its saved filters (names without "FTL"); the ticks of the three fixed
    // filters are kept.
    void baseOpened(const QStringList& savedFilters);
    // The entries of the saved filter queries (BuildQueryMenus/ClearQueryMenus).
    void setSavedFilters(const QStringList& names);
    // The base was closed: its saved filter entries go and the filter clause is empty.
    void baseClosed();
    // The SQL commands and the button-bar button belong to the complete menu set.
    void applyMenuSet(bool complete);
    // The idea is being deleted: its row and its place in the selection go.
    void removeIdea(const QString& identifier);
    // "Classe de l'&Objet" is offered only when an object application is configured.
    void setObjectApplicationConfigured(bool configured) { m_objectApplication = configured; }

    // A choice in the "&Filtre" menu (entry 0 is "Avant Date") and "Désactiver tous filtres".
    void chooseFilter(int entry);
    void disableAllFilters();

    QTableWidget* grid() const { return m_grid; }

    // The program's mouse-over legend, which the main loop places: the buttons
    // show their legends in the window's legend panel.  Unset: as tooltips.
    void setLegend(Legend* legend);
    LegendLabel* legendPanel() const { return m_legendPanel; }

Q_SIGNALS:
    // Show this idea in the main window (RequestIdea; origin Origin::List).
    void ideaRequested(qint16 origin, const QString& identifier);
    // Alt click: insert the idea into the plan after its current line (the plain
    // click's ideaRequested follows).
    void planInsertRequested(const QString& identifier);
    // Ctrl click: the idea becomes the target of "Lier".
    void linkTargetChosen(const QString& identifier);
    // "Sur &clefs" and the key search button.
    void keySearchRequested();
    // The filter clause was rebuilt: the key search searches its rows again.
    void filterChanged();
    // The grid was emptied (a word search in progress stops).
    void gridCleared();
    // The plan button, the idea button and the button-bar button (its place in the window).
    void planWindowRequested();
    void mainWindowRequested();
    void buttonBarRequested(QPoint buttonPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Controls and clicks (ListWindow.cpp)
    void buildControls();
    QToolButton* addButton(const char* name, const QString& legend);
    void clickRow(int row, Qt::KeyboardModifiers modifiers);
    void requestSelected();
    void hideWindow();
    void highlightRow(int row);
    // Menus (ListWindowMenus.cpp)
    void buildMenus();
    void buildSortMenu();
    void buildFilterMenu();
    void rebuildFilterEntries();
    void showFilterTicks();
    void showSortTicks();
    QAction* addEntry(QMenu* menu, const char* name, const QString& caption, bool enabled);

    IdeaWorkspace& m_ws;
    SelectionList m_list;
    DateFilter m_filter;
    QTableWidget* m_grid = nullptr;
    GridColumns* m_columns = nullptr;
    QLabel* m_count = nullptr;
    Legend* m_legend = nullptr;
    LegendLabel* m_legendPanel = nullptr;
    std::vector<QToolButton*> m_buttons;
    QMenu* m_filterMenu = nullptr;
    QMenu* m_sqlMenu = nullptr;
    std::vector<QAction*> m_filterEntries;
    std::vector<std::pair<QAction*, SortOrder::Field>> m_sortEntries;
    QAction* m_reverse = nullptr;
    QAction* m_objectClass = nullptr;
    bool m_objectApplication = false;
};

} // namespace velarin::ui
