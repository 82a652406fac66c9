#pragma once
// Connection texts shown to people (support reports, the information window)
// never show a password: the values of PWD= and password= (with or without
// quotes or braces) and the password of a URI's user:password@ are replaced
// by asterisks.
#include <QString>

namespace velarin {

QString maskPasswords(const QString& connection);

inline const QString kMaskedPassword = QStringLiteral("****");

} // namespace velarin
