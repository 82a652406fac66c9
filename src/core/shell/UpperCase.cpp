#include "core/shell/UpperCase.h"

namespace velarin {

namespace {

// Characters of the Windows-1252 set whose upper case lies outside that set keep
// their form: a key written on older installations must compare the same way.
bool keepsItsForm(char16_t c) { return c == u'\u00B5'; } // micro sign

} // namespace

QString upperCase(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (!keepsItsForm(c.unicode()))
            c = c.toUpper();
    }
    return out;
}

} // namespace velarin
