#pragma once
// Reading texts written by other programs.  The program writes UTF-8; files written
// by hand or by older installations may be in Windows-1252, which is read when the
// bytes are not valid UTF-8.
#include <QByteArray>
#include <QString>

namespace velarin {

// The text of bytes: UTF-8 (a leading byte-order mark left out) when they are valid
// UTF-8, Windows-1252 otherwise.
QString decodeText(const QByteArray& bytes);

// The text of Windows-1252 bytes; the five codes that Windows-1252 leaves unused
// keep their value, as Windows reads them.
QString fromWindows1252(const QByteArray& bytes);

} // namespace velarin
