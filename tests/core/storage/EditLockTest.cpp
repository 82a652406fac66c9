// The edit lock of a row, whatever engine keeps it.  A save puts the row in
// edit mode again before writing it: the lock must stay held all along, since
// another program waiting for the row would take it in between and the save
// would then be refused.
#include "core/storage/DbError.h"
#include "core/storage/EditingCursor.h"

#include <QSet>
#include <gtest/gtest.h>

namespace velarin::test {
namespace {

// Another program takes every lock at the moment it is let go.
class EagerOtherProgram final : public RowLocks {
public:
    void acquire(const QString&, qint64 rowKey) override
    {
        if (theirs.contains(rowKey))
            throw DbError(DbErr::kRowLocked, QStringLiteral("Pris par un autre programme."));
    }
    void release(const QString&, qint64 rowKey) override { theirs.insert(rowKey); }
    bool lockedByOther(const QString&, qint64 rowKey) override { return theirs.contains(rowKey); }
    bool tableLockedByOther(const QString&) override { return !theirs.isEmpty(); }

    QSet<qint64> theirs;
};

// A table of one row whose rows the engine keeps in memory.
class OneRowTable final : public EditingCursor {
public:
    explicit OneRowTable(RowLocks& locks) : EditingCursor(oneField()), m_locks(locks)
    {
        m_rowid = 1;
        m_values = {FieldValue(QStringLiteral("Avant"))};
        m_state = State::Row;
    }
    void moveFirst() override {}
    void moveLast() override {}
    void moveNext() override {}
    void movePrevious() override {}
    qint64 recordCount() override { return 1; }

private:
    static TableDef oneField()
    {
        TableDef def;
        def.name = QStringLiteral("Idée");
        def.fields = {{QStringLiteral("Texte"), FieldType::Memo, 0}};
        return def;
    }
    void requireWritable() const override {}
    RowLocks* rowLocks() override { return &m_locks; }
    QString parameterMark(int) const override { return QStringLiteral("?"); }
    bool loadRow(qint64 rowid) override { return rowid == 1; }
    bool seekRow(const QString&, const QList<FieldValue>&) override { return true; }
    void indexChanged() override {}
    void insertRow() override {}
    void updateRow() override { m_values = m_buffer; }
    void removeCurrentRow() override {}

    RowLocks& m_locks;
};

TEST(EditLockTest, RowEditedAgainKeepsItsLockUntilItIsWritten)
{
    EagerOtherProgram other;
    OneRowTable rows(other);
    rows.edit();
    rows.setValue(0, QStringLiteral("Tapé"));
    rows.edit(); // the save's own edit
    rows.setValue(0, QStringLiteral("Enregistré"));
    rows.update();
    EXPECT_EQ(rows.value(0).toString(), QStringLiteral("Enregistré"));
    EXPECT_TRUE(other.theirs.contains(1)); // let go once written
}

} // namespace
} // namespace velarin::test
