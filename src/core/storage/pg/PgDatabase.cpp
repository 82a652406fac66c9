/*
 * Implements the database interface over one PgConnection. Each statement is translated from Jet
 * SQL to the server's dialect and then run. Every call reaches the server through connection(),
 * which throws once the base is closed and, when the session was lost, tries to make it again and
 * throws in every case. m_depth counts nested transaction levels: the first level opens the server
 * transaction, and deeper levels are savepoints named niveauN. Table definitions, names, field
 * kinds and column fields are cached until schemaChanged() clears them after DDL or a rollback.
 * Saved queries live in the MSysQueries table of the velarin schema.
 */
#include "core/storage/pg/PgDatabase.h"

#include "core/storage/DbError.h"
#include "core/storage/SchemaRules.h"
#include "core/storage/TransactionGuard.h"
#include "core/storage/pg/PgErrors.h"
#include "core/storage/pg/PgPlainTextIndex.h"
#include "core/storage/pg/PgRowReader.h"
#include "core/storage/pg/PgSchema.h"
#include "core/storage/pg/PgTableCursor.h"

namespace velarin {

namespace {
// Case folding gives "Ideas" and "IDEAS" the same entry in m_tableDefs.
QString cacheKey(const QString& name) { return name.toCaseFolded(); }

// A snapshot is held in memory: a statement giving more rows is refused rather
// than allowed to exhaust the memory of the program.
constexpr size_t kMaxSnapshotRows = 3000000;

// The quotes keep the mixed-case name, which PostgreSQL would otherwise fold to lower case.
const QString kQueries = QStringLiteral("velarin.\"MSysQueries\"");
} // namespace

PgDatabase::PgDatabase(std::unique_ptr<PgConnection> connection, const PgOpenState& state)
    : m_conn(std::move(connection)), m_state(state)
{
    // Row locks are kept only for a shared, writable session; otherwise m_locks stays null, and
    // each use of it below checks for that.
    if (!m_state.exclusive && !m_state.readOnly)
        m_locks = std::make_unique<PgRecordLocks>(*this);
}

PgDatabase::~PgDatabase() { close(); }

QString PgDatabase::fileName() const { return describeConnection(m_state.connect); }

void PgDatabase::close()
{
    // Closing the session ends its transaction and frees its locks.
    m_locks.reset();
    m_conn.reset();
    // The transaction ended with the session; a later call through connection() throws
    // kObjectInvalid because m_conn is now null.
    m_depth = 0;
}

PgConnection& PgDatabase::connection()
{
    if (!m_conn)
        throw DbError(DbErr::kObjectInvalid, QStringLiteral("La base de données est fermée."));
    // reconnect() never returns normally, so the return below is reached only when the session was
    // not lost.
    if (m_conn->lost())
        reconnect();
    return *m_conn;
}

// A transaction begun on the lost session is gone with it: until it is ended
// here nothing runs, lest its statements run outside any transaction.  The
// statement that finds the session made again fails all the same, so that
// the work it belongs to learns that the locks it held are gone.
void PgDatabase::reconnect()
{
    // Inside a transaction no reconnection is tried; rollback() checks sessionLost() instead of
    // calling connection(), so it can still unwind each level, and only at depth 0 is a
    // reconnection attempted.
    if (m_depth > 0)
        throw pgLostError(QStringLiteral("la transaction en cours est annulée"));
    if (!m_conn->reconnect())
        throw pgLostError(QStringLiteral("le serveur ne répond pas"));
    // Locks held by the old session went with it.
    if (m_locks)
        m_locks->sessionEnded();
    // Even a successful reconnection throws.
    throw pgRenewedError();
}

bool PgDatabase::sessionLost() const { return m_conn && m_conn->lost(); }

void PgDatabase::requireWritable() const
{
    if (m_state.readOnly)
        throw DbError(DbErr::kReadOnly, QStringLiteral("La base de données est ouverte en lecture seule."));
}

void PgDatabase::beginTrans()
{
    // Nesting example: at depth 0 this opens the transaction (depth 1); a second call runs
    // SAVEPOINT niveau2 (depth 2), which commitTrans or rollback later address by the same number.
    if (m_depth == 0)
        connection().beginWithNext(); // one exchange with the server less
    else
        connection().exec(QStringLiteral("SAVEPOINT niveau%1").arg(m_depth + 1));
    ++m_depth;
}

void PgDatabase::commitTrans()
{
    if (m_depth == 0)
        throw DbError(DbErr::kNoTransaction, QStringLiteral("Validation sans transaction en cours."));
    // At depth 1, COMMIT is run only when endUnsent() returns false; when it returns true no
    // statement is executed here.
    if (m_depth > 1 || !connection().endUnsent())
        connection().exec(m_depth == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE niveau%1").arg(m_depth));
    --m_depth;
    transactionLevelEnded();
}

void PgDatabase::transactionLevelEnded()
{
    // Locks are told only when the outermost level ends, not at each savepoint.
    if (m_depth == 0 && m_locks)
        m_locks->transactionEnded();
}

void PgDatabase::rollback()
{
    if (m_depth == 0)
        throw DbError(DbErr::kNoTransaction, QStringLiteral("Annulation sans transaction en cours."));
    // On a lost session no statement is sent, and the level is still counted down; deeper levels
    // undo to their savepoint and then release it.
    if (!sessionLost() && (m_depth > 1 || !connection().endUnsent()))
        connection().exec(m_depth == 1 ? QStringLiteral("ROLLBACK")
                                       : QStringLiteral("ROLLBACK TO niveau%1; RELEASE niveau%1").arg(m_depth));
    --m_depth;
    transactionLevelEnded();
    // An undone level may have held DDL, so every cached schema detail is dropped.
    schemaChanged();
}

PgResult PgDatabase::run(const QString& sql, const QList<FieldValue>& params)
{
    // Inside a transaction, an error would otherwise mark the whole PostgreSQL transaction
    // aborted, hence the guarded form there.
    return m_depth == 0 ? connection().exec(sql, params) : connection().execGuarded(sql, params);
}

JetTranslation PgDatabase::translate(const QString& sql)
{
    // Names and field kinds are loaded together on the first translation and reset together by
    // schemaChanged(); the name map goes from case-folded to stored spelling.
    if (!m_names) {
        JetSqlTranslator::NameMap names;
        for (const QString& name : PgSchema::allNames(connection()))
            names.insert(name.toCaseFolded(), name);
        m_names = names;
        FieldKinds kinds;
        for (const FieldDef& field : PgSchema::allFields(connection()))
            noteFieldKind(kinds, field.name, field.type);
        m_fieldKinds = kinds;
    }
    return JetSqlTranslator::translate(sql, &*m_names, false, SqlDialect::Postgres, &*m_fieldKinds);
}

qint64 PgDatabase::execute(const QString& sql, const QList<FieldValue>& params)
{
    const JetTranslation t = translate(sql);
    // Anything but a selection needs a writable base, even inside a transaction.
    if (t.kind != QueryDef::Select)
        requireWritable();
    const PgResult r = run(t.sql, params);
    if (t.kind == QueryDef::Ddl || t.kind == QueryDef::MakeTable)
        schemaChanged();
    // Selections and DDL report 0; other kinds report the rows the server says were changed.
    return t.kind == QueryDef::Select || t.kind == QueryDef::Ddl ? 0 : r.changedRows();
}

std::unique_ptr<RowReader> PgDatabase::openReader(const QString& sql, const QList<FieldValue>& params)
{
    const JetTranslation t = translate(sql);
    if (t.kind != QueryDef::Select)
        throw DbError(DbErr::kNotASelection,
                      QStringLiteral("Cette instruction modifierait la base : ce n'est pas une sélection."));
    // The reader resolves each result column to its stored field through this database's cache.
    auto storedField = [this](unsigned table, int column) { return fieldOfColumn(table, column); };
    // The guarded flag follows the same rule as run(): true only inside a transaction.
    return std::make_unique<PgRowReader>(connection(), t.sql, params, m_depth > 0, storedField);
}

std::unique_ptr<Snapshot> PgDatabase::openSnapshot(const QString& sql, const QList<FieldValue>& params)
{
    auto reader = openReader(sql, params);
    auto& rows = static_cast<PgRowReader&>(*reader);
    std::vector<Snapshot::Row> copied;
    while (rows.next()) {
        // Checked before each append: exactly 3,000,000 rows are accepted, and a 3,000,001st row
        // throws.
        if (copied.size() == kMaxSnapshotRows)
            throw DbError(DbErr::kGeneric, QStringLiteral("La sélection dépasse %1 lignes : précisez la requête.")
                                               .arg(kMaxSnapshotRows));
        Snapshot::Row row(static_cast<size_t>(rows.fieldCount()));
        for (int i = 0; i < rows.fieldCount(); ++i)
            row[static_cast<size_t>(i)] = rows.value(i);
        copied.push_back(std::move(row));
    }
    return std::make_unique<Snapshot>(this, sql, params, rows.fields(), std::move(copied));
}

qint64 PgDatabase::countRows(const QString& sql, const std::function<bool()>& stop)
{
    const JetTranslation t = translate(sql);
    if (t.kind != QueryDef::Select)
        throw DbError(DbErr::kSqlSyntax, QStringLiteral("Cette requête modifie la base : elle ne peut être comptée."));
    bool stopped = false;
    // The check may run many times while the count executes; stopped makes it cancel at most once,
    // the first time stop() returns true.
    connection().setRunningCheck([&] {
        if (!stopped && stop && stop()) {
            stopped = true;
            connection().cancel();
        }
    });
    // The closure captures locals by reference, so Restore clears it on return or throw before
    // those locals go away.
    struct Restore {
        PgConnection& c;
        ~Restore() { c.setRunningCheck({}); }
    } restore{connection()};
    QString inner = t.sql;
    // The statement becomes a parenthesised subquery, so trailing semicolons must go: "SELECT a
    // FROM t;;" becomes "SELECT a FROM t".
    while (inner.endsWith(QLatin1Char(';')))
        inner.chop(1);
    try {
        return run(QStringLiteral("SELECT count(*) FROM (%1) AS jet_count").arg(inner)).value(0, 0).toInt();
    } catch (const DbError&) {
        // A failure after this method cancelled the statement means the count was stopped and is
        // reported as -1; other errors are rethrown.
        if (stopped)
            return -1;
        throw;
    }
}

void PgDatabase::interrupt() { connection().cancel(); }

void PgDatabase::setRunningCheck(std::function<void()> check) { connection().setRunningCheck(std::move(check)); }

bool PgDatabase::tableLockedByOther(const QString& table) { return m_locks && m_locks->tableLockedByOther(table); }

std::unique_ptr<TableCursor> PgDatabase::openTable(const QString& name)
{
    return std::make_unique<PgTableCursor>(*this, tableDef(name));
}

QList<TableEntry> PgDatabase::tableList()
{
    QList<TableEntry> list;
    // Sorting by lower-case name in the C collation gives the same order whatever the server's
    // locale.
    const PgResult tables = connection().exec(QStringLiteral(
        "SELECT tablename FROM pg_tables WHERE schemaname = 'velarin' ORDER BY lower(tablename) COLLATE \"C\""));
    for (int i = 0; i < tables.rowCount(); ++i) {
        TableEntry e;
        e.name = tables.value(i, 0).toString();
        // Names beginning with msys in any letter case are marked as system objects.
        if (e.name.startsWith(QLatin1String("msys"), Qt::CaseInsensitive))
            e.attributes = TableEntry::kSystemObject;
        list << e;
    }
    // Saved queries follow the tables, and only when their table exists.
    if (!hasTable(QStringLiteral("MSysQueries")))
        return list;
    const PgResult queries = connection().exec(QStringLiteral("SELECT \"Name\", \"Kind\" FROM %1 ORDER BY \"Name\"").arg(kQueries));
    for (int i = 0; i < queries.rowCount(); ++i)
        list << TableEntry{queries.value(i, 0).toString(), TableEntry::Query, static_cast<int>(queries.value(i, 1).toInt())};
    return list;
}

bool PgDatabase::hasTable(const QString& name) { return !PgSchema::findTable(connection(), name).isEmpty(); }

TableDef PgDatabase::tableDef(const QString& name)
{
    // Definitions are returned by value from the cache; a miss resolves the stored name, reads the
    // definition and caches it under the folded key.
    const auto it = m_tableDefs.constFind(cacheKey(name));
    if (it != m_tableDefs.cend())
        return *it;
    const QString stored = PgSchema::findTable(connection(), name);
    if (stored.isEmpty())
        throw DbError(DbErr::kObjectNotFound, QStringLiteral("L'objet « %1 » est introuvable.").arg(name));
    TableDef def = PgSchema::readTable(connection(), stored);
    m_tableDefs.insert(cacheKey(name), def);
    return def;
}

void PgDatabase::schemaChanged()
{
    m_tableDefs.clear();
    m_names.reset();
    m_fieldKinds.reset();
    m_columnFields.clear();
    // m_conn is null after close(), and rollback() can still reach this.
    if (m_conn)
        m_conn->forgetStatements();
}

FieldDef PgDatabase::fieldOfColumn(unsigned table, int column)
{
    const auto key = std::make_pair(table, column);
    const auto it = m_columnFields.constFind(key);
    if (it != m_columnFields.cend())
        return *it;
    const FieldDef field = PgSchema::fieldOfColumn(connection(), table, column);
    m_columnFields.insert(key, field);
    return field;
}

void PgDatabase::createTable(const TableDef& def)
{
    requireWritable();
    if (hasTable(def.name))
        throw DbError(DbErr::kObjectExists, QStringLiteral("La table « %1 » existe déjà.").arg(def.name));
    {
        // The table and all its indexes are created inside one transaction level, committed only
        // after the last index; the caches are cleared after the guard's scope ends.
        TransactionGuard transaction(*this);
        run(PgSchema::createTableSql(def));
        for (const IndexDef& idx : def.indexes)
            run(PgSchema::createIndexSql(def.name, idx));
        transaction.commit();
    }
    schemaChanged();
}

void PgDatabase::addField(const QString& table, const FieldDef& field)
{
    requireWritable();
    const TableDef def = tableDef(table);
    requireNewField(def, field);
    run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(PgSchema::table(def.name), PgSchema::columnSql(field)));
    schemaChanged();
}

void PgDatabase::createIndex(const QString& table, const IndexDef& index)
{
    requireWritable();
    const TableDef def = tableDef(table);
    requireNewIndex(def, index);
    run(PgSchema::createIndexSql(def.name, withStoredFields(def, index)));
    schemaChanged();
}

void PgDatabase::dropIndex(const QString& table, const QString& index)
{
    requireWritable();
    const TableDef def = tableDef(table);
    const IndexDef existing = existingIndex(def, index);
    // The index name is derived from the table and the existing definition, then quoted within the
    // velarin schema.
    run(QStringLiteral("DROP INDEX velarin.%1").arg(PgSchema::quote(PgSchema::indexName(def.name, existing))));
    schemaChanged();
}

void PgDatabase::ensureQueryTable()
{
    // IF NOT EXISTS lets every createQueryDef call this first.
    run(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"Name\" text COLLATE velarin.sans_casse PRIMARY KEY, "
                       "\"SQL\" text, \"Kind\" integer)").arg(kQueries));
}

void PgDatabase::createQueryDef(const QString& name, const QString& sql)
{
    requireWritable();
    // The translation only checks the SQL and gives its kind; the SQL is stored as written.
    const JetTranslation t = JetSqlTranslator::translate(sql, nullptr, true); // refuses what cannot be read
    ensureQueryTable();
    // The duplicate is reported with its own message before the insert.
    if (connection().queryInt(QStringLiteral("SELECT count(*) FROM %1 WHERE \"Name\" = $1").arg(kQueries), {name}) > 0)
        throw DbError(DbErr::kObjectExists, QStringLiteral("La requête « %1 » existe déjà.").arg(name));
    run(QStringLiteral("INSERT INTO %1 VALUES ($1, $2, $3)").arg(kQueries), {name, sql, t.kind});
}

QueryDef PgDatabase::queryDef(const QString& name)
{
    // Without the query table, a missing query gives kObjectNotFound, not a server error.
    if (hasTable(QStringLiteral("MSysQueries"))) {
        const PgResult r =
            connection().exec(QStringLiteral("SELECT \"Name\", \"SQL\", \"Kind\" FROM %1 WHERE \"Name\" = $1").arg(kQueries), {name});
        if (r.rowCount() > 0) {
            QueryDef q;
            q.name = r.value(0, 0).toString();
            q.sql = r.value(0, 1).toString();
            q.type = static_cast<int>(r.value(0, 2).toInt());
            // Parameters are not stored; they are read again from the SQL on each call.
            q.parameters = JetSqlTranslator::translate(q.sql, nullptr, true).parameters;
            return q;
        }
    }
    throw DbError(DbErr::kObjectNotFound, QStringLiteral("La requête « %1 » est introuvable.").arg(name));
}

void PgDatabase::deleteQueryDef(const QString& name)
{
    requireWritable();
    // Called only for the kObjectNotFound it throws when the query is missing.
    queryDef(name);
    run(QStringLiteral("DELETE FROM %1 WHERE \"Name\" = $1").arg(kQueries), {name});
}

std::unique_ptr<PlainTextIndex> PgDatabase::plainTextIndex() { return std::make_unique<PgPlainTextIndex>(*this); }

} // namespace velarin
