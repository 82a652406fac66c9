#pragma once
// File work around SQLite base files: flushing to disk, replacing a base file by
// another one without a moment where neither exists, and reading a base without
// leaving files beside it.
#include <QString>

namespace velarin {

// Flushes a file and its directory to disk.
void syncFile(const QString& path);
// Removes a base file with its -wal, -shm and -journal companions.
void removeDatabaseFiles(const QString& path);
// Copies a base file (and its -wal) to copyPath, replacing an older copy.
void keepCopy(const QString& path, const QString& copyPath);
// Puts replacement in place of target in one rename; target's -wal and -shm
// go first, since they belong to the old file.  Throws DbError.
void replaceDatabaseFile(const QString& replacement, const QString& target);

// Whether a base is read as an unchanging file, without its -wal and -shm.  A
// base in write-ahead mode needs them to be read, and they cannot be made in a
// directory that may not be written (a shared read-only folder, a CD); when no
// -wal waits there, every committed change is in the file itself.
bool readsWithoutCompanions(const QString& path, bool directoryWritable);
// The name under which SQLite (with SQLITE_OPEN_URI) reads path as an
// unchanging file: no lock is taken and no -wal or -shm is made.
QString unchangingFileUri(const QString& path);
// After a connection that only read: SQLite leaves the -wal and -shm that it
// made, and removes them only when a connection that may write closes last.
// When the log is empty, such a connection is opened and closed here; another
// program that still uses the base keeps them.
void removeUnusedLog(const QString& path);

} // namespace velarin
