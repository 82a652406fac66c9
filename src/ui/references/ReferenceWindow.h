#pragma once
// The reference window (fBdBiblio): the current reference as a form built from
// the columns of the reference table, its commands (new, save, delete, link,
// unlink, linked ideas), the editing commands on the selected field, and the
// value lists of text fields.  The rules live in CurrentReference and its form.
#include "core/references/CurrentReference.h"

#include <QHash>
#include <QMainWindow>
#include <memory>

class QAction;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QToolButton;

namespace velarin {
class Legend;
}

namespace velarin::ui {

class LegendLabel;

class ReferenceWindow : public QMainWindow, public ReferenceView {
    Q_OBJECT
public:
    explicit ReferenceWindow(CurrentReference& reference, QWidget* parent = nullptr);
    ~ReferenceWindow() override;

    // Shows the reference docRef in the window's normal state ("NEW": a new
    // reference); false (the window stays as it was) when it cannot be loaded.
    bool openOn(const QString& docRef);
    // "&Cacher": what was typed is stored, the record released, the window hidden.
    void hideReleased();
    void setLegend(Legend* legend);
    // 1-based number of the field that last had the focus; 0 for none.
    int selectedField() const { return m_selected; }

    // ReferenceView
    void fieldsShown() override;
    void editStateChanged(bool editing) override;
    void captionChanged() override;

Q_SIGNALS:
    void mainWindowRequested();
    // "&Recherche et liste..." (the search window where it was last).
    void searchRequested();
    // The button CommandRech (the search window centred on the screen).
    void centredSearchRequested();
    // "&Idées liées...": the ideas to show in the idea list.
    void linkedIdeasFound(const QStringList& identifiers);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildButtons();
    void buildMenus();
    QMenu* buildReferenceMenu();
    QMenu* buildEditMenu();
    void buildFieldBox();
    void rebuildFields();
    bool fieldsMatchForm() const;
    void addEditor(int i, const ReferenceField& field);
    void showValues();
    QLineEdit* selectedText() const;
    void fieldFocused(int field);
    void fieldTyped(int field, const QString& text);
    void offerValues(int field);
    void hideValues();
    void applyValue(bool remember);
    void runNew();
    void runSave();
    void runLink();
    void runDelete();
    void runLinkedIdeas();
    void runChooseTable();
    void runEdit(void (*command)(QLineEdit*));
    void updateEditMenu();
    void updateReferenceMenu();
    QToolButton* button(const char* name, const QString& caption, const QString& legend);

    CurrentReference& m_ref;
    std::unique_ptr<Legend> m_ownLegend;
    Legend* m_legend = nullptr;
    LegendLabel* m_legendPanel = nullptr;
    QHash<QWidget*, QString> m_legends;
    QLabel* m_identifier = nullptr;
    QLabel* m_readOnly = nullptr;
    QToolButton* m_save = nullptr;
    QToolButton* m_link = nullptr;
    QScrollArea* m_box = nullptr;
    QWidget* m_panel = nullptr;
    QGridLayout* m_grid = nullptr;
    QList<QWidget*> m_editors;
    QList<QLabel*> m_labels;
    QWidget* m_valueBox = nullptr;
    QComboBox* m_values = nullptr;
    int m_valueField = -1;
    int m_selected = 0;
    bool m_showing = false;
    QAction* m_saveAction = nullptr;
    QAction* m_linkAction = nullptr;
    QAction* m_unlinkAction = nullptr;
    QAction* m_linkedAction = nullptr;
    QList<QAction*> m_editActions;
};

} // namespace velarin::ui
