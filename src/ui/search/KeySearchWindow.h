#pragma once
// "fRech2": the key search.  One row per criterion (the analysis keys, the
// indexed fields of the ideas and, with the complete menus, of the
// references); the person gives a key to some rows, searches them, includes
// those wanted, and the selection of the idea list window becomes the ideas
// that satisfy every included row.  "&Afficher la sélection" shows it in the
// list window given at construction.
#include "core/search/KeySearch.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace velarin {
class IdeaWorkspace;
}

namespace velarin::ui {

class GridColumns;
class ListWindow;

class KeySearchWindow : public QDialog {
    Q_OBJECT
public:
    // list: the idea list window, which holds the selection and the filter and
    // shows the result.  completeMenus: the reference rows and "&Modifier
    // requête SQL" are offered only with the complete menus.
    KeySearchWindow(IdeaWorkspace& ws, ListWindow& list, bool completeMenus, QWidget* parent = nullptr);

    KeySearch& search() { return m_search; }

    // "&Gérer": corrects the key; true when it was eliminated or replaced.
    // The key correction dialog fRempKey by default.
    std::function<bool(const QString& key)> correctKey;

    // Opens the window: normal size, in front.
    void openWindow();
    // Searches again every row that has a key (the filter changed).
    void rerunAllRows();
    // A click on a cell of the criteria grid.
    void clickCell(int row, int column);

Q_SIGNALS:
    // "&Afficher la sélection" showed the selection in the list window.
    void selectionShown();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls(bool completeMenus);
    void fillChooser(QComboBox* chooser, int row);
    QComboBox* chooserInUse() const;
    void keyTyped();
    void validateKey();
    void manageKey();
    void showSelectionInList();
    void filterBoxClicked(bool checked);
    void filterChanged();
    void refreshRows();
    void refreshSearchLabels();
    void saveCurrentIdea();

    IdeaWorkspace& m_ws;
    ListWindow& m_listWindow;
    KeySearch m_search;
    int m_currentRow = -1;
    int m_valueChooserRow = -1; // the row for which the second chooser was filled
    QTableWidget* m_grid = nullptr;
    GridColumns* m_columns = nullptr;
    QComboBox* m_keyChooser = nullptr;
    QComboBox* m_valueChooser = nullptr;
    QPushButton* m_validate = nullptr;
    QPushButton* m_manage = nullptr;
    QPushButton* m_show = nullptr;
    QLabel* m_size = nullptr;
    QLabel* m_keys = nullptr;
    QCheckBox* m_withFilter = nullptr;
    QCheckBox* m_modifySql = nullptr;
};

} // namespace velarin::ui
