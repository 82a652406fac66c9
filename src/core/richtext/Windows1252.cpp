#include "core/richtext/Windows1252.h"

#include <QStringDecoder>

#include <array>

namespace velarin::Windows1252 {

namespace {

// Bytes 0x80 to 0x9F; the other bytes are the same as in Latin-1.  The five
// unassigned bytes keep their Latin-1 control characters, as Windows does.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

char16_t toUnicode(quint8 byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : char16_t(byte);
}

std::optional<quint8> fromUnicode(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return quint8(ch);
    for (size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == ch)
            return quint8(0x80 + i);
    }
    return std::nullopt;
}

QString decode(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : bytes)
        *out++ = toUnicode(quint8(byte));
    return text;
}

} // namespace velarin::Windows1252

namespace velarin {

QString decodeUtf8OrWindows1252(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return Windows1252::decode(bytes);
}

} // namespace velarin
