/*
 * Runs a SELECT statement and collects the identifiers it returns. orderedSql first adds the sort
 * order, then run opens a reader, picks the Cluq or Cluqs column with resultKind and copies the
 * identifiers with readIdentifiers, stopping at kMaxIdentifiers. Every error is reported here, and
 * failed() records the ones that leave no usable result.
 */
#include "core/search/SelectionQuery.h"

#include "core/shell/ErrorReporter.h"
#include "core/shell/StatusIndicator.h"
#include "core/shell/TextUtils.h"
#include "core/storage/Database.h"
#include "core/storage/DbError.h"

#include <QSet>

namespace velarin {

namespace {

enum class ResultKind { None, Single, Lists };

// The field that carries the identifiers; when both occur, the later one decides.
ResultKind resultKind(const RowReader& rows, int& position)
{
    ResultKind kind = ResultKind::None;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        // Names are compared in lower case, so "CLUQ" and "cluq" both count.
        const QString name = rows.fieldName(i).toLower();
        if (name == QLatin1String("cluq")) {
            kind = ResultKind::Single;
            position = i;
        } else if (name == QLatin1String("cluqs")) {
            kind = ResultKind::Lists;
            position = i;
        }
    }
    return kind;
}

// Adds the identifiers of the rows to list; false when the limit cut the
// reading short (the rows after it are never read).
bool readIdentifiers(RowReader& rows, ResultKind kind, int position, QStringList& list, int& count)
{
    // Duplicates are dropped only among identifiers taken from Cluqs lists; repeated Cluq rows are
    // all kept.
    QSet<QString> seen;
    while (rows.next()) {
        const QString value = rows.value(position).toString();
        const QStringList ids = kind == ResultKind::Single
                                    ? QStringList{value}
                                    : value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& id : ids) {
            if (kind == ResultKind::Lists && seen.contains(id))
                continue;
            // The limit is checked before adding, so the list ends with exactly kMaxIdentifiers
            // entries.
            if (count == SelectionQuery::kMaxIdentifiers)
                return false;
            list << id;
            seen.insert(id);
            ++count;
        }
    }
    return true;
}

} // namespace

QString SelectionQuery::orderedSql(const QString& sql, const QString& sortExpression)
{
    QString text = trimControl(sql);
    const QString upper = text.toUpper();
    if (!text.isEmpty() && upper.contains(QLatin1String("IDEE")) && !upper.contains(QLatin1String("ORDER BY"))) {
        if (text.endsWith(QLatin1Char(';')))
            text.chop(1);
        // Example: "SELECT Cluq FROM IDEE;" with sort "Titre" becomes "SELECT Cluq FROM IDEE ORDER
        // BY Titre;".
        text += QStringLiteral(" ORDER BY ") + sortExpression + QLatin1Char(';');
    }
    return text;
}

int SelectionQuery::run(const QString& sql, QStringList& list, const QString& sortExpression,
                        const QList<FieldValue>& params)
{
    m_failed = false;
    const QString statement = orderedSql(sql, sortExpression);
    if (statement.isEmpty())
        return 0;
    int count = 0;
    try {
        const BusyGuard busy(m_status, QStringLiteral("Recherche SQL en cours"));
        const auto rows = m_db.openReader(statement, params);
        // The list is cleared only once the reader is open, so a statement that fails to open
        // leaves the previous list in place.
        list.clear();
        int position = -1;
        const ResultKind kind = resultKind(*rows, position);
        if (kind == ResultKind::None) {
            m_failed = true;
            m_errors.reportError(kNotASelectionMessage);
        } else if (!readIdentifiers(*rows, kind, position, list, count)) {
            // Too many identifiers is reported but not marked as failed; run then returns
            // kMaxIdentifiers.
            m_errors.reportError(kTooManyIdeasMessage);
        }
    } catch (const DbError& e) {
        m_failed = true;
        m_errors.reportError(errorText(QStringLiteral("Erreur lors de la recherche Sql:"), e.description()));
    }
    return count;
}

} // namespace velarin
