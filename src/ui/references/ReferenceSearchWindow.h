#pragma once
// "fBibRech": the key search of references.  One row per index of the
// reference table; the person gives a value to some rows, each searched at
// once, includes those wanted, and the selection becomes the references that
// satisfy every included row.  "&Afficher la sélection" lists them with their
// title and date; a click on one makes it the reference window's current
// reference, through the host.
#include "core/references/ReferenceKeySearch.h"

#include <QDialog>

class QAction;
class QComboBox;
class QMenu;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace velarin {
class IdeaWorkspace;
class Legend;
}

namespace velarin::ui {

class GridColumns;
class LegendLabel;

class ReferenceSearchWindow : public QDialog {
    Q_OBJECT
public:
    ReferenceSearchWindow(IdeaWorkspace& ws, ReferenceSearchHost& host, QWidget* parent = nullptr);
    ~ReferenceSearchWindow() override;

    // Adds "&Recherche et liste..." (Ctrl+L) to the reference window's
    // "&Sélection" menu; its triggering is to show this window.
    static QAction* addMenuEntry(QMenu* selectionMenu);

    ReferenceKeySearch& search() { return m_search; }
    // The program's mouse-over legend; unset, the buttons show theirs as tooltips.
    void setLegend(Legend* legend);

    // Shows the window in its normal state, in front.
    void openWindow();
    // A click on a cell of the criteria grid.
    void clickCell(int row, int column);
    // "&Afficher la sélection".
    void showSelection();
    // A click on an entry of the result list.
    void clickEntry(int entry);

Q_SIGNALS:
    // `CommandRef`: show the reference window.
    void referenceWindowRequested();
    // `CommandIdée`: bring the main window forward.
    void mainWindowRequested();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QToolButton* addButton(const char* name, const QString& legend);
    void valueTyped();
    void validateValue();
    void refreshRows();
    void refreshLabels();
    void fillEntries();

    IdeaWorkspace& m_ws;
    ReferenceKeySearch m_search;
    int m_currentRow = -1;
    int m_chooserRow = 0; // the row for which the chooser's list was last filled
    QTableWidget* m_grid = nullptr;
    GridColumns* m_columns = nullptr;
    QComboBox* m_chooser = nullptr;
    QLabel* m_keys = nullptr;
    QLabel* m_size = nullptr;
    QPushButton* m_show = nullptr;
    QTableWidget* m_entries = nullptr;
    std::vector<QToolButton*> m_buttons;
    Legend* m_legend = nullptr;
    LegendLabel* m_legendPanel = nullptr;
};

} // namespace velarin::ui
