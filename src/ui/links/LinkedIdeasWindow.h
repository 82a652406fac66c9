#pragma once
// "Idées liées" (fLiens): the ideas linked from the current idea, or linking to
// it, filtered by type.  A click on a row asks for its idea, a Ctrl+click makes
// it the link target; a double click on a type or a label opens the editor
// above the grid, whose text is shown in the cell once it is stored.
#include "core/links/LinkedIdeas.h"

#include <QMainWindow>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace velarin {
class IdeaWorkspace;
}

namespace velarin::ui {

class GridColumns;

class LinkedIdeasWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit LinkedIdeasWindow(IdeaWorkspace& ws, QWidget* parent = nullptr);
    ~LinkedIdeasWindow() override;

    // ShowLinkedIdeas: lists the links of the current idea in a direction and
    // shows the window; with nothing to list, reports it and unloads the window
    // (false).
    bool showLinkedIdeas(LinkDirection direction);
    // Hides the window and forgets the idea whose links it showed.
    void unload();

    LinkedIdeas& model() { return m_model; }
    QTableWidget* grid() const { return m_grid; }

Q_SIGNALS:
    // Show this idea in the main window (RequestIdea; origin Origin::Links).
    void ideaRequested(qint16 origin, const QString& identifier);
    // Ctrl click: the idea becomes the target of "&Lier".
    void linkTargetChosen(const QString& identifier);
    void listWindowRequested();
    void planWindowRequested();
    void mainWindowRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // LinkedIdeasWindow.cpp
    void buildControls();
    QWidget* buildButtonRow();
    QWidget* buildEditor();
    void buildGrid();
    int listLinks(LinkDirection direction);
    void fillTypes();
    void typeChosen();
    void refreshGrid();
    // LinkedIdeasEditing.cpp
    void clickRow(int row, Qt::KeyboardModifiers modifiers);
    void doubleClickCell(int row, int column);
    void validateEdit();
    void deleteLink();
    void hideEditor();

    IdeaWorkspace& m_ws;
    LinkedIdeas m_model;
    QComboBox* m_types = nullptr;
    QLabel* m_count = nullptr;
    QTableWidget* m_grid = nullptr;
    GridColumns* m_columns = nullptr;
    QWidget* m_editor = nullptr;
    QLabel* m_editorCaption = nullptr;
    QLineEdit* m_editorText = nullptr;
    int m_highlighted = -1; // the row of the last click, whose link may be deleted
    int m_editRow = -1;
    int m_editColumn = -1;
};

} // namespace velarin::ui
