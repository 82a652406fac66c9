#pragma once
// The "E&changes" menu of the running program: the exchange file, export and
// import (of all ideas or of a saved query), "&Garder anciennes versions", and
// the lists of the ideas that imports added and updated.
#include "core/exchange/ImportLists.h"
#include "core/sql/QueryKind.h"
#include "core/sql/QueryParameters.h"
#include "ui/exchange/ExchangeWindow.h"
#include "ui/mainwindow/MainCommand.h"

#include <QObject>
#include <QPointer>

class QAction;

namespace velarin::ui {

class MainWindow;
class ProgramShell;

class ExchangeCommands : public QObject {
public:
    explicit ExchangeCommands(ProgramShell& shell) : m_shell(shell) {}

    // Adds "&Garder anciennes versions" to the window's menu and offers the commands.
    void attach(MainWindow& main);
    // Carries out a command of the menu; false for the commands of other menus.
    bool run(MainCommand command);
    // An entry of the saved import or export queries, by the query's stored name.
    void runQuery(QueryType type, const QString& name);
    // A base was opened: the lists start empty.
    void clearLists() { m_lists.clear(); }

    const ImportLists& lists() const { return m_lists; }
    bool keepOldVersions() const;

private:
    void chooseFile();
    void transfer(ExchangeDirection direction, const PreparedQuery& query);
    void select(const QStringList& ids);
    void resetLists();
    void menuShown();

    ProgramShell& m_shell;
    ImportLists m_lists;
    ExchangeWindow m_window;
    ExchangeWindowProgress m_progress{m_window};
    QPointer<QAction> m_keepOld;
};

} // namespace velarin::ui
