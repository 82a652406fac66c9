/*
 * Carries one incoming idea into the open base through four cursors: the idea and reference tables
 * of each base. run wraps import and turns a database error into a Failed outcome with its
 * description, except a lost connection, which is thrown on. import refuses an unfit row before
 * the transaction opens and finds the local version through localVersion. It then adds, replaces
 * or keeps the old version, writes the keys and brings the references in step before committing.
 * The steps that read or edit an existing local row seek it first rather than rely on where an
 * earlier step left the cursor.
 */
#include "core/exchange/ImportStep.h"

#include "core/exchange/IncomingRow.h"
#include "core/exchange/ReferenceMerge.h"
#include "core/exchange/RowCopy.h"
#include "core/ideas/IdeaRecord.h"
#include "core/ideas/IdeaWorkspace.h"
#include "core/keys/KeyTable.h"
#include "core/links/LinkStore.h"
#include "core/references/ReferenceLinks.h"
#include "core/shell/DateFormats.h"
#include "core/shell/Session.h"
#include "core/storage/ConnectionLoss.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/TransactionGuard.h"

namespace velarin {

namespace {
const QString kCluq = QStringLiteral("Cluq");
const QString kCreated = QStringLiteral("DteCre");
const QString kDocRef = QStringLiteral("DocRef");
const QString kOldVersion = QStringLiteral("Ancienne version");

// Two creation dates name two ideas when both are known and differ to the minute.
bool otherIdea(const FieldValue& a, const FieldValue& b)
{
    // A null date on either side means the two rows count as the same idea, so an identifier match
    // without creation dates is taken as the local version.
    return !a.isNull() && !b.isNull()
        && (earlierToTheMinute(a.toDouble(), b.toDouble()) || earlierToTheMinute(b.toDouble(), a.toDouble()));
}
} // namespace

ImportStep::ImportStep(IdeaWorkspace& ws, Database& exchange, QString exchangePath, bool keepOldVersions)
    : m_ws(ws),
      m_db(ws.database()),
      m_exchange(exchange),
      m_path(std::move(exchangePath)),
      m_keepOld(keepOldVersions),
      m_origins(m_db),
      m_local(m_db.openTable(IdeaRecord::kTable)),
      m_remote(exchange.openTable(IdeaRecord::kTable)),
      m_localRefs(m_db.openTable(ws.base().settings().referenceTable)),
      m_remoteRefs(openIfPresent(exchange, ws.base().settings().referenceTable)),
      m_ideaFields(IncomingRow::fieldsOf(*m_local)),
      m_referenceFields(IncomingRow::fieldsOf(*m_localRefs))
{
}

ImportStep::~ImportStep() = default;

ExchangeOutcome ImportStep::run(const QString& id, QString& localId)
{
    m_fault.clear();
    try {
        return import(id, localId);
    } catch (const DbError& e) {
        // Drops an add or edit that the failed step left open on the local idea cursor, so the
        // next idea does not find the cursor still editing.
        m_local->cancelUpdate();
        if (connectionLost(e))
            throw; // no other idea would fare better: the import stops, what was committed stays
        m_fault = e.description();
        return ExchangeOutcome::Failed;
    }
}

QString ImportStep::incomingFault()
{
    const QString fault = IncomingRow::ideaFault(IncomingRow::valuesOf(*m_remote), m_ideaFields);
    const QString docRef = m_remote->value(kDocRef).toString().trimmed();
    // The reference row is checked only when the idea row fits, names a reference, the exchange
    // base has a reference table and that reference is found there. A reference that cannot be
    // found is not a fault.
    if (!fault.isEmpty() || docRef.isEmpty() || !m_remoteRefs || !ReferenceLinks::seek(*m_remoteRefs, docRef))
        return fault;
    const QString refFault = IncomingRow::fieldsFault(IncomingRow::valuesOf(*m_remoteRefs), m_referenceFields);
    return refFault.isEmpty() ? QString() : QStringLiteral("référence %1 : %2").arg(docRef, refFault);
}

ExchangeOutcome ImportStep::import(const QString& id, QString& localId)
{
    // The checks run in order: identifier, presence in the exchange base, then the row's fields.
    // The first fault returns before the transaction opens, so a refused idea writes nothing.
    m_fault = IncomingRow::idFault(id);
    if (m_fault.isEmpty() && !seekIdea(*m_remote, id))
        m_fault = QStringLiteral("idée absente de la base d'échanges");
    if (m_fault.isEmpty())
        m_fault = incomingFault();
    if (!m_fault.isEmpty())
        return ExchangeOutcome::Failed;
    bool collision = false;
    localId = localVersion(id, collision);
    const bool present = !localId.isEmpty();
    // A local version whose update date is not older than the incoming DteMaj is left as it is and
    // counted Known.
    if (present && !olderThan(*m_local, m_remote->value(QStringLiteral("DteMaj"))))
        return ExchangeOutcome::Known;
    // The reference is read now, while the local row is still the old one, because
    // updateReferences compares it with the reference after the copy.
    const QString oldRef = present ? localReference(localId) : QString();
    QString oldId;
    TransactionGuard transaction(m_db);
    if (!present) {
        // When another local idea holds the identifier, the incoming idea gets a fresh one and
        // SYSOrigines records the pair. A later import of the same idea then finds this copy
        // through localCopy and updates it.
        localId = collision ? freshId() : id;
        add(localId);
        if (collision)
            m_origins.remember(id, m_remote->value(kCreated).toDouble(), localId);
    } else if (m_keepOld) {
        oldId = keepOldVersion(localId);
    } else {
        replace(localId);
    }
    writeKeys(localId);
    updateReferences(localId, oldId, oldRef);
    transaction.commit();
    return present ? ExchangeOutcome::Updated : ExchangeOutcome::Added;
}

QString ImportStep::localVersion(const QString& id, bool& collision)
{
    const FieldValue created = m_remote->value(kCreated);
    // A remembered copy comes first, but only while it still exists locally. Without an incoming
    // creation date no lookup is made.
    const QString copy = created.isNull() ? QString() : m_origins.localCopy(id, created.toDouble());
    if (!copy.isEmpty() && seekIdea(*m_local, copy))
        return copy;
    if (!seekIdea(*m_local, id))
        return {};
    // Example: a local idea created one day and an incoming idea with the same identifier created
    // the next day are two ideas. collision is set and the result is empty, so import adds the
    // incoming idea under a fresh identifier.
    collision = otherIdea(m_local->value(kCreated), created);
    return collision ? QString() : id;
}

QString ImportStep::freshId()
{
    // Draws random identifiers until one is a valid lookup identifier unused in the local idea
    // table; the number of attempts has no limit.
    for (;;) {
        const QString id = m_ws.ids().randomHexId();
        if (IdGenerator::isLookupId(id) && !seekIdea(*m_local, id))
            return id;
    }
}

// A row with the program's defaults receives the incoming idea.
void ImportStep::add(const QString& localId)
{
    if (!m_ws.records().addRecordWithDefaults(*m_local, true))
        throw DbError(DbErr::kGeneric, QStringLiteral("L'idée n'a pu être ajoutée."));
    try {
        // Every field but Cluq comes from the incoming row, and Cluq is set to localId, which
        // differs from the incoming identifier after a collision. On failure the pending new row
        // is dropped before the error goes on.
        RowCopy::copyFields(*m_remote, *m_local, {kCluq});
        m_local->setValue(kCluq, localId);
        m_local->update();
    } catch (...) {
        m_local->cancelUpdate();
        throw;
    }
}

void ImportStep::replace(const QString& localId)
{
    // Seeks the local version again because localReference or other steps may have moved the
    // cursor. Cluq is left out of the overwrite, so the identifier stays.
    seekIdea(*m_local, localId);
    RowCopy::overwrite(*m_remote, *m_local, {kCluq});
}

// The local version takes a fresh identifier and stays, linked from the new one.
QString ImportStep::keepOldVersion(const QString& localId)
{
    // The fresh identifier is drawn while the old row still holds localId, so freshId cannot
    // return localId.
    const QString oldId = freshId();
    seekIdea(*m_local, localId);
    // The old keys are read before the rename and rewritten under oldId, because writeKeys later
    // writes the incoming keys under localId.
    const QString oldKeys = m_local->value(QStringLiteral("Analyse")).toString();
    m_local->edit();
    m_local->setValue(kCluq, oldId);
    m_local->update();
    KeyTable::writeIdeaKeys(m_db, oldId, oldKeys);
    // With the old row renamed, localId is free for the new row that add builds from the incoming
    // one.
    add(localId);
    const QString label = QStringLiteral("Idée mise à jour par l'idée d'identificateur ") + localId
        + QStringLiteral(" importée de ") + m_path + QStringLiteral(" le ") + formatDisplayDate(m_ws.session().now())
        + QStringLiteral(".");
    // A failed link throws. The transaction is then not committed, and run reports this
    // description for the idea.
    if (!LinkStore(m_ws.base()).createLink(localId, oldId, kOldVersion, label))
        throw DbError(DbErr::kReadOnly, QStringLiteral("Le lien vers l'ancienne version n'a pu être créé."));
    return oldId;
}

void ImportStep::writeKeys(const QString& localId)
{
    KeyTable::writeIdeaKeys(m_db, localId, m_remote->value(QStringLiteral("Analyse")).toString());
}

QString ImportStep::localReference(const QString& localId)
{
    return seekIdea(*m_local, localId) ? m_local->value(kDocRef).toString().trimmed() : QString();
}

void ImportStep::updateReferences(const QString& localId, const QString& oldId, const QString& oldRef)
{
    // Example: an idea moving from reference R1 to R2 leaves R1's list and joins R2's. When the
    // old version is kept and both rows name R1, localId leaves R1, oldId is merged into R1, and
    // localId joins R1 again through the last merge.
    const QString docRef = localReference(localId);
    if (!oldRef.isEmpty() && (oldRef != docRef || !oldId.isEmpty()))
        leaveReference(*m_localRefs, oldRef, localId);
    ErrorReporter& errors = m_ws.session().reporter();
    if (!oldRef.isEmpty() && !oldId.isEmpty())
        velarin::mergeReference({m_exchange, nullptr}, {m_db, m_localRefs.get()}, oldRef, oldId, errors);
    if (!docRef.isEmpty())
        velarin::mergeReference({m_exchange, m_remoteRefs.get()}, {m_db, m_localRefs.get()}, docRef, localId,
                                errors);
}

} // namespace velarin
