#pragma once
// File names that the program gives in capitals ("IDEES.MDB", "Idees.TRK") are
// found whatever their letter case in their directory.
#include <QString>

namespace velarin {

// The path of the file of `directory` whose name matches `name` without regard
// to letter case; `directory`/`name` as given when there is none.
QString pathIgnoringCase(const QString& directory, const QString& name);

} // namespace velarin
