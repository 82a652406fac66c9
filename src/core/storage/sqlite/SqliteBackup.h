#pragma once
// Copies of an open base file made while it stays open, with SQLite's online
// backup: page by page, every page as it was when the copy began, whatever
// other programs write meanwhile.
#include <QString>
#include <functional>

namespace velarin {

class Database;

namespace SqliteBackup {

// Told the share of the pages copied (0 to 100); answers false to stop the copy.
using Step = std::function<bool(int percent)>;

// Whether the open base is a file of the embedded engine.
bool isFile(Database& db);
// Writes a copy of the open base file into `target` (which must not exist),
// as one file without log, and without the edit locks of the programs
// working on the base.  Throws DbError: then `target` is left half-written,
// for the caller to remove.  kInterrupted when `step` stopped it.
void copyOpenBase(Database& db, const QString& target, const Step& step);
// The number of rows this program wrote into the base since it opened it;
// -1 when the engine does not count them.
qint64 rowsWritten(Database& db);

} // namespace SqliteBackup

} // namespace velarin
