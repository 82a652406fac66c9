#pragma once
// Moving a whole base from one engine to another (a base file to a server and
// back): every table with its fields and indexes, every row, every saved query.
// The copy is written in one transaction and its counts checked against the
// source before it is committed, so a copy is whole or not written at all.
#include "core/storage/Engine.h"

namespace velarin {

struct CopiedTable {
    QString name;
    qint64 rows = 0;
};

struct CopyReport {
    QList<CopiedTable> tables;
    int queries = 0;
};

class BaseCopy {
public:
    // Copies the base at `from` (a file or a connection string) into a new base
    // at `to`, which must not hold one.  Throws DbError; then nothing is left at `to`.
    static CopyReport copy(Engine& engine, const QString& from, const QString& to);
    // Copies the tables and queries of one open base into another, empty one,
    // within the target's current transaction.  Throws DbError.
    static CopyReport copyInto(Database& source, Database& target);
};

} // namespace velarin
