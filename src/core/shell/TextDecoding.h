#pragma once
// Reading text files written by hand or by older installations: UTF-8 when the
// bytes are valid UTF-8, else Windows-1252 (the code page those files used).
#include <QByteArray>
#include <QString>

#include <optional>

namespace velarin {

// One Windows-1252 byte as a character, and back (none when the set lacks it).
char16_t windows1252ToUnicode(quint8 byte);
std::optional<quint8> unicodeToWindows1252(char16_t ch);

// Windows-1252 bytes as text.  The five unassigned codes map to the control
// characters of the same value, as Windows itself does.
QString fromWindows1252(const QByteArray& bytes);

// UTF-8 (a leading byte-order mark is dropped), or Windows-1252 when the bytes
// are not valid UTF-8.
QString decodeTextFile(const QByteArray& bytes);

} // namespace velarin
