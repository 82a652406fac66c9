#pragma once
// The order of the lists people read: French, an accented letter right after
// its base letter, "Œ" as "OE", letter case ignored ("eau", "École", "etat",
// "Été", "oeuf", "Œuvre", "Zèbre").  Our SQLite connections know it as the
// collation FRANCAIS, by which the translated statements compare and sort
// texts; the base file never names it, so the plain sqlite3 shell still reads
// and sorts it (in its own order, NOCASE).
#include <QString>
#include <QStringList>

#include <utility>

struct sqlite3;

namespace velarin {

class FrenchOrder {
public:
    // Negative, zero or positive.  Texts equal but for their case come in a
    // fixed order (capitals first) so that a list never shuffles them.
    static int compare(const QString& a, const QString& b);
    static void sort(QStringList& items);

    // Texts that FRANCAIS holds equal: the same letters, whatever their case,
    // accented ones included ("ÉTÉ" and "été"); an accent still counts ("ete"
    // is another text).  The text as this comparison reads it (each letter
    // small; a letter that has no small form of its own beyond ASCII, as the
    // Kelvin sign, stays itself, so that a text of ASCII letters is equal only
    // to the same ASCII letters in any case, as SQLite's NOCASE has them).
    static QString sameLetters(const QString& text);
    // The least and the greatest text, in SQLite's NOCASE order, that FRANCAIS
    // holds equal to the given one: the range where an index of NOCASE finds them all.
    static std::pair<QString, QString> caseRange(const QString& text);

    // The ORDER BY term that sorts a text column in this order on our connections.
    static QString orderTerm(const QString& column);
    // The collation FRANCAIS, and francais_min(x) and francais_max(x) that
    // give the ends of caseRange.
    static void registerOn(sqlite3* db);
};

} // namespace velarin
