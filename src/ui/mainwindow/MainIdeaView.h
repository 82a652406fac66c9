#pragma once
// The current idea in the main window: shows what the idea workspace holds in
// the title and text boxes, the lock box, the protection list, the read-only
// panel and the back button, passes the person's keystrokes and changes to the
// workspace, and carries out the idea commands of the "&Idée" menu and of the
// window's buttons.
#include "core/ideas/IdeaWorkspace.h"
#include "core/mainwindow/IdeaEditHost.h"
#include "ui/mainwindow/MainCommand.h"

#include <QObject>

namespace velarin::ui {

class MainWindow;

class MainIdeaView : public QObject, public IdeaObserver, public IdeaEditHost {
public:
    MainIdeaView(MainWindow& window, IdeaWorkspace& ws);
    ~MainIdeaView() override;

    // Carries out an idea command; false when the command is not one of them
    // or no base is open.  The view runs the window's idea commands itself.
    bool run(MainCommand command);
    // Where an error of a command goes (the program's global error handler);
    // unset, the error goes on to the caller.
    std::function<void(const QString& errorText)> onError;
    // Takes the ticks of "Enregistrement auto" and "Analyse Auto" from the
    // menu (a change of menu set may tick them again).
    void readTicks();
    // The identifier dialog of "&Atteindre ..."; tests answer it instead of a person.
    std::function<QString(bool& cancelled)> askIdentifier;

    // IdeaObserver
    void ideaShown() override;
    void editStateChanged(bool inEdit) override;
    void historyChanged() override;
    // The key list is shown by the keys window, not here.
    void keyListChanged() override {}
    // The boxes are turned into rich text only when they changed.
    void readForm() override;

    // IdeaEditHost
    bool tryEdit() override;
    QString currentIdentifier() const override { return m_ws.idea().id; }
    void markModified() override;
    bool personChange(bool titleBox, bool keyPressed) override;
    void contentChanged(bool titleBox) override;

private:
    void runRequested(MainCommand command);
    void reach();
    QString askWithDialog(bool& cancelled);
    void lockClicked();
    void chooseLevel(int index);
    void enableIdeaMenu();

    MainWindow& m_window;
    IdeaWorkspace& m_ws;
    bool m_boxesChanged = false;
};

} // namespace velarin::ui
