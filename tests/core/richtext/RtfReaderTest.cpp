/*
 * Checks RtfReader::read on three stored documents and on short inline RTF, comparing paragraph
 * texts, the character format of each run and each paragraph's format. readFixture reads a named
 * fixture from the test support files. paragraphTexts reduces a document to one plain string per
 * paragraph. formatOf returns the format of the first run that contains a given text, and records
 * a test failure and returns a default format when no run does. Indents and tab stops are compared
 * in the RTF's own units, as \li1134 is read as 1134.
 */
#include "core/richtext/RtfReader.h"
#include "support/RichTextFixtures.h"

#include <gtest/gtest.h>

using namespace velarin;

namespace {

RichDocument readFixture(const char* name)
{
    return RtfReader::read(test::richTextFixture(name));
}

QStringList paragraphTexts(const RichDocument& document)
{
    QStringList texts;
    for (const Paragraph& paragraph : document.paragraphs)
        texts.append(paragraph.plainText());
    return texts;
}

// The format of the run holding the given text.
CharFormat formatOf(const RichDocument& document, const QString& text)
{
    // Searches paragraphs in order and runs in order, so a text found in two runs gives the first
    // one's format.
    for (const Paragraph& paragraph : document.paragraphs) {
        for (const TextRun& run : paragraph.runs) {
            if (run.text.contains(text))
                return run.format;
        }
    }
    ADD_FAILURE() << "no run holds " << text.toStdString();
    return {};
}

// Six paragraphs are expected, and the size is asserted before paragraphs[5] is indexed. Text with
// no colour set must have no colour value at all, not black. A document without a background
// colour has none either.
TEST(RtfReader, ReadsLibreOfficeDocument)
{
    const RichDocument document = readFixture("libreoffice.rtf");
    EXPECT_EQ(paragraphTexts(document),
              QStringList({QStringLiteral("Les idées d’abord"),
                           QStringLiteral("Texte en italique, en souligné, barré et en rouge Arial 10."),
                           QStringLiteral("Premier point"), QStringLiteral("1.\tNuméro un"),
                           QStringLiteral("le lien à droite"), QStringLiteral("Après l’image")}));
    ASSERT_EQ(document.paragraphs.size(), 6);

    const CharFormat title = formatOf(document, QStringLiteral("idées"));
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.pointSize, 16.0);
    EXPECT_EQ(title.fontName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(document.paragraphs[0].format.alignment, Alignment::Center);

    const ParagraphFormat& indented = document.paragraphs[1].format;
    EXPECT_EQ(indented.leftIndent, 567);
    EXPECT_EQ(indented.firstLineIndent, -283);
    EXPECT_EQ(indented.tabStops, QList<int>({567, 1134}));
    EXPECT_TRUE(formatOf(document, QStringLiteral("italique")).italic);
    EXPECT_TRUE(formatOf(document, QStringLiteral("souligné")).underline);
    EXPECT_TRUE(formatOf(document, QStringLiteral("barré")).strikeThru);
    const CharFormat red = formatOf(document, QStringLiteral("rouge"));
    EXPECT_EQ(red.color, RgbColor({201, 33, 30}));
    EXPECT_EQ(red.fontName, QStringLiteral("Arial"));
    EXPECT_EQ(red.pointSize, 10.0);
    EXPECT_FALSE(formatOf(document, QStringLiteral("Texte en")).color.has_value());

    EXPECT_TRUE(document.paragraphs[2].format.bullet);
    EXPECT_EQ(document.paragraphs[2].format.leftIndent, 720);
    EXPECT_FALSE(document.paragraphs[3].format.bullet);
    EXPECT_EQ(document.paragraphs[4].format.alignment, Alignment::Right);
    EXPECT_TRUE(formatOf(document, QStringLiteral("le lien")).underline);
    EXPECT_EQ(document.paragraphs[5].format.alignment, Alignment::Justify);
    EXPECT_FALSE(document.background.has_value());
}

TEST(RtfReader, ReadsWordDocument)
{
    const RichDocument document = readFixture("word.rtf");
    EXPECT_EQ(paragraphTexts(document),
              QStringList({QStringLiteral("Été à Noël, 5 € – “cité”rouge\u2028suite"),
                           QStringLiteral("Puce Word"),
                           QStringLiteral("Привет € \U0001F600"),
                           QStringLiteral("Case A\tCase B"), QStringLiteral("Fin")}));
    const CharFormat bold = formatOf(document, QStringLiteral("Ét"));
    EXPECT_TRUE(bold.bold);
    EXPECT_EQ(bold.fontName, QStringLiteral("Calibri"));
    EXPECT_EQ(bold.pointSize, 11.0);
    EXPECT_FALSE(formatOf(document, QStringLiteral("Noël")).bold);
    EXPECT_EQ(formatOf(document, QStringLiteral("rouge")).color, RgbColor({255, 0, 0}));
    EXPECT_EQ(formatOf(document, QStringLiteral("Привет")).fontName, QStringLiteral("Calibri Cyr"));
    ASSERT_GE(document.paragraphs.size(), 2);
    EXPECT_TRUE(document.paragraphs[1].format.bullet);
    EXPECT_EQ(document.paragraphs[1].format.firstLineIndent, -360);
    EXPECT_FALSE(document.paragraphs[0].format.bullet);
}

// The bullet set for "un" still applies to "deux". It ends only with the paragraph reset before
// "ça suit", whose bold and colour are still read.
TEST(RtfReader, ReadsWordPadBulletsUntilTheNextParagraphReset)
{
    const RichDocument document = readFixture("wordpad.rtf");
    ASSERT_EQ(paragraphTexts(document), QStringList({QStringLiteral("Liste :"), QStringLiteral("un"),
                                                     QStringLiteral("deux"),
                                                     QStringLiteral("ça suit")}));
    EXPECT_FALSE(document.paragraphs[0].format.bullet);
    EXPECT_TRUE(document.paragraphs[1].format.bullet);
    EXPECT_TRUE(document.paragraphs[2].format.bullet);
    EXPECT_FALSE(document.paragraphs[3].format.bullet);
    const CharFormat last = document.paragraphs[3].runs.first().format;
    EXPECT_TRUE(last.bold);
    EXPECT_EQ(last.color, RgbColor({0, 77, 187}));
}

TEST(RtfReader, FormattingFollowsGroupsAndResets)
{
    const RichDocument document = RtfReader::read(QStringView(
        u"{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
        u"\\f1\\fs20 a{\\b\\i b{\\plain c}}\\ul d\\ul0 e\\strike f\\strike0\\b g\\b0 h}"));
    ASSERT_EQ(document.paragraphs.size(), 1);
    const QList<TextRun>& runs = document.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 8);
    EXPECT_EQ(runs[0].text, u"a");
    EXPECT_EQ(runs[0].format.fontName, u"Courier New");
    EXPECT_EQ(runs[0].format.pointSize, 10.0);
    EXPECT_TRUE(runs[1].format.bold && runs[1].format.italic);
    EXPECT_EQ(runs[2].text, u"c"); // \plain: default font, 12 points, nothing else
    EXPECT_EQ(runs[2].format, CharFormat());
    EXPECT_TRUE(runs[3].format.underline);
    EXPECT_EQ(runs[4].text, u"e");
    EXPECT_TRUE(runs[5].format.strikeThru);
    EXPECT_TRUE(runs[6].format.bold);
    EXPECT_EQ(runs[7].text, u"h");
    EXPECT_FALSE(runs[7].format.bold || runs[7].format.underline || runs[7].format.strikeThru);
}

// The tab stops 2268, 1134 and 2268 come back sorted and without the duplicate, as {1134, 2268}.
// The format set before "un" carries across \par to "deux". Only \pard resets "trois" to the
// default.
TEST(RtfReader, ParagraphFormatBelongsToItsParagraphMark)
{
    const RichDocument document = RtfReader::read(QStringView(
        u"{\\rtf1\\pard\\qc\\li1134\\ri567\\fi-284\\tx2268\\tx1134\\tx2268 un\\par "
        u"deux\\par\\pard trois\\par}"));
    ASSERT_EQ(document.paragraphs.size(), 3);
    const ParagraphFormat expected{Alignment::Center, 1134, 567, -284, false, {1134, 2268}};
    EXPECT_EQ(document.paragraphs[0].format, expected);
    EXPECT_EQ(document.paragraphs[1].format, expected);
    EXPECT_EQ(document.paragraphs[2].format, ParagraphFormat());
}

} // namespace

namespace {

// The escaped \'3b stays in the name as a semicolon instead of ending the entry, and the control
// byte \'02 is dropped. The \falt group and the trailing blank are not part of "Cyr". \f7 is not
// in the table, so its run gets an empty font name.
TEST(RtfReader, FontNamesKeepEscapedSemicolonsAndDropControlCharacters)
{
    const RichDocument document = RtfReader::read(QStringView(
        u"{\\rtf1{\\fonttbl{\\f0 Un\\'3b deux\\'02;}{\\f1\\fcharset204 Cyr{\\*\\falt X} ;}}"
        u"{\\f0 a}{\\f1 b}{\\f7 c}}"));
    ASSERT_EQ(document.paragraphs.size(), 1);
    const QList<TextRun>& runs = document.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[0].format.fontName, QStringLiteral("Un; deux"));
    EXPECT_EQ(runs[1].format.fontName, QStringLiteral("Cyr"));
    EXPECT_EQ(runs[2].format.fontName, QString()); // a font the table does not name
}

} // namespace
