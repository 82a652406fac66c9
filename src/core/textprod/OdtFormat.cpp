#include "core/textprod/OdtFormat.h"

#include "core/textprod/ComposedText.h"
#include "core/textprod/WordCommands.h"
#include "core/textprod/XmlEdit.h"
#include "core/textprod/ZipPackage.h"

#include <QFile>
#include <QRegularExpression>

namespace velarin {

namespace {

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
const QString kAutoPrefix = QStringLiteral("Velarin");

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
    return QString(style.name).replace(u' ', QLatin1String("_20_"));
}

QString paragraphStyleXml(const QString& name, const QString& display, const QString& more, const QString& text)
{
    return QStringLiteral("<style:style style:name=\"%1\" style:display-name=\"%2\" style:family=\"paragraph\"%3>"
                          "<style:text-properties%4/></style:style>")
        .arg(XmlEdit::escape(name), XmlEdit::escape(display), more, text);
}

const QString kHeadingList = QStringLiteral("Velarin_20_titres");

// Numbers 1., 1.1., 1.1.1. on ten levels, as elements of an outline or list style.
QString numberedLevelsXml(const QString& element)
{
    QString levels;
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
    return QStringLiteral("<text:list text:style-name=\"%1\" text:continue-numbering=\"true\">").arg(kHeadingList)
           + open.repeated(level - 1) + QStringLiteral("<text:list-item>") + heading + QStringLiteral("</text:list-item>")
           + close.repeated(level - 1) + QStringLiteral("</text:list>");
}

QString textProperties(const CharFormat& f, bool withSize = false)
{
    // The usual size is left to the paragraph's style (a heading's is larger).
    QString p = withSize || f.pointSize != CharFormat{}.pointSize ? QStringLiteral(" fo:font-size=\"%1pt\"").arg(f.pointSize) : QString();
    if (!f.fontName.isEmpty())
        p += QStringLiteral(" fo:font-family=\"%1\"").arg(XmlEdit::escape(f.fontName));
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

QString spanText(const QString& text)
{
    QString out;
    int spaces = 0;
    auto flushSpaces = [&] {
        if (spaces > 0)
            out += spaces == 1 ? QStringLiteral(" ") : QStringLiteral(" <text:s text:c=\"%1\"/>").arg(spaces - 1);
        spaces = 0;
    };
    for (const QChar c : text) {
        if (c == u' ') {
            ++spaces;
            continue;
        }
        flushSpaces();
        if (c == u'\t')
            out += QStringLiteral("<text:tab/>");
        else if (c == kLineBreak)
            out += QStringLiteral("<text:line-break/>");
        else
            out += XmlEdit::escape(QString(c));
    }
    flushSpaces();
    return out;
}

} // namespace

bool OdtFormat::load(const QString& path, QString& error)
{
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
    if (m_styles.isEmpty())
        m_styles = newStyles().toUtf8();
    XmlSpot spot;
    return XmlEdit::locate(QString::fromUtf8(m_content), XmlNs::Office, u"text", spot, error);
}

// A part written by another program may not declare every prefix that our
// markup uses (fo: above all): it gets the declarations, or the next reading
// of the document would fail.
static bool declareOurPrefixes(QString& xml, QString& error)
{
    static const QList<std::pair<QString, QString>> kPrefixes = {
        {QStringLiteral("office"), XmlNs::Office.toString()},
        {QStringLiteral("style"), XmlNs::Style.toString()},
        {QStringLiteral("text"), XmlNs::Text.toString()},
        {QStringLiteral("fo"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0")}};
    return XmlEdit::declarePrefixes(xml, kPrefixes, error);
}

bool OdtFormat::addStyles(QString& error)
{
    QString xml = QString::fromUtf8(m_styles);
    QSet<QString> names;
    XmlSpot outline;
    bool numbered = false;
    if (!XmlEdit::scan(xml, [&](QXmlStreamReader& r, qsizetype begin) {
            if (!r.isStartElement())
                return;
            if ((r.namespaceUri() == XmlNs::Style && r.name() == u"style")
                || (r.namespaceUri() == XmlNs::Text && r.name() == u"list-style"))
                names.insert(r.attributes().value(XmlNs::Style.toString(), QStringLiteral("name")).toString());
            if (r.namespaceUri() == XmlNs::Text && r.name() == u"outline-style" && !outline.found())
                outline.startBegin = begin;
            if (r.namespaceUri() == XmlNs::Text && r.name() == u"outline-level-style")
                numbered = numbered || !r.attributes().value(XmlNs::Style.toString(), QStringLiteral("num-format")).isEmpty();
        }, error))
        return false;
    QString added;
    auto add = [&](const QString& name, const QString& display, const QString& more, const QString& key, const QString& text) {
        if (!names.contains(name))
            added += paragraphStyleXml(name, display, more, m_looks.contains(key) ? textProperties(m_looks.value(key), true) : text);
    };
    add(QStringLiteral("Standard"), QStringLiteral("Standard"), QStringLiteral(" style:class=\"text\""), QStringLiteral("normal"), {});
    static const char* const kSizes[] = {"16pt", "14pt", "13pt", "12pt", "12pt", "12pt", "12pt", "12pt", "12pt", "12pt"};
    for (int level = 1; level <= 9; ++level)
        add(QStringLiteral("Heading_20_%1").arg(level), QStringLiteral("Heading %1").arg(level),
            QStringLiteral(" style:parent-style-name=\"Standard\" style:next-style-name=\"Standard\""
                           " style:default-outline-level=\"%1\" style:class=\"text\"").arg(level),
            QStringLiteral("heading %1").arg(level), QStringLiteral(" fo:font-size=\"%1\" fo:font-weight=\"bold\"").arg(QLatin1String(kSizes[level - 1])));
    add(QStringLiteral("Références_20_idée"), WordCommands::kReferenceStyle,
        QStringLiteral(" style:parent-style-name=\"Standard\" style:class=\"text\""), WordCommands::kReferenceStyle.toLower(),
        QStringLiteral(" fo:font-size=\"9pt\" fo:font-style=\"italic\" fo:color=\"#555555\""));
    // An outline style of the person's, even one without numbers, is kept as it is.
    m_headingList = outline.found() && !numbered;
    if (!outline.found())
        added += outlineStyleXml();
    else if (m_headingList && !names.contains(kHeadingList))
        added += headingListXml();
    XmlSpot styles;
    if (!declareOurPrefixes(xml, error) || !XmlEdit::locate(xml, XmlNs::Office, u"styles", styles, error))
        return false;
    XmlEdit::appendInside(xml, styles, added);
    m_styles = xml.toUtf8();
    return true;
}

// A document that had no styles part lists the one it receives.
bool OdtFormat::listStyles()
{
    QString manifest = QString::fromUtf8(m_manifest);
    if (manifest.contains(QStringLiteral("\"styles.xml\"")))
        return true;
    XmlSpot root;
    QString error;
    if (!XmlEdit::locate(manifest, u"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0", u"manifest", root, error))
        return true;
    XmlEdit::appendInside(manifest, root, QStringLiteral("<manifest:file-entry manifest:full-path=\"styles.xml\" "
                                                         "manifest:media-type=\"text/xml\"/>"));
    m_manifest = manifest.toUtf8();
    return false;
}

QString OdtFormat::textStyle(const CharFormat& format)
{
    const QString props = textProperties(format);
    QString& name = m_autoStyles[u'T' + props];
    if (name.isEmpty()) {
        name = kAutoPrefix + QStringLiteral("T%1").arg(m_nextStyle++);
        m_autoStyleXml += QStringLiteral("<style:style style:name=\"%1\" style:family=\"text\"><style:text-properties%2/>"
                                         "</style:style>").arg(name, props);
    }
    return name;
}

QString OdtFormat::paragraphStyle(const QString& parent, const ParagraphFormat& f)
{
    if (f == ParagraphFormat{})
        return parent;
    static const char* const kAlign[] = {"start", "center", "end", "justify"};
    QString props = QStringLiteral(" fo:text-align=\"%1\" fo:margin-left=\"%2in\" fo:margin-right=\"%3in\" fo:text-indent=\"%4in\"")
                        .arg(QLatin1String(kAlign[int(f.alignment)])).arg(f.leftIndent / 1440.0)
                        .arg(f.rightIndent / 1440.0).arg(f.firstLineIndent / 1440.0);
    QString& name = m_autoStyles[u'P' + parent + props];
    if (name.isEmpty()) {
        name = kAutoPrefix + QStringLiteral("P%1").arg(m_nextStyle++);
        m_autoStyleXml += QStringLiteral("<style:style style:name=\"%1\" style:family=\"paragraph\" style:parent-style-name=\"%2\">"
                                         "<style:paragraph-properties%3/></style:style>").arg(name, XmlEdit::escape(parent), props);
    }
    return name;
}

QString OdtFormat::paragraphXml(const ComposedParagraph& p)
{
    const bool heading = p.style.kind == StyleKind::Heading;
    const QString style = paragraphStyle(styleName(p.style), p.format);
    QString out = heading ? QStringLiteral("<text:h text:style-name=\"%1\" text:outline-level=\"%2\"%3>")
                                .arg(XmlEdit::escape(style)).arg(p.style.level)
                                .arg(p.numbered ? QString() : QStringLiteral(" text:is-list-header=\"true\""))
                          : QStringLiteral("<text:p text:style-name=\"%1\">").arg(XmlEdit::escape(style));
    for (const TextRun& run : p.runs)
        out += QStringLiteral("<text:span text:style-name=\"%1\">").arg(textStyle(run.format)) + spanText(run.text)
               + QStringLiteral("</text:span>");
    if (!heading)
        return out + QStringLiteral("</text:p>");
    out += QStringLiteral("</text:h>");
    return p.numbered && m_headingList ? inHeadingList(out, p.style.level) : out;
}

bool OdtFormat::save(const QString& path, const ComposedText& text, QString& error)
{
    if (!addStyles(error))
        return false;
    QString content = QString::fromUtf8(m_content);
    // Automatic styles of this send take numbers after those of earlier sends.
    static const QRegularExpression earlier(QStringLiteral("style:name=\"") + kAutoPrefix + QStringLiteral("[TP](\\d+)\""));
    for (auto it = earlier.globalMatch(content); it.hasNext();)
        m_nextStyle = qMax(m_nextStyle, it.next().captured(1).toInt() + 1);
    QString added;
    for (const ComposedParagraph& p : text.paragraphs())
        added += paragraphXml(p);
    XmlSpot body;
    if (!declareOurPrefixes(content, error) || !XmlEdit::locate(content, XmlNs::Office, u"text", body, error))
        return false;
    XmlEdit::appendInside(content, body, added);
    XmlSpot automatic;
    if (XmlEdit::locate(content, XmlNs::Office, u"automatic-styles", automatic, error)) {
        XmlEdit::appendInside(content, automatic, m_autoStyleXml);
    } else {
        error.clear();
        XmlSpot bodyRoot;
        if (!XmlEdit::locate(content, XmlNs::Office, u"body", bodyRoot, error))
            return false;
        content.insert(bodyRoot.startBegin, QStringLiteral("<office:automatic-styles>") + m_autoStyleXml
                                                 + QStringLiteral("</office:automatic-styles>"));
    }
    QList<ZipPart> parts;
    if (m_new)
        parts += {ZipPart{QStringLiteral("mimetype"), kMime.toUtf8(), true}, ZipPart{kManifest, m_manifest}};
    else if (!listStyles())
        parts += ZipPart{kManifest, m_manifest};
    parts += {ZipPart{kContent, content.toUtf8()}, ZipPart{kStyles, m_styles}};
    return ZipPackage::write(path, parts, m_new, error);
}

} // namespace velarin
