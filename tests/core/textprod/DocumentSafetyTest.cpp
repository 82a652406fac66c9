// Sends into the documents people have: written by LibreOffice, indented by
// hand, open in a word processor, read-only, reached through a link, forged;
// a send either writes a document every program reads or leaves it as it was.
#include "ComposerFixture.h"
#include "LibreOffice.h"

#include "core/richtext/RtfReader.h"
#include "core/textprod/XmlTree.h"

#include <QDir>
#include <QFileInfo>

namespace velarin::test {
namespace {

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    // Empty when the file cannot be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every XML part of the archive written again with a line break and an
// indent between all its tags, as xmllint --format or a person would.
void indentParts(const QString& file)
{
    const QStringList names{"[Content_Types].xml", "_rels/.rels", "word/_rels/document.xml.rels", "word/document.xml",
                            "word/styles.xml", "word/numbering.xml", "content.xml", "styles.xml", "META-INF/manifest.xml"};
    QString error;
    auto parts = ZipPackage::read(file, names, error);
    ASSERT_TRUE(parts) << error.toStdString();
    for (ZipPart& p : *parts)
        p.data.replace("><", ">\n  <");
    ASSERT_TRUE(ZipPackage::write(file, *parts, false, error)) << error.toStdString();
}

// The XML parts of a written document all read as XML.
void expectReadable(const QString& file)
{
    QString error;
    const auto parts = ZipPackage::read(file, {"[Content_Types].xml", "word/_rels/document.xml.rels", "word/document.xml",
                                               "word/styles.xml", "word/numbering.xml", "content.xml", "styles.xml"}, error);
    ASSERT_TRUE(parts) << error.toStdString();
    for (const ZipPart& p : *parts)
        EXPECT_TRUE(XmlTree::check(p.data, error)) << p.name.toStdString() << ": " << error.toStdString();
}

class DocumentSafetyTest : public ComposerFixture {
protected:
    // A send that must be refused: the document keeps every byte and the
    // person reads why.
    void expectRefused(const QString& name, const QString& cause)
    {
        // Snapshot taken before the send, so any change at all, even a rewrite with the same text,
        // shows.
        const QByteArray before = bytesOf(path(name));
        // Cancels the question the sender asks after the refusal.
        ui.answers = {Msg::AnswerCancel};
        EXPECT_FALSE(sender.sendPlan(plan, true, {true, true}, path(name)));
        EXPECT_EQ(bytesOf(path(name)), before);
        EXPECT_TRUE(ui.lastText().contains(cause)) << ui.lastText().toStdString();
    }
};

TEST_F(DocumentSafetyTest, IndentedPartsTakeTheSendBetweenTheirElements)
{
    for (const QString& name : {QStringLiteral("indent.docx"), QStringLiteral("indent.odt")}) {
        SCOPED_TRACE(name.toStdString());
        QString error;
        ASSERT_TRUE(DocumentComposer::writeEmptyDocument(path(name), error)) << error.toStdString();
        indentParts(path(name));
        expand(name);
        expectReadable(path(name));
        expand(name); // the second send reads what the first one wrote
        expectReadable(path(name));
        const QString body = part(path(name), name.endsWith(u"docx") ? QStringLiteral("word/document.xml")
                                                                     : QStringLiteral("content.xml"));
        EXPECT_EQ(body.count(u"Texte de Delta"), 2);
        if (name.endsWith(u"docx")) {
            // The numberings of the headings and of the bullets and one set of
            // styles, whatever the layout of the parts.
            EXPECT_EQ(part(path(name), QStringLiteral("word/numbering.xml")).count(u"<w:num "), 2);
            // Styles already present are not added again by the second send.
            EXPECT_EQ(part(path(name), QStringLiteral("word/styles.xml")).count(u"w:styleId=\"Heading1\""), 1);
            // The appended text stays before the last section properties.
            EXPECT_GT(body.lastIndexOf(u"<w:sectPr"), body.lastIndexOf(u"Delta"));
        }
    }
}

TEST_F(DocumentSafetyTest, LibreOfficeReadsItsOwnDocumentsPlainOrIndentedWithTheSendAfterTheirText)
{
    if (sofficeProgram().isEmpty())
        GTEST_SKIP() << "soffice is not installed (scripts/setup.sh installs libreoffice-writer-nogui)";
    QFile html(path(QStringLiteral("source.html")));
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    // A source with a heading, a list, a table and a paragraph, converted by LibreOffice so that
    // the documents are as it writes them.
    html.write("<html><body><h1>Rapport annuel</h1><ul><li>Premier point</li><li>Second point</li></ul>"
               "<table border=\"1\"><tr><td>Case A</td><td>Case B</td></tr></table><p>Fin du texte</p></body></html>");
    html.close();
    QStringList files;
    for (const char* format : {"docx", "odt"}) {
        ASSERT_TRUE(convertWithLibreOffice(dir.path(), QString::fromLatin1(format), dir.path(), {html.fileName()},
                                           QStringLiteral("HTML (StarWriter)")));
        const QString made = path(QStringLiteral("source.") + QLatin1String(format));
        ASSERT_TRUE(QFileInfo::exists(made));
        for (const char* layout : {"lo", "loind"}) {
            const QString name = QLatin1String(layout) + u'.' + QLatin1String(format);
            // QFile::copy does not overwrite, so an earlier copy is removed first.
            QFile::remove(path(name));
            ASSERT_TRUE(QFile::copy(made, path(name)));
            // The second copy of each format is indented by hand, so the send is tried on both
            // layouts.
            if (QByteArray(layout) == "loind")
                indentParts(path(name));
            files << expand(name);
            expectReadable(path(name));
        }
    }
    // LibreOffice reads the four sent documents back as UTF-8 text, one .txt per document in
    // texte/.
    ASSERT_TRUE(convertWithLibreOffice(dir.path(), QStringLiteral("txt:Text (encoded):UTF8"), path(QStringLiteral("texte")), files));
    const QStringList expected{"Rapport annuel", "Premier point", "Second point", "Case A", "Case B", "Fin du texte",
                               "[NP] Alpha", "Texte gras et rouge.", "[NP] Beta", "Texte de Beta", "[NP] Gamma",
                               "[NP] Delta", "Texte de Delta"};
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QStringList text = textLines(path(QStringLiteral("texte/") + QFileInfo(file).completeBaseName() + QStringLiteral(".txt")));
        qsizetype at = 0;
        for (const QString& line : expected) {
            // Each expected line must appear after the previous one: the search restarts one line
            // past the last match. So the document's own text comes before the plan, and the plan
            // keeps its order.
            const auto found = std::find_if(text.begin() + at, text.end(), [&](const QString& l) { return l.contains(line); });
            ASSERT_NE(found, text.end()) << line.toStdString() << " missing in order in:\n" << text.join(u'\n').toStdString();
            at = found - text.begin() + 1;
        }
    }
}

TEST_F(DocumentSafetyTest, ADocumentOpenElsewhereOrReadOnlyIsRefusedAndKeptAsItWas)
{
    struct Case {
        const char* name;
        const char* lock; // a file beside it, or null
        bool readOnly;
        const char* cause;
    };
    const Case cases[] = {
        {"ouvert.odt", ".~lock.ouvert.odt#", false, "est ouvert dans un traitement de texte : fermez-le puis recommencez"},
        {"ouvert.docx", "~$ouvert.docx", false, "est ouvert dans un traitement de texte"},
        {"rapport-annuel.docx", "~$pport-annuel.docx", false, "est ouvert dans un traitement de texte"},
        {"ouvert.DOC", ".~lock.ouvert.DOC#", false, "est ouvert dans un traitement de texte"},
        {"protege.docx", nullptr, true, "est en lecture seule"},
        {"protege.odt", nullptr, true, "est en lecture seule"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        QString error;
        ASSERT_TRUE(DocumentComposer::writeEmptyDocument(path(name), error)) << error.toStdString();
        if (c.lock) {
            QFile lock(path(QString::fromLatin1(c.lock)));
            // Opening for writing creates the empty lock file, which stays after the QFile closes
            // at the end of the block.
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        }
        if (c.readOnly) {
            // Owner and group may only read, so the document cannot be written.
            ASSERT_TRUE(QFile::setPermissions(path(name), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        }
        expectRefused(name, QString::fromUtf8(c.cause));
    }
}

TEST_F(DocumentSafetyTest, APartThatCannotBeEditedLeavesTheDocumentAsItWas)
{
    QString error;
    ASSERT_TRUE(DocumentComposer::writeEmptyDocument(path(QStringLiteral("casse.docx")), error)) << error.toStdString();
    // Replaces styles.xml with XML whose w:style is never closed.
    ASSERT_TRUE(ZipPackage::write(path(QStringLiteral("casse.docx")), {{"word/styles.xml", "<w:styles><w:style></w:styles>"}},
                                  false, error)) << error.toStdString();
    expectRefused(QStringLiteral("casse.docx"), QStringLiteral("le XML est illisible"));
}

// A .docx whose central directory claims a size for its text that no archive
// of its length can hold.
TEST_F(DocumentSafetyTest, APartClaimingAnImpossibleSizeIsRefusedWithoutReadingIt)
{
    const QString name = QStringLiteral("forge.docx");
    QString error;
    ASSERT_TRUE(DocumentComposer::writeEmptyDocument(path(name), error)) << error.toStdString();
    QByteArray zip = bytesOf(path(name));
    // The signature of a ZIP central directory file header.
    const QByteArray entry = QByteArray("PK\x01\x02", 4);
    bool patched = false;
    for (qsizetype at = zip.indexOf(entry); at >= 0; at = zip.indexOf(entry, at + 4)) {
        // The file name starts 46 bytes into the header; 17 is the length of "word/document.xml".
        if (zip.mid(at + 46, 17) != "word/document.xml")
            continue;
        for (int i = 0; i < 4; ++i) // the uncompressed size: 4 GiB less 16 bytes
            zip[at + 24 + i] = char(i == 0 ? 0xF0 : 0xFF);
        patched = true;
    }
    ASSERT_TRUE(patched);
    QFile out(path(name));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(zip);
    out.close();
    // The archive is far smaller than that size, so the send must be refused and the file left
    // unchanged.
    expectRefused(name, QStringLiteral("annonce une taille impossible"));
}

TEST_F(DocumentSafetyTest, CharactersNoDocumentCanHoldAreDroppedInEveryFormat)
{
    // U+FFFE as RTF writes it, a control character, and an emoji that stays.
    host.add(QStringLiteral("X9"), QStringLiteral("Interdits"),
             QStringLiteral("{\\rtf1\\ansi\\uc1\\pard avant\\u-2?\\'01apr\\u232?s \\u-10179?\\u-8704?\\par}"));
    plan.lines = {PlanLine{QStringLiteral("X9"), {}, 0, true}};
    // What must survive: the letters around the dropped characters, then the emoji.
    const QString kKept = QStringLiteral("avantaprès ") + QString::fromUtf8("\xF0\x9F\x98\x80");
    for (const QString& name : {QStringLiteral("c.docx"), QStringLiteral("c.odt"), QStringLiteral("c.rtf")}) {
        SCOPED_TRACE(name.toStdString());
        expand(name);
        if (name.endsWith(u"rtf")) {
            // RTF is read back through RtfReader rather than compared as bytes, since the kept
            // characters are escaped in it.
            const QString plain = RtfReader::read(bytesOf(path(name))).plainText();
            EXPECT_TRUE(plain.contains(kKept)) << plain.toStdString();
            EXPECT_FALSE(plain.contains(QChar(0xFFFE)) || plain.contains(QChar(1)));
            continue;
        }
        // The .docx and .odt parts must still parse as XML with the forbidden characters gone.
        expectReadable(path(name));
        const QString written = part(path(name), name.endsWith(u"docx") ? QStringLiteral("word/document.xml")
                                                                        : QStringLiteral("content.xml"));
        EXPECT_TRUE(written.contains(kKept)) << written.toStdString();
    }
}

TEST_F(DocumentSafetyTest, ALinkToADocumentSendsIntoTheDocumentItNames)
{
    for (const QString& name : {QStringLiteral("vrai.docx"), QStringLiteral("vrai.odt"), QStringLiteral("vrai.rtf")}) {
        SCOPED_TRACE(name.toStdString());
        QDir().mkpath(path(QStringLiteral("ailleurs")));
        const QString real = path(QStringLiteral("ailleurs/") + name);
        QString error;
        ASSERT_TRUE(DocumentComposer::writeEmptyDocument(real, error)) << error.toStdString();
        const QString shortcut = path(QStringLiteral("lien-") + name);
        // A symbolic link named lien-<name> points at the document in ailleurs.
        ASSERT_TRUE(QFile::link(real, shortcut));
        // Only the link's file name is passed, so expand sends through the link in the base
        // directory.
        expand(QFileInfo(shortcut).fileName());
        // The link is still a link, so the send wrote into its target rather than replacing it.
        EXPECT_TRUE(QFileInfo(shortcut).isSymLink());
        // The text is read from the target, which must hold the plan.
        const QString body = name.endsWith(u"docx") ? part(real, QStringLiteral("word/document.xml"))
                             : name.endsWith(u"odt") ? part(real, QStringLiteral("content.xml"))
                                                     : text(real);
        EXPECT_TRUE(body.contains(u"Delta")) << body.toStdString();
    }
}

} // namespace
} // namespace velarin::test
