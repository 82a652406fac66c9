/*
 * Keeps an idea's DocRef, its reference's Cluqs list and the reference's Liens count in step.
 * link, unlink and deleteReference each open a transaction, find the reference row through seek
 * and change it with addIdea or removeIdea while it is in edit. They then rewrite the idea's
 * DocRef through writeIdeaReference and commit only if nothing threw. Idea rows are read through
 * parameterised snapshots of table Idée by Cluq or DocRef. The static helpers take the caller's
 * cursor or database, so they also work inside a transaction the caller holds.
 */
#include "core/references/ReferenceLinks.h"

#include "core/ideas/IdeaRecord.h"
#include "core/references/ReferenceIdList.h"
#include "core/shell/ErrorReporter.h"
#include "core/storage/Database.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/TransactionGuard.h"

#include <algorithm>

namespace velarin {

namespace {
const QString kDocRef = QStringLiteral("DocRef");
const QString kCluqs = QStringLiteral("Cluqs");
const QString kLiens = QStringLiteral("Liens");
const QString kIndex = QStringLiteral("Référence");

// A blank for no reference: the base refuses the empty text.
QString storedReference(const QString& docRef)
{
    // For example, "  " is stored as " " and " R12 " as "R12".
    return docRef.trimmed().isEmpty() ? QStringLiteral(" ") : docRef.trimmed();
}
} // namespace

ReferenceLinks::ReferenceLinks(Database& db, const QString& table, ErrorReporter& errors)
    : m_db(db), m_table(table), m_errors(errors)
{
}

bool ReferenceLinks::seek(TableCursor& rows, const QString& docRef)
{
    const QString id = docRef.trimmed();
    // A blank identifier finds nothing and leaves the cursor where it was.
    if (id.isEmpty())
        return false;
    try {
        rows.setIndex(kIndex);
    } catch (const DbError& e) {
        // Only a missing index falls back to a scan; any other engine error goes to the caller.
        if (e.number() != DbErr::kObjectNotFound)
            throw;
        // A table of the person's own without the index: read it through.
        rows.setIndex(QString());
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            if (rows.value(kDocRef).toString().trimmed().compare(id, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    rows.seek({id});
    return !rows.noMatch();
}

void ReferenceLinks::addIdea(TableCursor& rows, const QString& ideaId, ErrorReporter& errors)
{
    const QString list = rows.value(kCluqs).toString();
    // An idea already listed changes neither the list nor Liens, so calling this twice does not
    // count the idea twice.
    if (ReferenceIdList::holds(list, ideaId))
        return;
    const QString longer = ReferenceIdList::with(list, ideaId);
    if (longer.isEmpty())
        errors.reportError(QStringLiteral("Plus de place dans la liste des idées liées."), true);
    else
        rows.setValue(kCluqs, longer);
    const FieldValue count = rows.value(kLiens);
    // A Null count starts at 1; a count of 2 becomes 3.
    rows.setValue(kLiens, count.isNull() ? 1 : count.toInt() + 1);
}

void ReferenceLinks::removeIdea(TableCursor& rows, const QString& ideaId)
{
    const QString list = rows.value(kCluqs).toString();
    const QString shorter = ReferenceIdList::without(list, ideaId);
    // An emptied list is stored as a blank, which the link-all command then treats as an unlinked
    // reference.
    rows.setValue(kCluqs, shorter.isEmpty() ? QStringLiteral(" ") : shorter);
    // The count is clamped, so a count of 0 stays 0 instead of becoming -1.
    rows.setValue(kLiens, std::max<qint64>(0, rows.value(kLiens).toInt() - 1));
}

void ReferenceLinks::writeIdeaReference(Database& db, const QString& ideaId, const QString& docRef)
{
    const auto idea = db.openTable(QStringLiteral("Idée"));
    idea->setIndex(IdeaRecord::kIdIndex);
    idea->seek({ideaId.trimmed()});
    // An idea that is not found is left alone without error.
    if (idea->noMatch())
        return;
    // The idea's edit lock: another program editing the idea would write its
    // own reference back at its next save.
    idea->edit();
    idea->setValue(kDocRef, storedReference(docRef));
    idea->update();
}

void ReferenceLinks::forgetReference(Database& db, const QString& docRef)
{
    QStringList ids;
    {
        const auto rows = db.openSnapshot(QStringLiteral("SELECT Cluq FROM Idée WHERE DocRef = ?"), {docRef.trimmed()});
        for (const auto& row : rows->rows())
            ids << row[0].toString();
    }
    for (const QString& id : std::as_const(ids))
        writeIdeaReference(db, id, QString());
}

std::unique_ptr<TableCursor> ReferenceLinks::openRows() { return m_db.openTable(m_table); }

bool ReferenceLinks::ideaExists(const QString& ideaId)
{
    return !m_db.openSnapshot(QStringLiteral("SELECT Cluq FROM Idée WHERE Cluq = ?"), {ideaId.trimmed()})
                ->rows()
                .empty();
}

bool ReferenceLinks::referenceExists(const QString& docRef)
{
    const auto rows = openRows();
    return seek(*rows, docRef);
}

QString ReferenceLinks::ideaReference(const QString& ideaId)
{
    const auto rows = m_db.openSnapshot(QStringLiteral("SELECT DocRef FROM Idée WHERE Cluq = ?"), {ideaId.trimmed()});
    // A stored blank trims to empty, so "no reference" always reads as an empty string.
    return rows->rows().empty() ? QString() : rows->rows()[0][0].toString().trimmed();
}

void ReferenceLinks::setIdeaReference(const QString& ideaId, const QString& docRef)
{
    writeIdeaReference(m_db, ideaId, docRef);
}

void ReferenceLinks::leaveReference(const QString& ideaId, const QString& docRef)
{
    const auto rows = openRows();
    // An unknown reference is a no-op here; the idea's own DocRef is not touched.
    if (!seek(*rows, docRef))
        return;
    rows->edit();
    removeIdea(*rows, ideaId);
    rows->update();
}

QStringList ReferenceLinks::linkedIdeas(const QString& docRef)
{
    QStringList ids;
    // Ordering by Cluq gives callers a stable order of identifiers.
    const auto rows = m_db.openSnapshot(QStringLiteral("SELECT Cluq FROM Idée WHERE DocRef = ? ORDER BY Cluq"),
                                        {docRef.trimmed()});
    for (const auto& row : rows->rows())
        ids << row[0].toString().trimmed();
    return ids;
}

bool ReferenceLinks::link(const QString& ideaId, const QString& docRef)
{
    TransactionGuard transaction(m_db);
    const auto rows = openRows();
    // Returning before commit means nothing has been written yet.
    if (!seek(*rows, docRef))
        return false;
    // The idea receives the identifier as the reference row stores it, not as the caller spelled
    // it.
    const QString target = rows->value(kDocRef).toString().trimmed();
    const QString old = ideaReference(ideaId);
    // Relinking to the same reference, with case ignored, returns true without changing any row or
    // count.
    if (old.compare(target, Qt::CaseInsensitive) == 0)
        return true;
    // The old reference loses the idea before the new one gains it, and both changes happen inside
    // this same transaction.
    if (!old.isEmpty())
        leaveReference(ideaId, old);
    rows->edit();
    addIdea(*rows, ideaId, m_errors);
    rows->update();
    // The idea is written last, so a DbError from its edit lock leaves the reference changes above
    // uncommitted as well.
    setIdeaReference(ideaId, target);
    transaction.commit();
    return true;
}

void ReferenceLinks::unlink(const QString& ideaId)
{
    TransactionGuard transaction(m_db);
    const QString old = ideaReference(ideaId);
    if (!old.isEmpty())
        leaveReference(ideaId, old);
    // The blank is written even when the idea had no reference.
    setIdeaReference(ideaId, QString());
    transaction.commit();
}

bool ReferenceLinks::deleteReference(const QString& docRef)
{
    TransactionGuard transaction(m_db);
    const auto rows = openRows();
    if (!seek(*rows, docRef))
        return false;
    // Ideas are cleared by the stored identifier before the reference row itself is deleted.
    forgetReference(m_db, rows->value(kDocRef).toString());
    rows->deleteRow();
    transaction.commit();
    return true;
}

} // namespace velarin
