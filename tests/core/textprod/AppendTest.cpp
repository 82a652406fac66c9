// Sends appended to documents that hold what a person wrote with another program,
// and the word processor reading what the composer writes.
#include "ComposerFixture.h"

#include "LibreOffice.h"

#include "core/textprod/XmlTree.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace velarin::test {
namespace {

// The paragraph the hand-made documents hold. The tests look for it in the output to check that a
// send keeps it and puts its own text after it.
const QByteArray kHandParagraph = "Écrit à la main";

// A .docx and an .odt as another program writes them: one paragraph, no style
// of a send, no numbering.
void writeHandDocuments(const QString& docx, const QString& odt)
{
    QString error;
    // The w prefix declaration, spliced into the root element of document.xml.
    const QByteArray w = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
    // The minimal .docx holds content types, the package relationship to word/document.xml, and a
    // body with one paragraph followed by the section properties. It has no numbering part and no
    // style part.
    ASSERT_TRUE(ZipPackage::write(docx, {
        {"[Content_Types].xml", "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                                "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                                "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
                                "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"},
        {"_rels/.rels", "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                        "Target=\"word/document.xml\"/></Relationships>"},
        {"word/document.xml", "<?xml version=\"1.0\"?><w:document " + w + "><w:body><w:p><w:r><w:t>" + kHandParagraph
                              + "</w:t></w:r></w:p><w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:body></w:document>"}},
        true, error)) << error.toStdString();
    // Declares only the office and text prefixes, so any style or fo markup a send adds needs
    // declarations of its own.
    const QByteArray ns = "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\"";
    // The mimetype entry is listed first, as the ODF package layout requires.
    ASSERT_TRUE(ZipPackage::write(odt, {
        {"mimetype", "application/vnd.oasis.opendocument.text", true},
        {"META-INF/manifest.xml", "<?xml version=\"1.0\"?><manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
                                  "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
                                  "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/></manifest:manifest>"},
        {"content.xml", "<?xml version=\"1.0\"?><office:document-content " + ns + "><office:body><office:text><text:p>"
                        + kHandParagraph + "</text:p></office:text></office:body></office:document-content>"}},
        true, error)) << error.toStdString();
}

const QByteArray kHandHeading = "Titre à la main";

// An .odt as LibreOffice writes it: an outline style without numbers, and a
// heading and a paragraph written by hand.
void writeHandOutlineDocument(const QString& odt)
{
    // Unlike writeHandDocuments, this declaration adds the style and fo prefixes.
    const QByteArray ns = "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                          "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                          "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.3\"";
    // Three outline levels, each with an empty num-format, so headings under this outline carry no
    // number.
    QByteArray levels;
    for (const char* level : {"1", "2", "3"})
        levels += QByteArray("<text:outline-level-style text:level=\"") + level + "\" style:num-format=\"\"/>";
    QString error;
    // styles.xml defines the level 1 heading style and the unnumbered outline, and content.xml
    // holds one heading, then one paragraph.
    ASSERT_TRUE(ZipPackage::write(odt, {
        {"mimetype", "application/vnd.oasis.opendocument.text", true},
        {"META-INF/manifest.xml", "<?xml version=\"1.0\"?><manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
                                  "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
                                  "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
                                  "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/></manifest:manifest>"},
        {"styles.xml", "<?xml version=\"1.0\"?><office:document-styles " + ns + "><office:styles>"
                       "<style:style style:name=\"Heading_20_1\" style:display-name=\"Heading 1\" style:family=\"paragraph\" "
                       "style:default-outline-level=\"1\"/><text:outline-style style:name=\"Outline\">" + levels
                       + "</text:outline-style></office:styles></office:document-styles>"},
        {"content.xml", "<?xml version=\"1.0\"?><office:document-content " + ns + "><office:body><office:text>"
                        "<text:h text:style-name=\"Heading_20_1\" text:outline-level=\"1\">" + kHandHeading + "</text:h><text:p>"
                        + kHandParagraph + "</text:p></office:text></office:body></office:document-content>"}},
        true, error)) << error.toStdString();
}

using AppendTest = ComposerFixture;

TEST_F(AppendTest, AParagraphWrittenByHandStaysFirst)
{
    writeHandDocuments(path(QStringLiteral("Main.docx")), path(QStringLiteral("Main.odt")));
    // expand returns the path of the file it wrote, and part reads one entry of that package.
    const QString docx = part(expand(QStringLiteral("Main.docx")), QStringLiteral("word/document.xml"));
    // The hand paragraph must come before Alpha, the first heading the send appends.
    EXPECT_LT(docx.indexOf(QString::fromUtf8(kHandParagraph)), docx.indexOf(u"Alpha"));
    EXPECT_GT(docx.indexOf(u"<w:sectPr"), docx.indexOf(u"Delta")); // the section still closes the body
    // The hand .docx had no numbering part, and after the send its content types declare one.
    EXPECT_TRUE(part(path(QStringLiteral("Main.docx")), QStringLiteral("[Content_Types].xml")).contains(u"/word/numbering.xml"));
    const QString odt = part(expand(QStringLiteral("Main.odt")), QStringLiteral("content.xml"));
    EXPECT_LT(odt.indexOf(QString::fromUtf8(kHandParagraph)), odt.indexOf(u"Alpha"));
    // The hand .odt had no automatic styles, so the send adds the element with its own VelarinT1
    // style first in it.
    EXPECT_TRUE(odt.contains(u"<office:automatic-styles><style:style style:name=\"VelarinT1\""));
}

TEST_F(AppendTest, AnOdtThatDeclaresFewPrefixesStaysReadableSendAfterSend)
{
    // The hand-written .odt declares only office: and text:; our markup adds style: and fo:.
    writeHandDocuments(path(QStringLiteral("Peu.docx")), path(QStringLiteral("Peu.odt")));
    expand(QStringLiteral("Peu.odt"));
    QString error;
    const QString content = part(path(QStringLiteral("Peu.odt")), QStringLiteral("content.xml"));
    // The content must still pass XmlTree::check after the send added markup with prefixes the
    // file did not declare.
    EXPECT_TRUE(XmlTree::check(content.toUtf8(), error)) << error.toStdString();
    expand(QStringLiteral("Peu.odt")); // the second send reads what the first one wrote
    const QString twice = part(path(QStringLiteral("Peu.odt")), QStringLiteral("content.xml"));
    // After two sends the hand paragraph is still there exactly once, and Alpha appears twice as
    // often as after the first send, one copy per send.
    EXPECT_EQ(twice.count(QString::fromUtf8(kHandParagraph)), 1);
    EXPECT_EQ(twice.count(u"Alpha"), 2 * content.count(u"Alpha"));
}

TEST_F(AppendTest, AnUnnumberedOutlineOfThePersonStaysAndOurHeadingsAreNumberedByAListOfOurs)
{
    writeHandOutlineDocument(path(QStringLiteral("Titres.odt")));
    const QString file = expand(QStringLiteral("Titres.odt"));
    const QString styles = part(file, QStringLiteral("styles.xml"));
    // The person's outline style stays the only one, and its level 1 keeps its empty num-format
    // rather than gaining a 1.
    EXPECT_EQ(styles.count(u"<text:outline-style"), 1);
    EXPECT_TRUE(styles.contains(u"<text:outline-level-style text:level=\"1\" style:num-format=\"\"/>"));
    EXPECT_FALSE(styles.contains(u"<text:outline-level-style text:level=\"1\" style:num-format=\"1\""));
    // The numbers come from a list style of the send's own. Its level 2 shows two levels, giving
    // numbers such as 1.1.
    EXPECT_TRUE(styles.contains(u"<text:list-level-style-number text:level=\"2\" style:num-format=\"1\" style:num-suffix=\".\" "
                                u"text:display-levels=\"2\">"));
    const QString content = part(file, QStringLiteral("content.xml"));
    // The hand heading stays first in the text and outside any list.
    EXPECT_TRUE(content.contains(QStringLiteral("<office:text><text:h text:style-name=\"Heading_20_1\" text:outline-level=\"1\">")
                                 + QString::fromUtf8(kHandHeading) + QStringLiteral("</text:h>")));
    // Each heading of the send sits in its own list with this style, and continue-numbering
    // carries the count from one list to the next.
    const QString list = QStringLiteral("<text:list text:style-name=\"Velarin_20_titres\" text:continue-numbering=\"true\">");
    EXPECT_TRUE(content.contains(list + QStringLiteral("<text:list-item><text:h text:style-name=\"Heading_20_1\" text:outline-level=\"1\">")));
    // A level 3 heading sits three nested lists deep, and the inner lists have no attributes.
    EXPECT_TRUE(content.contains(list + QStringLiteral("<text:list-item><text:list><text:list-item><text:list><text:list-item>"
                                                       "<text:h text:style-name=\"Heading_20_3\" text:outline-level=\"3\">")));
    // Only outer lists carry the style name, one for each of the four headings: Alpha, Beta, Gamma
    // and Delta.
    EXPECT_EQ(content.count(list), 4);
    // A second send adds no second list style.
    EXPECT_EQ(part(expand(QStringLiteral("Titres.odt")), QStringLiteral("styles.xml")).count(u"<text:list-style style:name=\"Velarin_20_titres\""), 1);
}

TEST_F(AppendTest, LibreOfficeReadsNumberedHeadingsWithTheirTextInOrder)
{
    // The check needs the LibreOffice soffice program, so without it the test is skipped.
    if (sofficeProgram().isEmpty())
        GTEST_SKIP() << "soffice is not installed (scripts/setup.sh installs libreoffice-writer-nogui)";
    // Each document has a name of its own: LibreOffice names each text after its document.
    writeHandDocuments(path(QStringLiteral("mainx.docx")), path(QStringLiteral("maino.odt")));
    QStringList files;
    writeHandOutlineDocument(path(QStringLiteral("mainh.odt")));
    // The plan files hold no hand text, while the main files are the hand-made documents with the
    // send appended.
    for (const char* name : {"planx.docx", "plano.odt", "planr.DOC", "mainx.docx", "maino.odt", "mainh.odt"})
        files << expand(QString::fromLatin1(name));
    // Converts every file to UTF-8 plain text in the texte directory, one .txt named after each
    // document.
    ASSERT_TRUE(convertWithLibreOffice(dir.path(), QStringLiteral("txt:Text (encoded):UTF8"), path(QStringLiteral("texte")), files));
    // Headings show their outline number and the [NP] text, and body lines follow their heading.
    const QStringList expected{"1. [NP] Alpha", "Texte gras et rouge.", "Second paragraphe.", "1.1. [NP] Beta",
                               "Texte de Beta", "1.1.1. [NP] Gamma", "Texte de Gamma", "2. [NP] Delta", "Texte de Delta"};
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QStringList text = textLines(path(QStringLiteral("texte/") + QFileInfo(file).completeBaseName() + QStringLiteral(".txt")));
        // In the main files the search starts at the hand paragraph, so the sent text must follow
        // it. indexOf gives -1 when the paragraph is gone.
        qsizetype at = file.contains(u"main") ? text.indexOf(QString::fromUtf8(kHandParagraph)) : 0;
        ASSERT_GE(at, 0) << "the paragraph written by hand is lost:\n" << text.join(u'\n').toStdString();
        // A heading written by hand under an outline without numbers stays without one.
        if (file.contains(u"mainh")) {
            // The line just before the hand paragraph must be exactly the hand heading, with no
            // number in front of it.
            EXPECT_EQ(text.value(at - 1), QString::fromUtf8(kHandHeading)) << text.join(u'\n').toStdString();
        }
        // Each expected line must appear at or after the previous match, and other lines may sit
        // between them.
        for (const QString& line : expected) {
            const qsizetype found = text.indexOf(line, at);
            ASSERT_GE(found, at) << line.toStdString() << " missing in order in:\n" << text.join(u'\n').toStdString();
            at = found + 1;
        }
    }
}

TEST_F(AppendTest, BulletsOfAnRtfTextKeepAListOfTheirOwnBesideTheNumberedHeadings)
{
    // An idea whose RTF text marks two paragraphs as bullet items with the older paragraph
    // numbering group.
    host.add(QStringLiteral("B7"), QStringLiteral("Liste"),
             QStringLiteral("{\\rtf1\\ansi\\pard{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}Pomme\\par"
                            "\\pard{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}Poire\\par}"));
    // Inserted third in the plan. The expected text shows it numbered 1.2 under Alpha, with Gamma
    // after it as 1.2.1.
    plan.lines.insert(2, PlanLine{QStringLiteral("B7"), {}, 1, true});
    const QString file = expand(QStringLiteral("puces.rtf"));
    const QString rtf = text(file);
    EXPECT_FALSE(rtf.contains(u"\\pn")) << "old paragraph numbering beside the list table";
    if (sofficeProgram().isEmpty())
        GTEST_SKIP() << "soffice is not installed (scripts/setup.sh installs libreoffice-writer-nogui)";
    ASSERT_TRUE(convertWithLibreOffice(dir.path(), QStringLiteral("txt:Text (encoded):UTF8"), path(QStringLiteral("texte")), {file}));
    QStringList text = textLines(path(QStringLiteral("texte/puces.txt")));
    text.removeAll(QString());
    const QStringList expected{"1. [NP] Alpha", "1.1. [NP] Beta", "1.2. [NP] Liste", "Pomme", "Poire", "1.2.1. [NP] Gamma", "2. [NP] Delta"};
    qsizetype at = 0;
    for (const QString& line : expected) {
        // endsWith lets a bullet sign or number sit before the expected text on the same line.
        const auto found = std::find_if(text.begin() + at, text.end(), [&](const QString& l) { return l.endsWith(line); });
        ASSERT_NE(found, text.end()) << line.toStdString() << " missing in order in:\n" << text.join(u'\n').toStdString();
        // A bullet is not a number: nothing but a bullet sign before the item.
        if (!line.contains(u"[NP]")) {
            // Pomme and Poire must carry no digit at all, so they were not taken into the heading
            // numbering.
            EXPECT_FALSE(found->contains(QRegularExpression(QStringLiteral("\\d")))) << found->toStdString();
        }
        // The next search starts after the line found, which keeps the order.
        at = found - text.begin() + 1;
    }
}

TEST_F(AppendTest, NumberingGoesOnInAnRtfSavedByLibreOfficeBetweenTwoSends)
{
    if (sofficeProgram().isEmpty())
        GTEST_SKIP() << "soffice is not installed (scripts/setup.sh installs libreoffice-writer-nogui)";
    // The first send writes suite.rtf. LibreOffice saves it again as RTF in lo, and that copy
    // replaces the file before the second send.
    const QString file = expand(QStringLiteral("suite.rtf"));
    ASSERT_TRUE(convertWithLibreOffice(dir.path(), QStringLiteral("rtf"), path(QStringLiteral("lo")), {file}));
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("lo/suite.rtf")), file));
    // The second send appends to the file as LibreOffice wrote it.
    expand(QStringLiteral("suite.rtf"));
    ASSERT_TRUE(convertWithLibreOffice(dir.path(), QStringLiteral("txt:Text (encoded):UTF8"), path(QStringLiteral("texte")), {file}));
    const QStringList text = textLines(path(QStringLiteral("texte/suite.txt")));
    // The second send's headings must go on from 3, not start again at 1.
    const QStringList expected{"1. [NP] Alpha", "1.1. [NP] Beta", "1.1.1. [NP] Gamma", "2. [NP] Delta",
                               "3. [NP] Alpha", "3.1. [NP] Beta", "3.1.1. [NP] Gamma", "4. [NP] Delta"};
    qsizetype at = 0;
    for (const QString& line : expected) {
        const qsizetype found = text.indexOf(line, at);
        ASSERT_GE(found, at) << line.toStdString() << " missing in order in:\n" << text.join(u'\n').toStdString();
        at = found + 1;
    }
}

} // namespace
} // namespace velarin::test
