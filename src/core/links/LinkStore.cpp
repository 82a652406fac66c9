/*
 * Reads and writes the rows of SYSLiens in the open idea base. Create, update and delete check
 * writable first and return false without touching the table, while engine errors pass up as
 * DbError. The reads build their WHERE and ORDER BY through linkCondition, which appends values to
 * params in placeholder order. New link identifiers come from m_ids, the built-in generator unless
 * setIdGenerator replaced it.
 */
#include "core/links/LinkStore.h"

#include "core/links/LinkLabel.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/Snapshot.h"

namespace velarin {

const QString LinkStore::kTable = QStringLiteral("SYSLiens");

namespace {

// A new identifier clashes with an existing one at most this often in a row
// before the engine's refusal is passed on.
constexpr int kIdAttempts = 8;

// The base refuses empty texts: an empty value is stored as one space.
QString stored(const QString& text, int width)
{
    const QString cut = text.trimmed().left(width);
    // stored("  ", 24) gives " ", and stored(" abc ", 2) gives "ab".
    return cut.isEmpty() ? QStringLiteral(" ") : cut;
}

QString directionField(LinkDirection direction)
{
    // From selects links by their departure field, To by their destination field.
    return direction == LinkDirection::From ? QStringLiteral("SYSCluqDépart") : QStringLiteral("SYSCluqDestination");
}

} // namespace

LinkStore::LinkStore(IdeaBase& base) : m_base(base) {}

bool LinkStore::writable() const
{
    // Both the base's flag and the database's own flag are checked; either one set makes every
    // write refuse.
    return m_base.isOpen() && !m_base.readOnly() && !m_base.database()->readOnly();
}

QString LinkStore::newLinkId()
{
    // Made like an idea's: provisional first, the "P" removed at once.
    return m_ids->provisionalId().mid(1);
}

bool LinkStore::createLink(const QString& departure, const QString& destination, const QString& type,
                           const QString& label)
{
    if (!writable() || departure.trimmed().isEmpty() || destination.trimmed().isEmpty())
        return false;
    // Identifiers are cut to 12 characters and type and label to kTextWidth. The label goes
    // through LinkLabel::cut first, so no identifier in it is split, and any blank value becomes
    // one space.
    const QList<FieldValue> values{stored(departure, 12), stored(destination, 12), stored(type, kTextWidth),
                                   stored(LinkLabel::cut(label, kTextWidth), kTextWidth)};
    // Each attempt draws a new identifier. Only a duplicate key retries, up to kIdAttempts, so the
    // eighth clash is rethrown, and any other error is rethrown on the attempt where it occurs.
    for (int attempt = 1;; ++attempt) {
        try {
            m_base.database()->execute(QStringLiteral("INSERT INTO SYSLiens (SYSLien, SYSCluqDépart, "
                                                      "SYSCluqDestination, SYSType, SYSLibellé) VALUES (?, ?, ?, ?, ?)"),
                                       QList<FieldValue>{newLinkId()} + values);
            return true;
        } catch (const DbError& e) {
            if (e.number() != DbErr::kDuplicateKey || attempt == kIdAttempts)
                throw;
        }
    }
}

bool LinkStore::exists(const QString& linkId)
{
    const auto rows = m_base.database()->openSnapshot(
        QStringLiteral("SELECT COUNT(*) FROM SYSLiens WHERE SYSLien = ?"), {linkId.trimmed()});
    return rows->rows()[0][0].toInt() > 0;
}

bool LinkStore::updateLink(const QString& linkId, const Link& values)
{
    // exists runs a query: an unknown link returns false, and a failed lookup throws.
    if (!writable() || !exists(linkId))
        return false;
    const std::pair<QString, QString> changes[] = {
        {QStringLiteral("SYSCluqDépart"), values.departure.trimmed().left(12)},
        {QStringLiteral("SYSCluqDestination"), values.destination.trimmed().left(12)},
        {QStringLiteral("SYSType"), values.type.trimmed().left(kTextWidth)},
        {QStringLiteral("SYSLibellé"), LinkLabel::cut(values.label, kTextWidth)},
    };
    QStringList assignments;
    QList<FieldValue> params;
    // Blank values are skipped, so an update can change a field but never clear it; when all four
    // are blank, no statement runs and true is still returned.
    for (const auto& [field, value] : changes)
        if (!value.isEmpty()) {
            assignments << field + QStringLiteral(" = ?");
            params << value;
        }
    // The link identifier is appended last, to match the WHERE placeholder that follows the SET
    // ones.
    if (!assignments.isEmpty())
        m_base.database()->execute(
            QStringLiteral("UPDATE SYSLiens SET %1 WHERE SYSLien = ?").arg(assignments.join(QStringLiteral(", "))),
            params << FieldValue(linkId.trimmed()));
    return true;
}

bool LinkStore::deleteLink(const QString& linkId)
{
    if (!writable())
        return false;
    // The affected-row count tells whether the link was there: 0 gives false.
    return m_base.database()->execute(QStringLiteral("DELETE FROM SYSLiens WHERE SYSLien = ?"),
                                      {linkId.trimmed()})
        > 0;
}

QString LinkStore::linkCondition(LinkDirection direction, const QString& ideaId, const QString& type,
                                 QList<FieldValue>& params)
{
    QString sql = QStringLiteral(" WHERE SYSLiens.%1 = ?").arg(directionField(direction));
    params << ideaId.trimmed();
    if (!type.isEmpty()) {
        sql += QStringLiteral(" AND SYSLiens.SYSType = ?");
        params << type.trimmed();
    }
    // Links come grouped by type and, within a type, ordered by identifier.
    return sql + QStringLiteral(" ORDER BY SYSLiens.SYSType, SYSLiens.SYSLien");
}

QList<Link> LinkStore::links(LinkDirection direction, const QString& ideaId, const QString& type)
{
    QList<FieldValue> params;
    const QString sql = QStringLiteral("SELECT SYSLien, SYSCluqDépart, SYSCluqDestination, SYSType, SYSLibellé "
                                       "FROM SYSLiens")
        + linkCondition(direction, ideaId, type, params);
    QList<Link> found;
    const auto rows = m_base.database()->openSnapshot(sql, params);
    // Every value is trimmed, so a field stored as the single space of stored() reads back empty.
    for (const auto& row : rows->rows())
        found.append({row[0].toString().trimmed(), row[1].toString().trimmed(), row[2].toString().trimmed(),
                      row[3].toString().trimmed(), row[4].toString().trimmed()});
    return found;
}

std::unique_ptr<Snapshot> LinkStore::openLinkedIdeas(LinkDirection direction, const QString& ideaId,
                                                     const QString& type)
{
    // The join uses the opposite end: for From, linkCondition matches the idea on SYSCluqDépart
    // and Idée is joined on SYSCluqDestination.
    const QString other = directionField(direction == LinkDirection::From ? LinkDirection::To : LinkDirection::From);
    QList<FieldValue> params;
    const QString sql = QStringLiteral("SELECT SYSLiens.SYSLien, SYSLiens.SYSType, SYSLiens.SYSLibellé, Idée.* "
                                       "FROM SYSLiens INNER JOIN Idée ON Idée.Cluq = SYSLiens.%1")
                            .arg(other)
        + linkCondition(direction, ideaId, type, params);
    return m_base.database()->openSnapshot(sql, params);
}

QStringList LinkStore::linkTypes()
{
    QStringList types;
    const auto rows = m_base.database()->openSnapshot(QStringLiteral("SELECT DISTINCT SYSType FROM SYSLiens"));
    // DISTINCT compares the stored values, so two types that become equal once trimmed, such as
    // "voir" and "voir ", are merged here; null types are skipped.
    for (const auto& row : rows->rows())
        if (!row[0].isNull() && !types.contains(row[0].toString().trimmed()))
            types << row[0].toString().trimmed();
    return types;
}

} // namespace velarin
