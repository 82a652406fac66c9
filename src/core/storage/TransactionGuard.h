#pragma once
// A transaction of the idea base held for one scope: begun at construction and
// rolled back at the end of the scope unless committed, whatever is thrown.
#include "core/storage/Database.h"

namespace velarin {

class TransactionGuard {
public:
    explicit TransactionGuard(Database& db) : m_db(db) { db.beginTrans(); }
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    // Makes the changes lasting.  Throws DbError; the transaction then stays
    // open and the end of the scope rolls it back.
    void commit();
    // Leaves every table as it was at the start, now.
    void rollback();

private:
    Database& m_db;
    bool m_open = true;
};

} // namespace velarin
