/*
 * Runs a database on one SQLite connection. Statements come in Jet SQL, are translated using the
 * schema's accented names and field kinds, and run natively. Transactions nest: the outermost
 * writable level is BEGIN IMMEDIATE and deeper ones are savepoints named by depth. Table
 * definitions, schema names and translations are cached, and schemaChanged empties all three after
 * a change of schema or a rollback. Row locks exist only for a base opened shared and writable;
 * close rolls back what is open and drops the locks before the connection they use.
 */
#include "core/storage/sqlite/SqliteDatabase.h"

#include "core/storage/DbError.h"
#include "core/storage/jet/JetSqlTranslator.h"
#include "core/storage/SchemaRules.h"
#include "core/storage/sqlite/SqlitePlainTextIndex.h"
#include "core/storage/sqlite/SqliteRowReader.h"
#include "core/storage/sqlite/SqliteSchema.h"
#include "core/storage/sqlite/SqliteTableCursor.h"
#include "core/storage/TransactionGuard.h"

#include <QSet>

#include <sqlite3.h>

namespace velarin {

namespace {
// Table names compare without case, so cached definitions are keyed by the case-folded name.
QString cacheKey(const QString& name) { return name.toCaseFolded(); }

// A snapshot is held in memory: a statement giving more rows is refused rather
// than allowed to exhaust the memory of the program.
constexpr size_t kMaxSnapshotRows = 3000000;
// The statements whose translations are kept: the program runs a few hundred kinds.
constexpr qsizetype kKeptTranslations = 1000;

// Without a declared type (an expression column) the kind follows the first row's value: an
// integer gives Long, a real gives Double, and anything else, an empty result included, gives
// Memo.
FieldDef resultField(const SqliteStatement& st, int i, const FieldValue& sample)
{
    const QString declared = st.declaredType(i);
    if (!declared.isEmpty())
        return SqliteSchema::fieldFromDeclared(st.columnName(i), declared);
    if (sample.isInteger())
        return {st.columnName(i), FieldType::Long, 0};
    if (sample.isReal())
        return {st.columnName(i), FieldType::Double, 0};
    return {st.columnName(i), FieldType::Memo, 0};
}
// Virtual machine steps between two running checks.
constexpr int kStepsBetweenChecks = 50000;

// SQLite calls this every kStepsBetweenChecks steps; it always returns 0, so the handler itself
// never ends the statement.
int runningCheck(void* check)
{
    (*static_cast<std::function<void()>*>(check))();
    return 0;
}
} // namespace

SqliteDatabase::SqliteDatabase(std::unique_ptr<SqliteConnection> connection, const SqliteOpenState& state)
    : m_conn(std::move(connection)), m_state(state)
{
    // An exclusive or read-only opening has no other editor to keep out, so m_locks stays null and
    // the lock checks answer no.
    if (!m_state.exclusive && !m_state.readOnly)
        m_locks = std::make_unique<RecordLocks>(*m_conn);
}

SqliteDatabase::~SqliteDatabase()
{
    try {
        close();
    } catch (const DbError&) {
        // Closing a damaged base: nothing more can be done for it.
    }
}

void SqliteDatabase::close()
{
    if (!m_conn)
        return;
    // Every open level is rolled back; when a rollback fails, the depth is set to 0 to end the
    // loop.
    while (m_depth > 0) {
        try {
            rollback();
        } catch (const DbError&) {
            m_depth = 0;
        }
    }
    // The locks go before the connection, since RecordLocks holds a reference to it.
    if (m_locks)
        m_locks->releaseAll();
    m_locks.reset();
    m_conn.reset();
}

SqliteConnection& SqliteDatabase::connection()
{
    if (!m_conn)
        throw DbError(DbErr::kObjectInvalid, QStringLiteral("La base de données est fermée."));
    return *m_conn;
}

qint64 SqliteDatabase::changeStamp()
{
    // data_version changes when another connection commits. Shifted into the high 32 bits and
    // added to m_writes, it gives one number: version 3 with 5 writes gives 3 × 2^32 + 5.
    return (connection().queryInt(QStringLiteral("PRAGMA data_version")) << 32) + m_writes;
}

void SqliteDatabase::requireWritable() const
{
    if (m_state.readOnly)
        throw DbError(DbErr::kReadOnly, QStringLiteral("La base de données est ouverte en lecture seule."));
}

// The outermost transaction of a base that can be written takes the file for
// writing at once, waiting for other writers as long as the busy wait: one
// that began by reading could not write later when another program wrote
// meanwhile, and would fail at once.  Inner levels are savepoints.
bool SqliteDatabase::outermostWrites() const { return m_depth == 1 && !m_state.readOnly; }

void SqliteDatabase::beginTrans()
{
    // The depth is raised first so that outermostWrites and the savepoint name see the new level,
    // making the second level SAVEPOINT niveau2; it is lowered again when the statement fails.
    ++m_depth;
    try {
        connection().exec(outermostWrites() ? QStringLiteral("BEGIN IMMEDIATE")
                                            : QStringLiteral("SAVEPOINT niveau%1").arg(m_depth));
    } catch (const DbError&) {
        --m_depth;
        throw;
    }
}

void SqliteDatabase::commitTrans()
{
    if (m_depth == 0)
        throw DbError(DbErr::kNoTransaction, QStringLiteral("Validation sans transaction en cours."));
    // The level is read before the depth drops, so the level that began is the one ended: COMMIT
    // at depth 1, RELEASE niveauN deeper. On a read-only base even level 1 is a savepoint.
    connection().exec(outermostWrites() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE niveau%1").arg(m_depth));
    --m_depth;
}

void SqliteDatabase::rollback()
{
    if (m_depth == 0)
        throw DbError(DbErr::kNoTransaction, QStringLiteral("Annulation sans transaction en cours."));
    // ROLLBACK TO undoes the work but leaves the savepoint open, so it is released as well.
    connection().exec(outermostWrites() ? QStringLiteral("ROLLBACK")
                                        : QStringLiteral("ROLLBACK TO niveau%1; RELEASE niveau%1").arg(m_depth));
    --m_depth;
    // A rollback may undo data and schema alike, so a write is noted and every cache is dropped.
    noteWrite();
    schemaChanged();
}

template <typename F> void SqliteDatabase::inTransaction(F body)
{
    // commit is reached only when body returns normally.
    TransactionGuard transaction(*this);
    body();
    transaction.commit();
}

qint64 SqliteDatabase::execute(const QString& sql, const QList<FieldValue>& params)
{
    const JetTranslation t = translated(sql);
    // Only a selection may run on a read-only base.
    if (t.kind != QueryDef::Select)
        requireWritable();
    SqliteStatement st = connection().prepareOnce(t.sql);
    st.bindAll(params);
    // Every row is stepped through so that the statement runs to its end.
    while (st.step()) {
    }
    noteWrite();
    if (t.kind == QueryDef::Ddl)
        schemaChanged();
    // Selections and schema statements report 0; other statements report the rows they changed.
    return t.kind == QueryDef::Select || t.kind == QueryDef::Ddl ? 0 : connection().changes();
}

std::unique_ptr<Snapshot> SqliteDatabase::openSnapshot(const QString& sql, const QList<FieldValue>& params)
{
    const JetTranslation t = translated(sql);
    SqliteStatement st = connection().prepareOnce(t.sql);
    st.bindAll(params);
    std::vector<Snapshot::Row> rows;
    const int n = st.columnCount();
    while (st.step()) {
        // The limit is checked before each row is stored: the 3,000,001st row throws, so a
        // snapshot never holds more than 3,000,000 rows.
        if (rows.size() >= kMaxSnapshotRows)
            throw DbError(DbErr::kGeneric, QStringLiteral("La sélection dépasse %1 lignes : précisez la requête.")
                                               .arg(kMaxSnapshotRows));
        Snapshot::Row row(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            row[static_cast<size_t>(i)] = st.column(i);
        rows.push_back(std::move(row));
    }
    QList<FieldDef> fields;
    for (int i = 0; i < n; ++i)
        fields << resultField(st, i, rows.empty() ? FieldValue() : rows.front()[static_cast<size_t>(i)]);
    return std::make_unique<Snapshot>(this, sql, params, fields, std::move(rows));
}

std::unique_ptr<RowReader> SqliteDatabase::openReader(const QString& sql, const QList<FieldValue>& params)
{
    const JetTranslation t = translated(sql);
    SqliteStatement st = connection().prepareOnce(t.sql);
    // Both the translator and SQLite must see a selection, so a text the translator calls Select
    // but SQLite marks as writing is refused too.
    if (t.kind != QueryDef::Select || !st.readOnly())
        throw DbError(DbErr::kNotASelection,
                      QStringLiteral("Cette instruction modifierait la base : ce n'est pas une sélection."));
    st.bindAll(params);
    return std::make_unique<SqliteRowReader>(std::move(st));
}

qint64 SqliteDatabase::countRows(const QString& sql, const std::function<bool()>& stop)
{
    const JetTranslation t = translated(sql);
    // The count watches its own stop; the running check comes back after it.
    struct RestoreCheck {
        SqliteDatabase& db;
        // Hands m_runningCheck back to setRunningCheck once the count returns or throws,
        // installing again the progress handler the count may have replaced.
        ~RestoreCheck() { db.setRunningCheck(std::move(db.m_runningCheck)); }
    } restore{*this};
    return sqliteCountRows(connection().handle(), t.sql, stop);
}

void SqliteDatabase::interrupt() { sqlite3_interrupt(connection().handle()); }

void SqliteDatabase::setRunningCheck(std::function<void()> check)
{
    m_runningCheck = std::move(check);
    if (m_runningCheck)
        sqlite3_progress_handler(connection().handle(), kStepsBetweenChecks, &runningCheck, &m_runningCheck);
    else
        sqlite3_progress_handler(connection().handle(), 0, nullptr, nullptr);
}

bool SqliteDatabase::tableLockedByOther(const QString& table)
{
    return m_locks && m_locks->tableLockedByOther(table);
}

std::unique_ptr<TableCursor> SqliteDatabase::openTable(const QString& name)
{
    return std::make_unique<SqliteTableCursor>(*this, tableDef(name));
}

QList<TableEntry> SqliteDatabase::tableList()
{
    QList<TableEntry> list;
    // SQLite's own tables are left out, and names beginning with msys in any case are marked as
    // system objects.
    SqliteStatement st = connection().prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' "
        "ORDER BY name COLLATE NOCASE"));
    while (st.step()) {
        TableEntry e;
        e.name = st.column(0).toString();
        e.type = TableEntry::Table;
        if (e.name.startsWith(QLatin1String("msys"), Qt::CaseInsensitive))
            e.attributes = TableEntry::kSystemObject;
        list << e;
    }
    if (!hasTable(QStringLiteral("MSysQueries")))
        return list;
    SqliteStatement q = connection().prepare(QStringLiteral("SELECT Name, Kind FROM MSysQueries ORDER BY Name"));
    while (q.step())
        list << TableEntry{q.column(0).toString(), TableEntry::Query, static_cast<int>(q.columnInt(1))};
    return list;
}

bool SqliteDatabase::hasTable(const QString& name)
{
    return !SqliteSchema::findTable(connection(), name).isEmpty();
}

TableDef SqliteDatabase::tableDef(const QString& name)
{
    const auto it = m_tableDefs.constFind(cacheKey(name));
    if (it != m_tableDefs.cend())
        return *it;
    const QString stored = SqliteSchema::findTable(connection(), name);
    if (stored.isEmpty())
        throw DbError(DbErr::kObjectNotFound, QStringLiteral("L'objet « %1 » est introuvable.").arg(name));
    TableDef def = SqliteSchema::readTable(connection(), stored);
    m_tableDefs.insert(cacheKey(name), def);
    return def;
}

void SqliteDatabase::schemaChanged()
{
    m_tableDefs.clear();
    m_schemaNames.reset();
    m_translations.clear();
}

const SqliteDatabase::SchemaNames& SqliteDatabase::schemaNames()
{
    if (m_schemaNames)
        return *m_schemaNames;
    SchemaNames names;
    // Only names holding a character above 127 are kept, mapped from their case-folded form to the
    // stored spelling, for example élève to Élève.
    auto add = [&names](const QString& name) {
        for (QChar c : name) {
            if (c.unicode() > 127) {
                names.accented.insert(name.toCaseFolded(), name);
                return;
            }
        }
    };
    // The query gives one row per column of every table, so a table name repeats once for each of
    // its columns; the set keeps each name once.
    SqliteStatement st = connection().prepare(QStringLiteral(
        "SELECT m.name, p.name, p.type FROM sqlite_master AS m, pragma_table_info(m.name) AS p WHERE m.type = 'table'"));
    QSet<QString> tables;
    while (st.step()) {
        tables.insert(st.column(0).toString());
        const QString field = st.column(1).toString();
        add(field);
        noteFieldKind(names.fields, field, SqliteSchema::fieldFromDeclared(field, st.column(2).toString()).type);
    }
    for (const QString& t : std::as_const(tables))
        add(t);
    m_schemaNames = names;
    return *m_schemaNames;
}

JetTranslation SqliteDatabase::translated(const QString& sql)
{
    if (const auto kept = m_translations.constFind(sql); kept != m_translations.cend())
        return *kept;
    const SchemaNames& names = schemaNames();
    JetTranslation t = JetSqlTranslator::translate(sql, &names.accented, false, SqlDialect::Sqlite, &names.fields);
    // When 1000 translations are kept, all of them are dropped rather than one, so the 1001st
    // distinct text starts a new cache.
    if (m_translations.size() >= kKeptTranslations)
        m_translations.clear();
    m_translations.insert(sql, t);
    return t;
}

void SqliteDatabase::createTable(const TableDef& def)
{
    requireWritable();
    if (hasTable(def.name))
        throw DbError(DbErr::kObjectExists, QStringLiteral("La table « %1 » existe déjà.").arg(def.name));
    // The table and its indexes are made in one transaction, so a failing index leaves no table
    // behind.
    inTransaction([&] {
        connection().exec(SqliteSchema::createTableSql(def));
        for (const IndexDef& idx : def.indexes)
            connection().exec(SqliteSchema::createIndexSql(def.name, idx));
    });
    schemaChanged();
}

void SqliteDatabase::addField(const QString& table, const FieldDef& field)
{
    requireWritable();
    const TableDef def = tableDef(table);
    requireNewField(def, field);
    connection().exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                          .arg(SqliteSchema::quote(def.name), SqliteSchema::columnSql(field)));
    schemaChanged();
}

void SqliteDatabase::createIndex(const QString& table, const IndexDef& index)
{
    requireWritable();
    const TableDef def = tableDef(table);
    requireNewIndex(def, index);
    connection().exec(SqliteSchema::createIndexSql(def.name, withStoredFields(def, index)));
    schemaChanged();
}

void SqliteDatabase::dropIndex(const QString& table, const QString& index)
{
    requireWritable();
    const TableDef def = tableDef(table);
    const IndexDef existing = existingIndex(def, index);
    connection().exec(QStringLiteral("DROP INDEX %1")
                          .arg(SqliteSchema::quote(SqliteSchema::indexSqliteName(def.name, existing))));
    schemaChanged();
}

void SqliteDatabase::ensureQueryTable()
{
    connection().exec(QStringLiteral("CREATE TABLE IF NOT EXISTS MSysQueries (Name TEXT COLLATE NOCASE "
                                     "PRIMARY KEY, SQL TEXT, Kind INTEGER)"));
}

void SqliteDatabase::createQueryDef(const QString& name, const QString& sql)
{
    requireWritable();
    // The text is translated only to refuse what cannot be read and to learn its kind, which is
    // stored with the text.
    const JetTranslation t = JetSqlTranslator::translate(sql, nullptr, true); // refuses what cannot be read
    ensureQueryTable();
    // Name is declared COLLATE NOCASE, so a name differing only by case counts as existing.
    if (connection().queryInt(QStringLiteral("SELECT count(*) FROM MSysQueries WHERE Name = ?1"), {name}) > 0)
        throw DbError(DbErr::kObjectExists, QStringLiteral("La requête « %1 » existe déjà.").arg(name));
    SqliteStatement st = connection().prepare(QStringLiteral("INSERT INTO MSysQueries VALUES (?1, ?2, ?3)"));
    st.bindAll({name, sql, t.kind});
    st.step();
}

QueryDef SqliteDatabase::queryDef(const QString& name)
{
    if (hasTable(QStringLiteral("MSysQueries"))) {
        SqliteStatement st = connection().prepare(QStringLiteral("SELECT Name, SQL, Kind FROM MSysQueries WHERE Name = ?1"));
        st.bind(1, name);
        if (st.step()) {
            QueryDef q;
            q.name = st.column(0).toString();
            q.sql = st.column(1).toString();
            q.type = static_cast<int>(st.columnInt(2));
            // Parameters are found again from the stored text at each reading.
            q.parameters = JetSqlTranslator::translate(q.sql, nullptr, true).parameters;
            return q;
        }
    }
    throw DbError(DbErr::kObjectNotFound, QStringLiteral("La requête « %1 » est introuvable.").arg(name));
}

void SqliteDatabase::deleteQueryDef(const QString& name)
{
    requireWritable();
    // The query is read first so that a missing one throws kObjectNotFound instead of deleting
    // nothing.
    queryDef(name);
    SqliteStatement st = connection().prepare(QStringLiteral("DELETE FROM MSysQueries WHERE Name = ?1"));
    st.bind(1, name);
    st.step();
}

std::unique_ptr<PlainTextIndex> SqliteDatabase::plainTextIndex() { return std::make_unique<SqlitePlainTextIndex>(*this); }

} // namespace velarin
