/*
 * Checks a base against the standard schema and mends it. forEachMissing walks
 * BaseSchema::standardTables() and hands each missing table, or each missing field or index of a
 * present table, to one of three callbacks. problems() turns these into French lines and mend()
 * creates the missing parts. Both then look at Analyse rows whose Cluq is not in Idée.
 */
#include "core/storage/base/BaseConsistency.h"

#include "core/storage/base/BaseSchema.h"
#include "core/storage/Database.h"
#include "core/storage/Snapshot.h"

namespace velarin {

namespace {

// The count and the delete share this tail, so mend() deletes exactly the rows that problems()
// counts.
const QString kOrphanCondition = QStringLiteral(" FROM Analyse WHERE Cluq Not In (SELECT Cluq FROM Idée)");

bool hasIndex(const TableDef& def, const QString& name)
{
    return std::any_of(def.indexes.begin(), def.indexes.end(), [&](const IndexDef& i) {
        // Letter case is ignored, so an index whose name differs only in case counts as present.
        return i.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

// Walks what a standard base holds and the base lacks: a whole table, or a
// field or an index of a table that is there.
template <typename OnTable, typename OnField, typename OnIndex>
void forEachMissing(Database& db, OnTable onTable, OnField onField, OnIndex onIndex)
{
    for (const TableDef& wanted : BaseSchema::standardTables()) {
        if (!db.hasTable(wanted.name)) {
            onTable(wanted);
            // A missing table is reported once; its own fields and indexes are not walked.
            continue;
        }
        const TableDef present = db.tableDef(wanted.name);
        for (const FieldDef& f : wanted.fields)
            if (present.fieldIndex(f.name) < 0)
                onField(wanted, f);
        for (const IndexDef& i : wanted.indexes)
            if (!hasIndex(present, i.name))
                onIndex(wanted, i);
    }
}

} // namespace

qint64 BaseConsistency::orphanKeyRows()
{
    // Without both tables the subquery cannot run; 0 means there is nothing to report or delete.
    if (!m_db.hasTable(QStringLiteral("Analyse")) || !m_db.hasTable(QStringLiteral("Idée")))
        return 0;
    return m_db.openSnapshot(QStringLiteral("SELECT Count(*)") + kOrphanCondition)->value(0).toInt();
}

QStringList BaseConsistency::problems()
{
    QStringList found;
    forEachMissing(
        m_db, [&](const TableDef& t) { found << QStringLiteral("La table « %1 » manque.").arg(t.name); },
        [&](const TableDef& t, const FieldDef& f) {
            found << QStringLiteral("Le champ « %1 » de la table « %2 » manque.").arg(f.name, t.name);
        },
        [&](const TableDef& t, const IndexDef& i) {
            found << QStringLiteral("L'index « %1 » de la table « %2 » manque.").arg(i.name, t.name);
        });
    if (const qint64 orphans = orphanKeyRows())
        found << QStringLiteral("%1 ligne(s) de la table des clefs désignent des idées absentes.").arg(orphans);
    return found;
}

void BaseConsistency::mend()
{
    forEachMissing(
        m_db, [&](const TableDef& t) { m_db.createTable(t); },
        [&](const TableDef& t, const FieldDef& f) { m_db.addField(t.name, f); },
        [&](const TableDef& t, const IndexDef& i) { m_db.createIndex(t.name, i); });
    // This runs after the missing tables are created, so a freshly made empty Analyse counts 0 and
    // nothing is deleted.
    if (orphanKeyRows() > 0)
        m_db.execute(QStringLiteral("DELETE *") + kOrphanCondition);
}

} // namespace velarin
