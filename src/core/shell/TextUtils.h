#pragma once
// Word scanning and range editing of texts.  Key lists, analysis texts and option
// lists are all cut into words with a separator set: a text whose characters are
// the separators, CR and LF being separators whatever the set.  Positions count
// from 1.
#include <QString>

namespace velarin {

// True when ch is CR or LF or one of the characters of separators.
bool isSeparator(QChar ch, const QString& separators);

// Skips the leading separators of text and returns the run of non-separators that
// follows.  rest receives what follows the token, beginning with the separator that
// ended it (empty when the token reaches the end).  An empty or all-separator text
// gives an empty token and an empty rest.  text and rest may be the same string, so
// that a list is consumed by calling nextToken(list, list, separators) until the
// token is empty.
QString nextToken(const QString& text, QString& rest, const QString& separators);

// Position of the first occurrence of word in text that stands alone between
// separators (or the start and end of text); 0 when there is none or when text or
// word is empty.  The comparison is exact: pass upper-case texts for a case-free
// search.
int findWord(const QString& text, const QString& word, const QString& separators);

// Removes the characters from position from to position to inclusive.  from below
// 2 keeps nothing before; a range reaching the end keeps only the part before from;
// an empty range (to below from) removes nothing.
QString deleteRange(const QString& text, int from, int to);

// The same range replaced by replacement (an empty range inserts it before from).
QString replaceRange(const QString& text, int from, int to, const QString& replacement);

// Removes the trailing characters whose code is not from 33 to 127 (blanks,
// control characters and anything beyond ASCII).
QString trimControl(const QString& text);

// "Oui" or "Non".
QString yesNoText(bool flag);

// A name of two characters or more beginning with "[" loses its first and last
// characters ("[Date de création]" -> "Date de création").
QString unbracket(const QString& name);

} // namespace velarin
