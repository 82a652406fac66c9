#pragma once
// Where ideas imported under another identifier came from.  Identifiers are
// short and random, so an idea of another base may carry the identifier of an
// unrelated local idea (their creation dates differ).  Such an idea is imported
// under a fresh identifier, and the base remembers which one, so that the next
// import of the same idea updates that copy instead of adding another.
#include <QString>

namespace velarin {

class Database;

class ImportOrigins {
public:
    explicit ImportOrigins(Database& db) : m_db(db) {}

    // The local identifier of the idea known elsewhere as id, created at
    // `created` (to the minute); empty when none was remembered.
    QString localCopy(const QString& id, double created);
    // Inside the caller's transaction; the table is created when first needed.
    void remember(const QString& id, double created, const QString& localId);

    static inline const QString kTable = QStringLiteral("SYSOrigines");

private:
    bool tableExists();

    Database& m_db;
    int m_exists = -1; // unknown until first asked
};

} // namespace velarin
