/*
 * Writes the system's fields, tables and indexes as SQLite schema text and reads them back from an
 * existing base. Each declared type keeps the system's type in its first word and gives SQLite's
 * affinity through its words. Reading matches these exact spellings first, and falls back to
 * affinity rules for columns made elsewhere. Index names carry the table, the index name and the
 * primary flag, and readTable strips them off again. Table names are found without regard to
 * letter case.
 */
#include "core/storage/sqlite/SqliteSchema.h"

#include "core/storage/sqlite/SqliteConnection.h"

#include <QRegularExpression>

namespace velarin {

namespace {
const QString kPrimarySuffix = QStringLiteral(":primaire");

struct TypeName {
    FieldType type;
    const char* declared;
};
// Each declared type gives SQLite's affinity through its words (TEXT, INT, REAL)
// and the system's type through its first word.
const TypeName kTypes[] = {
    {FieldType::Memo, "MEMO TEXT"},         {FieldType::Integer, "SMALLINT"},
    {FieldType::Long, "INTEGER"},           {FieldType::Single, "SINGLE REAL"},
    {FieldType::Double, "DOUBLE"},          {FieldType::Date, "DATE REAL"},
    {FieldType::YesNo, "YESNO INTEGER"},
};
} // namespace

QString SqliteSchema::quote(const QString& identifier)
{
    QString q = identifier;
    // A"b becomes "A""b", so any name, even one with quotes or spaces, is one identifier.
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString SqliteSchema::declaredType(const FieldDef& field)
{
    // A size of 0 or less gives TEXT(255).
    if (field.type == FieldType::Text)
        return QStringLiteral("TEXT(%1)").arg(field.size > 0 ? field.size : 255);
    for (const TypeName& t : kTypes)
        if (t.type == field.type)
            return QString::fromLatin1(t.declared);
    // Any type neither Text nor listed in kTypes.
    return QStringLiteral("TEXT");
}

FieldDef SqliteSchema::fieldFromDeclared(const QString& name, const QString& declared)
{
    const QString d = declared.trimmed().toUpper();
    // Matches CHAR(10), VARCHAR(50), TEXT(255) or "TEXT (20)". For example, "varchar( 40 )" gives
    // Text of size 40. "MEMO TEXT" has no parentheses, so it goes to the table lookup below.
    static const QRegularExpression textSize(QStringLiteral("^(?:VAR)?(?:CHAR|TEXT)\\w*\\s*\\(\\s*(\\d+)\\s*\\)"));
    const auto m = textSize.match(d);
    if (m.hasMatch())
        return {name, FieldType::Text, m.captured(1).toInt()};
    for (const TypeName& t : kTypes)
        if (d == QLatin1String(t.declared))
            return {name, t.type, 0};
    // Columns made by other programs: by SQLite's affinity rules.
    if (d.contains(QLatin1String("INT")))
        return {name, FieldType::Long, 0};
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) || d.contains(QLatin1String("DOUB")))
        return {name, FieldType::Double, 0};
    if (d.startsWith(QLatin1String("DATE")))
        return {name, FieldType::Date, 0};
    // Everything else, an empty declared type included, is Memo.
    return {name, FieldType::Memo, 0};
}

QString SqliteSchema::columnSql(const FieldDef& field)
{
    const QString col = quote(field.name);
    QString sql = col + QLatin1Char(' ') + declaredType(field);
    // Field Nom, Text of size 30, gives: "Nom" TEXT(30) COLLATE NOCASE CONSTRAINT "Nom:vide" CHECK
    // ("Nom" <> '') CONSTRAINT "Nom:taille" CHECK (length("Nom") <= 30). NULL passes both checks,
    // because a CHECK that yields NULL is accepted. NOCASE folds only ASCII letters.
    if (field.type == FieldType::Text || field.type == FieldType::Memo) {
        sql += QStringLiteral(" COLLATE NOCASE CONSTRAINT %1 CHECK (%2 <> '')")
                   .arg(quote(field.name + QStringLiteral(":vide")), col);
        if (field.type == FieldType::Text)
            sql += QStringLiteral(" CONSTRAINT %1 CHECK (length(%2) <= %3)")
                       .arg(quote(field.name + QStringLiteral(":taille")), col)
                       .arg(field.size > 0 ? field.size : 255);
    }
    return sql;
}

QString SqliteSchema::createTableSql(const TableDef& def)
{
    QStringList cols;
    for (const FieldDef& f : def.fields)
        cols << columnSql(f);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quote(def.name), cols.join(QStringLiteral(", ")));
}

QString SqliteSchema::indexSqliteName(const QString& table, const IndexDef& index)
{
    // Table Idees with primary index Titre gives "Idees:Titre:primaire". readTable takes such a
    // name apart.
    return table + QLatin1Char(':') + index.name + (index.primary ? kPrimarySuffix : QString());
}

QString SqliteSchema::createIndexSql(const QString& table, const IndexDef& index)
{
    QStringList cols;
    for (const QString& f : index.fields)
        cols << quote(f);
    // A primary index is made UNIQUE as well.
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.unique || index.primary ? QStringLiteral("UNIQUE ") : QString(),
             quote(indexSqliteName(table, index)), quote(table), cols.join(QStringLiteral(", ")));
}

QString SqliteSchema::findTable(SqliteConnection& c, const QString& name)
{
    // COLLATE NOCASE folds only ASCII letters, so this query finds a name that differs in ASCII
    // case alone.
    SqliteStatement st = c.prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE"));
    st.bind(1, name);
    if (st.step())
        return st.column(0).toString();
    // Letter case beyond ASCII (É and é): compare the names here.
    SqliteStatement all = c.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view')"));
    while (all.step()) {
        const QString stored = all.column(0).toString();
        if (sameName(stored, name))
            return stored;
    }
    // An empty string means no table or view has that name.
    return {};
}

TableDef SqliteSchema::readTable(SqliteConnection& c, const QString& storedName)
{
    TableDef def;
    def.name = storedName;
    // In table_info, column 1 is the column name and column 2 its declared type.
    SqliteStatement cols = c.prepareOnce(QStringLiteral("PRAGMA table_info(%1)").arg(quote(storedName)));
    while (cols.step())
        def.fields << fieldFromDeclared(cols.column(1).toString(), cols.column(2).toString());
    SqliteStatement idx = c.prepareOnce(QStringLiteral("PRAGMA index_list(%1)").arg(quote(storedName)));
    QList<IndexDef> indexes;
    while (idx.step()) {
        const QString sqliteName = idx.column(1).toString();
        // In index_list, column 2 is the unique flag and column 3 the origin. Only 'c' indexes
        // were made by CREATE INDEX.
        if (idx.column(3).toString() != QLatin1String("c"))
            continue; // made by a UNIQUE or PRIMARY KEY constraint, not an index
        IndexDef index;
        index.unique = idx.column(2).toInt() != 0;
        index.name = sqliteName;
        const QString prefix = storedName + QLatin1Char(':');
        // The table prefix is matched without regard to case, but the primary suffix must match
        // exactly.
        if (index.name.startsWith(prefix, Qt::CaseInsensitive))
            index.name = index.name.mid(prefix.size());
        if (index.name.endsWith(kPrimarySuffix)) {
            index.name.chop(kPrimarySuffix.size());
            index.primary = true;
        }
        SqliteStatement info = c.prepareOnce(QStringLiteral("PRAGMA index_info(%1)").arg(quote(sqliteName)));
        // In index_info, column 2 is the name of the indexed column, listed in the index's key
        // order.
        while (info.step())
            index.fields << info.column(2).toString();
        indexes.prepend(index); // index_list gives the newest first
    }
    def.indexes = indexes;
    return def;
}

} // namespace velarin
