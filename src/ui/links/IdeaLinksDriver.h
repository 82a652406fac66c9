#pragma once
// The links between ideas in the program's windows: "&Lier" (Ctrl+K) of the
// "&Idée" menu with its dialog, "Liées à l'&idée courante..." and "Liens
// in&verses..." of the "&Sélection" menu, the link buttons of the main and
// list windows, the link target designated by a Ctrl+click in the idea list or
// in the linked-ideas grid, and the linked-ideas window.  The entries and the
// buttons stay hidden whatever the menu set: in use, links come from imports.
#include "core/links/IdeaLinker.h"
#include "core/links/LinkStore.h"

#include <QObject>
#include <memory>

class QMenu;

namespace velarin::ui {

class LinkedIdeasWindow;
class ListWindow;
class MainWindow;
class ProgramShell;

class IdeaLinksDriver : public QObject {
public:
    explicit IdeaLinksDriver(ProgramShell& shell);
    ~IdeaLinksDriver() override;

    // Adds the hidden entries and buttons to a new main window.
    void attachMainWindow(MainWindow& main);
    // Follows the idea list's Ctrl+clicks and link buttons.
    void attachListWindow(ListWindow& list);

    // "&Lier": nothing without a target; otherwise the dialog, then the link
    // from the current idea to the target.
    void linkToTarget();
    // ShowLinkedIdeas.
    void showLinkedIdeas(LinkDirection direction);

    // Another base opens: the target and the linked ideas of the previous one go.
    void baseChanged();

    IdeaLinker& linker() { return m_linker; }
    // Loaded only (nullptr until first shown).
    LinkedIdeasWindow* window() const { return m_window.get(); }

private:
    LinkedIdeasWindow& linkedIdeasWindow();
    void addHiddenEntries(MainWindow& main);
    void addHiddenButtons(MainWindow& main);

    ProgramShell& m_shell;
    IdeaLinker m_linker;
    std::unique_ptr<LinkedIdeasWindow> m_window;
};

} // namespace velarin::ui
