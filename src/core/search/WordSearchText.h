#pragma once
// How the word search finds a piece of text in the plain text of a title or a
// text.  The piece is literal: no character of it is a wildcard.  Without
// letter case, letters match whatever their case and their accents ("ete"
// finds "Été"), and the typographic apostrophe matches the straight one.
// Positions are counted in the text given, one character for one character.
#include <QString>

namespace velarin {

struct WordMatchOptions {
    bool wholeWord = false; // bounded by anything that is not a letter or a digit
    bool matchCase = false; // exact letters, case and accents
};

// The text with each character folded as a search without letter case sees
// it: lower case, accent removed, ’ as ', non-breaking space as space.  Never
// changes the length.
QString foldForSearch(const QString& text);

// The 0-based position of the first occurrence of needle in text at or after
// from, or -1.
int findOccurrence(const QString& text, const QString& needle, int from, WordMatchOptions options);

} // namespace velarin
