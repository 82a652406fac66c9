#pragma once
// The server side of an idea base: the schema "velarin" that holds its tables,
// the collation that ignores letter case, the types of dates and truth values,
// and Jet's functions and Like written as SQL functions, so that statements
// written for base files run unchanged on the server.
#include <QString>

namespace velarin {

class PgConnection;

class PgFunctions {
public:
    static const QString kSchema;
    // Creates (or brings up to date) the schema's types and functions.
    static void install(PgConnection& c);
    // Installs the functions again when the base was set up by an earlier
    // version of the program; left as they are when the person may not.
    static void bringUpToDate(PgConnection& c);
    // Whether a function of this name (in any letter case) is one of the
    // program's: its own functions and Jet's, those of the word index.
    static bool isProgramFunction(const QString& name);
    // Whether the database holds the schema of an idea base.
    static bool installed(PgConnection& c);
};

} // namespace velarin
