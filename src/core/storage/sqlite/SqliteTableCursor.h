#pragma once
// A table cursor of the SQLite backend.  Rows are read by rowid; moves go
// through the rowids of the table in the order of the current index, taken
// again whenever the table may have changed.  Seeks query the index directly.
#include "core/storage/EditingCursor.h"

#include <QHash>
#include <vector>

namespace velarin {

class SqliteDatabase;

class SqliteTableCursor final : public EditingCursor {
public:
    SqliteTableCursor(SqliteDatabase& db, TableDef def);
    ~SqliteTableCursor() override;

    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    qint64 recordCount() override;

private:
    void requireWritable() const override;
    RowLocks* rowLocks() override;
    QString parameterMark(int number) const override { return QStringLiteral("?%1").arg(number); }
    bool loadRow(qint64 rowid) override;
    bool seekRow(const QString& condition, const QList<FieldValue>& params) override;
    void indexChanged() override { m_keysStamp = -1; }
    void insertRow() override;
    void updateRow() override;
    void removeCurrentRow() override;

    QString orderBy(bool descending) const;
    QString selectColumns() const;
    void takeFirstOf(const QString& sql, const QList<FieldValue>& params);
    void refreshKeys();
    qint64 currentKeyPosition();
    void moveToKey(qint64 position);
    QByteArray changedMask() const;
    // The INSERT statement for the fields given to the row being added.
    const QString& insertSql();

    SqliteDatabase& m_db;
    // Rowids in index order, with the change stamp they were read at.
    std::vector<qint64> m_keys;
    QHash<qint64, qint64> m_keyPositions;
    qint64 m_keysStamp = -1;
    qint64 m_keyPos = -1; // position of the current row in m_keys, -1 when unknown
    QHash<QByteArray, QString> m_insertSql; // by the mask of the fields given
};

} // namespace velarin
