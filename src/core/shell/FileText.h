#pragma once
// Text of files that people or older versions of the program wrote: files are
// written in UTF-8, and read as Windows-1252 when their bytes are not valid UTF-8.
#include <QByteArray>
#include <QString>

namespace velarin {

// The bytes as UTF-8 when they are valid UTF-8 (a leading byte-order mark is
// dropped), else as Windows-1252.
QString decodeFileText(const QByteArray& bytes);

// The bytes as Windows-1252 (the five codes that set leaves free map to the same
// control characters, as Windows does).
QString fromWindows1252(const QByteArray& bytes);

} // namespace velarin
