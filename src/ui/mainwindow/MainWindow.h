#pragma once
// "fPpale": the main window.  It shows the current idea in the title box
// "Titre" and the text box "Texte", under two rows of controls and the menus,
// and carries out the editing and formatting commands on the two boxes.  The
// other commands of its menus and buttons go to the parts that own them through
// commandRequested.
#include "core/ideas/IdeaLimits.h"
#include "core/mainwindow/EditMenuState.h"
#include "core/mainwindow/IdeaEditHost.h"
#include "core/mainwindow/TextUndo.h"
#include "ui/mainwindow/MainCommand.h"

#include <QHash>
#include <QMainWindow>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class QAbstractButton;
class QAction;
class QKeyEvent;
class QKeySequence;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;

namespace velarin {
class Interaction;
class Legend;
class RichTextBox;
} // namespace velarin

namespace velarin::ui {

class ButtonBar;
class LegendLabel;
class QtInteraction;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    LegendLabel* legendPanel() const { return m_legendPanel; }
    // Called when the window's close box is pressed; true lets the window close.
    std::function<bool()> onCloseBox;

    // The window's place at start: top left corner, full screen width, screen
    // height less 80 pixels.
    void placeAtStart();

    // The program's services: the mouse-over legend that the loop places, the
    // message boxes, and the shown idea.  Without them the window keeps its own.
    void setLegend(Legend* legend) { m_legend = legend; }
    void setInteraction(Interaction* ui) { m_ui = ui; }
    void setEditHost(IdeaEditHost* host) { m_host = host ? host : &m_defaultHost; }

    RichTextBox* titleBox() const { return m_title; }
    RichTextBox* textBox() const { return m_text; }
    static constexpr int kTitleMaxLength = IdeaLimits::kTitle;
    static constexpr int kTextMaxLength = IdeaLimits::kText;

    // Commands.  The menu entry of a command (nullptr for buttons only).
    QAction* action(MainCommand command) const;
    // A command of a part that is not built stays disabled; the parts make
    // theirs available once they carry them out.
    void setCommandAvailable(MainCommand command, bool available);
    bool isCommandAvailable(MainCommand command) const;
    // Carries out a command as its menu entry or button does.
    void runCommand(MainCommand command);

    // "Enregistrement auto" and "Analyse Auto".
    bool autoSaveChecked() const;
    bool autoAnalysisChecked() const;

    // The menu set (complete or simplified) and the base's open mode.
    void applyMenuSet(bool complete, bool exclusiveMode);
    bool menusComplete() const { return m_menusComplete; }

    // The edit display of the shown idea: in edit, the read-only panel is hidden
    // and the lock box, the save button and "&Enregistrer" are offered.
    void showEditState(bool inEdit);
    // The base's open mode: read-only hides the new-idea and save buttons and
    // the lock box, disables "&Nouvelle" and "&Enregistrer" and shows the
    // read-only panel; the edit state of an idea never offers them again.
    void showEditCommands(bool readOnly);
    void setBackVisible(bool visible);
    // The three buttons of a word search: "&Remplacer" only while replacing.
    void showSearchButtons(bool shown, bool replacing);
    // A replacement of the word search: the text box's rich text becomes the
    // undo copy, the piece of the box is replaced and the idea marked modified.
    void replaceInBox(RichTextBox* box, int start, int length, const QString& text);

    ButtonBar* buttonBar() const { return m_buttonBar.get(); }

    // The shown idea (MainWindowIdea.cpp): its title and text, the background
    // of both boxes, the lock box and the protection list.  Filling the boxes
    // is not a change made by the person.
    void showIdeaContent(const QString& titleRtf, const QString& textRtf, const QColor& background);
    bool showingIdea() const { return m_showingIdea; }
    void showLock(bool checked);
    bool lockChecked() const;
    void showProtectionLevels(const QStringList& names, int index, bool enabled);

    // The editing state that the "&Edition" and "Forma&t" menus follow.
    FocusedBox focusedBox() const { return m_focus; }
    TextUndo& undo() { return m_undo; }
    // Empties the undo copy: another idea is shown.
    void clearUndo();
    // The enabling of "&Edition" and of the "Forma&t" menu, as when they open.
    void updateEditMenu();
    void updateFormatMenu();
    // Minuterie1: the formatting tool bar follows the focused box.
    void refreshFormatBar();

Q_SIGNALS:
    void commandRequested(velarin::ui::MainCommand command);
    // The person switched menu sets (the caller stores it in the session).
    void menuSetChanged(bool complete);
    // The "&Idée" menu is about to open: the caller enables its entries.
    void ideaMenuOpening();
    // A protection level was chosen in ListeProtection.
    void protectionChosen(int index);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Controls (MainWindowControls.cpp)
    void buildFirstRow();
    void buildSecondRow();
    void buildBoxes();
    QToolButton* addButton(const char* name, int leftTwips, int topTwips, const QString& legend,
                           MainCommand command);
    void setLegendOf(QWidget* control, const QString& legend);
    void layoutRightControls();
    void layoutBoxes();
    // Menus (MainWindowMenus.cpp)
    void buildMenus();
    void buildIdeaMenu();
    void buildEditMenu();
    void buildFormatMenu(QMenu* edit);
    void buildSelectionMenu();
    void buildOtherMenus();
    QAction* addEntry(QMenu* menu, const char* name, const QString& caption, MainCommand command,
                      const QKeySequence& shortcut = {});
    void refreshEnabling(MainCommand command);
    // Editing (MainWindowEdit.cpp)
    RichTextBox* commandBox() const;
    bool editCommand(MainCommand command);
    void runEditCommand(int code);
    void undoText();
    void noteFocus(RichTextBox* box, bool in);
    bool letShortcutThrough(QKeyEvent* event);
    bool swallowsKey(QKeyEvent* event) const;
    void connectIdeaControls();
    QAction* entryWithShortcut(const QKeySequence& keys) const;
    // Formatting (MainWindowFormat.cpp)
    void applyFontName(const QString& name);
    void applyFontSize(const QString& size);
    void applyToggle(int which, bool on);
    void chooseColour();
    void chooseCharacter();
    void formatParagraphs(MainCommand command);
    void fillFontLists();

    bool handlesItself(MainCommand command) const;
    // Available, and not a command that writes while the base is read-only.
    bool offered(MainCommand command) const;
    void toggleMenuSet();
    void setButtonsVisible(MainCommand command, bool visible);
    static void showMenu(QMenu* menu, bool shown);
    void showTheButtonBar();
    void blinkIcon();
    Interaction& interaction();

    LegendLabel* m_legendPanel = nullptr;
    Legend* m_legend = nullptr;
    std::unique_ptr<Legend> m_ownLegend;
    Interaction* m_ui = nullptr;
    std::unique_ptr<QtInteraction> m_ownUi;
    NoIdeaEditHost m_defaultHost;
    IdeaEditHost* m_host = &m_defaultHost;

    QWidget* m_inside = nullptr;
    RichTextBox* m_title = nullptr;
    RichTextBox* m_text = nullptr;
    QComboBox* m_fontName = nullptr;
    QComboBox* m_fontSize = nullptr;
    std::array<QToolButton*, 4> m_toggles{};
    QToolButton* m_colour = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_save = nullptr;
    QToolButton* m_new = nullptr;
    QToolButton* m_barButton = nullptr;
    QLabel* m_readOnly = nullptr;
    QCheckBox* m_lock = nullptr;
    std::array<QToolButton*, 3> m_searchButtons{};
    QComboBox* m_protection = nullptr;
    QHash<QWidget*, QString> m_legends;
    QHash<QAbstractButton*, MainCommand> m_buttonCommands;

    std::array<QAction*, int(MainCommand::Count)> m_actions{};
    std::array<bool, int(MainCommand::Count)> m_available{};
    QMenu* m_editMenu = nullptr;
    QMenu* m_formatMenu = nullptr;
    QMenu* m_exchangesMenu = nullptr;
    QMenu* m_actionMenu = nullptr;
    QAction* m_ddeSeparator = nullptr;

    FocusedBox m_focus = FocusedBox::None;
    TextUndo m_undo;
    bool m_menusComplete = true;
    bool m_exclusiveMode = false;
    bool m_readOnlyBase = false;
    bool m_inEdit = false;
    bool m_iconLit = false;
    bool m_showingIdea = false;
    QTimer m_formatTimer; // Minuterie1
    QTimer m_iconTimer;   // Minuterie2
    std::unique_ptr<ButtonBar> m_buttonBar;
};

} // namespace velarin::ui
