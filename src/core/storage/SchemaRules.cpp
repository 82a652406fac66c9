/*
 * Checks a table definition before a change and returns names as the table spells them. Every
 * check compares names without letter case through sameName and throws DbError on failure.
 */
#include "core/storage/SchemaRules.h"

#include "core/storage/DbError.h"

namespace velarin {

void requireNewField(const TableDef& def, const FieldDef& field)
{
    if (def.fieldIndex(field.name) >= 0)
        throw DbError(DbErr::kObjectExists, QStringLiteral("Le champ « %1 » existe déjà.").arg(field.name));
}

void requireNewIndex(const TableDef& def, const IndexDef& index)
{
    for (const QString& f : index.fields)
        if (def.fieldIndex(f) < 0)
            throw DbError(DbErr::kFieldNotFound, QStringLiteral("Le champ « %1 » n'existe pas.").arg(f));
    // A clash of names, or a second primary index, is refused; the message names the index already
    // there, so for a second primary it is the existing primary's name.
    for (const IndexDef& existing : def.indexes)
        if (sameName(existing.name, index.name) || (index.primary && existing.primary))
            throw DbError(DbErr::kObjectExists, QStringLiteral("L'index « %1 » existe déjà.").arg(existing.name));
}

// Fields the table does not have keep the spelling given: with a table field Nom and an index on
// NOM, the result lists Nom.
IndexDef withStoredFields(const TableDef& def, IndexDef index)
{
    for (QString& f : index.fields)
        if (const int i = def.fieldIndex(f); i >= 0)
            f = def.fields[i].name;
    return index;
}

IndexDef existingIndex(const TableDef& def, const QString& name)
{
    for (const IndexDef& index : def.indexes)
        if (sameName(index.name, name))
            return index;
    throw DbError(DbErr::kObjectNotFound,
                  QStringLiteral("La table « %1 » n'a pas d'index « %2 ».").arg(def.name, name));
}

} // namespace velarin
