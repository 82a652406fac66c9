#pragma once
// Which keys change the text of an edit box: the ones that type, erase,
// break a line, paste or cut.  Moving the cursor, selecting and copying do
// not, and stay allowed in a text that may not be changed.
class QKeyEvent;

namespace velarin {

// tabChangesFocus: Tab moves to the next control instead of typing.
bool keyChangesText(const QKeyEvent* event, bool tabChangesFocus);

} // namespace velarin
