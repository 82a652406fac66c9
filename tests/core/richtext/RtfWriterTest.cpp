/*
 * Checks that the RTF writer emits ASCII-only RTF that RtfReader reads back into an equal
 * RichDocument, and that RtfToText extracts the same text as the document's own plainText(). A
 * built sample document, three foreign fixture files, and empty and plain-text documents all go
 * through the same write-then-read round trip. A final table pins down the exact output of
 * RtfWriter::escape for each class of character that cannot be written as-is.
 */
#include "core/richtext/RtfReader.h"
#include "core/richtext/RtfToText.h"
#include "core/richtext/RtfWriter.h"
#include "support/RichTextFixtures.h"

#include <gtest/gtest.h>

using namespace velarin;

namespace {

using test::charFormat;

// Packs the hard cases into one document: a font name holding ';', braces and an accented letter,
// text with braces and a backslash, tabs, a no-break space, a line separator, Cyrillic text and an
// emoji outside the BMP. It also has negative indents, tab stops, bullets, and empty paragraphs
// both in the middle and at the end.
RichDocument sampleDocument()
{
    CharFormat title = charFormat(QStringLiteral("Liberation Sans"), 16.0);
    title.bold = true;
    CharFormat plain = charFormat(QStringLiteral("Liberation Serif"), 11.5);
    CharFormat red = plain;
    red.color = RgbColor{200, 30, 40};
    red.italic = red.underline = true;
    CharFormat struck = charFormat(QStringLiteral("Noto Sans; étrange {nom}"), 9.0);
    struck.strikeThru = true;

    RichDocument document;
    document.background = RgbColor{255, 255, 204};
    Paragraph heading;
    heading.format.alignment = Alignment::Center;
    heading.append(QStringLiteral("Titre {accolades} \\ barre"), title);
    Paragraph body;
    body.format = {Alignment::Justify, 1134, 567, -283, false, {567, 1134, 4000}};
    body.append(QStringLiteral("Été\tà Noël\u00a0: 5 €, "), plain);
    body.append(QStringLiteral("Привет \U0001F600"), red);
    body.append(QStringLiteral("\u2028ligne suivante"), struck);
    Paragraph bullet;
    bullet.format = {Alignment::Right, 720, 0, -360, true, {}};
    bullet.append(QStringLiteral("point"), CharFormat{});
    // Text opening with ';' sits right after the bullet, so reading it back fails if the bullet's
    // output and the text run together.
    Paragraph plainBullet; // nothing but the bullet: no space may slip in after it
    plainBullet.format.bullet = true;
    plainBullet.append(QStringLiteral(";fin"), CharFormat{});
    document.paragraphs = {heading, body, Paragraph{}, bullet, plainBullet, Paragraph{}};
    return document;
}

TEST(RtfWriter, WrittenDocumentReadsBackTheSame)
{
    const RichDocument document = sampleDocument();
    const QString rtf = RtfWriter::write(document);
    // Each UTF-16 unit must be below 0x80, so every non-ASCII character has to come out through an
    // escape.
    for (const QChar ch : rtf)
        ASSERT_LT(ch.unicode(), 0x80) << "RTF must be plain ASCII";
    EXPECT_EQ(RtfReader::read(QStringView(rtf)), document);
    // Checks the written RTF with a second reader: the plain-text extractor must see the same
    // characters as plainText().
    EXPECT_EQ(RtfToText(rtf), document.plainText());
}

TEST(RtfWriter, ForeignDocumentsKeepTheirTextAndFormatting)
{
    // Only the second read is compared with the first, so whatever the reader drops from a foreign
    // file does not count; the writer alone must lose nothing.
    for (const char* name : {"libreoffice.rtf", "word.rtf", "wordpad.rtf"}) {
        const RichDocument foreign = RtfReader::read(test::richTextFixture(name));
        EXPECT_EQ(RtfReader::read(QStringView(RtfWriter::write(foreign))), foreign) << name;
    }
}

TEST(RtfWriter, EmptyAndPlainDocuments)
{
    // A bare "{\rtf1}" still reads as one paragraph, and that single empty paragraph must
    // round-trip.
    const RichDocument empty = RtfReader::read(QStringView(u"{\\rtf1}"));
    ASSERT_EQ(empty.paragraphs.size(), 1);
    EXPECT_EQ(RtfReader::read(QStringView(RtfWriter::write(empty))), empty);
    EXPECT_EQ(RtfToText(RtfWriter::write(RichDocument{})), QString());

    const RichDocument lines = RichDocument::fromPlainText(QStringLiteral("un\r\ndeux\ntrois\r"));
    EXPECT_EQ(lines.plainText(), QStringLiteral("un\r\ndeux\r\ntrois\r\n"));
    EXPECT_EQ(RtfReader::read(QStringView(RtfWriter::write(lines))), lines);
}

TEST(RtfWriter, EscapesEveryCharacterItCannotWriteAsIs)
{
    EXPECT_EQ(RtfWriter::escape(u"a{b}c\\d"), QStringLiteral("a\\{b\\}c\\\\d"));
    EXPECT_EQ(RtfWriter::escape(u"é€\u0141"), QStringLiteral("\\'e9\\'80\\u321?"));
    // Tab, line separator and no-break space map to control words, the first two followed by a
    // space delimiter; \r and \n produce nothing.
    EXPECT_EQ(RtfWriter::escape(u"\t\u2028\u00a0\r\n"), QStringLiteral("\\tab \\line \\~"));
    // U+1F600 is written as its UTF-16 surrogates taken as signed 16-bit numbers: 0xD83D = 55357 −
    // 65536 = −10179 and 0xDE00 = 56832 − 65536 = −8704.
    EXPECT_EQ(RtfWriter::escape(u"\U0001F600"), QStringLiteral("\\u-10179?\\u-8704?"));
}

} // namespace
