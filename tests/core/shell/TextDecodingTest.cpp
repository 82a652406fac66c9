/*
 * Checks two decoders. decodeTextFile reads valid UTF-8 as such, drops a byte-order mark and
 * otherwise decodes as Windows-1252. fromWindows1252 maps every byte value to exactly one
 * character.
 */
#include "core/shell/TextDecoding.h"

#include <gtest/gtest.h>

using namespace velarin;

namespace {

TEST(TextDecoding, Utf8IsReadAsSuchAndOtherBytesAsWindows1252)
{
    struct Case {
        QByteArray bytes;
        QString text;
    };
    // The five bytes Windows-1252 leaves undefined come out as the control characters of the same
    // value. A lone UTF-8 lead byte is not valid UTF-8, so it decodes as Windows-1252, and a NUL
    // byte is kept.
    const Case cases[] = {
        {"", ""},
        {"ChampsPr\xC3\xA9sent\xC3\xA9s", "ChampsPrésentés"},
        {"\xEF\xBB\xBFId\xC3\xA9" "es", "Idées"},                  // byte-order mark left out
        {"ChampsPr\xE9sent\xE9s", "ChampsPrésentés"},               // Windows-1252
        {"\x93" "c'est\x94 \x80 \x9C" "uvre \x85", "“c'est” € œuvre …"},
        {"\x81\x8D\x8F\x90\x9D", QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D")},
        {"\xC3", "Ã"},                                              // cut UTF-8 sequence
        {QByteArray("a\0b", 3), QString::fromUtf16(u"a\u0000b", 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeTextFile(c.bytes), c.text) << c.bytes.toHex().toStdString();
}

TEST(TextDecoding, EveryWindows1252ByteGivesOneCharacter)
{
    QByteArray all;
    // All 256 bytes in order, so each index of the text is the byte it came from.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = fromWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0xE9], QChar(u'é'));
    EXPECT_EQ(text[0x80], QChar(u'€'));
    EXPECT_EQ(text[0x9F], QChar(u'Ÿ'));
    EXPECT_EQ(text[0x41], QChar(u'A'));
}

} // namespace
