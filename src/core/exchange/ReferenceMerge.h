#pragma once
// The documentary reference of a transferred idea joins the references of the
// receiving base.  A reference the base lacks is added.  A reference it holds
// is replaced, field by field, by a newer incoming one (newer by its date
// DteRef when both have one, otherwise by the newest of the ideas that name
// it on each side); an older one only fills blank fields.  The receiving
// base's list of ideas (Cluqs) and their count (Liens) stay its own, and the
// idea joins that list.
#include <QString>

namespace velarin {

class Database;
class ErrorReporter;
class TableCursor;

// One base's reference table (null when it has none) and the base, asked for
// the dates of the ideas that name a reference.
struct ReferenceSide {
    Database& db;
    TableCursor* rows;
};

// Inside the caller's transaction; errors are thrown (DbError).
void mergeReference(ReferenceSide incoming, ReferenceSide local, const QString& docRef, const QString& ideaId,
                    ErrorReporter& errors);

// The reference of that identifier no longer lists the idea (nothing when it
// did not).  Inside the caller's transaction.
void leaveReference(TableCursor& local, const QString& docRef, const QString& ideaId);

} // namespace velarin
