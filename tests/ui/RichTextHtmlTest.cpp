/*
 * Checks how rich text crosses the clipboard as HTML. Pasting reads browser-style HTML, either
 * through DesktopClipboard, which hands the paste command RTF, or straight through RichTextHtml.
 * The tests then compare the resulting RichDocument's paragraphs, runs and formats. Odd HTML is
 * pasted into a RichTextBox to show that at least the plain text arrives. Copying goes through
 * RichTextMime, and the HTML it offers must read back into the same document.
 */
#include "core/richtext/RtfReader.h"
#include "core/richtext/RtfWriter.h"
#include "support/RichTextFixtures.h"
#include "ui/mainwindow/DesktopClipboard.h"
#include "ui/richtext/RichTextBox.h"
#include "ui/richtext/RichTextHtml.h"
#include "ui/richtext/RichTextMime.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace velarin;

namespace {

QString fixture(const char* name) { return QString::fromUtf8(test::richTextFixture(name)); }

// What browsers and mail programs offer: HTML and plain text, no RTF.
void putOnClipboard(const QString& html, const QString& plainText)
{
    // The clipboard takes ownership of the QMimeData passed to setMimeData, so it is made on the
    // heap and not deleted here.
    auto* data = new QMimeData;
    data->setHtml(html);
    // An empty plain text leaves out the text format entirely, as in the table case below, where
    // only the HTML can supply the words.
    if (!plainText.isEmpty())
        data->setText(plainText);
    QGuiApplication::clipboard()->setMimeData(data);
}

TEST(RichTextHtml, ABrowsersClipboardPastesWithItsFormatting)
{
    putOnClipboard(fixture("browser.html"), fixture("browser.txt"));
    // Only HTML and text were put on the clipboard, yet the content's rtf field must be filled:
    // reading the clipboard converts the HTML into RTF.
    const ClipboardContent content = DesktopClipboard().content();
    ASSERT_FALSE(content.rtf.isEmpty()) << "the paste command receives the HTML as rich text";
    const RichDocument pasted = RtfReader::read(QStringView(content.rtf));

    // Paragraphs are joined with CR LF in the plain text, and the non-breaking space between Fin
    // and du must survive the trip.
    EXPECT_EQ(pasted.plainText(), "Les idées\r\n"
                                  "Une idée naît d'un mot rouge et s'écrit en italique ou soulignée.\r\n"
                                  "première clé\r\nseconde clé\r\nFin\u00a0du texte");
    ASSERT_EQ(pasted.paragraphs.size(), 5);
    const QList<TextRun>& heading = pasted.paragraphs[0].runs;
    ASSERT_EQ(heading.size(), 1);
    EXPECT_EQ(heading[0].format.fontName, "Liberation Serif");
    // The heading is 24 px; points are three quarters of pixels, so it gives 18 pt, and the 14 px
    // body below gives 10.5 pt.
    EXPECT_EQ(heading[0].format.pointSize, 18.0) << "24 pixels";
    EXPECT_TRUE(heading[0].format.bold);

    const QList<TextRun>& runs = pasted.paragraphs[1].runs;
    ASSERT_EQ(runs.size(), 8);
    EXPECT_EQ(runs[0].text, "Une idée");
    EXPECT_EQ(runs[0].format.fontName, "Arial");
    EXPECT_EQ(runs[0].format.pointSize, 10.5) << "14 pixels";
    EXPECT_TRUE(runs[0].format.bold);
    EXPECT_FALSE(runs[1].format.bold);
    EXPECT_EQ(runs[1].format.color, (RgbColor{32, 33, 36}));
    EXPECT_EQ(runs[2].text, "rouge");
    EXPECT_EQ(runs[2].format.color, (RgbColor{200, 0, 20}));
    EXPECT_TRUE(runs[4].format.italic);
    EXPECT_EQ(runs[6].text, "soulignée");
    EXPECT_TRUE(runs[6].format.underline);

    // Paragraphs 2 and 3 come from list items and carry the bullet flag; the second item starts
    // with a bold run followed by a plain one.
    EXPECT_FALSE(pasted.paragraphs[1].format.bullet);
    EXPECT_TRUE(pasted.paragraphs[2].format.bullet);
    EXPECT_TRUE(pasted.paragraphs[3].format.bullet);
    EXPECT_TRUE(pasted.paragraphs[3].runs[0].format.bold);
    EXPECT_FALSE(pasted.paragraphs[3].runs[1].format.bold);
    EXPECT_EQ(pasted.paragraphs[4].format.alignment, Alignment::Center);
}

TEST(RichTextHtml, SizesAndFontsThatHtmlStatesOrLeavesOut)
{
    const struct {
        QString html;
        double points;
        QString fontName;
    } cases[] = {
        {"<span style='font-size: 14px'>a</span>", 10.5, ""},
        {"<span style='font-size: 16pt; font-family: Arial'>a</span>", 16, "Arial"},
        {"<font size=5 face='DejaVu Sans'>a</font>", 18, "DejaVu Sans"},
        {"<span style='font-size: x-large'>a</span>", 18, ""},
        {"<h1>a</h1>", 24, ""},
        {"a", 12, ""},
    };
    // Expected sizes: font size 5 and x-large both give 18 pt, h1 gives 24 pt, and bare text gets
    // the default 12 pt.
    for (const auto& c : cases) {
        const std::optional<RichDocument> read = RichTextHtml::read(c.html, "a");
        ASSERT_TRUE(read.has_value()) << c.html.toStdString();
        const CharFormat format = read->paragraphs[0].runs[0].format;
        EXPECT_EQ(format.pointSize, c.points) << c.html.toStdString();
        EXPECT_EQ(format.fontName, c.fontName) << "no font of its own takes the box's";
    }
}

TEST(RichTextHtml, OddHtmlPastesAtLeastThePlainText)
{
    const QString deep = QStringLiteral("<b>").repeated(5000) + "profond";
    // Each case gives the HTML, the plain text offered beside it, the text expected after pasting,
    // and whether the last character is bold. Unclosed tags still format the text, the list loses
    // its numbers, and the table, which has no plain text, is read from the HTML alone. The other
    // cases expect the plain text without bold.
    const struct {
        QString html, plain, pasted;
        bool bold;
    } cases[] = {
        {"<b>gras<i>penché", "graspenché", "graspenché", true},
        {"<b>Bonjour <!-- le monde", "Bonjour le monde", "Bonjour le monde", false},
        {"<b><script>x</script></b>", "visible", "visible", false},
        {"", "seul", "seul", false},
        {"<p>si a < b et c > d alors</p>", "si a < b et c > d alors", "si a < b et c > d alors", false},
        {"\x01\u00ff<b", "\x01\u00ff", "\x01\u00ff", false},
        {"<ol><li>un</li><li><b>deux</b></li></ol>", "1. un\n2. deux", "un\ndeux", true},
        {deep, "profond", "profond", false},
        {"<table><tr><td><b>case", "", "case", true},
    };
    for (const auto& c : cases) {
        RichTextBox box;
        putOnClipboard(c.html, c.plain);
        box.paste();
        EXPECT_EQ(box.toPlainText(), c.pasted) << c.html.left(40).toStdString();
        // Selects only the last character, so selAttributes reports the bold at the end of the
        // paste.
        box.setSelection(int(box.toPlainText().size()) - 1, 1);
        EXPECT_EQ(box.selAttributes().bold, c.bold) << c.html.left(40).toStdString();
    }
}

TEST(RichTextMime, CopyOffersHtmlThatKeepsTheFormatting)
{
    CharFormat title;
    title.fontName = "Arial";
    title.pointSize = 14;
    title.bold = true;
    CharFormat red;
    red.italic = red.underline = true;
    red.color = RgbColor{200, 0, 20};
    RichDocument document;
    Paragraph first;
    first.format.alignment = Alignment::Center;
    first.append("Titre", title);
    Paragraph second;
    second.format.leftIndent = 1140; // whole pixels
    second.format.firstLineIndent = -285;
    second.append("mot ", {});
    second.append("rouge\u2028suite", red);
    Paragraph point;
    point.format.bullet = true;
    point.append("un point", {});
    document.paragraphs = {first, second, point};

    QMimeData data;
    // The MIME data is filled from the RTF and the plain text, and the HTML it must also offer is
    // read back and compared with the whole document. Any format lost along the way fails the
    // test.
    RichTextMime::setRichText(data, RtfWriter::write(document), document.plainText());
    ASSERT_TRUE(data.hasHtml());
    EXPECT_TRUE(data.html().contains("Arial"));
    EXPECT_EQ(RichTextHtml::read(data.html(), data.text()), document);
}

} // namespace
