/*
 * Holds all rows of a statement in memory and walks them with a position, m_pos. The position runs
 * from -1, before the first row, to the row count, after the last, and a move past either end
 * throws. filtered and sorted leave these rows alone: they send the saved statement, wrapped, back
 * to the Database with the same parameter values, and get a fresh snapshot.
 */
#include "core/storage/Snapshot.h"

#include "core/storage/Database.h"
#include "core/storage/DbError.h"
#include "core/storage/jet/JetSqlTranslator.h"

#include <cstring>

namespace velarin {

namespace {
// Trailing semicolons are stripped so that none ends up inside the parentheses: " SELECT 1 ;; "
// becomes "SELECT 1".
QString stripTerminator(QString sql)
{
    sql = sql.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.left(sql.size() - 1).trimmed();
    return sql;
}

// The statement wrapped as "SELECT * FROM (statement) suffix", its PARAMETERS clause kept in front.
QString wrapped(const QString& sql, const QString& suffix)
{
    QString clause;
    QString statement;
    JetSqlTranslator::splitParameters(sql, &clause, &statement);
    return clause + QStringLiteral(" SELECT * FROM (%1) %2").arg(stripTerminator(statement), suffix);
}
} // namespace

Snapshot::Snapshot(Database* db, QString sql, QList<FieldValue> params, QList<FieldDef> fields,
                   std::vector<Row> rows)
    : m_db(db), m_sql(std::move(sql)), m_params(std::move(params)), m_fields(std::move(fields)),
      m_rows(std::move(rows))
{
}

FieldDef Snapshot::fieldDef(int position) const
{
    if (position < 0 || position >= m_fields.size())
        throw DbError(DbErr::kFieldNotFound, QStringLiteral("Élément non trouvé dans cette collection."));
    return m_fields[position];
}

int Snapshot::fieldPosition(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (sameName(m_fields[i].name, name))
            return i;
    return -1;
}

void Snapshot::moveNext()
{
    if (eof())
        throw DbError(DbErr::kNoCurrentRow, QStringLiteral("Aucun enregistrement en cours."));
    ++m_pos;
}

void Snapshot::movePrevious()
{
    if (bof())
        throw DbError(DbErr::kNoCurrentRow, QStringLiteral("Aucun enregistrement en cours."));
    --m_pos;
}

Bookmark Snapshot::bookmark() const
{
    if (!hasRow())
        throw DbError(DbErr::kNoCurrentRow, QStringLiteral("Aucun enregistrement en cours."));
    // The bookmark is the eight bytes of the position, so it only has meaning in this snapshot or
    // a clone of it, which holds the same rows.
    Bookmark b(sizeof m_pos, '\0');
    std::memcpy(b.data(), &m_pos, sizeof m_pos);
    return b;
}

void Snapshot::setBookmark(const Bookmark& b)
{
    // A bookmark of another size leaves pos at -1 and is refused like an out-of-range one.
    qint64 pos = -1;
    if (b.size() == sizeof pos)
        std::memcpy(&pos, b.constData(), sizeof pos);
    if (pos < 0 || pos >= rowCount())
        throw DbError(DbErr::kNoCurrentRow, QStringLiteral("Signet non valide."));
    m_pos = pos;
}

FieldValue Snapshot::value(int position) const
{
    if (!hasRow())
        throw DbError(DbErr::kNoCurrentRow, QStringLiteral("Aucun enregistrement en cours."));
    if (position < 0 || position >= m_fields.size())
        throw DbError(DbErr::kFieldNotFound, QStringLiteral("Élément non trouvé dans cette collection."));
    return m_rows[static_cast<size_t>(m_pos)][static_cast<size_t>(position)];
}

std::unique_ptr<Snapshot> Snapshot::clone() const
{
    // The copy holds its own rows and starts on the first row, whatever the position is here.
    auto copy = std::make_unique<Snapshot>(*this);
    copy->m_pos = 0;
    return copy;
}

std::unique_ptr<Snapshot> Snapshot::filtered(const QString& condition) const
{
    // With the condition x > 1, the engine gets the PARAMETERS clause split off by
    // JetSqlTranslator, then SELECT * FROM (the statement) WHERE x > 1.
    return m_db->openSnapshot(wrapped(m_sql, QStringLiteral("WHERE ") + condition), m_params);
}

std::unique_ptr<Snapshot> Snapshot::sorted(const QString& orderBy) const
{
    return m_db->openSnapshot(wrapped(m_sql, QStringLiteral("ORDER BY ") + orderBy), m_params);
}

} // namespace velarin
