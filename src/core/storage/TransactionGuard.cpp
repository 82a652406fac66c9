#include "core/storage/TransactionGuard.h"

namespace velarin {

TransactionGuard::~TransactionGuard()
{
    if (!m_open)
        return;
    try {
        m_db.rollback();
    } catch (...) {
        // A closed base has nothing left to roll back; a destructor throws nothing.
    }
}

void TransactionGuard::commit()
{
    m_db.commitTrans();
    m_open = false;
}

void TransactionGuard::rollback()
{
    m_open = false;
    m_db.rollback();
}

} // namespace velarin
