#pragma once
// The order of the lists people read: French, an accented letter right after
// its base letter, "Œ" as "OE", letter case ignored ("eau", "École", "etat",
// "Été", "oeuf", "Œuvre", "Zèbre").  Our SQLite connections know it as the
// collation FRANCAIS; the base file never names it, so the plain sqlite3
// shell still reads and sorts it (in its own order).
#include <QString>
#include <QStringList>

struct sqlite3;

namespace velarin {

class FrenchOrder {
public:
    // Negative, zero or positive.  Texts equal but for their case come in a
    // fixed order (capitals first) so that a list never shuffles them.
    static int compare(const QString& a, const QString& b);
    static void sort(QStringList& items);

    // The ORDER BY term that sorts a text column in this order on our connections.
    static QString orderTerm(const QString& column);
    static void registerOn(sqlite3* db);
};

} // namespace velarin
