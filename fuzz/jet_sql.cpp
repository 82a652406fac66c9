// Fuzz target: any text given as Jet SQL is translated, and the translation is
// run on a small in-memory base with Jet's functions.  Nothing may crash.
#include "core/storage/DbError.h"
#include "core/storage/jet/JetFunctions.h"
#include "core/storage/jet/JetLike.h"
#include "core/storage/jet/JetSqlTranslator.h"
#include "core/storage/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>

namespace {

int stopLongRuns(void*) { return 1; }

velarin::SqliteConnection& connection()
{
    static velarin::SqliteConnection* c = [] {
        auto* conn = new velarin::SqliteConnection(QStringLiteral(":memory:"),
                                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        velarin::JetFunctions::registerAll(conn->handle());
        conn->exec(QStringLiteral("CREATE TABLE \"Idée\" (Cluq TEXT(12), Titre MEMO TEXT, DteMaj DATE REAL);"
                                  "INSERT INTO \"Idée\" VALUES ('1A', 'Été', 35136.5), ('P2', NULL, NULL);"
                                  "CREATE TABLE Analyse (Clef TEXT(24), Cluq TEXT(12));"
                                  "INSERT INTO Analyse VALUES ('PARIS', '1A');"));
        // Statements that would run for long (recursive queries) are cut short.
        sqlite3_progress_handler(conn->handle(), 20000, stopLongRuns, nullptr);
        return conn;
    }();
    return *c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype cut = text.indexOf(QLatin1Char('\n'));
    if (cut >= 0)
        velarin::JetLike::matches(text.left(cut), text.mid(cut + 1));
    try {
        const velarin::JetTranslation t = velarin::JetSqlTranslator::translate(text);
        velarin::SqliteConnection& c = connection();
        c.exec(QStringLiteral("SAVEPOINT fuzz"));
        try {
            velarin::SqliteStatement st = c.prepareOnce(t.sql);
            for (int rows = 0; rows < 100 && st.step(); ++rows) {
                for (int i = 0; i < st.columnCount(); ++i)
                    st.column(i);
            }
        } catch (const velarin::DbError&) {
        }
        c.exec(QStringLiteral("ROLLBACK TO fuzz; RELEASE fuzz"));
    } catch (const velarin::DbError&) {
        // Refused statements are the expected answer to most inputs.
    }
    return 0;
}
