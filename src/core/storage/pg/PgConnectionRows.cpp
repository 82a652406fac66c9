// The selections of a connection read one row at a time (libpq's single-row
// mode): a reader holds one row, not the whole result, and its first row comes
// as soon as the server sends it.
#include "core/storage/pg/PgConnection.h"
#include "core/storage/pg/PgErrors.h"

#include <libpq-fe.h>

namespace velarin {

PgResult PgConnection::startRows(const QString& sql, const QList<FieldValue>& params, bool guarded, PgRowSink* sink)
{
    m_cancelled = false;
    PgResult first = startRowsOnce(sql, params, guarded, sink);
    if (isStalePlan(first)) {
        m_statements.forget(sql.toUtf8());
        first = startRowsOnce(sql, params, guarded, sink);
    }
    return checked(first);
}

PgResult PgConnection::startRowsOnce(const QString& sql, const QList<FieldValue>& params, bool guarded,
                                     PgRowSink* sink)
{
    const std::vector<Statement> statements = guarded ? guardedStatements({sql, params})
                                                      : std::vector<Statement>{{sql, params}};
    std::vector<Sent> sent = sendAll(statements);
    // The selection is the last statement run before the synchronisation.
    size_t at = 0;
    for (size_t i = 0; i < sent.size() && sent[i].kind != Sent::Sync; ++i)
        if (sent[i].kind == Sent::Running)
            at = i;
    if (guarded)
        at -= 1; // the release follows it
    const std::optional<PgResult> refused = readResults(sent, 0, at, nullptr);
    m_rows = Rows{std::move(sent), at + 1, guarded, sink};
    if (refused) {
        PQclear(waitForResult()); // the selection, not run
        endRows(*refused, true);
        return *refused;
    }
    PQsetSingleRowMode(m_conn);
    PgResult first(nextResult());
    if (!first.isRow())
        endRows(first, false);
    return first;
}

std::optional<PgResult> PgConnection::nextRow()
{
    if (!m_rows)
        return std::nullopt;
    PgResult row(nextResult());
    if (row.isRow())
        return row;
    m_rows->sink = nullptr; // the reader knows it has ended
    endRows(row, false);
    checked(row);
    return std::nullopt;
}

void PgConnection::stopRows(PgRowSink* sink)
{
    if (!m_rows || m_rows->sink != sink)
        return;
    m_rows->sink = nullptr;
    settleRows();
}

void PgConnection::settleRows()
{
    while (m_rows) {
        PgResult result(nextResult());
        PgRowSink* sink = m_rows->sink;
        if (result.isRow()) {
            if (sink)
                sink->keep(result);
            continue;
        }
        endRows(result, false);
        if (sink) {
            if (!result.succeeded())
                sink->keep(result);
            sink->detach();
        }
    }
}

void PgConnection::endRows(const PgResult& last, bool selectionRead)
{
    if (!selectionRead && last.handle())
        PQclear(waitForResult()); // the end of the selection's results
    const Rows rows = std::move(*m_rows);
    m_rows.reset();
    readResults(rows.sent, rows.next, rows.sent.size(), nullptr);
    endExchange();
    if (rows.guarded && !last.succeeded())
        undoGuarded();
}

} // namespace velarin
