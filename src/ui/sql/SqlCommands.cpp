/*
 * Turns the program's SQL commands into calls on one QueryRunner and keeps the main window's
 * saved-query menus in step with the base. editCurrent, openSaved and runStatement all work
 * through m_runner.currentSql, then afterEditor reads m_runner.dialogState to hide the idea list
 * or show its selection, so the editor and these commands share their text and outcome through the
 * runner. saveCurrent and eraseSaved change the base's saved queries and then call rebuildMenus,
 * which passes the base's table list to the shell. showQueryMenus fills the four menus through
 * fillMenu, whose entries call runSaved with the stored query name.
 */
#include "ui/sql/SqlCommands.h"

#include "core/shell/ErrorReporter.h"
#include "core/sql/SavedQueries.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"
#include "ui/exchange/ExchangeCommands.h"
#include "ui/mainwindow/DesktopClipboard.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/search/ListWindow.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/SecondaryWindows.h"
#include "ui/sql/QueryListDialog.h"
#include "ui/sql/SaveQueryDialog.h"
#include "ui/sql/SqlEditorWindow.h"

#include <QAction>
#include <QMenu>

namespace velarin::ui {

// m_views is declared before m_runner, so it is built first and can be handed to the runner. The
// lambdas capture this and are only called later, once the object is complete.
SqlCommands::SqlCommands(ProgramShell& shell)
    : m_shell(shell),
      m_views(shell.ideas(), shell.answerSheets(), [this] { return parentWindow(); }, [this] { return saveCurrent(); }),
      m_runner(shell.session().ideaBase(), m_views, [this] { return sessionParametersOf(m_shell.session()); })
{
}

QWidget* SqlCommands::parentWindow() const { return m_shell.mainWindow(); }

SelectionList& SqlCommands::selection() { return m_shell.windows().listWindow().selectionList(); }

void SqlCommands::editCurrent()
{
    // The clipboard lives only as long as the modal editor below.
    DesktopClipboard clipboard;
    Session& s = m_shell.session();
    // The editor gets the read-only flag as it stands now; it is not updated while the editor is
    // open.
    SqlEditorWindow editor({m_runner, selection(), s.settings(), s.ui(), clipboard, s.state.readOnlyMode},
                           parentWindow());
    editor.exec();
    afterEditor();
}

// The text is put into the runner first because runQueryText reads currentSql, not a parameter.
// The returned dialogState lets the caller tell a cancel from a run that opened an idea.
int SqlCommands::runStatement(const QString& statement, bool answerSheet)
{
    m_runner.currentSql = statement;
    m_runner.runQueryText(selection(), answerSheet);
    afterEditor();
    return m_runner.dialogState;
}

void SqlCommands::afterEditor()
{
    ListWindow& list = m_shell.windows().listWindow();
    // Opening a single idea hides the list. A cancel leaves the list untouched. Any other outcome
    // shows the new selection.
    if (m_runner.dialogState == QueryRunner::kIdeaOpened)
        list.hide();
    else if (m_runner.dialogState != QueryRunner::kCancelled)
        list.showSelection();
}

void SqlCommands::openSaved()
{
    // Without an open base there is no database to read saved queries from, so nothing is shown.
    if (!m_shell.session().ideaBase().isOpen())
        return;
    SavedQueries queries(*m_shell.session().ideaBase().database());
    QueryListDialog dialog(queries, QStringLiteral("Ouvrir"), parentWindow());
    // Marking the cancel lets callers that read dialogState afterwards tell it from a run.
    if (dialog.exec() != QDialog::Accepted) {
        m_runner.dialogState = QueryRunner::kCancelled;
        return;
    }
    m_runner.currentSql = dialog.chosenSql();
    // With currentSql set and not empty, the editor opens on the chosen text with "&Continuer"
    // enabled.
    m_runner.dialogState = QueryRunner::kConfirmed;
    editCurrent();
}

bool SqlCommands::saveCurrent()
{
    IdeaBase& base = m_shell.session().ideaBase();
    // canSave is asked before the dialog is built, so an unsaveable text never shows the dialog.
    if (!base.isOpen() || !SaveQueryDialog::canSave(m_runner.currentSql, base.errors()))
        return false;
    SaveQueryDialog dialog(m_runner.currentSql, base.errors(), parentWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    SavedQueries queries(*base.database());
    const SaveOutcome outcome = saveQuery(queries, base.errors(), dialog.queryName(), m_runner.currentSql);
    // Only a new or replaced query counts as saved. Any other outcome returns false without
    // touching the menus.
    if (outcome != SaveOutcome::Saved && outcome != SaveOutcome::Replaced)
        return false;
    rebuildMenus();
    return true;
}

void SqlCommands::eraseSaved()
{
    IdeaBase& base = m_shell.session().ideaBase();
    if (!base.isOpen())
        return;
    SavedQueries queries(*base.database());
    QueryListDialog dialog(queries, QStringLiteral("Effacer"), parentWindow());
    // The question is only asked after the dialog is accepted, and the erase only happens on
    // "yes".
    if (dialog.exec() == QDialog::Accepted
        && base.errors().showMessage(kEraseQueryQuestion.arg(dialog.chosenName()), Msg::YesNo | Msg::Exclamation)
               == Msg::AnswerYes) {
        try {
            queries.erase(dialog.chosenName());
        } catch (const DbError&) {
            // The menus below show what the base holds whatever happened.
        }
    }
    // Rebuilt on every path, including cancel and a failed erase, so the menus follow the base.
    rebuildMenus();
}

void SqlCommands::rebuildMenus()
{
    IdeaBase& base = m_shell.session().ideaBase();
    if (!base.isOpen())
        return;
    // A database error while reading the table list empties the menus rather than leaving stale
    // entries.
    try {
        m_shell.setQueryMenus(QueryMenuItems::fromTableList(base.database()->tableList()));
    } catch (const DbError&) {
        m_shell.clearQueryMenus();
    }
}

void SqlCommands::runSaved(QueryType type, const QString& name)
{
    // Import and export queries are handed to the exchanges. Action queries run without touching
    // the list. Anything else is a selection.
    if (type == QueryType::Import || type == QueryType::Export) {
        m_shell.exchanges().runQuery(type, name);
    } else if (type == QueryType::Action) {
        m_runner.runSavedAction(name);
    } else if (m_runner.runSavedSelection(name, selection()) > 0) {
        ListWindow& list = m_shell.windows().listWindow();
        list.showSelection();
        list.show();
    }
}

void SqlCommands::showQueryMenus(const QueryMenuItems& items)
{
    MainWindow* main = m_shell.mainWindow();
    // Without a main window there are no menus to fill.
    if (!main)
        return;
    fillMenu(main->action(MainCommand::SelectionQuery), QueryType::Selection, items.selection);
    fillMenu(main->action(MainCommand::ActionQuery), QueryType::Action, items.action);
    fillMenu(main->action(MainCommand::ImportQuery), QueryType::Import, items.imports);
    fillMenu(main->action(MainCommand::ExportQuery), QueryType::Export, items.exports);
}

// The placeholder stands in the menu only while no query of its kind exists.
void SqlCommands::fillMenu(QAction* placeholder, QueryType type, const QStringList& labels)
{
    // A missing placeholder action leaves that menu as it is.
    if (!placeholder)
        return;
    // The placeholder's menu is remembered here, because once removed from the menu the
    // placeholder no longer lists it among its associated objects.
    for (QObject* o : placeholder->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o))
            m_homes[placeholder] = m;
    QMenu* menu = m_homes.value(placeholder);
    if (!menu)
        return;
    QList<QPointer<QAction>>& entries = m_entries[placeholder];
    // The placeholder goes back in above the first old entry. This keeps the menu's position for
    // the new entries, which are inserted above it.
    if (!menu->actions().contains(placeholder))
        menu->insertAction(entries.isEmpty() ? nullptr : entries.first().data(), placeholder);
    // QPointer gives null for entries already destroyed with their menu, so the delete is skipped
    // for them.
    for (const QPointer<QAction>& entry : std::as_const(entries))
        delete entry.data();
    entries.clear();
    for (const QString& label : labels) {
        auto* entry = new QAction(label, menu);
        // Entries share the placeholder's object name.
        entry->setObjectName(placeholder->objectName());
        // The menu shows the bare label, while runSaved receives the stored name with its type
        // prefix.
        const QString name = queryPrefix(type) + label;
        connect(entry, &QAction::triggered, this, [this, type, name] { runSaved(type, name); });
        menu->insertAction(placeholder, entry);
        entries << entry;
    }
    if (!labels.isEmpty())
        menu->removeAction(placeholder);
}

void SqlCommands::attachList(ListWindow& list)
{
    // saveCurrent returns bool, so it cannot fit this table's void() member type. A null pointer
    // marks it, and it is connected through a lambda that drops the result. The order matches keys
    // below, one to one.
    const std::pair<const char*, void (SqlCommands::*)()> entries[] = {
        {"MnuSQLCourante", &SqlCommands::editCurrent},
        {"MnuSQLOuvrir", &SqlCommands::openSaved},
        {"MnuSQLEnregistrer", nullptr},
        {"MnuSQLEffacer", &SqlCommands::eraseSaved},
    };
    const QKeySequence keys[] = {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_O),
                                 QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_E)};
    // A missing action is skipped, so a list window without some of these entries still gets the
    // others.
    for (int i = 0; i < 4; ++i) {
        QAction* a = list.findChild<QAction*>(QLatin1String(entries[i].first));
        if (!a)
            continue;
        a->setEnabled(true);
        a->setShortcut(keys[i]);
        if (entries[i].second)
            connect(a, &QAction::triggered, this, entries[i].second);
        else
            connect(a, &QAction::triggered, this, [this] { saveCurrent(); });
    }
    auto* menu = list.findChild<QMenu*>(QStringLiteral("MnuSQL"));
    QAction* save = list.findChild<QAction*>(QStringLiteral("MnuSQLEnregistrer"));
    // "Enregistrer" is enabled each time the menu opens, and only while the current text has
    // something besides white space.
    if (menu && save)
        connect(menu, &QMenu::aboutToShow, this,
                [this, save] { save->setEnabled(!m_runner.currentSql.trimmed().isEmpty()); });
}

} // namespace velarin::ui
