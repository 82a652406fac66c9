/*
 * Wires the exchange commands into the main window. attach finds the menu holding Import, inserts
 * a hidden, checked keep-old-versions entry right after it, and enables the exchange commands. run
 * dispatches the menu commands. Export and import, of all ideas or through a saved query, build an
 * IdeaExchange with the shared progress window and import lists, then show a summary when a report
 * was written. The lists of added and updated ideas feed the two selection commands, which are
 * re-enabled each time the menu opens.
 */
#include "ui/exchange/ExchangeCommands.h"

#include "core/exchange/ExchangeFile.h"
#include "core/exchange/IdeaExchange.h"
#include "core/storage/base/IdeaBase.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/search/ListWindow.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/SecondaryWindows.h"
#include "ui/sql/SqlCommands.h"

#include <QMenu>

namespace velarin::ui {

namespace {
QMenu* menuOf(QAction* entry)
{
    // The first QMenu among the action's associated objects is taken. Without one, attach does
    // nothing.
    for (QObject* o : entry->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o))
            return menu;
    return nullptr;
}
} // namespace

void ExchangeCommands::attach(MainWindow& main)
{
    QAction* import = main.action(MainCommand::Import);
    QMenu* menu = menuOf(import);
    if (!menu)
        return;
    const QList<QAction*> entries = menu->actions();
    const qsizetype at = entries.indexOf(import) + 1;
    m_keepOld = new QAction(QStringLiteral("&Garder anciennes versions"), menu);
    m_keepOld->setObjectName(QStringLiteral("MnuKeepOld"));
    m_keepOld->setCheckable(true);
    m_keepOld->setChecked(true);
    m_keepOld->setVisible(false);
    // When Import is the last entry, insertAction with nullptr appends the new entry at the end.
    menu->insertAction(at < entries.size() ? entries[at] : nullptr, m_keepOld);
    connect(menu, &QMenu::aboutToShow, this, &ExchangeCommands::menuShown);
    for (MainCommand c : {MainCommand::ExchangeFile, MainCommand::Export, MainCommand::Import,
                          MainCommand::ResetImportLists})
        main.setCommandAvailable(c, true);
    // Called once so the selection commands match the lists before the menu first opens.
    menuShown();
}

// Without the entry (attach not run, or the action destroyed so the QPointer is null), old
// versions are kept.
bool ExchangeCommands::keepOldVersions() const { return !m_keepOld || m_keepOld->isChecked(); }

void ExchangeCommands::menuShown()
{
    if (MainWindow* main = m_shell.mainWindow()) {
        main->setCommandAvailable(MainCommand::SelectNew, !m_lists.added.isEmpty());
        main->setCommandAvailable(MainCommand::SelectUpdates, !m_lists.updated.isEmpty());
    }
}

bool ExchangeCommands::run(MainCommand command)
{
    switch (command) {
    case MainCommand::ExchangeFile: chooseFile(); break;
    case MainCommand::Export: transfer(ExchangeDirection::Export, {}); break;
    case MainCommand::Import: transfer(ExchangeDirection::Import, {}); break;
    case MainCommand::SelectNew: select(m_lists.added); break;
    case MainCommand::SelectUpdates: select(m_lists.updated); break;
    case MainCommand::ResetImportLists: resetLists(); break;
    default: return false;
    }
    return true;
}

void ExchangeCommands::runQuery(QueryType type, const QString& name)
{
    const bool import = type == QueryType::Import;
    // prepareSaved gets the prefix for its failure messages. A false result means nothing is
    // transferred.
    const auto prepared = m_shell.sql().runner().prepareSaved(
        name, import ? QStringLiteral("Pas effectué l'importation: ") : QStringLiteral("Pas effectué l'exportation: "));
    if (prepared)
        transfer(import ? ExchangeDirection::Import : ExchangeDirection::Export, *prepared);
}

void ExchangeCommands::chooseFile()
{
    Session& session = m_shell.session();
    const QString chosen = session.ui().chooseFile(ExchangeFile::kChooseCaption, session.state.baseDirectory,
                                                   ExchangeFile::kChooseFilter, false);
    // A cancelled choice gives an empty path and leaves the designated file unchanged.
    if (!chosen.isEmpty())
        ExchangeFile::designate(session.settings(), chosen, session.state.baseDirectory, session.reporter());
}

void ExchangeCommands::transfer(ExchangeDirection direction, const PreparedQuery& query)
{
    // With no open base, nothing happens and no message is shown.
    if (!m_shell.session().ideaBase().isOpen())
        return;
    IdeaExchange exchange(m_shell.ideas(), m_progress, m_lists);
    // The checkbox is read at each transfer, so its state at that moment decides.
    exchange.keepOldVersions = keepOldVersions();
    const QString location = ExchangeFile::locationFromSettings(m_shell.session().settings());
    if (direction == ExchangeDirection::Import)
        exchange.importIdeas(location, query);
    else
        exchange.exportIdeas(location, query);
    // The window is gone: the person is told where the failures are listed.
    if (!exchange.report().isEmpty())
        m_shell.session().reporter().showMessage(ExchangeTexts::summary(exchange.counters()) + QStringLiteral("\r\n")
                                                     + ExchangeTexts::reportLine(exchange.report()),
                                                 Msg::Ok | Msg::Exclamation);
}

void ExchangeCommands::select(const QStringList& ids)
{
    ListWindow& list = m_shell.windows().listWindow();
    // The selection is replaced outright by the list's identifiers before it is shown.
    list.selectionList().selection() = ids;
    list.showSelection();
    list.show();
}

void ExchangeCommands::resetLists()
{
    // Only a Yes answer clears the added and updated lists.
    if (m_shell.session().reporter().showMessage(kResetImportListsQuestion, Msg::YesNo | Msg::Question)
        == Msg::AnswerYes)
        m_lists.clear();
}

} // namespace velarin::ui
