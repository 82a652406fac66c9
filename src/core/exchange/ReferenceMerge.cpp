/*
 * Brings a local reference row in step with the incoming one for an idea being transferred, and
 * takes an idea out of a reference's list. The local row is edited, or added when only the
 * incoming base has the reference, and nothing is done when neither base has it. The incoming
 * fields overwrite the local ones when the incoming row is newer; otherwise, when the incoming
 * base has the reference, only fillBlanks is applied. Every path that reaches the update adds
 * ideaId to the link list.
 */
#include "core/exchange/ReferenceMerge.h"

#include "core/exchange/RowCopy.h"
#include "core/ideas/IdeaRecord.h"
#include "core/references/ReferenceIdList.h"
#include "core/references/ReferenceLinks.h"
#include "core/storage/Database.h"
#include "core/storage/Snapshot.h"
#include "core/storage/TableCursor.h"

namespace velarin {

namespace {
const QStringList kLinkFields{QStringLiteral("Cluqs"), QStringLiteral("Liens")};
const QString kDated = QStringLiteral("DteRef");

// The last update of the ideas of db naming the reference, the idea being
// transferred left out (it is the same on both sides); -1 when none.
double newestIdea(Database& db, const QString& docRef, const QString& ideaId)
{
    const auto rows = db.openSnapshot(QStringLiteral("SELECT Max(DteMaj) FROM ") + IdeaRecord::kTable
                                          + QStringLiteral(" WHERE DocRef = ? AND Cluq <> ?"),
                                      {docRef, ideaId});
    const FieldValue newest = rows->rows().empty() ? FieldValue() : rows->rows()[0][0];
    // A null Max, when no other idea names the reference, gives -1, so a side with any such idea
    // counts as newer.
    return newest.isNull() ? -1.0 : newest.toDouble();
}

FieldValue dateOf(const TableCursor& rows)
{
    const int at = rows.fieldPosition(kDated);
    return at < 0 ? FieldValue() : rows.value(at);
}

bool incomingIsNewer(ReferenceSide incoming, ReferenceSide local, const QString& docRef, const QString& ideaId)
{
    const FieldValue theirs = dateOf(*incoming.rows);
    const FieldValue ours = dateOf(*local.rows);
    // Reference dates decide when both rows have DteRef. Otherwise the side whose other ideas of
    // that reference were updated last wins, and a tie keeps the local row.
    if (!theirs.isNull() && !ours.isNull())
        return theirs.toDouble() > ours.toDouble();
    return newestIdea(incoming.db, docRef, ideaId) > newestIdea(local.db, docRef, ideaId);
}
} // namespace

void mergeReference(ReferenceSide incoming, ReferenceSide local, const QString& docRef, const QString& ideaId,
                    ErrorReporter& errors)
{
    const bool known = incoming.rows && ReferenceLinks::seek(*incoming.rows, docRef);
    bool newer = known;
    if (ReferenceLinks::seek(*local.rows, docRef)) {
        newer = known && incomingIsNewer(incoming, local, docRef, ideaId);
        local.rows->edit();
    } else if (known) {
        local.rows->addNew();
        local.rows->setValue(QStringLiteral("Cluqs"), QStringLiteral(" "));
        local.rows->setValue(QStringLiteral("Liens"), 0);
    } else {
        return;
    }
    try {
        if (newer)
            RowCopy::copyFields(*incoming.rows, *local.rows, kLinkFields);
        else if (known)
            RowCopy::fillBlanks(*incoming.rows, *local.rows, kLinkFields);
        ReferenceLinks::addIdea(*local.rows, ideaId, errors);
        local.rows->update();
    } catch (...) {
        local.rows->cancelUpdate();
        throw;
    }
}

void leaveReference(TableCursor& local, const QString& docRef, const QString& ideaId)
{
    // Nothing is written when the reference is missing or its list does not hold the idea.
    if (!ReferenceLinks::seek(local, docRef)
        || !ReferenceIdList::holds(local.value(QStringLiteral("Cluqs")).toString(), ideaId))
        return;
    local.edit();
    try {
        ReferenceLinks::removeIdea(local, ideaId);
        local.update();
    } catch (...) {
        local.cancelUpdate();
        throw;
    }
}

} // namespace velarin
