/*
 * Runs a similarity search from one of three sources and shows its result in the idea list. The
 * current idea gives its key list directly, while clipboard text and typed text are first turned
 * into a source by SimilarIdeas::sourceOfText; every path ends in search(). search ranks the
 * similar ideas, keeps a "rate % : keys" text per idea in m_sharedKeys, fills the list's selection
 * and shows it. showSharedKeys then writes those texts into an extra grid column.
 */
#include "ui/search/SimilarIdeasDriver.h"

#include "core/keys/KeyAnalyzer.h"
#include "core/search/SimilarIdeas.h"
#include "ui/mainwindow/DesktopClipboard.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/search/ListWindow.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/SecondaryWindows.h"
#include "ui/textprod/TextEntryWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableWidget>

namespace velarin::ui {

void SimilarIdeasDriver::fromCurrentIdea()
{
    IdeaWorkspace& ideas = m_shell.ideas();
    if (ideas.idea().modified)
        ideas.commands().save();
    search(ideas.idea().keyList.trimmed());
}

void SimilarIdeasDriver::fromClipboard()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) {
        m_shell.session().reporter().reportError(kNoClipboardTextMessage, true);
        return;
    }
    fromText(text);
}

void SimilarIdeasDriver::fromTypedText()
{
    DesktopClipboard clipboard;
    Session& session = m_shell.session();
    TextEntryWindow dialog(QStringLiteral("Entrez un texte..."),
                           {clipboard, session.ui(), session.state.readOnlyMode}, m_shell.mainWindow());
    dialog.exec();
    if (const QString text = dialog.typedText(); !text.trimmed().isEmpty())
        fromText(text);
}

void SimilarIdeasDriver::fromText(const QString& text)
{
    // This SimilarIdeas gets an empty key counter; it only serves to derive a source from the
    // text.
    SimilarIdeas similar(m_shell.session().ideaBase(), m_shell.session().reporter(), {});
    if (const auto source = similar.sourceOfText(text, m_shell.ideas().analyzer()))
        search(*source);
}

void SimilarIdeasDriver::search(const QString& source)
{
    KeyAnalyzer& analyzer = m_shell.ideas().analyzer();
    SimilarIdeas similar(m_shell.session().ideaBase(), m_shell.session().reporter(),
                         [&analyzer](const QString& key) { return analyzer.keyCount(key); });
    const QString current = m_shell.ideas().currentIdentifier();
    QStringList found = similar.findSimilar(source, current, SimilaritySettings::read(m_shell.session().settings()));
    // With nothing found, the list, its selection and the texts kept in m_sharedKeys from the
    // previous search stay as they were.
    if (found.isEmpty())
        return;
    m_sharedKeys.clear();
    // An idea with rate 62 that shares keys "a" and "b" gets the text "62 % : a b".
    for (const SimilarIdea& idea : similar.ranked())
        m_sharedKeys[idea.identifier] =
            QStringLiteral("%1 % : %2").arg(idea.rate).arg(idea.sharedKeys.join(QLatin1Char(' ')));
    // The current idea is added at the end of the selection; it has no text in m_sharedKeys, so
    // its cell stays empty.
    found << current;
    ListWindow& list = m_shell.windows().listWindow();
    list.selectionList().selection() = found;
    list.showSelection();
    showSharedKeys();
}

void SimilarIdeasDriver::showSharedKeys()
{
    ListWindow& list = m_shell.windows().listWindow();
    QTableWidget* grid = list.grid();
    // The column is created only once. The gridCleared hook is connected in the same branch, so
    // later searches do not connect it again.
    if (grid->columnCount() <= kSharedKeysColumn) {
        grid->setColumnCount(kSharedKeysColumn + 1);
        grid->setHorizontalHeaderItem(kSharedKeysColumn, new QTableWidgetItem(QStringLiteral("Clefs communes")));
        connect(&list, &ListWindow::gridCleared, grid, [grid] { grid->setColumnHidden(kSharedKeysColumn, true); });
    }
    const ResultGrid& rows = list.selectionList().grid();
    for (int r = 0; r < rows.count(); ++r) {
        // Grid row r is matched with the core grid's row r through that row's identifier.
        const auto it = m_sharedKeys.find(rows.rows()[std::size_t(r)].identifier);
        grid->setItem(r, kSharedKeysColumn, new QTableWidgetItem(it == m_sharedKeys.end() ? QString() : it->second));
    }
    grid->setColumnHidden(kSharedKeysColumn, false);
    grid->resizeColumnToContents(kSharedKeysColumn);
}

} // namespace velarin::ui
