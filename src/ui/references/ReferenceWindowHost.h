#pragma once
// Where the reference window meets the rest of the program: it is loaded at its
// first use, follows the current idea when the keys window's MontreBib is
// ticked, shows its linked ideas in the idea list, and goes with the base.
#include "core/ideas/IdeaWorkspace.h"

#include <QObject>
#include <memory>

namespace velarin::ui {

class ProgramShell;
class ReferenceWindow;
class SecondaryWindows;

class ReferenceWindowHost : public QObject, public IdeaObserver {
public:
    ReferenceWindowHost(ProgramShell& shell, SecondaryWindows& windows);
    ~ReferenceWindowHost() override;

    // "Ré&férence..." and CommandRef: the window in its normal state, on the
    // current idea's reference when it has one.
    void showForCurrentIdea();
    // The window on the reference docRef (the reference search's choice);
    // false when it cannot be loaded.
    bool openReference(const QString& docRef);
    // MontreBib ticked with a reference (true) or unticked (false).
    void followTicked(bool shown);
    // Loaded only (nullptr when not loaded).
    ReferenceWindow* window() const { return m_window.get(); }
    ReferenceWindow& loadedWindow();
    // The base closes: what was typed is stored, the window goes.
    void unload();

    // IdeaObserver: another idea became current.
    void ideaShown() override;
    void editStateChanged(bool) override {}  // the idea's lock is not the reference's
    void keyListChanged() override {}        // nor its key list
    void historyChanged() override {}
    void readForm() override {}              // the window holds nothing of the idea

private:
    bool followed() const;
    void hideWindow();
    void showLinkedIdeas(const QStringList& identifiers);

    ProgramShell& m_shell;
    SecondaryWindows& m_windows;
    std::unique_ptr<ReferenceWindow> m_window;
    QString m_shownIdea;
};

} // namespace velarin::ui
