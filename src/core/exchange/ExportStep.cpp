/*
 * Copies one local idea into the exchange base on each run call. The constructor opens the Idée
 * tables of both bases and their reference tables where present. run clears the fault and lets
 * copy check the identifier, compare update dates and write under a TransactionGuard. A database
 * error becomes Failed with its description, unless the connection was lost.
 */
#include "core/exchange/ExportStep.h"

#include "core/exchange/IncomingRow.h"
#include "core/exchange/ReferenceMerge.h"
#include "core/exchange/RowCopy.h"
#include "core/ideas/IdeaRecord.h"
#include "core/ideas/Protection.h"
#include "core/storage/Database.h"
#include "core/storage/ConnectionLoss.h"
#include "core/storage/DbError.h"
#include "core/storage/TransactionGuard.h"

namespace velarin {

ExportStep::ExportStep(Database& local, Database& exchange, QString protectionKey, const QString& referenceTable,
                       ErrorReporter& errors)
    : m_exchange(exchange),
      m_local(local.openTable(IdeaRecord::kTable)),
      m_remote(exchange.openTable(IdeaRecord::kTable)),
      m_localRefs(openIfPresent(local, referenceTable)),
      m_remoteRefs(openIfPresent(exchange, referenceTable)),
      m_key(std::move(protectionKey)),
      m_errors(errors),
      m_localDb(local)
{
}

ExportStep::~ExportStep() = default;

ExchangeOutcome ExportStep::run(const QString& id)
{
    m_fault.clear();
    try {
        return copy(id);
    } catch (const DbError& e) {
        if (connectionLost(e))
            throw; // no other idea would fare better: the whole export stops
        m_fault = e.description();
        return ExchangeOutcome::Failed;
    }
}

ExchangeOutcome ExportStep::copy(const QString& id)
{
    // idFault rejects an ill-formed identifier first; the local lookup and the protection check
    // run only when it passes.
    m_fault = IncomingRow::idFault(id);
    if (m_fault.isEmpty() && (!seekIdea(*m_local, id) || !Protection::isIdeaAccessible(*m_local, m_key)))
        m_fault = QStringLiteral("idée absente ou protégée");
    if (!m_fault.isEmpty())
        return ExchangeOutcome::Failed;
    const bool present = seekIdea(*m_remote, id);
    // The remote copy is replaced only when its DteMaj marks an older version than the local one;
    // an equal or newer date counts as Known.
    if (present && !olderThan(*m_remote, m_local->value(QStringLiteral("DteMaj"))))
        return ExchangeOutcome::Known;
    // The row copy and the reference merge are committed together, and commit is reached only when
    // neither has thrown.
    TransactionGuard transaction(m_exchange);
    if (present)
        RowCopy::overwrite(*m_local, *m_remote);
    else
        RowCopy::addCopy(*m_local, *m_remote);
    const QString docRef = m_local->value(QStringLiteral("DocRef")).toString().trimmed();
    // The reference is merged only when the idea has a non-blank DocRef and the exchange base has
    // the reference table.
    if (!docRef.isEmpty() && m_remoteRefs)
        mergeReference({m_localDb, m_localRefs.get()}, {m_exchange, m_remoteRefs.get()}, docRef, id, m_errors);
    transaction.commit();
    return present ? ExchangeOutcome::Updated : ExchangeOutcome::Added;
}

} // namespace velarin
