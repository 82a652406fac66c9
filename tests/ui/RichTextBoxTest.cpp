/*
 * Tests RichTextBox and RichTextMime from outside: a RichDocument built in code or read from an
 * RTF fixture is put into a box and read back as a model, as RTF through RtfReader and as plain
 * text. Selection calls are checked for text, RTF, character and paragraph attributes, beside the
 * base font that applies to the whole box. The clipboard tests go through the application
 * clipboard, shared by the whole process. The change gate is driven by real key and mouse events
 * on a shown box.
 */
#include "core/richtext/RtfReader.h"
#include "core/richtext/RtfWriter.h"
#include "ui/richtext/RichTextBox.h"
#include "support/RichTextFixtures.h"
#include "ui/richtext/RichTextMime.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

using namespace velarin;

namespace {

using test::charFormat;

// The fixture bytes are decoded as UTF-8 before use.
QString fixture(const char* name)
{
    return QString::fromUtf8(test::richTextFixture(name));
}

// Every attribute the box keeps, stated explicitly, as a box gives it back.
RichDocument sampleDocument()
{
    CharFormat bold = charFormat(QStringLiteral("DejaVu Serif"), 14.0);
    bold.bold = true;
    CharFormat red = charFormat(QStringLiteral("DejaVu Sans"), 10.5);
    red.color = RgbColor{200, 0, 20};
    red.italic = red.underline = red.strikeThru = true;
    const CharFormat plain = charFormat(QStringLiteral("DejaVu Sans"), 12.0);

    RichDocument document;
    Paragraph title;
    title.format.alignment = Alignment::Center;
    title.append(QStringLiteral("Idée"), bold);
    Paragraph body;
    body.format = {Alignment::Justify, 1134, 570, -285, false, {570, 1140}};
    body.append(QStringLiteral("du texte\t"), plain);
    // The line separator inside a run stays within its paragraph; text() gives it back as CR LF,
    // so this run reads "rouge\r\nsuite".
    body.append(QStringLiteral("rouge\u2028suite"), red);
    Paragraph point;
    point.format.bullet = true;
    point.format.alignment = Alignment::Right;
    point.append(QStringLiteral("un point"), plain);
    // The empty last paragraph gets an explicit default format; the first test drops it before
    // comparing, since a box does not give back a trailing empty paragraph.
    document.paragraphs = {title, body, point, Paragraph{}};
    document.paragraphs.last().format = ParagraphFormat{};
    return document;
}

QStringList texts(const RichDocument& document)
{
    QStringList list;
    for (const Paragraph& paragraph : document.paragraphs)
        list.append(paragraph.plainText());
    return list;
}

TEST(RichTextBox, ShowsAndGivesBackTheModel)
{
    RichTextBox box;
    RichDocument document = sampleDocument();
    document.paragraphs.removeLast(); // a box always ends with a non-empty paragraph here
    box.setRichDocument(document);
    // The model, the RTF reread by RtfReader and the plain text must all agree with what was set.
    EXPECT_EQ(box.richDocument(), document);
    EXPECT_EQ(RtfReader::read(QStringView(box.rtf())), document);
    EXPECT_EQ(box.text(), document.plainText());
}

TEST(RichTextBox, LoadsForeignRtfAndPlainText)
{
    RichTextBox box;
    box.setRtf(fixture("libreoffice.rtf"));
    const RichDocument shown = box.richDocument();
    const RichDocument read = RtfReader::read(QStringView(fixture("libreoffice.rtf")));
    EXPECT_EQ(texts(shown), texts(read));
    ASSERT_EQ(shown.paragraphs.size(), 6);
    EXPECT_TRUE(shown.paragraphs[0].runs[0].format.bold);
    EXPECT_EQ(shown.paragraphs[0].format.alignment, Alignment::Center);
    EXPECT_EQ(shown.paragraphs[1].format.tabStops, QList<int>({567, 1134}));
    EXPECT_TRUE(shown.paragraphs[2].format.bullet);
    EXPECT_FALSE(shown.paragraphs[3].format.bullet);

    // Text that isn't RTF is taken as plain text and keeps its CR LF; a single space stays a
    // single space.
    box.setRtf(QStringLiteral("ligne un\r\nligne deux"));
    EXPECT_EQ(box.text(), QStringLiteral("ligne un\r\nligne deux"));
    box.setRtf(QStringLiteral(" "));
    EXPECT_EQ(box.text(), QStringLiteral(" "));
}

TEST(RichTextBox, SelectionTextAndRichText)
{
    RichTextBox box;
    box.setRichDocument(sampleDocument());
    box.setSelection(0, 4);
    EXPECT_EQ(box.selText(), QStringLiteral("Idée"));
    EXPECT_TRUE(box.selAttributes().bold);
    const QString rtf = box.selRtf();
    EXPECT_TRUE(RtfReader::read(QStringView(rtf)).paragraphs[0].runs[0].format.bold);

    // Positions count a paragraph end as one character, 2 + 1 + 5 = 8, while selText renders that
    // end as CR LF.
    box.setSelection(2, 8); // "ée", the paragraph end, "du te"
    EXPECT_EQ(box.selText(), QStringLiteral("ée\r\ndu te"));

    // The 8 characters from 5 are "du texte"; the RTF puts the italic "penché" in their place,
    // before the kept tab.
    box.setSelection(5, 8);
    box.setSelRtf(QStringLiteral("{\\rtf1 {\\i penché}}"));
    EXPECT_EQ(box.text(), QStringLiteral("Idée\r\npenché\trouge\r\nsuite\r\nun point\r\n"));
    box.setSelection(5, 6);
    EXPECT_TRUE(box.selAttributes().italic);
    // Replacing the 6 characters of "penché" with "droit" leaves an empty selection after it, at 5
    // + 5 = 10.
    box.setSelText(QStringLiteral("droit"));
    EXPECT_TRUE(box.text().contains(QStringLiteral("droit\trouge")));
    EXPECT_EQ(box.selLength(), 0);
    EXPECT_EQ(box.selStart(), 10);

    box.setSelection(0, 0);
    // An empty selection gives empty RTF, not an RTF document with no text.
    EXPECT_TRUE(box.selRtf().isEmpty());
    EXPECT_TRUE(box.selText().isEmpty());
}

TEST(RichTextBox, CharacterAttributesOfSelectionAndOfTheWholeBox)
{
    RichTextBox box;
    box.setRtf(QStringLiteral("{\\rtf1 un deux trois}"));
    // Characters 3 to 6 are "deux"; the attributes change only there, so "un" at 0 keeps its own
    // font and weight.
    box.setSelection(3, 4);
    box.setSelBold(true);
    box.setSelItalic(true);
    box.setSelUnderline(true);
    box.setSelStrikeThru(true);
    box.setSelFontName(QStringLiteral("DejaVu Serif"));
    box.setSelFontSize(20);
    box.setSelColor(QColor(10, 20, 30));
    const CharFormat selected = box.selAttributes();
    EXPECT_TRUE(selected.bold && selected.italic && selected.underline && selected.strikeThru);
    EXPECT_EQ(selected.fontName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(selected.pointSize, 20.0);
    EXPECT_EQ(box.selColor(), QColor(10, 20, 30));
    box.setSelection(0, 2);
    EXPECT_FALSE(box.selAttributes().bold);
    EXPECT_NE(box.selAttributes().fontName, QStringLiteral("DejaVu Serif"));

    box.setSelection(0, 0);
    // With no selection, the base setters apply to every run of the box, as the loop below checks
    // run by run.
    box.setBaseBold(true);
    box.setBaseFontName(QStringLiteral("DejaVu Sans Mono"));
    box.setBaseFontSize(9);
    EXPECT_TRUE(box.baseFont().bold());
    EXPECT_EQ(box.baseFont().pointSizeF(), 9.0);
    const RichDocument whole = box.richDocument();
    for (const TextRun& run : whole.paragraphs[0].runs) {
        EXPECT_TRUE(run.format.bold) << run.text.toStdString();
        EXPECT_EQ(run.format.fontName, QStringLiteral("DejaVu Sans Mono"));
        EXPECT_EQ(run.format.pointSize, 9.0);
    }
    box.setBaseBold(false);
    // Turning base bold off clears bold on "deux" as well but keeps the italic set earlier.
    box.setSelection(4, 1);
    EXPECT_FALSE(box.selAttributes().bold);
    EXPECT_TRUE(box.selAttributes().italic); // the other attributes stay
}

TEST(RichTextBox, ParagraphFormatsOfTheSelectedParagraphs)
{
    RichTextBox box;
    box.setRtf(QStringLiteral("{\\rtf1 \\pard\\tx567 un\\par deux\\par trois\\par}"));
    // Characters 1 to 5 touch paragraphs 0 and 1, so both whole paragraphs take the new format
    // while "trois" keeps the default; the tab stop from \tx567 is untouched by these calls.
    box.setSelection(1, 5); // from "un" into "deux"
    box.setSelAlignment(Alignment::Center);
    box.setSelIndents(1134, 567, -284);
    box.setSelBullet(true);
    const RichDocument document = box.richDocument();
    for (int i : {0, 1}) {
        const ParagraphFormat& format = document.paragraphs[i].format;
        EXPECT_EQ(format.alignment, Alignment::Center);
        EXPECT_EQ(format.leftIndent, 1134);
        EXPECT_EQ(format.rightIndent, 567);
        EXPECT_EQ(format.firstLineIndent, -284);
        EXPECT_TRUE(format.bullet);
        EXPECT_EQ(format.tabStops, QList<int>({567}));
    }
    EXPECT_EQ(document.paragraphs[2].format.alignment, Alignment::Left);
    EXPECT_FALSE(document.paragraphs[2].format.bullet);
    EXPECT_EQ(box.selParagraphFormat(), document.paragraphs[0].format);

    // A collapsed cursor at 0 sets only paragraph 0's format; paragraph 1 keeps its bullet.
    box.setSelection(0, 0);
    box.setSelParagraphFormat(ParagraphFormat{});
    EXPECT_EQ(box.richDocument().paragraphs[0].format, ParagraphFormat{});
    EXPECT_TRUE(box.richDocument().paragraphs[1].format.bullet);
}

TEST(RichTextBox, BackgroundColourTravelsInTheRtf)
{
    RichTextBox box;
    box.setRtf(QStringLiteral("{\\rtf1 texte}"));
    // The background colour is stored in rtf(), so a second box that reads that RTF shows the same
    // colour.
    box.setBackColor(QColor(255, 255, 204));
    EXPECT_EQ(box.backColor(), QColor(255, 255, 204));

    RichTextBox other;
    other.setRtf(box.rtf());
    EXPECT_EQ(other.backColor(), QColor(255, 255, 204));
    EXPECT_EQ(other.text(), QStringLiteral("texte"));
}

TEST(RichTextBox, CopyOffersRtfAndPlainTextAndPasteKeepsFormatting)
{
    RichTextBox source;
    source.setRichDocument(sampleDocument());
    // 13 characters are "Idée" (4), the paragraph end (1) and "du texte" (8); the plain copy marks
    // the break with \n, not CR LF.
    source.setSelection(0, 13); // "Idée", paragraph end, "du texte"
    source.copy();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), QStringLiteral("Idée\ndu texte"));
    EXPECT_TRUE(copied->hasFormat(QStringLiteral("text/rtf")));

    RichTextBox target;
    target.setRtf(QStringLiteral("{\\rtf1 avant apr\\'e8s}"));
    // Pasting at 6, before "après", splits that paragraph: the copied break ends the first, and
    // the bold run lands after the plain "avant ".
    target.setSelection(6, 0);
    target.paste();
    const RichDocument pasted = target.richDocument();
    ASSERT_EQ(texts(pasted), QStringList({QStringLiteral("avant Idée"),
                                          QStringLiteral("du texteaprès")}));
    EXPECT_TRUE(pasted.paragraphs[0].runs.last().format.bold);
    EXPECT_FALSE(pasted.paragraphs[0].runs.first().format.bold);
}

TEST(RichTextBox, PastesWordProcessorRtfAndPlainText)
{
    RichTextBox box;
    // setMimeData takes ownership of the object, hence new with no delete.
    auto* fromLibreOffice = new QMimeData;
    fromLibreOffice->setData(QStringLiteral("text/richtext"), fixture("libreoffice.rtf").toUtf8());
    fromLibreOffice->setText(QStringLiteral("texte seul"));
    QApplication::clipboard()->setMimeData(fromLibreOffice);
    box.paste();
    const RichDocument pasted = box.richDocument();
    ASSERT_EQ(pasted.paragraphs.size(), 6);
    EXPECT_EQ(pasted.paragraphs[0].plainText(), QStringLiteral("Les idées d’abord"));
    EXPECT_TRUE(pasted.paragraphs[0].runs[0].format.bold);
    EXPECT_TRUE(pasted.paragraphs[2].format.bullet);

    // Plain text, or "text/richtext" that is not RTF, pastes as text in the
    // formatting of the place where it goes.
    box.setRtf(QStringLiteral("{\\rtf1 {\\b gras}}"));
    // Offset 2 is inside "gras"; the plain text goes in bold like its neighbours, and its CR LF
    // stays in the text.
    box.setSelection(2, 0);
    auto* plain = new QMimeData;
    plain->setData(QStringLiteral("text/richtext"), "<bold>pas du RTF</bold>");
    plain->setText(QStringLiteral("[a\r\nb]"));
    QApplication::clipboard()->setMimeData(plain);
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("gr[a\r\nb]as"));
    const RichDocument afterPaste = box.richDocument();
    for (const Paragraph& paragraph : afterPaste.paragraphs)
        EXPECT_TRUE(paragraph.runs.first().format.bold);
}

// Every way the person has of changing the box asks its gate first, and a
// refusal leaves the text as it was; the program's own changes are not asked.
TEST(RichTextBox, ChangesOfThePersonAskTheGate)
{
    RichTextBox box;
    box.setPlainText(QStringLiteral("un deux"));
    box.show();
    std::vector<RichTextBox::Change> asked;
    // The gate records each change it is asked about and refuses them all.
    box.changeGate = [&asked](RichTextBox::Change change) {
        asked.push_back(change);
        return false;
    };
    using C = RichTextBox::Change;

    // Keys that erase, wherever the desktop binds them (Ctrl+K among them).
    for (QKeySequence::StandardKey erasing :
         {QKeySequence::DeleteEndOfLine, QKeySequence::DeleteStartOfWord, QKeySequence::Cut}) {
        // Every binding of each standard key on this desktop is tried with the first word
        // selected; each must ask once with Key and erase nothing.
        for (const QKeySequence& keys : QKeySequence::keyBindings(erasing)) {
            asked.clear();
            box.moveCursor(QTextCursor::Start);
            box.moveCursor(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
            QTest::keySequence(&box, keys);
            EXPECT_EQ(box.toPlainText(), "un deux") << keys.toString().toStdString();
            EXPECT_EQ(asked, std::vector<C>{C::Key}) << keys.toString().toStdString();
        }
    }
    asked.clear();
    QTest::keyClick(&box, Qt::Key_Left); // moving is no change
    EXPECT_TRUE(asked.empty());

    // A selection dragged out of the box.
    box.setSelection(0, 2);
    // A point just right of the start of the selected "un"; moving three drag distances starts a
    // drag, which asks with Text once and leaves the box editable.
    const QPoint onSelection = box.cursorRect(QTextCursor(box.document())).center() + QPoint(3, 0);
    QTest::mousePress(box.viewport(), Qt::LeftButton, Qt::NoModifier, onSelection);
    QTest::mouseMove(box.viewport(), onSelection + QPoint(3 * QApplication::startDragDistance(), 0));
    QTest::mouseRelease(box.viewport(), Qt::LeftButton, Qt::NoModifier, onSelection);
    EXPECT_EQ(asked, std::vector<C>{C::Text});
    EXPECT_TRUE(box.textInteractionFlags() & Qt::TextEditable);

    asked.clear();
    // Program calls go past the gate: neither setter adds to asked.
    box.setSelText(QStringLiteral("trois"));
    box.setSelRtf(QStringLiteral("{\\rtf1 quatre}"));
    EXPECT_TRUE(asked.empty());
}

TEST(RichTextMime, BuildsAndReadsRichText)
{
    QMimeData data;
    const QString rtf = QStringLiteral("{\\rtf1 {\\b x}}");
    // The RTF is stored as UTF-8 under every type rtfTypes lists, beside the plain text.
    RichTextMime::setRichText(data, rtf, QStringLiteral("x"));
    EXPECT_EQ(data.text(), QStringLiteral("x"));
    for (const QString& type : RichTextMime::rtfTypes())
        EXPECT_EQ(data.data(type), rtf.toUtf8()) << type.toStdString();
    ASSERT_TRUE(RichTextMime::richText(data).has_value());
    EXPECT_TRUE(RichTextMime::richText(data)->paragraphs[0].runs[0].format.bold);

    QMimeData none;
    // Text that only looks like RTF, offered on the plain-text type alone, does not count as rich
    // text.
    none.setText(QStringLiteral("{\\rtf1 seulement du texte}"));
    EXPECT_FALSE(RichTextMime::hasRichText(none));
}

} // namespace
