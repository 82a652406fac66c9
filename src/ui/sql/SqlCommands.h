#pragma once
// The SQL commands of the running program: the idea list's "Requête &SQL"
// menu (the editor on the current text, opening, saving and erasing saved
// queries) and the saved-query entries of the main window's "&Sélection",
// "&Action" and "E&changes" menus, rebuilt whenever the base's queries change.
#include "core/sql/QueryRunner.h"
#include "core/storage/base/QueryMenuItems.h"
#include "ui/sql/ShellQueryViews.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;

namespace velarin::ui {

class ListWindow;
class MainWindow;
class ProgramShell;

class SqlCommands : public QObject {
public:
    explicit SqlCommands(ProgramShell& shell);

    QueryRunner& runner() { return m_runner; }

    // "&Courante...": the editor on the current text; the selection is shown afterwards.
    void editCurrent();
    // RunQueryText on a statement written elsewhere (the query builder): into
    // the idea list, or first into the answer sheet; gives DialogState.
    int runStatement(const QString& statement, bool answerSheet);
    // "&Ouvrir...": a saved query's text in the editor.
    void openSaved();
    // SaveCurrentQuery: the save dialog, then the query under its name.
    bool saveCurrent();
    // "&Effacer...": a saved query erased after a question.
    void eraseSaved();
    // A saved query of the main window's menus, by its stored name (the
    // import and export queries go to the exchanges).
    void runSaved(QueryType type, const QString& name);

    // Connects the idea list's SQL entries (once the window exists).
    void attachList(ListWindow& list);
    // The saved-query entries of the main window, from the base's queries.
    void showQueryMenus(const QueryMenuItems& items);
    // The queries changed: the menus are built again from the base.
    void rebuildMenus();

private:
    void fillMenu(QAction* placeholder, QueryType type, const QStringList& labels);
    void afterEditor();
    SelectionList& selection();
    QWidget* parentWindow() const;

    ProgramShell& m_shell;
    ShellQueryViews m_views;
    QueryRunner m_runner;
    // The entries of each menu; they go with the main window.
    QHash<QAction*, QList<QPointer<QAction>>> m_entries;
    QHash<QAction*, QPointer<QMenu>> m_homes; // the menu of each placeholder
};

inline const QString kEraseQueryQuestion =
    QStringLiteral("Cette action va supprimer définitivement la requête: %1.\r\nEst-ce bien ce que vos voulez?");

} // namespace velarin::ui
