#pragma once
// The consistency check of a base kept on a server, whose tables the server
// keeps whole: every table, field and index of a standard base is there, and
// no key row names an idea that the base no longer holds.  What it finds can
// be mended in place.
#include <QStringList>

namespace velarin {

class Database;

class BaseConsistency {
public:
    explicit BaseConsistency(Database& db) : m_db(db) {}

    // What is wrong, one French line each; empty when the base is sound.
    QStringList problems();
    // Creates the missing tables (empty), fields and indexes and deletes the
    // key rows of missing ideas.  Errors are thrown (DbError).
    void mend();

private:
    qint64 orphanKeyRows();

    Database& m_db;
};

} // namespace velarin
