/*
 * Checks RtfToText, which turns RTF text, or the bytes of a file, into plain text. Paragraphs are
 * joined by CR LF with no trailing break. Most cases wrap a body with rtf(), whose header sets
 * code page 1252 and two fonts, the second with \fcharset204. Each case carries a name that is
 * printed when it fails. The last test checks RtfReader::isRtf, which decides whether input is
 * treated as RTF at all.
 */
#include "core/richtext/RtfReader.h"
#include "core/richtext/RtfToText.h"

#include <gtest/gtest.h>

using velarin::RtfReader;
using velarin::RtfToText;

namespace {

struct TextCase {
    const char* name;
    QString rtf;
    QString text;
};

QString rtf(const char* body)
{
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}"
                          "{\\f1\\froman\\fcharset204 Times Cyr;}}")
           + QString::fromUtf8(body) + u'}';
}

TEST(RtfToText, GivesThePlainTextOfEachKindOfInput)
{
    // 100000 groups nested inside one another must still give "x fin".
    const QString deep = QStringLiteral("{\\rtf1 ") + QString(100000, u'{') + u'x'
                         + QString(100000, u'}') + QStringLiteral(" fin}");
    const std::vector<TextCase> cases = {
        {"paragraphs", rtf("un\\par deux\\par"), "un\r\ndeux"},
        {"last paragraph without mark", rtf("un\\par deux"), "un\r\ndeux"},
        {"empty paragraphs kept", rtf("un\\par\\par deux\\par"), "un\r\n\r\ndeux"},
        {"line break and tab", rtf("a\\line b\\tab c"), "a\r\nb\tc"},
        {"escaped characters", rtf("\\{ \\} \\\\ a\\~b c\\_d e\\-f"),
         QStringLiteral("{ } \\ a\u00a0b c\u2011d ef")},
        {"windows-1252 escapes", rtf("caf\\'e9 \\'80 \\'92 \\'9c"),
         QStringLiteral("café € ’ œ")},
        {"unicode with one fallback", rtf("\\u233?t\\u233\\'e9"), "été"},
        {"unicode without fallback", rtf("\\uc0\\u8364 x"), QStringLiteral("€x")},
        {"unicode with two fallbacks", rtf("\\uc2\\u8364\\'80\\'80y"), QStringLiteral("€y")},
        {"fallback ends with its group", rtf("{\\uc3\\u8364 a}b"), QStringLiteral("€b")},
        {"negative unicode and surrogates", rtf("\\u-3913?\\u-10179?\\u-8704?"),
         QStringLiteral("\uf0b7\U0001F600")},
        {"named characters", rtf("\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote"),
         QStringLiteral("—–•‘’“”")},
        {"font code page", rtf("{\\f1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2} \\'e9"),
         QStringLiteral("Привет é")},
        {"document code page", "{\\rtf1\\ansi\\ansicpg1251 \\'e4\\'e0}", QStringLiteral("да")},
        {"raw non-ASCII characters", rtf("déjà"), QStringLiteral("déjà")},
        {"ignorable destination", rtf("a{\\*\\unknownthing b}c{\\*\\bkmkstart x}d"), "acd"},
        {"picture", rtf("a{\\pict\\pngblip 89504e47}b"), "ab"},
        {"binary data", rtf("a{\\pict\\bin4 }}{{b}c"), "ac"},
        {"field keeps its result",
         rtf("{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt lien}} ici"), "lien ici"},
        {"object keeps its result", rtf("{\\object{\\*\\objdata 0102}{\\result vu}}"), "vu"},
        {"headers, notes and info skipped",
         rtf("{\\info{\\title t}}{\\header h\\par}a{\\footnote n}{\\stylesheet{s;}}"), "a"},
        {"hidden text", rtf("a{\\v cach\\'e9}b\\v c\\v0 d"), "abd"},
        {"ANSI and Unicode pair", rtf("{\\upr{caf\\'e9 }{\\*\\ud{caf\\u233?}}} x"), "café x"},
        {"table cells and rows", rtf("\\intbl A\\cell B\\cell\\row\\intbl C\\cell D\\cell\\row"),
         "A\tB\r\nC\tD"},
        {"bullet list text dropped", rtf("{\\pntext\\'b7\\tab}x\\par{\\listtext \\u8226?\\tab}y"),
         "x\r\ny"},
        {"numbered list text kept", rtf("{\\listtext 1.\\tab}x\\par{\\listtext 2.\\tab}y"),
         "1.\tx\r\n2.\ty"},
        {"unbalanced: missing closing braces", "{\\rtf1 {\\b gras\\par fin", "gras\r\nfin"},
        {"unbalanced: extra closing braces", "{\\rtf1 a}} b}", "a"},
        {"cut escape", "{\\rtf1 a\\'e", "a"},
        {"cut control word", "{\\rtf1 a\\", "a"},
        {"huge numbers", rtf("\\fs99999999999999999999 a\\u99999999999?b\\li-99999999999 c"),
         "abc"},
        {"deep nesting", deep, "x fin"},
        {"empty document", "{\\rtf1}", ""},
        {"not RTF", "Bonjour {\\b}\r\nà vous", "Bonjour {\\b}\r\nà vous"},
        {"empty text stored as one space", " ", " "},
        {"RTF after blanks", "  \r\n{\\rtf1 x}", "x"},
    };
    // The case name is printed with a failing comparison, so one bad case does not hide the
    // others.
    for (const TextCase& c : cases)
        EXPECT_EQ(RtfToText(c.rtf), c.text) << c.name;
}

// Bytes that are valid UTF-8 are read as UTF-8. Otherwise each byte is read as Windows-1252, so
// 0xE9 becomes é and 0x80 becomes €, even when the bytes are not RTF at all.
TEST(RtfToText, ReadsFileBytesAsUtf8OrWindows1252)
{
    EXPECT_EQ(RtfToText(QByteArray("{\\rtf1 caf\xc3\xa9}")), QStringLiteral("café"));
    EXPECT_EQ(RtfToText(QByteArray("{\\rtf1 caf\xe9}")), QStringLiteral("café"));
    EXPECT_EQ(RtfToText(QByteArray("texte \x80 brut")), QStringLiteral("texte € brut"));
}

// 20000 paragraphs, each ending in \par, give 19999 CR LF separators, because the last mark adds
// no break. The last paragraph must be there in full.
TEST(RtfToText, ReadsLargeDocumentsWhole)
{
    QString body;
    for (int i = 0; i < 20000; ++i)
        body += QStringLiteral("{\\b paragraphe} %1\\par\n").arg(i);
    const QString text = RtfToText(rtf(body.toUtf8().constData()));
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 19999);
    EXPECT_TRUE(text.endsWith(QStringLiteral("paragraphe 19999")));
}

// Blanks and line breaks may come before "{\rtf". A group that starts with another control word,
// or the bare letters "rtf", is not RTF.
TEST(RtfReader, RecognisesRtf)
{
    EXPECT_TRUE(RtfReader::isRtf(u"{\\rtf1\\ansi x}"));
    EXPECT_TRUE(RtfReader::isRtf(u"\r\n {\\rtf"));
    EXPECT_FALSE(RtfReader::isRtf(u" "));
    EXPECT_FALSE(RtfReader::isRtf(u"{\\pard x}"));
    EXPECT_FALSE(RtfReader::isRtf(u"rtf"));
}

} // namespace
