#pragma once
// "fClass2" ("Clefs"): the classification of the current idea, its values by
// field in a grid with a value chooser, its key list, its dates and its
// documentary reference.  The window shows the working copy of the current
// idea (IdeaWorkspace::idea()); its edits go into it, and the next save stores
// them.  It lives while the base is open, shown or hidden.
#include "core/ideas/ClassificationEditor.h"
#include "core/ideas/IdeaWorkspace.h"

#include <QHash>
#include <QPoint>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QIcon;
class QLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace velarin {
class Interaction;
class Legend;
} // namespace velarin

namespace velarin::ui {

class GridColumns;
class LegendLabel;

class KeysWindow : public QWidget, public IdeaObserver {
    Q_OBJECT
public:
    // Loads the window: its rows follow the classification indexes of the open
    // base and its elements the menu set (completeMenus).  Messages go through
    // the session's reporter, which speaks through the program's Interaction.
    KeysWindow(IdeaWorkspace& ws, Interaction& ui, bool completeMenus, QWidget* parent = nullptr);
    ~KeysWindow() override;

    // The mouse-over legends go to the program's legend, placed by the main
    // loop; without one the window keeps its own.
    void setLegend(Legend* legend);

    // The check box MontreBib: the reference window follows the current idea.
    bool referenceFollowed() const;

    // IdeaObserver: the window shows the working copy again.
    void ideaShown() override;
    void editStateChanged(bool inEdit) override;
    void keyListChanged() override;
    // The window has no back button.
    void historyChanged() override {}
    // Each control writes the working copy as it changes: nothing waits here.
    void readForm() override {}

Q_SIGNALS:
    // The button-bar button: the floating button bar goes to the button's place.
    void buttonBarRequested(QPoint globalPos);
    // MontreBib ticked with a reference (true) or unticked (false).
    void referenceWindowRequested(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Controls (built in KeysWindowControls.cpp)
    void buildControls(bool completeMenus);
    QLayout* buildDates();
    QLayout* buildGrid();
    QLayout* buildKeyList();
    QLayout* buildReference();
    QLayout* buildBottomRow();
    QToolButton* pictureButton(const char* name, const QIcon& icon, const QString& legend);
    QPushButton* captionButton(const char* name, const QString& caption, const QString& legend);
    void setLegendOf(QWidget* control, const QString& legend);
    void hideLegendOver(QWidget* area);

    // Showing the working copy
    void refresh();
    void showGrid();
    void showKeyList();
    void showLabels();
    void showChooser(bool shown);

    // Handlers
    void chooseRow(int row);
    void chooserTyped();
    void chooserPicked(int index);
    void validateValue();
    void eraseValue();
    bool keyListKey(QKeyEvent* event);
    void keyListEdited();
    void analyse();
    void configure();
    void referenceTicked(bool ticked);
    void showButtonBar();
    int chosenRow() const;

    IdeaWorkspace& m_ws;
    ClassificationEditor m_classification;
    std::unique_ptr<Legend> m_ownLegend;
    Legend* m_legend = nullptr;
    LegendLabel* m_legendPanel = nullptr;
    QHash<QWidget*, QString> m_legends;
    QList<QWidget*> m_legendHiders;

    QLabel* m_id = nullptr;
    QLabel* m_created = nullptr;
    QLabel* m_updated = nullptr;
    QTableWidget* m_grid = nullptr;
    GridColumns* m_columns = nullptr;
    QComboBox* m_chooser = nullptr;
    QToolButton* m_erase = nullptr;
    QToolButton* m_validate = nullptr;
    QPlainTextEdit* m_keyList = nullptr;
    QLabel* m_stop = nullptr;
    QLabel* m_referenceCaption = nullptr;
    QLabel* m_reference = nullptr;
    QCheckBox* m_followReference = nullptr;
    QPushButton* m_hide = nullptr;
    QToolButton* m_bar = nullptr;

    QString m_recordedKeyList; // the key list box's text when it got the focus
    bool m_showing = false;    // the window is writing its own controls
};

} // namespace velarin::ui
