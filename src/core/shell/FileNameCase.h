#pragma once
// File names the program gives in a fixed spelling ("IDEES.ini", "IDEES.MDB",
// "Idees.TRK") are found in their directory whatever their letter case, and
// created with the spelling given.
#include <QString>

namespace velarin {

// The path of the file `name` in `directory` (empty: the current directory):
// the existing file whose name matches without regard to case (the exact
// spelling first), else `name` itself joined to the directory.
QString fileIgnoringCase(const QString& directory, const QString& name);

} // namespace velarin
