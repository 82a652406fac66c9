#pragma once
// A table cursor of a base on the server.  Each move asks the server for the
// row that follows (or precedes) the current one in the order of the index,
// ties ordered by the hidden row number, so that a move costs one indexed read
// however large the table, and sees the rows as they are now.
#include "core/storage/EditingCursor.h"

namespace velarin {

class PgDatabase;

class PgTableCursor final : public EditingCursor {
public:
    PgTableCursor(PgDatabase& db, TableDef def);
    ~PgTableCursor() override;

    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    qint64 recordCount() override;

private:
    void requireWritable() const override;
    RowLocks* rowLocks() override;
    QString parameterMark(int number) const override { return QStringLiteral("$%1").arg(number); }
    bool loadRow(qint64 rowid) override;
    bool seekRow(const QString& condition, const QList<FieldValue>& params) override;
    void indexChanged() override {} // every move reads the order afresh
    void insertRow() override;
    void updateRow() override;
    void removeCurrentRow() override;

    QString orderBy(bool descending) const;
    // The condition of the rows after (or before) the current one, its values in params.
    QString beyond(bool after, QList<FieldValue>& params) const;
    // Reads the first row of a selection of the table; false when there is none.
    bool take(const QString& where, const QList<FieldValue>& params, bool descending);
    void step(bool forward);

    PgDatabase& m_db;
    QString m_columns; // the selected columns, the row number first
};

} // namespace velarin
