// Choosing the table that holds the references ("&Table..." of the reference window).
#include "core/references/CurrentReference.h"

#include "core/shell/ErrorReporter.h"
#include "core/shell/Session.h"
#include "core/shell/SettingKeys.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin {

namespace {
// The columns every reference table needs, in the order they are looked for.
const QStringList kNeededColumns = {QStringLiteral("DocRef"), QStringLiteral("Cluqs"), QStringLiteral("Liens")};

QString missingColumn(Database& db, const QString& table)
{
    const TableDef def = db.tableDef(table);
    for (const QString& column : kNeededColumns)
        if (def.fieldIndex(column) < 0)
            return column;
    return {};
}
} // namespace

QStringList CurrentReference::userTables() const
{
    QStringList tables;
    m_base.listUserTables(tables, TableEntry::Table);
    return tables;
}

bool CurrentReference::changeTable(const QString& table)
{
    if (save() != Saved::Done)
        return false;
    const QString previous = m_docRef;
    try {
        endEdit();
        m_base.reopenReferenceTable(table);
        const QString missing = missingColumn(*m_base.database(), table);
        if (!missing.isEmpty()) {
            notice(QStringLiteral("Il manque le champ ") + missing + QStringLiteral(" dans la table sélectionnée."));
            restoreTable(previous);
            return false;
        }
        if (!showTable()) {
            notice(QStringLiteral(
                "La table sélectionnée est vide. La tentative de création d'un enregistrement a échoué."));
            restoreTable(previous);
            return false;
        }
    } catch (const DbError& e) {
        notice(QStringLiteral("Erreur pendant le changement de la table des références.") + e.description());
        restoreTable(previous);
        return false;
    }
    m_session.settings().setText(BaseKeys::Donnees::TableReferences, table);
    return true;
}

// The first record of the newly opened table, or a new one when it has none.
bool CurrentReference::showTable()
{
    TableCursor& r = rows();
    r.moveFirst();
    if (!r.hasRow())
        return load(kNew) == ReferenceLoad::Loaded;
    showRecord(r);
    if (!readOnly())
        lockReference();
    notifyCaption();
    return true;
}

// Back to the table named by the settings, on the reference shown before.
void CurrentReference::restoreTable(const QString& docRef)
{
    dropEdit();
    m_loaded = false;
    try {
        m_base.reopenReferenceTable(m_session.settings().text(BaseKeys::Donnees::TableReferences));
    } catch (const DbError& e) {
        notice(QStringLiteral("Erreur pendant le changement de la table des références.") + e.description());
        return;
    }
    if (!docRef.isEmpty())
        load(docRef);
}

} // namespace velarin
