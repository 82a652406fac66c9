#pragma once
// The documentary reference of an imported idea joins the local references
// without overwriting them: a reference the base lacks is added, blank local
// fields are filled from the exchange base, local values stay, and the idea
// joins the reference's list of ideas (Cluqs and Liens are never copied).
#include <QString>

namespace velarin {

class ErrorReporter;
class TableCursor;

// Inside the caller's transaction; errors are thrown (DbError).  `incoming` is
// the exchange base's reference table, null when it has none.
void mergeReference(TableCursor* incoming, TableCursor& local, const QString& docRef, const QString& ideaId,
                    ErrorReporter& errors);

} // namespace velarin
