/*
 * Keeps one record of the base's reference table in a ReferenceForm and moves data between that
 * form, the table cursor and the window. load positions the cursor and fills the form;
 * lockReference puts the row in edit, which holds its lock; save and releaseReference store the
 * form through writeRecord, which writes the row and leaves edit. m_bookmark ties the form to its
 * row between calls, and m_editing tracks whether the cursor is in edit. Database failures arrive
 * as DbError.
 */
#include "core/references/CurrentReference.h"

#include "core/ideas/IdGenerator.h"
#include "core/ideas/IdeaWorkspace.h"
#include "core/references/ReferenceLinks.h"
#include "core/references/ReferenceNotices.h"
#include "core/shell/Session.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/DbError.h"
#include "core/storage/base/BaseOptions.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/TransactionGuard.h"

namespace velarin {

using refnotice::withError;

const QString CurrentReference::kNew = QStringLiteral("NEW");

namespace {
const QString kDocRef = QStringLiteral("DocRef");
constexpr int kYesNo = Msg::YesNo | Msg::Exclamation;

// Thrown as a DbError so that a missing reference table or database reaches the same handlers, and
// the same notices, as any failure of the table itself.
DbError noReferenceTable()
{
    return DbError(DbErr::kObjectInvalid, QStringLiteral("La table des références n'est pas ouverte."));
}
} // namespace

CurrentReference::CurrentReference(Session& session, IdeaWorkspace& ideas)
    : m_session(session), m_ws(ideas), m_base(ideas.base())
{
}

CurrentReference::~CurrentReference() = default;

bool CurrentReference::readOnly() const { return m_base.readOnly(); }

int CurrentReference::shownRows() const { return m_session.baseSettings.referenceKeyRows; }

TableCursor& CurrentReference::rows()
{
    TableCursor* rows = m_base.referenceRows();
    if (!rows)
        throw noReferenceTable();
    return *rows;
}

ReferenceLinks CurrentReference::linksOfBase()
{
    if (!m_base.database())
        throw noReferenceTable();
    return {*m_base.database(), m_base.settings().referenceTable, m_session.reporter()};
}

void CurrentReference::notice(const QString& text, bool forced) { m_session.reporter().reportError(text, forced); }

void CurrentReference::notifyCaption()
{
    if (view)
        view->captionChanged();
}

// Each edit marks the reference modified and records the time that lastEditTime returns.
void CurrentReference::fieldEdited(int field, const QString& text)
{
    m_form.setText(field, text);
    m_modified = true;
    m_lastEdit = m_session.now();
}

void CurrentReference::fieldTicked(int field, bool checked)
{
    m_form.setChecked(field, checked);
    m_modified = true;
    m_lastEdit = m_session.now();
}

// The bookmark lets lockReference and findAgain return to this row later; the identifier, idea
// list and link count are cached, and the form is rebuilt from the row, starting unmodified.
void CurrentReference::showRecord(TableCursor& r)
{
    m_bookmark = r.bookmark();
    m_docRef = r.value(kDocRef).toString().trimmed();
    m_ideaList = r.value(QStringLiteral("Cluqs")).toString().trimmed();
    m_links = static_cast<int>(r.value(QStringLiteral("Liens")).toInt());
    m_form.build(r);
    m_form.show(r);
    m_loaded = true;
    m_modified = false;
    if (view)
        view->fieldsShown();
}

ReferenceLoad CurrentReference::load(const QString& id)
{
    const bool isNew = id.trimmed().compare(kNew, Qt::CaseInsensitive) == 0;
    try {
        TableCursor& r = rows();
        // Any edit still held is cancelled before the cursor moves, dropping unsaved changes;
        // changeReference saves first for that reason.
        endEdit();
        // A read-only base cannot add a record, so NEW shows the cursor's current row, or the
        // first when it has none.
        if (isNew && readOnly()) {
            if (!r.hasRow())
                r.moveFirst();
        } else if (isNew) {
            if (!m_ws.records().addRecordWithDefaults(r, false))
                throw DbError(DbErr::kGeneric, QStringLiteral("L'enregistrement n'a pu être ajouté."));
        } else if (!ReferenceLinks::seek(r, id)) {
            return ReferenceLoad::NotFound;
        }
        showRecord(r);
    } catch (const DbError& e) {
        if (isNew)
            notice(QStringLiteral("Erreur lors de la création d'une nouvelle référence: ") + e.description());
        else
            notice(QStringLiteral("Chargement de la référence: ") + id + QStringLiteral(". Erreur: ") + e.description(),
                   false);
        return ReferenceLoad::Failed;
    }
    // A refused lock leaves the reference shown without edit, but the load still counts as Loaded.
    if (!readOnly())
        lockReference();
    notifyCaption();
    return ReferenceLoad::Loaded;
}

bool CurrentReference::changeReference(const QString& id)
{
    const BusyGuard busy(m_session.status(), QString());
    const Saved saved = save();
    if (saved == Saved::Cancelled)
        return false;
    // After a failed save only an explicit Yes goes on to the load, which discards the unsaved
    // edit.
    if (saved == Saved::Failed
        && m_session.reporter().showMessage(
               QStringLiteral("Erreur pendant la sauvegarde de la référence courante. Poursuivre malgré tout (la "
                              "référence courante risque d'être perdue) ?"),
               kYesNo) != Msg::AnswerYes)
        return false;
    return load(id) == ReferenceLoad::Loaded;
}

bool CurrentReference::lockReference()
{
    if (readOnly() || !m_loaded)
        return false;
    if (m_editing)
        return true;
    // Only a vanished current row is retried, via retryLock: the first failure seeks the record
    // again, the second also reports, and the third quits the application, so at most three edits
    // are tried.
    for (int attempt = 1;; ++attempt) {
        try {
            TableCursor& r = rows();
            r.setBookmark(m_bookmark);
            r.edit();
            m_editing = true;
            if (view)
                view->editStateChanged(true);
            return true;
        } catch (const DbError& e) {
            if (e.number() != DbErr::kNoCurrentRow || !retryLock(attempt, e.description()))
                return false;
        }
    }
}

// The record vanished under the window: find it again by its identifier, or
// give the form a record of its own.  What was typed stays in the form.
bool CurrentReference::retryLock(int attempt, const QString& error)
{
    if (attempt == 2)
        notice(withError(QStringLiteral("Erreur pendant la tentative de prise en édition."), error));
    if (attempt >= 3) {
        m_ws.links().quitApplication();
        return false;
    }
    try {
        return findAgain();
    } catch (const DbError&) {
        return false;
    }
}

bool CurrentReference::findAgain()
{
    TableCursor& r = rows();
    // A provisional identifier is not sought; a new record replaces the row instead.
    if (!IdGenerator::isProvisional(m_docRef) && ReferenceLinks::seek(r, m_docRef)) {
        m_bookmark = r.bookmark();
        return true;
    }
    if (!m_ws.records().addRecordWithDefaults(r, false))
        return false;
    // A settled identifier is written into the new record at once so the reference keeps it;
    // markAllChanged makes the next write store every field of the form.
    if (!m_docRef.isEmpty() && !IdGenerator::isProvisional(m_docRef)) {
        r.edit();
        r.setValue(kDocRef, m_docRef);
        r.update();
    }
    m_bookmark = r.bookmark();
    m_form.markAllChanged();
    m_modified = true;
    return true;
}

void CurrentReference::endEdit()
{
    if (m_editing)
        rows().cancelUpdate();
    m_editing = false;
}

bool CurrentReference::writeRecord(const std::function<void(TableCursor&)>& change)
{
    TableCursor& r = rows();
    if (!m_form.store(r, m_session.now(), m_session.reporter()))
        return false;
    // An empty identifier becomes a random hex one; a provisional one loses its first character,
    // so the stored identifier is one character shorter than the provisional one.
    QString id = r.value(kDocRef).toString().trimmed();
    if (id.isEmpty())
        id = m_ws.ids().randomHexId();
    else if (IdGenerator::isProvisional(id))
        id = id.mid(1);
    r.setValue(kDocRef, id);
    if (change)
        change(r);
    r.update();
    m_form.markStored();
    m_docRef = id;
    // Idea list and link count are read back from the written row, so a change altering them shows
    // at once.
    m_ideaList = r.value(QStringLiteral("Cluqs")).toString().trimmed();
    m_links = static_cast<int>(r.value(QStringLiteral("Liens")).toInt());
    m_modified = false;
    m_editing = false;
    if (view) {
        view->editStateChanged(false);
        view->captionChanged();
    }
    return true;
}

// Edit state is cleared before cancelling, so even when cancelUpdate throws, nothing here believes
// the lock is still held.
void CurrentReference::dropEdit() noexcept
{
    m_editing = false;
    try {
        rows().cancelUpdate();
    } catch (const DbError&) {
        // The lock goes with the connection at the latest.
    }
}

void CurrentReference::releaseReference()
{
    if (view)
        view->editStateChanged(false);
    if (!m_editing)
        return;
    try {
        // An unmodified record only has its edit cancelled; a modified one is written, and when
        // the form refuses a field the edit is cancelled while the typed text and modified flag
        // remain.
        if (!m_modified || !writeRecord())
            endEdit();
    } catch (const DbError&) {
        // A release that fails leaves the form as typed; the next save stores it.
        dropEdit();
    }
    m_editing = false;
}

void CurrentReference::periodicRelease()
{
    releaseReference();
    // Restarting the clock after any release, stored or not, keeps the interval from firing again
    // at once.
    m_lastEdit = m_session.now();
}

bool CurrentReference::saveReference() { return save() == Saved::Done; }

CurrentReference::Saved CurrentReference::save()
{
    if (!m_loaded || !m_modified || m_form.referenceText().isEmpty())
        return Saved::Done;
    // An unlinked reference that the current idea does not name prompts on each save; Cancel
    // stops, No writes it unlinked, and Yes with a successful linkIdea returns without writing
    // here.
    if (m_links == 0 && !linkedToCurrentIdea()) {
        const int answer = m_session.reporter().showMessage(
            QStringLiteral("La référence n'est liée à aucune idée. Voulez-vous la lier à l'idée courante ?"),
            Msg::YesNoCancel | Msg::Exclamation);
        if (answer == Msg::AnswerCancel)
            return Saved::Cancelled;
        if (answer == Msg::AnswerYes && linkIdea())
            return Saved::Done;
    }
    try {
        // A refused lock becomes kRowLocked so the catch below reports it with the same notice as
        // other save errors.
        if (!m_editing && !lockReference())
            throw DbError(DbErr::kRowLocked, QStringLiteral("La référence est verrouillée par un autre utilisateur."));
        return writeRecord() ? Saved::Done : Saved::Failed;
    } catch (const DbError& e) {
        notice(withError(QStringLiteral("Erreur pendant la sauvegarde d'une référence."), e.description()));
        return Saved::Failed;
    }
}

bool CurrentReference::linkedToCurrentIdea() const
{
    return m_loaded && !m_docRef.isEmpty()
           && m_docRef.compare(m_ws.idea().reference.trimmed(), Qt::CaseInsensitive) == 0;
}

QString CurrentReference::caption() const
{
    return linkedToCurrentIdea() ? QStringLiteral("Référence")
                                 : QStringLiteral("Référence [Non liée à l'idée courante]");
}

bool CurrentReference::canUnlink() const { return linkedToCurrentIdea() && m_links >= 1; }

// The identifier goes into the current idea, whose editor is marked modified; the caption follows
// because linkedToCurrentIdea may change.
void CurrentReference::ideaReferenceChanged(const QString& docRef)
{
    m_ws.idea().reference = docRef;
    m_ws.editor().markModified();
    m_ws.notifyShown();
    notifyCaption();
}

void CurrentReference::forget()
{
    m_loaded = false;
    m_editing = false;
    m_modified = false;
    m_docRef.clear();
}

QStringList CurrentReference::valueList(int field)
{
    if (field < 0 || field >= m_form.count() || !m_form.field(field).isText() || !m_base.isOpen())
        return {};
    QStringList items;
    try {
        const QString option = BaseOptions(m_base).readOption(QStringLiteral("STD"), m_form.field(field).name);
        for (const QString& item : option.split(QLatin1Char(';')))
            if (!item.trimmed().isEmpty())
                items << item.trimmed();
    } catch (const DbError&) {
        // No list is offered.
    }
    return items;
}

void CurrentReference::rememberValue(int field, const QString& value)
{
    if (field >= 0 && field < m_form.count() && !value.trimmed().isEmpty())
        BaseOptions(m_base).addOptionItem(QStringLiteral("STD"), m_form.field(field).name, value.trimmed());
}

// Uses its own table and form, leaving the shown reference and its cursor untouched; a missing
// database or record, or any DbError, yields an empty string.
QString storedReferenceText(IdeaWorkspace& ws, const QString& docRef)
{
    Database* db = ws.base().database();
    if (!db)
        return {};
    try {
        const auto rows = db->openTable(ws.base().settings().referenceTable);
        if (!ReferenceLinks::seek(*rows, docRef))
            return {};
        ReferenceForm form;
        form.build(*rows);
        form.show(*rows);
        return form.referenceText();
    } catch (const DbError&) {
        return {};
    }
}

} // namespace velarin
