#pragma once
// The Windows-1252 character set ("ANSI" in word processors' RTF), and the
// decoding rule of the program's text files: UTF-8, or Windows-1252 when the
// bytes are not valid UTF-8.
#include <QByteArray>
#include <QString>

#include <optional>

namespace velarin::Windows1252 {

char16_t toUnicode(quint8 byte);
// The byte of a character, or none when Windows-1252 has no such character.
std::optional<quint8> fromUnicode(char16_t ch);
QString decode(const QByteArray& bytes);

} // namespace velarin::Windows1252

namespace velarin {

QString decodeUtf8OrWindows1252(const QByteArray& bytes);

} // namespace velarin
