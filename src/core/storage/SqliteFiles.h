#pragma once
// File work around SQLite base files: the file system kind, flushing to disk,
// and replacing a base file by another one without a moment where neither exists.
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

} // namespace velarin
