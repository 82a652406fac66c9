/*
 * Connects the core WordSearch to the list window and to the main window's title and text boxes.
 * attachList must run first: it creates the WordSearch over the list's selection with this driver,
 * and wires the word search menu entries and button. startSearch runs the dialog, lets WordSearch
 * accept each try, and starts the run when accepted. The remaining methods read, select and
 * replace text in the two boxes, change the current idea and update the buttons.
 */
#include "ui/search/WordSearchDriver.h"

#include "core/shell/SettingKeys.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/richtext/RichTextBox.h"
#include "ui/search/ListWindow.h"
#include "ui/search/WordSearchDialog.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/SecondaryWindows.h"

#include <QAction>
#include <QTextDocument>
#include <QToolButton>

namespace velarin::ui {

WordSearchDriver::WordSearchDriver(ProgramShell& shell) : m_shell(shell) {}

WordSearchDriver::~WordSearchDriver() = default;

void WordSearchDriver::attachList(ListWindow& list)
{
    m_list = &list;
    m_search = std::make_unique<WordSearch>(m_shell.session().reporter(), list.selectionList(), *this);
    // The new search starts from the settings last chosen in the dialog.
    m_search->settings = m_settings;
    if (auto* start = list.findChild<QAction*>(QStringLiteral("MnuTexteNouvelle"))) {
        start->setEnabled(true);
        connect(start, &QAction::triggered, this, [this] { startSearch(false); });
    }
    if (auto* button = list.findChild<QToolButton*>(QStringLiteral("CommandText")))
        connect(button, &QToolButton::clicked, this, [this] { startSearch(false); });
    m_continue = list.findChild<QAction*>(QStringLiteral("MnuTextePoursuivre"));
    if (m_continue)
        connect(m_continue, &QAction::triggered, this, [this] { m_search->findNext(); });
    connect(&list, &ListWindow::gridCleared, this, [this] { m_search->stop(); });
}

QString WordSearchDriver::selectedBoxText() const
{
    MainWindow* main = m_shell.mainWindow();
    // A selection in the title box wins over one in the text box; with neither, the result is
    // empty.
    if (main->titleBox()->hasSelection())
        return main->titleBox()->selText();
    return main->textBox()->hasSelection() ? main->textBox()->selText() : QString();
}

void WordSearchDriver::startSearch(bool replacing)
{
    if (!m_list)
        m_shell.windows().listWindow();
    SelectionList& list = m_list->selectionList();
    WordSearchSettings shown = m_search->settings;
    // Selected text replaces only the find text shown; the stored settings change only when the
    // dialog's search is pressed.
    if (const QString selected = selectedBoxText(); !selected.isEmpty())
        shown.findText = selected;
    // The current-query option is offered only when the list's SQL text is non-blank.
    WordSearchDialog dialog(shown, replacing, !list.currentSql.trimmed().isEmpty(), m_list->filter().active(),
                            m_shell.mainWindow());
    auto outcome = WordSearch::Outcome::Close;
    dialog.onSearch = [&](const WordSearchSettings& chosen) {
        m_settings = chosen;
        // m_settings is stored before accept, so the next dialog shows these choices even when
        // this try is refused.
        outcome = m_search->accept(chosen, m_shell.session().ideaBase(),
                                   m_shell.session().settings().text(BaseKeys::Donnees::ChampsPresentes),
                                   list.currentSql, m_list->filter().clause());
        return outcome != WordSearch::Outcome::StayOpen;
    };
    // The run starts only when the dialog closed through a search and the last try said Start. Its
    // second argument is true unless the scope is the current idea.
    if (dialog.exec() == QDialog::Accepted && outcome == WordSearch::Outcome::Start)
        m_search->start(replacing, m_settings.scope != SearchScope::CurrentIdea);
}

RichTextBox* WordSearchDriver::box(SearchField where) const
{
    MainWindow* main = m_shell.mainWindow();
    return where == SearchField::Title ? main->titleBox() : main->textBox();
}

// The box's characters as they are stored, non-breaking spaces included (the
// first stage of the search reads those), each break of line or paragraph
// as one line break: one character for one position of the box.
QString WordSearchDriver::boxText(SearchField where)
{
    QString text = box(where)->document()->toRawText();
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1))
            c = QLatin1Char('\n');
    }
    return text;
}

void WordSearchDriver::selectInBox(SearchField where, int start, int length)
{
    box(where)->setSelection(start, length);
    box(where)->setFocus();
}

void WordSearchDriver::clearBoxSelection(SearchField where)
{
    QTextCursor cursor = box(where)->textCursor();
    cursor.clearSelection();
    box(where)->setTextCursor(cursor);
}

QString WordSearchDriver::refusal(SearchField where, int newLength)
{
    IdeaWorkspace& ideas = m_shell.ideas();
    if (ideas.readOnly())
        return kReadOnlyRefusal;
    // The locked and in-edit checks come after this call, so they read the idea's state as this
    // call leaves it.
    ideas.editor().editOnTyping(0);
    if (ideas.idea().locked)
        return kLockedRefusal;
    if (!ideas.idea().inEdit)
        return kHeldRefusal;
    // The limits apply to the box's length after the replacement, as computed by replaceInBox.
    if (where == SearchField::Title && newLength > MainWindow::kTitleMaxLength)
        return kTitleTooLongRefusal;
    if (where == SearchField::Text && newLength > MainWindow::kTextMaxLength)
        return kTextTooLongRefusal;
    return {};
}

QString WordSearchDriver::replaceInBox(SearchField where, int start, int length, const QString& text)
{
    // Example: in a 100-character box where 5 characters become 12, the new length is 107, and it
    // is checked before anything changes.
    const int newLength = int(boxText(where).size()) - length + int(text.size());
    if (QString why = refusal(where, newLength); !why.isEmpty())
        return why;
    m_shell.mainWindow()->replaceInBox(box(where), start, length, text);
    return {};
}

bool WordSearchDriver::changeIdea(const QString& identifier)
{
    // When the idea is already the current one there is nothing to change, and the result is
    // success.
    if (m_shell.ideas().currentIdentifier() == identifier)
        return true;
    return m_shell.ideas().changeIdea(identifier);
}

void WordSearchDriver::showListRow(int)
{
    // The row number is not used; the whole grid is shown again.
    m_list->refreshGrid();
    if (m_list->isMinimized())
        m_list->showNormal();
}

void WordSearchDriver::searchStateChanged()
{
    const bool active = m_search->active();
    // The replace buttons are shown only while a search in replace mode is active; "&Poursuivre"
    // follows the same active state.
    m_shell.mainWindow()->showSearchButtons(active, active && m_search->replaceMode());
    if (m_continue)
        m_continue->setEnabled(active);
}

} // namespace velarin::ui
