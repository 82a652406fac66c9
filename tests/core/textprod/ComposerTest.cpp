// Plans sent into .docx, .odt and RTF documents, read back from their XML or RTF.
#include "ComposerFixture.h"

#include "core/textprod/RtfFormat.h"
#include "core/textprod/WordCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace velarin::test {
namespace {

using ComposerTest = ComposerFixture;

// The heading paragraphs of a text in order, as "style|level|title".
QStringList matches(const QString& text, const QString& pattern)
{
    QStringList out;
    // InvertedGreediness makes every quantifier lazy unless it is marked with ?, so a bare .*
    // stops at the nearest place where the rest can match. DotMatchesEverything lets it cross line
    // breaks. Each match therefore covers one heading rather than running on to the last one.
    const QRegularExpression re(pattern, QRegularExpression::DotMatchesEverythingOption
                                             | QRegularExpression::InvertedGreedinessOption);
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        QStringList groups;
        // Each match becomes its capture groups joined by '|', so the groups (Heading1, 0, Alpha)
        // give "Heading1|0|Alpha"; no match gives an empty list.
        for (int i = 1; i <= m.lastCapturedIndex(); ++i)
            groups << m.captured(i);
        out << groups.join(u'|');
    }
    return out;
}

TEST_F(ComposerTest, ADocxHoldsNumberedHeadingsFormattedRunsAndTheReferenceBlock)
{
    const QString file = expand(QStringLiteral("Voyage.docx"));
    const QString doc = part(file, QStringLiteral("word/document.xml"));
    // Plan level 0 becomes Heading1 with numbering level 0, and level 2 becomes Heading3 with ilvl
    // 2. The captured run is the title as the sender writes it, with its prefix and trailing
    // space.
    EXPECT_EQ(matches(doc, R"x(<w:pStyle w:val="(Heading\d)"/><w:numPr><w:ilvl w:val="(\d)"/>.*<w:t[^>]*>([^<]*)</w:t>)x"),
              (QStringList{"Heading1|0|[NP] Alpha ", "Heading2|1|[NP] Beta ", "Heading3|2|[NP] Gamma ", "Heading1|0|[NP] Delta "}));
    // The Arial font and the \fs28 size of the idea's RTF reach the bold run; Word keeps sizes in
    // half-points, so 28 stays 28.
    EXPECT_TRUE(doc.contains(QRegularExpression(R"x(<w:rFonts w:ascii="Arial"[^>]*/><w:b/>.*?<w:sz w:val="28"/>.*?>gras<)x")));
    EXPECT_TRUE(doc.contains(QRegularExpression(R"x(<w:color w:val="FF0000"/>.*?>rouge<)x")));
    // The identifier option set by the fixture puts "Idée # A1" in a paragraph of the reference
    // style.
    EXPECT_TRUE(doc.contains(QRegularExpression(R"x(<w:pStyle w:val="ReferencesIdee"/>.*?>Idée # A1  Création)x")));
    // The sent text must come before the body's section properties, which WordprocessingML keeps
    // as the last element of the body.
    EXPECT_LT(doc.indexOf(u"Delta"), doc.indexOf(u"<w:sectPr"));
    const QString styles = part(file, QStringLiteral("word/styles.xml"));
    EXPECT_TRUE(styles.contains(u"<w:name w:val=\"heading 3\"/>"));
    EXPECT_TRUE(styles.contains(u"<w:name w:val=\"Références idée\"/>"));
    const QString numbering = part(file, QStringLiteral("word/numbering.xml"));
    // The third level's label shows all three counters, as in 1.2.3.
    EXPECT_TRUE(numbering.contains(u"<w:lvlText w:val=\"%1.%2.%3.\"/>"));
}

TEST_F(ComposerTest, PlanLevelsBeyondTheHeadingsTakeTheNearestHeadingWhoseStyleExists)
{
    // One level below the range and three above it: -1 is raised to the first heading, 8 is the
    // ninth, and 9 and 15 fall back to the ninth, the deepest level that has a style.
    const qint16 levels[] = {-1, 8, 9, 15};
    for (qsizetype i = 0; i < plan.lines.size(); ++i)
        plan.lines[i].level = levels[i];
    const QString docx = part(expand(QStringLiteral("Profond.docx")), QStringLiteral("word/document.xml"));
    EXPECT_EQ(matches(docx, R"x(<w:pStyle w:val="(Heading\d)"/><w:numPr><w:ilvl w:val="(\d)"/>)x"),
              (QStringList{"Heading1|0", "Heading9|8", "Heading9|8", "Heading9|8"}));
    const QString odt = part(expand(QStringLiteral("Profond.odt")), QStringLiteral("content.xml"));
    // ODF outline levels count from 1, so the same headings read 1, 9, 9, 9.
    EXPECT_EQ(matches(odt, R"x(<text:h text:style-name="([^"]*)" text:outline-level="(\d+)")x"),
              (QStringList{"Heading_20_1|1", "Heading_20_9|9", "Heading_20_9|9", "Heading_20_9|9"}));
    // No style named with "titre" is written; the headings use only the Heading_20_n styles.
    EXPECT_FALSE(odt.contains(u"titre")) << odt.toStdString();
}

TEST_F(ComposerTest, BulletsAndTabStopsOfTheTextReachDocxAndOdt)
{
    // Two paragraphs carry an RTF bullet (\pn\pnlvlblt) and a third has a left tab stop at 2880
    // twips.
    host.add(QStringLiteral("B7"), QStringLiteral("Liste"),
             QStringLiteral("{\\rtf1\\ansi\\pard{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}Pomme\\par"
                            "\\pard{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}Poire\\par\\pard\\tx2880 Col\\tab onne\\par}"));
    plan.lines = {PlanLine{QStringLiteral("B7"), {}, 0, true}};
    const QString file = expand(QStringLiteral("Puces.docx"));
    const QString doc = part(file, QStringLiteral("word/document.xml"));
    // The tempered (?:(?!</w:p>).)* keeps each match inside one paragraph, so a numId is paired
    // only with the text of its own item.
    const QStringList bulleted = matches(doc, R"x(<w:numPr><w:ilvl w:val="0"/><w:numId w:val="(\d+)"/></w:numPr>(?:(?!</w:p>).)*>(Pomme|Poire)<)x");
    ASSERT_EQ(bulleted.size(), 2) << doc.toStdString();
    // Both bullets must share one numbering instance. Its id is read from the first match, so the
    // test does not depend on which number the composer picks.
    const QString numId = bulleted.first().section(u'|', 0, 0);
    EXPECT_EQ(bulleted, (QStringList{numId + "|Pomme", numId + "|Poire"}));
    const QString numbering = part(file, QStringLiteral("word/numbering.xml"));
    // numbering.xml maps the instance to an abstract definition. value(0) yields an empty id when
    // the mapping is missing, and the check below then fails.
    const QString abstractId = matches(numbering, QStringLiteral("<w:num w:numId=\"%1\"><w:abstractNumId w:val=\"(\\d+)\"/>").arg(numId)).value(0);
    EXPECT_TRUE(numbering.contains(QRegularExpression(QStringLiteral("<w:abstractNum w:abstractNumId=\"%1\">.*?<w:numFmt w:val=\"bullet\"/>")
                                                          .arg(abstractId)))) << numbering.toStdString();
    // The tab stop keeps its twips in .docx.
    EXPECT_TRUE(doc.contains(u"<w:tab w:val=\"left\" w:pos=\"2880\"/>"));

    const QString content = part(expand(QStringLiteral("Puces.odt")), QStringLiteral("content.xml"));
    EXPECT_EQ(content.count(QRegularExpression(R"x(<text:list text:style-name="Velarin_20_puces"><text:list-item><text:p [^>]*><text:span [^>]*>(Pomme|Poire)<)x")), 2)
        << content.toStdString();
    // In ODF the same stop is written in inches: 2880 / 1440 twips per inch = 2in.
    EXPECT_TRUE(content.contains(u"<style:tab-stops><style:tab-stop style:position=\"2in\"/></style:tab-stops>"));
    // The list style the items name must be defined in styles.xml of the same file.
    EXPECT_TRUE(part(path(QStringLiteral("Puces.odt")), QStringLiteral("styles.xml")).contains(u"style:name=\"Velarin_20_puces\""));
}

TEST_F(ComposerTest, AnOdtHoldsOutlineHeadingsFormattedSpansAndTheReferenceBlock)
{
    const QString file = expand(QStringLiteral("Voyage.odt"));
    const QString content = part(file, QStringLiteral("content.xml"));
    EXPECT_EQ(matches(content, R"x(<text:h text:style-name="([^"]+)" text:outline-level="(\d)">.*>([^<]+)</text:span></text:h>)x"),
              (QStringList{"Heading_20_1|1|[NP] Alpha ", "Heading_20_2|2|[NP] Beta ", "Heading_20_3|3|[NP] Gamma ",
                           "Heading_20_1|1|[NP] Delta "}));
    // Automatic span style names are generated, so the name is read from the "gras" span and then
    // looked up for Arial and bold.
    const QString boldStyle = matches(content, R"x(<text:span text:style-name="([^"]+)">gras<)x").value(0);
    EXPECT_TRUE(content.contains(QRegularExpression(QStringLiteral("style:name=\"%1\".*?fo:font-family=\"Arial\" fo:font-weight=\"bold\"").arg(boldStyle))));
    EXPECT_TRUE(content.contains(QRegularExpression(R"x(<text:p text:style-name="Références_20_idée">.*?>Idée # A1)x")));
    const QString styles = part(file, QStringLiteral("styles.xml"));
    // Level 2 shows two counters with a "." suffix, giving labels such as 1.1.
    EXPECT_TRUE(styles.contains(u"<text:outline-level-style text:level=\"2\" style:num-format=\"1\" style:num-suffix=\".\" text:display-levels=\"2\">"));
    EXPECT_TRUE(styles.contains(u"style:name=\"Heading_20_3\" style:display-name=\"Heading 3\""));
    QString error;
    // The mimetype member must hold exactly the ODF text media type.
    const auto mime = ZipPackage::read(file, {QStringLiteral("mimetype")}, error);
    ASSERT_TRUE(mime && mime->size() == 1);
    EXPECT_EQ(mime->first().data, "application/vnd.oasis.opendocument.text");
}

// The part of an XML text from the first match of start to the next end.
QString element(const QString& xml, const QString& start, const QString& end)
{
    // Empty when start is absent; the end string itself is not included.
    const qsizetype from = xml.indexOf(start);
    return from < 0 ? QString() : xml.mid(from, xml.indexOf(end, from) - from);
}

TEST_F(ComposerTest, ADocxOrOdtMadeFromAnRtfDefaultDocumentTakesItsStyles)
{
    QFile model(path(QStringLiteral("DEFAUT.DOC")));
    ASSERT_TRUE(model.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A model stylesheet: Normal in Georgia (\f1) at 11 pt; "titre 1" italic and explicitly not
    // bold at 20 pt; "titre 2" bold at 15 pt with no font; and "Références idée" bold in Times New
    // Roman at 8 pt, its é written as \'e9.
    model.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1 Georgia;}}"
                "{\\stylesheet{\\s0\\f1\\fs22 Normal;}{\\s1\\f1\\fs40\\i\\b0 titre 1;}{\\s2\\fi-432\\fs30\\b titre 2;}"
                "{\\s5\\f0\\fs16\\b R\\'e9f\\'e9rences id\\'e9e;}}\\pard Mod\\'e8le\\par}");
    model.close();
    const QString docx = part(expand(QStringLiteral("Neuf.docx")), QStringLiteral("word/styles.xml"));
    const QString end = QStringLiteral("</w:style>");
    // section("<w:rPr>", 1) keeps what follows the style's run properties, so the whole set is
    // compared. Normal takes \f1 as Georgia and \fs22 as sz 22.
    EXPECT_EQ(element(docx, QStringLiteral("w:styleId=\"Normal\""), end).section(QStringLiteral("<w:rPr>"), 1),
              R"(<w:rFonts w:ascii="Georgia" w:hAnsi="Georgia" w:cs="Georgia"/><w:sz w:val="22"/><w:szCs w:val="22"/></w:rPr>)");
    // Heading1 follows the model's "titre 1": italic, sz 40, and no <w:b/> because \b0 switches
    // bold off.
    EXPECT_EQ(element(docx, QStringLiteral("w:styleId=\"Heading1\""), end).section(QStringLiteral("<w:rPr>"), 1),
              R"(<w:rFonts w:ascii="Georgia" w:hAnsi="Georgia" w:cs="Georgia"/><w:i/><w:sz w:val="40"/><w:szCs w:val="40"/></w:rPr>)");
    // "titre 2" has no \f, so no rFonts is written. \fi-432 is a paragraph indent and stays out of
    // the run properties.
    EXPECT_EQ(element(docx, QStringLiteral("w:styleId=\"Heading2\""), end).section(QStringLiteral("<w:rPr>"), 1),
              R"(<w:b/><w:sz w:val="30"/><w:szCs w:val="30"/></w:rPr>)");
    EXPECT_EQ(element(docx, QStringLiteral("w:styleId=\"ReferencesIdee\""), end).section(QStringLiteral("<w:rPr>"), 1),
              R"(<w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:cs="Times New Roman"/><w:b/><w:sz w:val="16"/><w:szCs w:val="16"/></w:rPr>)");
    // Heading3 has no counterpart in the model and keeps its own size of 26 half-points.
    EXPECT_TRUE(element(docx, QStringLiteral("w:styleId=\"Heading3\""), end).contains(u"<w:sz w:val=\"26\"/>"));

    const QString odt = part(expand(QStringLiteral("Neuf.odt")), QStringLiteral("styles.xml"));
    const QString props = QStringLiteral("<style:text-properties");
    // ODF sizes are in points, so the half-points are halved: \fs22 gives 11pt, \fs40 gives 20pt
    // and \fs16 gives 8pt.
    EXPECT_EQ(element(element(odt, QStringLiteral("style:name=\"Standard\""), end), props, QStringLiteral("/>")),
              props + R"( fo:font-size="11pt" fo:font-family="Georgia")");
    EXPECT_EQ(element(element(odt, QStringLiteral("style:name=\"Heading_20_1\""), end), props, QStringLiteral("/>")),
              props + R"( fo:font-size="20pt" fo:font-family="Georgia" fo:font-style="italic")");
    EXPECT_EQ(element(element(odt, QStringLiteral("style:name=\"Références_20_idée\""), end), props, QStringLiteral("/>")),
              props + R"( fo:font-size="8pt" fo:font-family="Times New Roman" fo:font-weight="bold")");
}

TEST_F(ComposerTest, AnRtfDocumentHoldsStyledNumberedHeadingsAndMergedTables)
{
    const QString file = expand(QStringLiteral("Voyage.DOC"));
    const QString rtf = text(file);
    // Each heading repeats the looks of its style: readers of RTF take them from the paragraph.
    EXPECT_EQ(matches(rtf, R"x(\\pard\\plain\\s(\d+)((?:\\[a-z]+\d*)*)\\outlinelevel(\d)\\ls\d+\\ilvl\d ?\{(?:\\[^ ]* )?([^}]*)\})x"),
              (QStringList{"1|\\keepn\\sb240\\sa120\\b\\fs32|0|[NP] Alpha ", "2|\\keepn\\sb240\\sa120\\b\\fs28|1|[NP] Beta ",
                           "3|\\keepn\\sb240\\sa120\\b\\fs26|2|[NP] Gamma ", "1|\\keepn\\sb240\\sa120\\b\\fs32|0|[NP] Delta "}));
    EXPECT_TRUE(rtf.contains(u"{\\s3\\outlinelevel2\\sbasedon0\\snext0\\keepn\\sb240\\sa120\\b\\fs26 heading 3;}"));
    // The idea's Arial, \f0 in its own RTF, is written as \f1 of the document's font table, and
    // its runs refer to \f1.
    EXPECT_TRUE(rtf.contains(u"{\\f1\\fnil\\fcharset0 Arial;}"));
    EXPECT_TRUE(rtf.contains(u"{\\f1\\fs28\\b gras}"));
    EXPECT_TRUE(rtf.contains(u"{\\colortbl;\\red255\\green0\\blue0;}"));
    EXPECT_TRUE(rtf.contains(u"{\\f1\\fs28\\cf1 rouge}"));
    // Non-ASCII text is escaped: é becomes \'e9 in the reference paragraph of style 10.
    EXPECT_TRUE(rtf.contains(QRegularExpression(R"x(\\s10\\i\\fs18 .*Id\\'e9e # A1)x")));
    // The first byte of \leveltext is its length. \'06 is followed by \'00 . \'01 . \'02 ., six
    // characters. \levelnumbers names positions 1, 3 and 5, where the level placeholders sit.
    EXPECT_TRUE(rtf.contains(u"{\\leveltext\\'06\\'00.\\'01.\\'02.;}{\\levelnumbers\\'01\\'03\\'05;}"));
}

TEST_F(ComposerTest, AnRtfHeadingRepeatsTheLooksItsDocumentGivesItsStyle)
{
    QFile file(path(QStringLiteral("Autre.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The document's own heading 1 style is left-aligned, with 480 twips before, bold, italic and
    // 20 pt. Its Normal mixes associated-font controls with \loch\fs20.
    file.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0\\snext0\\rtlch\\af7\\afs24 \\ltrch\\hich\\af3\\loch\\fs20\\dbch\\af7 Normal;}"
               "{\\s1\\ql\\outlinelevel0\\sb480\\keepn{\\*\\soutlvl0}\\b\\i\\fs40\\sbasedon0\\snext0 Heading 1;}"
               "{\\s30\\sbasedon0\\snext30\\fs18\\i R\\u233\\'e9f\\u233\\'e9rences id\\u233\\'e9e;}}\\pard\\plain Avant.\\par}");
    file.close();
    const QString rtf = text(expand(QStringLiteral("Autre.rtf")));
    // Alpha and Delta, both at level 0, repeat those looks before the outline level and the list
    // reference.
    EXPECT_EQ(rtf.count(u"\\pard\\plain\\s1\\ql\\sb480\\keepn\\b\\i\\fs40\\outlinelevel0\\ls"), 2) << rtf.toStdString();
    // Of Normal's controls, only \fs20 is repeated on body paragraphs.
    EXPECT_TRUE(rtf.contains(u"\\pard\\plain\\s0\\fs20 {")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(u"\\pard\\plain\\s30\\fs18\\i {")) << rtf.toStdString();
}

TEST_F(ComposerTest, AnRtfWhoseListsWereRenumberedGoesOnWithTheListOfItsHeadings)
{
    // As LibreOffice saves a sent document: our list under a number of its
    // own, the heading paragraphs numbered by it, a list of bullets beside.
    const QByteArray level = "{\\listlevel\\levelnfc0{\\leveltext \\'02\\'00.;}{\\levelnumbers\\'01;}}";
    QFile file(path(QStringLiteral("Relu.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0\\snext0 Normal;}{\\s1\\sbasedon0\\snext0\\b\\fs32 Heading 1;}}"
               "{\\*\\listtable{\\list\\listtemplateid1" + level + "\\listid1}{\\list\\listtemplateid2" + level + "\\listid2}}"
               "{\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}{\\listoverride\\listid2\\listoverridecount0\\ls2}}"
               "\\pard\\plain \\s1\\b{\\listtext\\pard\\plain  1.\\tab}\\ilvl0\\ls2 \\li432 Avant\\par"
               "\\pard\\plain \\s0{\\listtext\\pard\\plain  1.\\tab}\\ilvl0\\ls1 Point\\par}");
    file.close();
    const QString rtf = text(expand(QStringLiteral("Relu.rtf")));
    // Both level-0 headings join list 2, which already numbers the heading paragraph "Avant", and
    // not list 1.
    EXPECT_EQ(rtf.count(QRegularExpression(R"x(\\s1[^ ]*\\outlinelevel0\\ls2\\ilvl0 )x")), 2) << rtf.toStdString();
    // No list under the composer's own id is added.
    EXPECT_FALSE(rtf.contains(QStringLiteral("\\listid%1").arg(RtfFormat::kListId)));
}

TEST_F(ComposerTest, AppendingKeepsWhatWasWrittenFirstAndTablesOnce)
{
    for (const char* name : {"Suite.docx", "Suite.odt", "Suite.rtf"}) {
        SCOPED_TRACE(name);
        const QString file = expand(QString::fromLatin1(name));
        // The second send appends the same plan to the file the first one wrote.
        expand(QString::fromLatin1(name));
        const QString body = QString(name).endsWith("rtf") ? text(file)
                             : QString(name).endsWith("odt") ? part(file, QStringLiteral("content.xml"))
                                                              : part(file, QStringLiteral("word/document.xml"));
        // The text of both sends is present, so the first send's text was kept.
        EXPECT_EQ(body.count(u"Texte de Delta"), 2);
        EXPECT_EQ(body.count(u"Texte de Gamma"), 2);
        if (QString(name).endsWith("rtf")) {
            EXPECT_EQ(body.count(u"\\listid1706"), 2); // the list and its one override
            // After two sends the idea's font is in the font table only once.
            EXPECT_EQ(body.count(u"Arial;"), 1);
        }
        if (QString(name).endsWith("docx")) {
            // One numbering of the headings and one of the bullets, whatever the number of sends.
            EXPECT_EQ(part(file, QStringLiteral("word/numbering.xml")).count(u"<w:num "), 2);
        }
    }
}

TEST_F(ComposerTest, AnUnreadableDocumentIsLeftAsItWas)
{
    for (const char* name : {"Abime.docx", "Abime.odt", "Abime.rtf"}) {
        SCOPED_TRACE(name);
        QFile f(path(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ceci n'est pas un document");
        f.close();
        // The sender asks what to do after the failure; cancelling leaves the file as it is.
        ui.answers.push_back(Msg::AnswerCancel);
        EXPECT_FALSE(sender.sendPlan(plan, true, {true, true}, f.fileName()));
        EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("Le document ") + f.fileName()
                                             + QStringLiteral(" n'a pu être ouvert.\r\nLe document ")));
        // The file still holds exactly the bytes written above.
        EXPECT_EQ(text(f.fileName()), "ceci n'est pas un document");
    }
}


TEST_F(ComposerTest, AFileThatCannotBeReadIsToldInFrench)
{
    // A directory bearing a document's name, so starting on it cannot open a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Dossier.rtf")));
    QString error;
    bool noAnswer = false;
    EXPECT_FALSE(composer.start(WordCommands::kApplication, path(QStringLiteral("Dossier.rtf")), error, noAnswer));
    EXPECT_TRUE(error.contains(u"Impossible d'ouvrir le fichier")) << error.toStdString();
}

TEST_F(ComposerTest, ADocumentOpenedInLibreOfficeDuringTheConversationIsNotWritten)
{
    const QString document = path(QStringLiteral("Ouvert.rtf"));
    QString error;
    bool noAnswer = false;
    ASSERT_TRUE(composer.start(WordCommands::kApplication, document, error, noAnswer));
    // The lock file appears after start, as when a word processor opens the document during the
    // conversation.
    QFile lock(DocumentComposer::lockFileOf(document));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    EXPECT_FALSE(composer.end(error));
    EXPECT_EQ(error, QStringLiteral("Le document ") + document
                         + QStringLiteral(" est ouvert dans un traitement de texte : fermez-le puis recommencez."));
    // start did not create the document and end refused to write it, so it still does not exist.
    EXPECT_FALSE(QFileInfo::exists(document));
}

} // namespace
} // namespace velarin::test
