#pragma once
// The "&Objet" menu of the main window and its indicator "PictureObjet": the
// object links of the shown idea with the companion program of the base.
#include "core/ideas/IdeaWorkspace.h"
#include "core/objects/ObjectLinks.h"
#include "ui/mainwindow/MainCommand.h"
#include "ui/objects/ObjectPrograms.h"

#include <QObject>
#include <QPointer>

class QLabel;

namespace velarin::ui {

class MainWindow;
class ProgramShell;

class ObjectCommands final : public QObject, public IdeaObserver, public ObjectLinkView {
public:
    explicit ObjectCommands(ProgramShell& shell);

    ObjectLinks& links() { return m_links; }
    // The main window shows the menu and the indicator.
    void attach(MainWindow& main);
    // A base was opened: the menu shows when it names a companion program,
    // which is reached then.
    void baseOpened(bool programNamed);
    // False for the other commands.
    bool run(MainCommand command);
    static constexpr MainCommand kCommands[] = {MainCommand::ObjectLink, MainCommand::ObjectUnlink,
                                                MainCommand::ShowAllObjects, MainCommand::LocalObjectsOnly,
                                                MainCommand::PlayObject};

    // IdeaObserver: a shown idea opens its object.
    void ideaShown() override { m_links.showIdeaObject(); }
    void editStateChanged(bool) override {}
    void keyListChanged() override {}
    void historyChanged() override {}
    void readForm() override {}

    // ObjectLinkView
    void showObjectIndicator(bool shown) override;

private:
    void menuOpening();
    void showTicks();

    ProgramShell& m_shell;
    ObjectPrograms m_programs;
    ObjectLinks m_links;
    QPointer<MainWindow> m_main;
    QPointer<QLabel> m_indicator;
};

} // namespace velarin::ui
