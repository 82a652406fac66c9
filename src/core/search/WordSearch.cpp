/*
 * Drives the word search from the dialog to the walk. accept keeps the settings, builds the first
 * stage and runs it into the selection. start fills the grid from the selection, shows its first
 * row and calls findNext, which searches the shown box from m_start; at each idea's end goOn moves
 * to the next row or asks to start over. m_foundInPass records whether any occurrence turned up
 * since the last restart, so a fruitless pass ends the walk. replaceAndNext rewrites the selected
 * occurrence and resumes after it, and stop clears the mode and tells the view.
 */
#include "core/search/WordSearch.h"

#include "core/search/SelectionList.h"
#include "core/shell/ErrorReporter.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin {

WordSearch::Outcome WordSearch::accept(const WordSearchSettings& chosen, IdeaBase& base, const QString& fields,
                                       const QString& currentSql, const QString& filterClause)
{
    settings = chosen;
    const FirstStage stage = WordSearchQuery::build(settings, base, fields, currentSql, filterClause);
    if (!stage.refusal.isEmpty()) {
        m_errors.reportError(stage.refusal, true);
        return Outcome::StayOpen;
    }
    // An empty statement with no refusal means the current idea, or no open database: there is
    // nothing to select, and the walk starts at once.
    if (stage.sql.isEmpty())
        return Outcome::Start;
    if (settings.scope == SearchScope::AllIdeas && !settings.useFilter && base.ideaCount() > kLargeBase
        && m_errors.showMessage(kLongSearchQuestion, Msg::YesNo) != Msg::AnswerYes)
        return Outcome::StayOpen;
    return runFirstStage(stage) ? Outcome::Start : Outcome::Close;
}

bool WordSearch::runFirstStage(const FirstStage& stage)
{
    if (m_list.runQuery(stage.sql, stage.params) > 0)
        return true;
    // When the query failed rather than found nothing, the "nothing found" message is not added.
    if (!m_list.lastQueryFailed())
        m_errors.reportError(kNothingFoundMessage, true);
    return false;
}

void WordSearch::start(bool replacing, bool withList)
{
    m_replaceMode = replacing;
    m_mode = withList ? Mode::List : Mode::CurrentIdea;
    m_start = 0;
    m_found = -1;
    m_foundInPass = false;
    if (withList) {
        m_list.grid().fill(m_list.selection());
        // An empty grid makes showRow false without being an error; a row that exists but cannot
        // be shown ends the walk before it begins.
        if (!showRow(0) && m_list.grid().count() > 0) {
            stop();
            return;
        }
    }
    m_view.searchStateChanged();
    findNext();
}

bool WordSearch::showRow(int row)
{
    if (row < 0 || row >= m_list.grid().count())
        return false;
    m_list.grid().highlight(row);
    m_view.showListRow(row);
    return m_view.changeIdea(m_list.grid().rows()[std::size_t(row)].identifier);
}

bool WordSearch::findInCurrentIdea()
{
    const QString text = m_view.boxText(settings.where);
    const Occurrence found = findMatch(text, settings.findText, m_start, settings.options());
    if (found.position < 0) {
        // Back to 0, so the next pass, after goOn, starts at the top of the idea.
        m_start = 0;
        m_found = -1;
        m_view.clearBoxSelection(settings.where);
        return false;
    }
    m_found = found.position;
    m_foundLength = found.length;
    // The next search starts past this occurrence, so the same one is not found twice.
    m_start = found.position + found.length;
    m_foundInPass = true;
    m_view.selectInBox(settings.where, found.position, found.length);
    return true;
}

void WordSearch::findNext()
{
    // One idea after the other, until an occurrence, a No or a whole pass
    // without any occurrence.
    while (active()) {
        if (findInCurrentIdea() || !goOn())
            return;
    }
}

bool WordSearch::askAgain(const QString& question)
{
    // A whole pass without an occurrence ends the walk instead of asking; otherwise findNext would
    // loop over the ideas for as long as the answer is Yes.
    if (!m_foundInPass) {
        m_errors.reportError(kNoOccurrenceMessage, true);
        stop();
        return false;
    }
    if (m_errors.showMessage(question, int{Msg::YesNo} | Msg::Question) != Msg::AnswerYes) {
        stop();
        return false;
    }
    m_foundInPass = false;
    return true;
}

bool WordSearch::goOn()
{
    if (m_mode != Mode::List)
        return askAgain(kEndOfIdeaQuestion);
    const int count = m_list.grid().count();
    if (count == 0) {
        m_errors.reportError(kEmptyListMessage, true);
        stop();
        return false;
    }
    const int row = m_list.grid().highlighted();
    // Past the last row the walk wraps to row 0, and only that wrap asks whether to start over:
    // with 3 rows, row 2 leads to 0.
    const int next = row + 1 < count ? row + 1 : 0;
    if (next == 0 && !askAgain(kEndOfListQuestion))
        return false;
    if (!showRow(next)) {
        stop();
        return false;
    }
    return true;
}

void WordSearch::replaceAndNext()
{
    if (!active())
        return;
    if (m_found >= 0) {
        const QString refusal =
            m_view.replaceInBox(settings.where, m_found, m_foundLength, settings.replaceText);
        if (!refusal.isEmpty()) {
            m_errors.reportError(refusal, true);
            return;
        }
        // The next search starts just past the inserted text, so a replacement that contains the
        // searched piece is not found again.
        m_start = m_found + int(settings.replaceText.size());
        m_found = -1;
    }
    findNext();
}

void WordSearch::stop()
{
    // The view is told only when the walk was really running, so a second stop changes nothing on
    // screen.
    const bool wasActive = active();
    m_mode = Mode::None;
    m_found = -1;
    if (wasActive)
        m_view.searchStateChanged();
}

} // namespace velarin
