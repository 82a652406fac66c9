#pragma once
// Turns a SELECT statement that returns identifiers (a field Cluq, or a field
// Cluqs holding identifiers separated by blanks) into a list of identifiers:
// the way every search of the program fills the selection.
#include "core/storage/FieldValue.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velarin {

class Database;
class ErrorReporter;
class StatusIndicator;

class SelectionQuery {
public:
    // A query fills at most this many identifiers (a 16-bit signed count).
    static constexpr int kMaxIdentifiers = 32767;

    SelectionQuery(Database& db, ErrorReporter& errors, StatusIndicator& status)
        : m_db(db), m_errors(errors), m_status(status) {}

    // The statement as it is run: trailing blanks and control characters
    // removed, and, when it names the idea table written without accent
    // ("IDEE", any case) and has no ORDER BY, the sort expression appended.
    static QString orderedSql(const QString& sql, const QString& sortExpression);

    // Clears list and fills it from the statement's rows; returns the number of
    // identifiers added.  Errors are reported and give 0 (or the count read so
    // far); failed() then tells them apart from an empty result.
    int run(const QString& sql, QStringList& list, const QString& sortExpression,
            const QList<FieldValue>& params = {});
    bool failed() const { return m_failed; }

private:
    Database& m_db;
    ErrorReporter& m_errors;
    StatusIndicator& m_status;
    bool m_failed = false;
};

inline const QString kNotASelectionMessage = QStringLiteral(
    "La requête n'est pas une sélection. Une sélection comprend un champ Cluq ou Cluqs.");
inline const QString kTooManyIdeasMessage =
    QStringLiteral("Il y a trop d'idées.Toutes ne peuvent être présentées.");

} // namespace velarin
