#pragma once
// Which part of a connection string libpq cannot read, told without any value
// of it: the string may hold a password, and libpq's own message quotes it.
#include <QString>

namespace velarin {

// A French phrase naming the faulty part ("la valeur de « password »",
// "le mot de passe de l'adresse"); a general phrase when none is found.
QString connectionStringFault(const QString& conninfo);

} // namespace velarin
