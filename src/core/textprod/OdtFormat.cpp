/*
 * Turns composed paragraphs into OpenDocument text and appends them to the end of office:text in a
 * new or existing .odt package. load reads content.xml, styles.xml and the manifest from the zip,
 * or builds bare ones when the file does not exist; save then edits those same buffers, so load
 * must come first. save first runs addStyles, which scans styles.xml and appends only the
 * paragraph, outline and list styles it lacks; this also sets m_headingList, which paragraphXml
 * reads afterwards. textStyle and paragraphStyle turn formats into automatic styles, sharing
 * m_autoStyles and m_nextStyle so that equal properties reuse one name. Their XML collects in
 * m_autoStyleXml and goes into office:automatic-styles once every paragraph is built.
 */
#include "core/textprod/OdtFormat.h"

#include "core/textprod/ComposedText.h"
#include "core/textprod/WordCommands.h"
#include "core/textprod/XmlTree.h"
#include "core/textprod/ZipPackage.h"

#include <QFile>
#include <QRegularExpression>

namespace velarin {

namespace {

// The package parts that load reads and save writes back; newManifest lists the last two under
// these same paths.
const QString kContent = QStringLiteral("content.xml");
const QString kStyles = QStringLiteral("styles.xml");
const QString kManifest = QStringLiteral("META-INF/manifest.xml");
const QString kMime = QStringLiteral("application/vnd.oasis.opendocument.text");
const QString kHead = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
const QString kNamespaces = QStringLiteral(
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.3\"");
// Automatic styles made here are named this prefix, then T or P, then a number, such as
// "VelarinT3"; save scans content.xml for that pattern.
const QString kAutoPrefix = QStringLiteral("Velarin");

// Skeleton of a new document: load's check finds the empty office:text, and save appends
// paragraphs there and styles to the empty automatic-styles.
QString newContent()
{
    return kHead + QStringLiteral("<office:document-content") + kNamespaces
           + QStringLiteral("><office:automatic-styles/><office:body><office:text/></office:body>"
                            "</office:document-content>");
}

QString newStyles()
{
    return kHead + QStringLiteral("<office:document-styles") + kNamespaces
           + QStringLiteral("><office:styles/></office:document-styles>");
}

QString newManifest()
{
    return kHead + QStringLiteral(
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.3\">"
        "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"%1\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
        "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
        "</manifest:manifest>").arg(kMime);
}

// The style names as OpenDocument writes them: spaces become "_20_".
QString styleName(const StyleName& style)
{
    switch (style.kind) {
    case StyleKind::Normal: return QStringLiteral("Standard");
    case StyleKind::Heading: return QStringLiteral("Heading_20_%1").arg(style.level);
    case StyleKind::Reference:
    case StyleKind::Other: break;
    }
    // Reference and other styles use their own name, encoded: "Mon style" becomes "Mon_20_style".
    return QString(style.name).replace(u' ', QLatin1String("_20_"));
}

// Only name and display are escaped; more and text are raw attribute strings placed inside the
// tags, so each must begin with a space or be empty.
QString paragraphStyleXml(const QString& name, const QString& display, const QString& more, const QString& text)
{
    return QStringLiteral("<style:style style:name=\"%1\" style:display-name=\"%2\" style:family=\"paragraph\"%3>"
                          "<style:text-properties%4/></style:style>")
        .arg(XmlTree::escape(name), XmlTree::escape(display), more, text);
}

// missingStyles looks for these names among the existing styles, so each list style is added only
// once per document.
const QString kHeadingList = QStringLiteral("Velarin_20_titres");
const QString kBulletList = QStringLiteral("Velarin_20_puces");

// The bullets of the paragraphs of a send that have one.
QString bulletListXml()
{
    // One level only: each bulleted paragraph goes into its own level-1 list, its bullet hung a
    // quarter inch left of a half-inch margin.
    return QStringLiteral("<text:list-style style:name=\"%1\" style:display-name=\"Velarin puces\">"
                          "<text:list-level-style-bullet text:level=\"1\" text:bullet-char=\"\u2022\">"
                          "<style:list-level-properties text:list-level-position-and-space-mode=\"label-alignment\">"
                          "<style:list-level-label-alignment text:label-followed-by=\"listtab\" fo:text-indent=\"-0.25in\""
                          " fo:margin-left=\"0.5in\"/></style:list-level-properties></text:list-level-style-bullet>"
                          "</text:list-style>").arg(kBulletList);
}

// Numbers 1., 1.1., 1.1.1. on ten levels, as elements of an outline or list style.
QString numberedLevelsXml(const QString& element)
{
    QString levels;
    // display-levels equal to the level makes a level-3 label show three numbers, each followed by
    // the suffix, as in "2.1.4.".
    for (int level = 1; level <= 10; ++level)
        levels += QStringLiteral("<%2 text:level=\"%1\" style:num-format=\"1\" style:num-suffix=\".\""
                                 " text:display-levels=\"%1\"><style:list-level-properties"
                                 " text:list-level-position-and-space-mode=\"label-alignment\">"
                                 "<style:list-level-label-alignment text:label-followed-by=\"space\"/>"
                                 "</style:list-level-properties></%2>").arg(level).arg(element);
    return levels;
}

QString outlineStyleXml()
{
    // Added only when styles.xml has no outline style at all; its levels are numbered, so headings
    // take their numbers from it.
    return QStringLiteral("<text:outline-style style:name=\"Outline\">") + numberedLevelsXml(QStringLiteral("text:outline-level-style"))
           + QStringLiteral("</text:outline-style>");
}

// The numbering of the headings of a send in a document whose own outline has
// no numbers: a list style of ours, so that the person's headings keep theirs.
QString headingListXml()
{
    return QStringLiteral("<text:list-style style:name=\"%1\" style:display-name=\"Velarin titres\">").arg(kHeadingList)
           + numberedLevelsXml(QStringLiteral("text:list-level-style-number")) + QStringLiteral("</text:list-style>");
}

// A heading at its level of the list of the headings of a send, continuing
// the numbers of the headings before it.
QString inHeadingList(const QString& heading, int level)
{
    const QString open = QStringLiteral("<text:list-item><text:list>");
    const QString close = QStringLiteral("</text:list></text:list-item>");
    // For level 3 the heading sits inside two nested list-item/list pairs. Each call makes a
    // separate top list, and continue-numbering carries the count on from the previous list of
    // this style, so headings in separate paragraphs still count 1., 1.1., 2.
    return QStringLiteral("<text:list text:style-name=\"%1\" text:continue-numbering=\"true\">").arg(kHeadingList)
           + open.repeated(level - 1) + QStringLiteral("<text:list-item>") + heading + QStringLiteral("</text:list-item>")
           + close.repeated(level - 1) + QStringLiteral("</text:list>");
}

// Gives an attribute string with a leading space, or empty for a default format; textStyle uses it
// both as markup and as the key that decides whether a style can be reused.
QString textProperties(const CharFormat& f, bool withSize = false)
{
    // The usual size is left to the paragraph's style (a heading's is larger).
    QString p = withSize || f.pointSize != CharFormat{}.pointSize ? QStringLiteral(" fo:font-size=\"%1pt\"").arg(f.pointSize) : QString();
    if (!f.fontName.isEmpty())
        p += QStringLiteral(" fo:font-family=\"%1\"").arg(XmlTree::escape(f.fontName));
    if (f.bold)
        p += QStringLiteral(" fo:font-weight=\"bold\"");
    if (f.italic)
        p += QStringLiteral(" fo:font-style=\"italic\"");
    if (f.underline)
        p += QStringLiteral(" style:text-underline-style=\"solid\" style:text-underline-width=\"auto\""
                            " style:text-underline-color=\"font-color\"");
    if (f.strikeThru)
        p += QStringLiteral(" style:text-line-through-style=\"solid\"");
    if (f.color)
        p += QStringLiteral(" fo:color=\"#%1\"").arg(f.color->rgb(), 6, 16, QLatin1Char('0'));
    return p;
}

// Consecutive spaces would collapse in OpenDocument text, so a run of n spaces is written as one
// space plus <text:s text:c="n-1"/>. "a   b" becomes "a <text:s text:c=\"2\"/>b".
QString spanText(const QString& text)
{
    QString out;
    qsizetype plain = 0; // the start of the characters not written yet
    qsizetype spaces = 0;
    auto flush = [&](qsizetype end) {
        // The slice stops before the pending spaces, which are written after it in encoded form.
        out += XmlTree::escape(QStringView(text).sliced(plain, end - plain - spaces));
        if (spaces > 0)
            out += spaces == 1 ? QStringLiteral(" ") : QStringLiteral(" <text:s text:c=\"%1\"/>").arg(spaces - 1);
        spaces = 0;
        plain = end;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u' ') {
            ++spaces;
            continue;
        }
        // A non-space ends a run of spaces, which is written out before this character.
        if (spaces > 0)
            flush(i);
        if (c == u'\t' || c == kLineBreak) {
            flush(i);
            out += c == u'\t' ? QStringLiteral("<text:tab/>") : QStringLiteral("<text:line-break/>");
            // plain skips past the tab or break, which the tag has replaced.
            plain = i + 1;
        }
    }
    flush(text.size());
    return out;
}

} // namespace

bool OdtFormat::load(const QString& path, QString& error)
{
    // A missing file is not an error: save will then write a whole new package, mimetype included.
    m_new = !QFile::exists(path);
    if (m_new) {
        m_content = newContent().toUtf8();
        m_styles = newStyles().toUtf8();
        m_manifest = newManifest().toUtf8();
        return true;
    }
    const auto parts = ZipPackage::read(path, {kContent, kStyles, kManifest}, error);
    if (!parts)
        return false;
    m_content.clear();
    m_styles.clear();
    m_manifest.clear();
    for (const ZipPart& p : *parts)
        (p.name == kContent ? m_content : p.name == kStyles ? m_styles : m_manifest) = p.data;
    if (m_content.isEmpty()) {
        error = QStringLiteral("Ce n'est pas un document OpenDocument (.odt).");
        return false;
    }
    // A package without styles.xml gets a bare one; save's listStyles then adds it to the
    // manifest.
    if (m_styles.isEmpty())
        m_styles = newStyles().toUtf8();
    // Parsing here makes an unreadable content part fail at load rather than later at save.
    XmlTree content;
    if (!content.parse(m_content, error))
        return false;
    if (!content.find(XmlNs::Office, "text")) {
        error = QStringLiteral("le texte du document manque");
        return false;
    }
    return true;
}

namespace {

// A part written by another program may not declare every prefix that our
// markup uses (fo: above all): it gets the declarations, or the next reading
// of the document would fail.
bool declareOurPrefixes(XmlTree& tree, QString& error)
{
    // Stops at the first declaration that fails, leaving that failure's reason in error.
    return tree.declare("office", XmlNs::Office, error) && tree.declare("style", XmlNs::Style, error)
           && tree.declare("text", XmlNs::Text, error) && tree.declare("fo", XmlNs::Fo, error);
}

// The element, or false with a French description naming it.
bool found(pugi::xml_node element, const char* name, QString& error)
{
    if (!element)
        error = QStringLiteral("l'élément %1 manque").arg(QLatin1String(name));
    return bool(element);
}

} // namespace

bool OdtFormat::addStyles(QString& error)
{
    return XmlTree::edit(m_styles, [&](XmlTree& tree, QString& why) {
        QSet<QString> names;
        pugi::xml_node outline;
        bool numbered = false;
        // The visitor always returns false, so find_node walks the whole tree. It gathers every
        // style:style and text:list-style name, keeps the first outline-style, and notes whether
        // any outline level has a non-empty style:num-format.
        tree.root().find_node([&](pugi::xml_node n) {
            const std::string_view ns = XmlTree::namespaceOf(n);
            const std::string_view local = XmlTree::localName(n.name());
            if ((ns == XmlNs::Style && local == "style") || (ns == XmlNs::Text && local == "list-style"))
                names.insert(QString::fromUtf8(XmlTree::attribute(n, XmlNs::Style, "name")));
            if (ns == XmlNs::Text && local == "outline-style")
                outline = outline ? outline : n;
            if (ns == XmlNs::Text && local == "outline-level-style")
                numbered = numbered || !XmlTree::attribute(n, XmlNs::Style, "num-format").empty();
            return false;
        });
        const pugi::xml_node styles = tree.find(XmlNs::Office, "styles");
        // Prefixes are declared before appending, so the markup added from missingStyles is read
        // with those prefixes declared.
        return declareOurPrefixes(tree, why) && found(styles, "office:styles", why)
               && tree.append(styles, missingStyles(names, outline, numbered), why);
    }, error);
}

QString OdtFormat::missingStyles(const QSet<QString>& names, bool outline, bool numbered)
{
    QString added;
    // A style already in the document is never touched. When m_looks has the key, its format
    // supplies the text properties, always with a size; otherwise the default properties passed in
    // are used.
    auto add = [&](const QString& name, const QString& display, const QString& more, const QString& key, const QString& text) {
        if (!names.contains(name))
            added += paragraphStyleXml(name, display, more, m_looks.contains(key) ? textProperties(m_looks.value(key), true) : text);
    };
    add(QStringLiteral("Standard"), QStringLiteral("Standard"), QStringLiteral(" style:class=\"text\""), QStringLiteral("normal"), {});
    // Level 1 is 16pt, level 2 14pt, level 3 13pt, and the others 12pt.
    static const char* const kSizes[] = {"16pt", "14pt", "13pt", "12pt", "12pt", "12pt", "12pt", "12pt", "12pt", "12pt"};
    for (int level = 1; level <= 9; ++level)
        add(QStringLiteral("Heading_20_%1").arg(level), QStringLiteral("Heading %1").arg(level),
            QStringLiteral(" style:parent-style-name=\"Standard\" style:next-style-name=\"Standard\""
                           " style:default-outline-level=\"%1\" style:class=\"text\"").arg(level),
            QStringLiteral("heading %1").arg(level), QStringLiteral(" fo:font-size=\"%1\" fo:font-weight=\"bold\"").arg(QLatin1String(kSizes[level - 1])));
    // The key looked up in m_looks is the lowercase of the display name, just as "normal" and
    // "heading N" are for the styles above.
    add(QStringLiteral("Références_20_idée"), WordCommands::kReferenceStyle,
        QStringLiteral(" style:parent-style-name=\"Standard\" style:class=\"text\""), WordCommands::kReferenceStyle.toLower(),
        QStringLiteral(" fo:font-size=\"9pt\" fo:font-style=\"italic\" fo:color=\"#555555\""));
    // An outline style of the person's, even one without numbers, is kept as it is.
    m_headingList = outline && !numbered;
    if (!outline)
        added += outlineStyleXml();
    else if (m_headingList && !names.contains(kHeadingList))
        added += headingListXml();
    if (!names.contains(kBulletList))
        added += bulletListXml();
    return added;
}

// A document that had no styles part lists the one it receives; false when
// the manifest changed.
bool OdtFormat::listStyles(QString& error, bool& changed)
{
    changed = false;
    return XmlTree::edit(m_manifest, [&](XmlTree& tree, QString& why) {
        const pugi::xml_node root = tree.root();
        // A manifest whose root is outside the manifest namespace is left alone, and this counts
        // as success.
        if (XmlTree::namespaceOf(root) != XmlNs::Manifest)
            return true;
        for (const pugi::xml_node entry : root.children())
            if (XmlTree::attribute(entry, XmlNs::Manifest, "full-path") == "styles.xml")
                return true;
        // Only reached when no entry names styles.xml, so save writes the manifest back only after
        // this change.
        changed = true;
        return tree.declare("manifest", XmlNs::Manifest, why)
               && tree.append(root, QStringLiteral("<manifest:file-entry manifest:full-path=\"styles.xml\" "
                                                   "manifest:media-type=\"text/xml\"/>"), why);
    }, error);
}

QString OdtFormat::textStyle(const CharFormat& format)
{
    const QString props = textProperties(format);
    // On a first sight of these properties, operator[] inserts an empty name, so isEmpty marks a
    // new style. The 'T' and 'P' prefixes keep text and paragraph keys apart.
    QString& name = m_autoStyles[u'T' + props];
    if (name.isEmpty()) {
        // m_nextStyle is shared with paragraphStyle, so numbers are unique across both families: a
        // first text style VelarinT1, then a paragraph style VelarinP2.
        name = kAutoPrefix + QStringLiteral("T%1").arg(m_nextStyle++);
        m_autoStyleXml += QStringLiteral("<style:style style:name=\"%1\" style:family=\"text\"><style:text-properties%2/>"
                                         "</style:style>").arg(name, props);
    }
    return name;
}

QString OdtFormat::paragraphStyle(const QString& parent, const ParagraphFormat& f)
{
    // A paragraph with the default format uses its named style directly, with no automatic style.
    if (f == ParagraphFormat{})
        return parent;
    static const char* const kAlign[] = {"start", "center", "end", "justify"};
    // Indents are divided by 1440, so 720 becomes 0.5in. The alignment's integer value indexes
    // kAlign.
    QString props = QStringLiteral(" fo:text-align=\"%1\" fo:margin-left=\"%2in\" fo:margin-right=\"%3in\" fo:text-indent=\"%4in\"")
                        .arg(QLatin1String(kAlign[int(f.alignment)])).arg(f.leftIndent / 1440.0)
                        .arg(f.rightIndent / 1440.0).arg(f.firstLineIndent / 1440.0);
    QString tabs;
    for (const int stop : f.tabStops)
        tabs += QStringLiteral("<style:tab-stop style:position=\"%1in\"/>").arg(stop / 1440.0);
    if (!tabs.isEmpty())
        tabs = QStringLiteral("<style:tab-stops>") + tabs + QStringLiteral("</style:tab-stops>");
    // The key includes the parent, so the same properties under two parent styles give two
    // automatic styles.
    QString& name = m_autoStyles[u'P' + parent + props + tabs];
    if (name.isEmpty()) {
        name = kAutoPrefix + QStringLiteral("P%1").arg(m_nextStyle++);
        m_autoStyleXml += QStringLiteral("<style:style style:name=\"%1\" style:family=\"paragraph\" style:parent-style-name=\"%2\">"
                                         "<style:paragraph-properties%3>%4</style:paragraph-properties></style:style>")
                              .arg(name, XmlTree::escape(parent), props, tabs);
    }
    return name;
}

QString OdtFormat::paragraphXml(const ComposedParagraph& p)
{
    const bool heading = p.style.kind == StyleKind::Heading;
    const QString style = paragraphStyle(styleName(p.style), p.format);
    // A heading that is not numbered is marked as a list header, which shows no number.
    QString out = heading ? QStringLiteral("<text:h text:style-name=\"%1\" text:outline-level=\"%2\"%3>")
                                .arg(XmlTree::escape(style)).arg(p.style.level)
                                .arg(p.numbered ? QString() : QStringLiteral(" text:is-list-header=\"true\""))
                          : QStringLiteral("<text:p text:style-name=\"%1\">").arg(XmlTree::escape(style));
    for (const TextRun& run : p.runs)
        out += QStringLiteral("<text:span text:style-name=\"%1\">").arg(textStyle(run.format)) + spanText(run.text)
               + QStringLiteral("</text:span>");
    // A bullet on a heading is ignored; other bulleted paragraphs are wrapped in a one-item list
    // of our bullet style.
    if (!heading && p.format.bullet)
        return QStringLiteral("<text:list text:style-name=\"%1\"><text:list-item>").arg(kBulletList) + out
               + QStringLiteral("</text:p></text:list-item></text:list>");
    if (!heading)
        return out + QStringLiteral("</text:p>");
    out += QStringLiteral("</text:h>");
    // Numbered headings go into our list only when addStyles found an unnumbered outline;
    // otherwise the outline style numbers them.
    return p.numbered && m_headingList ? inHeadingList(out, p.style.level) : out;
}

bool OdtFormat::save(const QString& path, const ComposedText& text, QString& error)
{
    // This runs first because it sets m_headingList, which paragraphXml reads below.
    if (!addStyles(error))
        return false;
    // Automatic styles of this send take numbers after those of earlier sends.
    static const QRegularExpression earlier(QStringLiteral("style:name=\"") + kAutoPrefix + QStringLiteral("[TP](\\d+)\""));
    for (auto it = earlier.globalMatch(QString::fromUtf8(m_content)); it.hasNext();)
        m_nextStyle = qMax(m_nextStyle, it.next().captured(1).toInt() + 1);
    QString added;
    // All paragraphs are built before the edit, so m_autoStyleXml is complete when it is appended.
    for (const ComposedParagraph& p : text.paragraphs())
        added += paragraphXml(p);
    const bool contentOk = XmlTree::edit(m_content, [&](XmlTree& tree, QString& why) {
        const pugi::xml_node body = tree.find(XmlNs::Office, "text");
        if (!declareOurPrefixes(tree, why) || !found(body, "office:text", why) || !tree.append(body, added, why))
            return false;
        // Without an automatic-styles element, a new one goes into office:body's parent, with
        // office:body passed as the last argument of append.
        if (const pugi::xml_node automatic = tree.find(XmlNs::Office, "automatic-styles"))
            return tree.append(automatic, m_autoStyleXml, why);
        const pugi::xml_node bodyRoot = tree.find(XmlNs::Office, "body");
        return found(bodyRoot, "office:body", why)
               && tree.append(bodyRoot.parent(), QStringLiteral("<office:automatic-styles>") + m_autoStyleXml
                                                      + QStringLiteral("</office:automatic-styles>"), why, bodyRoot);
    }, error);
    bool manifestChanged = false;
    // A failed content edit returns before the manifest is looked at.
    if (!contentOk || !listStyles(error, manifestChanged))
        return false;
    QList<ZipPart> parts;
    // A new package puts mimetype first in its list, where OpenDocument packages require that
    // entry, followed by its manifest.
    if (m_new)
        parts += {ZipPart{QStringLiteral("mimetype"), kMime.toUtf8(), true}, ZipPart{kManifest, m_manifest}};
    else if (manifestChanged)
        parts += ZipPart{kManifest, m_manifest};
    // Content and styles are always written; addStyles and the content edit have changed both.
    parts += {ZipPart{kContent, m_content}, ZipPart{kStyles, m_styles}};
    return ZipPackage::write(path, parts, m_new, error);
}

} // namespace velarin
