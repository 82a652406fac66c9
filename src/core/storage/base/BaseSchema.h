#pragma once
// The tables of an idea base, the building of a new standard base and the two
// repairs made on older bases (a missing option table, a missing colour field).
#include "core/storage/Database.h"
#include "core/storage/Engine.h"

namespace velarin {

class ErrorReporter;
class StatusIndicator;

class BaseSchema {
public:
    // The six tables of a standard base, in the order of their creation.
    static QList<TableDef> standardTables();
    static const QString kLocale;

    // Builds a new base file at path with the standard tables and no rows.
    // Errors are reported (with the path) and give false.
    // DEFAUT.DOC beside a new base, unless one is there.
    static void writeDefaultDocument(const QString& basePath);
    // What a new base file gets beside it: the default document and the
    // settings of a base the person works in, or nothing (an exchange base is
    // one file).
    enum class Beside { Defaults, Nothing };
    static bool createStandardBase(Engine& engine, const QString& path, ErrorReporter& errors,
                                   StatusIndicator& status, Beside beside = Beside::Defaults);
    // A cursor on SYSProfile, creating the table "SysProfile" first when the
    // base has none.  Other errors are thrown to the caller.
    static std::unique_ptr<TableCursor> ensureProfileTable(Database& db, StatusIndicator& status);
    // Adds SYSColor (Long) to Idée when it has none; returns whether it did.
    // Errors are passed over.
    static bool ensureColorField(Database& db);
    // The key fields of ideas: the field of every index of Idée that is not
    // primary, whose name does not begin with "SYS" and is not "à jour du".
    static QStringList keyFields(Database& db);
};

} // namespace velarin
