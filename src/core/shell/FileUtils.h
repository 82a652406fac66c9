#pragma once
// File presence, path splitting, the program's state directory and file copy.
// Paths use "/"; file names that the program gives in capitals (IDEES.MDB,
// IDEES.ini, Idees.TRK) are found whatever their letter case.
#include <QString>

class QFileDevice;

namespace velarin {

class ErrorReporter;

// The name (without directory) of the first file, in name order, that matches the
// wildcard pattern ("/base/*.pln", "IDEES.*"); letter case is ignored and "*.*"
// matches every name.  Empty when there is none or the directory cannot be read.
QString fileExists(const QString& pattern);

// The path of the entry of directory whose name is name whatever its letter case
// (the exact spelling wins when several differ only by case); empty when none.
QString findFileIgnoringCase(const QString& directory, const QString& name);
// The same, or directory/name spelt as given when no such entry exists yet: the
// path to read a file from or to create it under.
QString pathIgnoringCase(const QString& directory, const QString& name);

// When path has no "/", directory is empty and file is path; otherwise path is
// right-trimmed, directory is the part before its last "/" (empty when that "/" is
// the first character) and file the part after it.
void splitPath(const QString& path, QString& directory, QString& file);

// The program's state directory, $XDG_STATE_HOME/velarin/ (by default
// ~/.local/state/velarin/), created when missing, with a trailing "/".  It holds
// what the program keeps for the user outside any idea base (Idees.BAD).
QString windowsDirectory();

// Copies source into destination, which is replaced, in blocks of 4096 bytes.  The
// destination is replaced only by a complete copy.  On error asks "Le fichier n'a
// pu être recopié." with the reason, Retry/Cancel: Retry copies again, Cancel
// returns false.
bool copyFile(const QString& source, const QString& destination, ErrorReporter& reporter);

// A French sentence saying why an operation on file failed.
QString fileErrorDescription(const QFileDevice& file);

inline constexpr qint64 kCopyBlockSize = 4096;

} // namespace velarin
