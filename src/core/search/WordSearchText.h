#pragma once
// How the word search finds a piece of text in the plain text of a title or a
// text.  The piece is literal: no character of it is a wildcard.  Without
// letter case, letters match whatever their case and their accents ("ete"
// finds "Été"), the ligatures match their letters ("coeur" finds "cœur",
// "strasse" "straße") and the typographic apostrophe matches the straight one.
// Positions and lengths are counted in the text given, in UTF-16 units as
// QString counts them.
#include <QList>
#include <QString>

namespace velarin {

struct WordMatchOptions {
    bool wholeWord = false; // bounded by anything that is not a letter or a digit
    bool matchCase = false; // exact letters, case, accents and ligatures
};

// Where an occurrence lies in the text searched: position -1 when none.
struct Occurrence {
    int position = -1;
    int length = 0;
};

// The text with each character folded as a search without letter case sees
// it: lower case, accent removed, ligature spelled out (œ as oe, ß as ss),
// ’ as ', non-breaking space as space.
QString foldForSearch(const QString& text);

// The occurrences of one piece in one text, the text and the piece folded
// once for every search.  The text must outlive it.
class PieceSearch {
public:
    PieceSearch(const QString& text, const QString& needle, WordMatchOptions options);
    // The first occurrence at or after from (a position in the text).
    Occurrence find(int from) const;

private:
    const QString& m_text;
    QString m_haystack;   // the text as searched: folded unless exact
    QString m_wanted;     // the piece as searched
    QList<int> m_origin;  // for each unit of the haystack, its position in the text; empty when the same
    bool m_wholeWord;
};

// The first occurrence of needle in text at or after from.  A folded
// occurrence begins and ends between two characters of the text: "o" is not
// found in "œ".
Occurrence findMatch(const QString& text, const QString& needle, int from, WordMatchOptions options);

// The 0-based position of the first occurrence of needle in text at or after
// from, or -1.
int findOccurrence(const QString& text, const QString& needle, int from, WordMatchOptions options);

} // namespace velarin
