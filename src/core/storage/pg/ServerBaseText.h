#pragma once
// Where a base kept on a server lives, as people see it (the information
// window, velarin-cli info): the server, the database and the user that its
// connection text names, never the password.
#include <QString>

namespace velarin {

struct IdeaBaseSettings;

// Empty for a base kept in a file.
QString serverBaseText(const IdeaBaseSettings& settings);

} // namespace velarin
