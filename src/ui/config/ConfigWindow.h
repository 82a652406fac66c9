#pragma once
// "fConfig": the editor of the options stored in the idea base, with the
// rebuilding of the key value lists and its own "&Edition" menu on the value box.
#include "core/config/ConfigEditor.h"

#include <QDialog>
#include <array>

class QAction;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace velarin {
class EditClipboard;
class Interaction;
}

namespace velarin::ui {

class ConfigWindow : public QDialog {
public:
    ConfigWindow(IdeaBase& base, Interaction& ui, EditClipboard& clipboard, QWidget* parent = nullptr);

    // The value box is left: a changed value is offered for saving.
    void leaveValueBox();
    // "Réinitialiser".
    void rebuildKeyLists();

    static constexpr int kSizeLimit = 4000000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void buildControls();
    void buildEditMenu(QMenu* menu);
    void updateEditMenu();
    void runEditCommand(int command);
    void listVariables();
    void showVariable();

    ConfigEditor m_editor;
    Interaction& m_ui;
    EditClipboard& m_clipboard;
    QComboBox* m_configuration;
    QComboBox* m_variable;
    QPlainTextEdit* m_value;
    QPushButton* m_rebuild;
    QPushButton* m_continue;
    std::array<QAction*, 6> m_edit{};
    bool m_showing = false; // the box is being filled, not typed in
    bool m_asking = false;  // a question about the value is open
};

} // namespace velarin::ui
