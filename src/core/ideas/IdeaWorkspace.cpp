/*
 * Gives windowless code its access to the open base and its notices to the windows. rows and
 * database throw a DbError when no base is open, so the callers' DbError handlers deal with that
 * case. The constructor installs the default key writer and reference text source, which callers
 * may replace. Each notification is dropped when no observer is set.
 */
#include "core/ideas/IdeaWorkspace.h"

#include "core/ideas/Protection.h"
#include "core/keys/KeyTable.h"
#include "core/references/CurrentReference.h"
#include "core/shell/Session.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin {

namespace {
DbError noBase() { return DbError(DbErr::kObjectInvalid, QStringLiteral("Aucune base d'idées n'est ouverte.")); }
} // namespace

IdeaWorkspace::IdeaWorkspace(Session& session, IdeaBase& base, KeyAnalyzer& analyzer, IdeaProgramLinks& links)
    : m_session(session), m_base(base), m_analyzer(analyzer), m_links(links)
{
    // saveOnce calls writeIdeaKeys only when it is set, so clearing it skips the key rows.
    writeIdeaKeys = &KeyTable::writeIdeaKeys;
    m_analysis.referenceText = &storedReferenceText;
}

TableCursor& IdeaWorkspace::rows()
{
    TableCursor* rows = m_base.currentIdeaRows();
    // A null cursor means no base is open; the DbError reaches handlers such as saveIdea's, which
    // report it.
    if (!rows)
        throw noBase();
    return *rows;
}

Database& IdeaWorkspace::database()
{
    Database* db = m_base.database();
    if (!db)
        throw noBase();
    return *db;
}

bool IdeaWorkspace::readOnly() const { return m_base.readOnly(); }

QString IdeaWorkspace::programKey() const { return Protection::programKey(m_session.settings()); }

QStringList IdeaWorkspace::levelNames() const { return Protection::levelNames(m_session.settings()); }

void IdeaWorkspace::dropHistoryHead()
{
    // An empty history changes nothing and sends no notification.
    if (m_idea.history.isEmpty())
        return;
    m_idea.history.removeFirst();
    notifyHistory();
}

void IdeaWorkspace::autoSave(bool keepEditing)
{
    // With keepEditing the editor saves; otherwise the saver runs directly, confirming poorer keys
    // and updating the date.
    if (keepEditing)
        m_editor.saveAndKeepEditing(m_idea.analysisAllowed);
    else
        m_saver.saveIdea(rows(), true, true, m_idea.analysisAllowed);
}

void IdeaWorkspace::notifyShown()
{
    if (observer)
        observer->ideaShown();
}

void IdeaWorkspace::notifyEditState()
{
    if (observer)
        observer->editStateChanged(m_idea.inEdit);
}

void IdeaWorkspace::notifyKeyList()
{
    if (observer)
        observer->keyListChanged();
}

void IdeaWorkspace::notifyHistory()
{
    if (observer)
        observer->historyChanged();
}

} // namespace velarin
