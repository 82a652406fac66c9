#pragma once
// A link's label is kept within its field.  A longer label is cut at the end
// of the last whole identifier that fits: an identifier cut short would name
// another idea.
#include <QString>

namespace velarin::LinkLabel {

// The label trimmed and cut to at most width characters, never inside an
// identifier (a word of 2 to 8 upper-case hexadecimal digits).
QString cut(const QString& label, int width);

} // namespace velarin::LinkLabel
