/*
 * Writes composed paragraphs into a Word package held as a map from part name to bytes. load
 * either reads the document, styles, numbering, content-type and document-relationship parts of an
 * existing file, or builds a minimal new package; it then checks that the main part has a
 * w:document root with a body. save works in order: it adds the styles and numbering parts with
 * their content-type and relationship entries, finds or adds the heading and bullet numberings,
 * maps style names to ids and adds the missing styles. It then appends each paragraph before the
 * body's final section properties and writes the parts back. The numIds chosen by addNumbering
 * feed both the added heading styles and each paragraph's numPr.
 */
#include "core/textprod/DocxFormat.h"

#include "core/textprod/ComposedText.h"
#include "core/textprod/WordCommands.h"
#include "core/textprod/XmlTree.h"

#include <QFile>
#include <QSet>

namespace velarin {

// The w:name given to the headings' abstract numbering; addNumbering looks for this name to find
// its own numbering again on a later save.
const QString DocxFormat::kNumberingName = QStringLiteral("Velarin titres");

namespace {

// Part names inside the package; the relationship targets in kDocumentRels are relative to the
// word/ folder, which is why addParts strips that prefix.
const QString kDocument = QStringLiteral("word/document.xml");
const QString kStyles = QStringLiteral("word/styles.xml");
const QString kNumbering = QStringLiteral("word/numbering.xml");
const QString kTypes = QStringLiteral("[Content_Types].xml");
const QString kRels = QStringLiteral("_rels/.rels");
const QString kDocumentRels = QStringLiteral("word/_rels/document.xml.rels");
const QString kXmlHead = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
const QString kWNs = QStringLiteral("xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"");
const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
const QString kTypeNs = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");

// A new package has only the content types, the package relationship to word/document.xml and a
// body holding nothing but its section properties; styles and numbering are added later by save.
QHash<QString, QByteArray> newDocumentParts()
{
    QHash<QString, QByteArray> parts;
    parts[kTypes] = (kXmlHead
        + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/word/document.xml\" ContentType=\"" + kTypeNs + "document.main+xml\"/></Types>")
                        .toUtf8();
    parts[kRels] = (kXmlHead + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                               "<Relationship Id=\"rId1\" Type=\"" + kRelNs + "officeDocument\" "
                               "Target=\"word/document.xml\"/></Relationships>").toUtf8();
    parts[kDocument] = (kXmlHead + "<w:document " + kWNs + "><w:body><w:sectPr>"
                        "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1417\" w:right=\"1417\" "
                        "w:bottom=\"1417\" w:left=\"1417\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/>"
                        "</w:sectPr></w:body></w:document>").toUtf8();
    return parts;
}

// The lower-case key under which m_styleIds holds a style, matching the lower-cased w:name values
// collected by addStyles: heading level 2 gives "heading 2", an Other style its lower-cased name.
QString styleKey(const StyleName& style)
{
    switch (style.kind) {
    case StyleKind::Normal: return QStringLiteral("normal");
    case StyleKind::Heading: return QStringLiteral("heading %1").arg(style.level);
    case StyleKind::Reference: return WordCommands::kReferenceStyle.toLower();
    case StyleKind::Other: break;
    }
    return style.name.toLower();
}

QString att(const QString& name, const QString& value) { return u' ' + name + QStringLiteral("=\"") + XmlTree::escape(value) + u'"'; }

// A self-closing element whose only attribute is w:val, the form WordprocessingML uses for
// single-valued properties such as w:jc, w:sz or w:color.
QString val(const QString& element, const QString& value) { return u'<' + element + att(QStringLiteral("w:val"), value) + QStringLiteral("/>"); }

// withSize: the size even when it is the usual one (a style's look).
QString runProperties(const CharFormat& f, bool withSize = false)
{
    // Elements are added in the order the WordprocessingML rPr sequence requires (fonts, bold,
    // italic, strike, color, size, underline); moving one can make the part invalid.
    QString p;
    // One font name is set for the ASCII, high-ANSI and complex-script ranges alike.
    if (!f.fontName.isEmpty())
        p += QStringLiteral("<w:rFonts") + att(QStringLiteral("w:ascii"), f.fontName) + att(QStringLiteral("w:hAnsi"), f.fontName)
             + att(QStringLiteral("w:cs"), f.fontName) + QStringLiteral("/>");
    if (f.bold)
        p += QStringLiteral("<w:b/>");
    if (f.italic)
        p += QStringLiteral("<w:i/>");
    if (f.strikeThru)
        p += QStringLiteral("<w:strike/>");
    if (f.color)
        p += val(QStringLiteral("w:color"), QStringLiteral("%1").arg(f.color->rgb(), 6, 16, QLatin1Char('0')).toUpper());
    // The usual size is left to the paragraph's style (a heading's is larger).
    const QString size = QString::number(qRound(f.pointSize * 2));
    // w:sz counts half-points, so 10.5 pt gives "21" and 12 pt gives "24"; it is written when the
    // size differs from a default CharFormat's or when withSize asks for it.
    if (withSize || f.pointSize != CharFormat{}.pointSize)
        p += val(QStringLiteral("w:sz"), size) + val(QStringLiteral("w:szCs"), size);
    if (f.underline)
        p += val(QStringLiteral("w:u"), QStringLiteral("single"));
    // An empty format still yields an empty w:rPr element.
    return QStringLiteral("<w:rPr>") + p + QStringLiteral("</w:rPr>");
}

// One w:r per run: tabs and line breaks become w:tab and w:br between text pieces, so "a\tb" gives
// a text "a", a tab, then a text "b"; xml:space="preserve" keeps each piece's leading and trailing
// spaces.
QString runXml(const TextRun& run)
{
    QString out = QStringLiteral("<w:r>") + runProperties(run.format);
    QString piece;
    // Emits the collected characters as one w:t and empties the buffer; an empty piece emits
    // nothing, so two tabs in a row give no empty w:t between them.
    auto flush = [&] {
        if (!piece.isEmpty())
            out += QStringLiteral("<w:t xml:space=\"preserve\">") + XmlTree::escape(piece) + QStringLiteral("</w:t>");
        piece.clear();
    };
    for (const QChar c : run.text) {
        if (c == u'\t' || c == kLineBreak) {
            flush();
            out += c == u'\t' ? QStringLiteral("<w:tab/>") : QStringLiteral("<w:br/>");
        } else {
            piece += c;
        }
    }
    // Emits the text after the last tab or break.
    flush();
    return out + QStringLiteral("</w:r>");
}

// Direct paragraph formatting in the tabs, ind, jc order of the pPr sequence; with no tab stops,
// no indents and left alignment it returns an empty string.
QString paragraphProperties(const ParagraphFormat& f)
{
    QString p;
    if (!f.tabStops.isEmpty()) {
        p += QStringLiteral("<w:tabs>");
        for (int stop : f.tabStops)
            p += QStringLiteral("<w:tab w:val=\"left\" w:pos=\"%1\"/>").arg(stop);
        p += QStringLiteral("</w:tabs>");
    }
    // All three indents are written once any of them is non-zero; a negative first-line indent
    // becomes a hanging one, so -360 gives w:hanging="360".
    if (f.leftIndent || f.rightIndent || f.firstLineIndent) {
        p += QStringLiteral("<w:ind w:left=\"%1\" w:right=\"%2\"").arg(f.leftIndent).arg(f.rightIndent);
        p += f.firstLineIndent < 0 ? QStringLiteral(" w:hanging=\"%1\"/>").arg(-f.firstLineIndent)
                                   : QStringLiteral(" w:firstLine=\"%1\"/>").arg(f.firstLineIndent);
    }
    // Indexed by the alignment's integer value; the null entry for Left is never read because left
    // alignment writes no w:jc. "both" is WordprocessingML's justified alignment.
    static const char* const kJc[] = {nullptr, "center", "right", "both"};
    if (f.alignment != Alignment::Left)
        p += val(QStringLiteral("w:jc"), QLatin1String(kJc[int(f.alignment)]));
    return p;
}

// A "heading N" paragraph style numbered at list level N-1 of numId, with the same outline level:
// level 2 gives w:ilvl and w:outlineLvl 1, since arg fills both %3 markers. look supplies the run
// properties.
QString headingStyleXml(const QString& id, int level, int numId, const QString& look)
{
    return QStringLiteral("<w:style w:type=\"paragraph\" w:styleId=\"%1\"><w:name w:val=\"heading %2\"/>"
                          "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/><w:pPr><w:keepNext/>"
                          "<w:numPr><w:ilvl w:val=\"%3\"/><w:numId w:val=\"%4\"/></w:numPr>"
                          "<w:spacing w:before=\"240\" w:after=\"120\"/><w:outlineLvl w:val=\"%3\"/></w:pPr>"
                          "%5</w:style>")
        .arg(id).arg(level).arg(level - 1).arg(numId).arg(look);
}

// The w:name of the bullet abstract numbering, by which addNumbering finds it again on a later
// save.
const QString kBulletName = QStringLiteral("Velarin puces");

// The bullets of the paragraphs of a send that have one.
QString bulletXml(int abstractId)
{
    // A single level showing a bullet character, indented 720 with a hanging indent of 360.
    return QStringLiteral("<w:abstractNum w:abstractNumId=\"%1\"><w:multiLevelType w:val=\"singleLevel\"/>").arg(abstractId)
           + val(QStringLiteral("w:name"), kBulletName)
           + QStringLiteral("<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"\u2022\"/>"
                            "<w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl>"
                            "</w:abstractNum>");
}

// A nine-level decimal numbering: level i shows the numbers of levels 1 to i+1, so level 2 shows
// "%1.%2.%3.", that is 1.1.1. w:isLgl on the levels after the first keeps the parent numbers
// decimal, and the left indent grows by 144 per level from 432.
QString numberingXml(int abstractId)
{
    QString levels;
    for (int i = 0; i < 9; ++i) {
        QString text;
        for (int k = 1; k <= i + 1; ++k)
            text += QStringLiteral("%%1.").arg(k);
        // The level text holds "%1" and the like: it is joined, not substituted.
        levels += QStringLiteral("<w:lvl w:ilvl=\"%1\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/>%2")
                      .arg(i).arg(i > 0 ? QStringLiteral("<w:isLgl/>") : QString())
                  + val(QStringLiteral("w:lvlText"), text)
                  + QStringLiteral("<w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"%1\" w:hanging=\"432\"/></w:pPr></w:lvl>")
                        .arg(432 + 144 * i);
    }
    return QStringLiteral("<w:abstractNum w:abstractNumId=\"%1\"><w:multiLevelType w:val=\"multilevel\"/>").arg(abstractId)
           + val(QStringLiteral("w:name"), DocxFormat::kNumberingName) + levels + QStringLiteral("</w:abstractNum>");
}

// The element name of an entry of a relationship or content-type list, with
// the prefix of the list's own name.
QString entryName(pugi::xml_node list, const char* local)
{
    // A list named "r:Relationships" gives "r:Relationship"; an unprefixed "Types" gives the bare
    // local name, such as "Override".
    const std::string_view name = list.name();
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? QLatin1String(local)
                                           : QString::fromUtf8(name.substr(0, colon + 1)) + QLatin1String(local);
}

// Adds an entry to a relationship or content-type list unless one names the target.
// The entry is its element's local name and the rest of its markup.
bool addListEntry(QByteArray& xml, std::string_view ns, const char* key, const QString& target, const char* local,
                  const QString& rest, QString& error)
{
    // The root must be in namespace ns. An element child whose key attribute already equals target
    // counts as success with nothing added, so repeated saves keep a single entry. rest must close
    // the element, as the callers' "…/>" does.
    return XmlTree::edit(xml, [&](XmlTree& tree, QString& why) {
        const pugi::xml_node list = tree.root();
        if (XmlTree::namespaceOf(list) != ns) {
            why = QStringLiteral("la liste des parties du document est inconnue");
            return false;
        }
        const QByteArray wanted = target.toUtf8();
        for (const pugi::xml_node item : list.children())
            if (item.type() == pugi::node_element && wanted == item.attribute(key).value())
                return true;
        return tree.append(list, u'<' + entryName(list, local) + u' ' + rest, why);
    }, error);
}

// The element children of a node that have that local name in the W namespace.
template <typename Visit>
void eachW(pugi::xml_node parent, std::string_view name, Visit visit)
{
    // Matching goes by namespace rather than prefix, so a part that binds the W namespace to
    // another prefix is read the same way.
    for (const pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element && XmlTree::localName(child.name()) == name
            && XmlTree::namespaceOf(child) == XmlNs::W)
            visit(child);
}

QByteArray bytes(std::string_view text) { return QByteArray(text.data(), qsizetype(text.size())); }

// Zero when the attribute is missing or not a number, since QByteArray::toInt returns 0 on
// failure.
int wInt(pugi::xml_node element, std::string_view name) { return bytes(XmlTree::attribute(element, XmlNs::W, name)).toInt(); }

// The w:val of the last matching child, because each match overwrites value; empty when there is
// none.
std::string_view wVal(pugi::xml_node parent, std::string_view child)
{
    std::string_view value;
    eachW(parent, child, [&](pugi::xml_node c) { value = XmlTree::attribute(c, XmlNs::W, "val"); });
    return value;
}

// The root of a part of the W namespace; false when it is another element.
// Our markup uses the prefix w, which the root then declares.
bool wRoot(XmlTree& tree, std::string_view name, QString& error)
{
    if (XmlTree::localName(tree.root().name()) == name && XmlTree::namespaceOf(tree.root()) == XmlNs::W)
        return tree.declare("w", XmlNs::W, error);
    error = QStringLiteral("l'élément %1 manque").arg(QLatin1String(name.data(), qsizetype(name.size())));
    return false;
}

// The body of the document and its final section properties (null when it has none).
std::pair<pugi::xml_node, pugi::xml_node> body(const XmlTree& tree)
{
    // Only the first w:body counts. Trailing non-element nodes are skipped, and the section
    // properties are returned only when they are the body's last element; any other last element
    // leaves section null.
    pugi::xml_node found, section;
    eachW(tree.root(), "body", [&](pugi::xml_node b) { found = found ? found : b; });
    for (pugi::xml_node last = found.last_child(); last; last = last.previous_sibling()) {
        if (last.type() != pugi::node_element)
            continue;
        if (XmlTree::localName(last.name()) == "sectPr" && XmlTree::namespaceOf(last) == XmlNs::W)
            section = last;
        break;
    }
    return {found, section};
}

} // namespace

// A missing file starts a new package and sets m_new. save passes m_new on to ZipPackage::write,
// and missingStyles uses it to mark the added Normal style as the default.
bool DocxFormat::load(const QString& path, QString& error)
{
    m_new = !QFile::exists(path);
    if (m_new) {
        m_parts = newDocumentParts();
        return true;
    }
    const auto parts = ZipPackage::read(path, {kDocument, kStyles, kNumbering, kTypes, kDocumentRels}, error);
    if (!parts)
        return false;
    m_parts.clear();
    for (const ZipPart& p : *parts)
        m_parts[p.name] = p.data;
    // Styles, numbering and document relationships may be absent, since addParts creates them; a
    // package without the main part or the content types is refused.
    if (!m_parts.contains(kDocument) || !m_parts.contains(kTypes)) {
        error = QStringLiteral("Ce n'est pas un document Word (.docx).");
        return false;
    }
    XmlTree document;
    // The main part is parsed here only to check its root and body, so a bad document fails at
    // load rather than at save.
    if (!document.parse(m_parts.value(kDocument), error) || !wRoot(document, "document", error))
        return false;
    if (!body(document).first) {
        error = QStringLiteral("le corps du document manque");
        return false;
    }
    return true;
}

bool DocxFormat::addParts(QString& error)
{
    // An empty relationships list is created when the package has none, so addListEntry always has
    // a root to append to.
    if (!m_parts.contains(kDocumentRels))
        m_parts[kDocumentRels] =
            (kXmlHead + QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>")).toUtf8();
    const struct { QString name; const char* kind; const char* root; } wanted[] = {
        {kStyles, "styles", "styles"}, {kNumbering, "numbering", "numbering"}};
    for (const auto& w : wanted) {
        if (!m_parts.contains(w.name))
            m_parts[w.name] = (kXmlHead + QStringLiteral("<w:%1 %2/>").arg(QLatin1String(w.root), kWNs)).toUtf8();
        // Strips "word/": "word/styles.xml" gives the target "styles.xml", the relationship id
        // "rIdVelarinstyles" and a content type ending in "wordprocessingml.styles+xml".
        const QString file = w.name.mid(5);
        if (!addListEntry(m_parts[kTypes], XmlNs::Types, "PartName", u'/' + w.name, "Override",
                          QStringLiteral("PartName=\"/%1\" ContentType=\"%2%3+xml\"/>")
                              .arg(w.name, kTypeNs, QLatin1String(w.kind)), error)
            || !addListEntry(m_parts[kDocumentRels], XmlNs::Relationships, "Target", file, "Relationship",
                             QStringLiteral("Id=\"rIdVelarin%1\" Type=\"%2%1\" Target=\"%3\"/>")
                                 .arg(QLatin1String(w.kind), kRelNs, file), error))
            return false;
    }
    return true;
}

// The numbering that the heading 1 style of the document uses, when it numbers
// "1.": the one a send added before, even after another program renamed it.
int DocxFormat::headingNumbering() const
{
    XmlTree styles;
    QString ignored;
    // A styles part that does not parse, or that has no numbered heading 1, yields -1.
    if (!styles.parse(m_parts.value(kStyles), ignored))
        return -1;
    int numId = -1;
    eachW(styles.root(), "style", [&](pugi::xml_node style) {
        // The name match is case-insensitive through ASCII lower-casing; when several numPr
        // elements match, the last one seen wins.
        if (bytes(wVal(style, "name")).toLower() != "heading 1")
            return;
        eachW(style, "pPr", [&](pugi::xml_node p) {
            eachW(p, "numPr", [&](pugi::xml_node n) { numId = bytes(wVal(n, "numId")).toInt(); });
        });
    });
    // numId 0 means "no numbering" in WordprocessingML, so only positive ids count.
    return numId > 0 ? numId : -1;
}

bool DocxFormat::addNumbering(QString& error)
{
    const int styleNum = headingNumbering();
    return XmlTree::edit(m_parts[kNumbering], [&](XmlTree& tree, QString& why) {
        if (!wRoot(tree, "numbering", why))
            return false;
        const pugi::xml_node root = tree.root();
        QHash<QByteArray, int> abstractByName;
        QSet<int> decimal; // abstract numberings that number their first level "1."
        QHash<int, int> abstractOfNum;
        int maxAbstract = 0, maxNum = 0;
        pugi::xml_node firstNum;
        // First pass: the highest abstract id, each abstract's name (a repeated name keeps its
        // last id), and the abstracts whose level 0 is decimal "%1.".
        eachW(root, "abstractNum", [&](pugi::xml_node a) {
            const int id = wInt(a, "abstractNumId");
            maxAbstract = qMax(maxAbstract, id);
            abstractByName.insert(bytes(wVal(a, "name")), id);
            eachW(a, "lvl", [&](pugi::xml_node l) {
                if (wInt(l, "ilvl") == 0 && wVal(l, "numFmt") == "decimal" && wVal(l, "lvlText") == "%1.")
                    decimal.insert(id);
            });
        });
        // Second pass: the highest numId, the abstract behind each num, and the first w:num,
        // before which new abstract definitions are inserted.
        eachW(root, "num", [&](pugi::xml_node n) {
            firstNum = firstNum ? firstNum : n;
            const int id = wInt(n, "numId");
            maxNum = qMax(maxNum, id);
            abstractOfNum.insert(id, bytes(wVal(n, "abstractNumId")).toInt());
        });
        // The numbering of that name, made when missing; its numId.
        auto ensure = [&](const QString& name, QString (*definition)(int), int& numId) {
            // Reuses a num whose abstract carries that name, and gives a named abstract that has
            // no num a new num. Otherwise a new abstract and num take ids one above the highest
            // seen: with abstracts 0 and 3 and nums up to 4, they get abstract 4 and numId 5.
            const int abstractId = abstractByName.value(name.toUtf8(), -1);
            if (abstractId >= 0 && abstractOfNum.key(abstractId, -1) >= 0) {
                numId = abstractOfNum.key(abstractId);
                return true;
            }
            numId = ++maxNum;
            const int newAbstract = abstractId >= 0 ? abstractId : ++maxAbstract;
            abstractOfNum.insert(numId, newAbstract);
            // Abstract definitions come before the numberings that use them.
            return (abstractId >= 0 || tree.append(root, definition(newAbstract), why, firstNum))
                   && tree.append(root, QStringLiteral("<w:num w:numId=\"%1\"><w:abstractNumId w:val=\"%2\"/></w:num>")
                                            .arg(numId).arg(newAbstract), why);
        };
        // An own headings numbering is used unless heading 1 already uses a num whose abstract
        // starts "1." and no kNumberingName abstract exists. Example: heading 1 on numId 3, whose
        // abstract has a decimal "%1." level 0, makes m_numId 3 and adds nothing for headings. A
        // styleNum of -1 is never in abstractOfNum, so it takes the own numbering.
        const bool headings = abstractByName.contains(kNumberingName.toUtf8())
                              || !abstractOfNum.contains(styleNum) || !decimal.contains(abstractOfNum.value(styleNum));
        if (!headings)
            m_numId = styleNum;
        // The bullet numbering is ensured on every save, so m_bulletNumId is set whenever this
        // returns true.
        return (!headings || ensure(kNumberingName, numberingXml, m_numId)) && ensure(kBulletName, bulletXml, m_bulletNumId);
    }, error);
}

bool DocxFormat::addStyles(QString& error)
{
    return XmlTree::edit(m_parts[kStyles], [&](XmlTree& tree, QString& why) {
        if (!wRoot(tree, "styles", why))
            return false;
        // m_styleIds is rebuilt on each save. ids gathers the ids of styles of every type so that
        // new ids avoid them; only paragraph styles with an id enter m_styleIds, and the first
        // style with a given lower-cased name wins.
        m_styleIds.clear();
        QSet<QString> ids;
        eachW(tree.root(), "style", [&](pugi::xml_node style) {
            const QString id = QString::fromUtf8(XmlTree::attribute(style, XmlNs::W, "styleId"));
            ids.insert(id);
            const QString name = QString::fromUtf8(wVal(style, "name")).toLower();
            if (XmlTree::attribute(style, XmlNs::W, "type") == "paragraph" && !id.isEmpty() && !m_styleIds.contains(name))
                m_styleIds.insert(name, id);
        });
        return tree.append(tree.root(), missingStyles(ids), why);
    }, error);
}

QString DocxFormat::missingStyles(QSet<QString>& ids)
{
    // Returns the wanted id, or the wanted id followed by the first free number from 2: with
    // "Normal" taken, "Normal2"; with "Heading1" taken, "Heading12". The chosen id is reserved in
    // ids so later styles cannot take it.
    auto freeId = [&](const QString& wanted) {
        QString candidate = wanted;
        for (int n = 2; ids.contains(candidate); ++n)
            candidate = wanted + QString::number(n);
        ids.insert(candidate);
        return candidate;
    };
    QString added;
    if (!m_styleIds.contains(QStringLiteral("normal"))) {
        m_styleIds[QStringLiteral("normal")] = freeId(QStringLiteral("Normal"));
        // Marked as the default paragraph style only in a new document; its usual look is 12 pt
        // (w:sz 24).
        added += QStringLiteral("<w:style w:type=\"paragraph\"%1 w:styleId=\"%2\"><w:name w:val=\"Normal\"/><w:qFormat/>"
                                "<w:pPr><w:spacing w:after=\"120\"/></w:pPr>%3</w:style>")
                     .arg(m_new ? QStringLiteral(" w:default=\"1\"") : QString(), m_styleIds[QStringLiteral("normal")],
                          look(QStringLiteral("normal"), QStringLiteral("<w:rPr><w:sz w:val=\"24\"/></w:rPr>")));
    }
    for (int level = 1; level <= 9; ++level) {
        const QString key = QStringLiteral("heading %1").arg(level);
        if (!m_styleIds.contains(key)) {
            m_styleIds[key] = freeId(QStringLiteral("Heading%1").arg(level));
            // Sizes are in half-points: levels 1 to 3 get 16, 14 and 13 pt and the others 12 pt,
            // all bold, unless look supplies the style's own look.
            static const int kSizes[] = {32, 28, 26, 24, 24, 24, 24, 24, 24};
            // Passes m_numId, so the added heading styles are numbered with the numbering
            // addNumbering chose.
            added += headingStyleXml(m_styleIds[key], level, m_numId,
                                     look(key, QStringLiteral("<w:rPr><w:b/><w:sz w:val=\"%1\"/></w:rPr>").arg(kSizes[level - 1])));
        }
    }
    const QString reference = WordCommands::kReferenceStyle.toLower();
    if (!m_styleIds.contains(reference)) {
        // A custom paragraph style, italic, grey and 9 pt by default, named by
        // WordCommands::kReferenceStyle and keyed by the lower-case form that styleKey also uses.
        m_styleIds[reference] = freeId(QStringLiteral("ReferencesIdee"));
        added += QStringLiteral("<w:style w:type=\"paragraph\" w:customStyle=\"1\" w:styleId=\"%1\">").arg(m_styleIds[reference])
                 + val(QStringLiteral("w:name"), WordCommands::kReferenceStyle)
                 + QStringLiteral("<w:basedOn w:val=\"Normal\"/><w:qFormat/>")
                 + look(reference, QStringLiteral("<w:rPr><w:i/><w:color w:val=\"555555\"/><w:sz w:val=\"18\"/></w:rPr>"))
                 + QStringLiteral("</w:style>");
    }
    return added;
}

QString DocxFormat::look(const QString& key, const QString& usual) const
{
    // withSize is true, so a given look keeps its point size even when it equals the default.
    return m_looks.contains(key) ? runProperties(m_looks.value(key), true) : usual;
}

QString DocxFormat::paragraphXml(const ComposedParagraph& p) const
{
    // A style the document does not map, such as an Other style it does not contain, falls back to
    // Normal.
    QString key = styleKey(p.style);
    if (!m_styleIds.contains(key))
        key = QStringLiteral("normal");
    QString props = val(QStringLiteral("w:pStyle"), m_styleIds.value(key));
    // A numbered heading uses list level level-1 of m_numId. An unnumbered one sets numId 0, which
    // switches off the numbering its style carries. Bullets apply only to paragraphs that are not
    // headings.
    if (p.style.kind == StyleKind::Heading)
        props += p.numbered ? QStringLiteral("<w:numPr><w:ilvl w:val=\"%1\"/><w:numId w:val=\"%2\"/></w:numPr>")
                                  .arg(p.style.level - 1).arg(m_numId)
                            : QStringLiteral("<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"0\"/></w:numPr>");
    else if (p.format.bullet)
        props += QStringLiteral("<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"%1\"/></w:numPr>").arg(m_bulletNumId);
    // Direct formatting follows pStyle and numPr, keeping the pPr element order.
    props += paragraphProperties(p.format);
    QString out = QStringLiteral("<w:p><w:pPr>") + props + QStringLiteral("</w:pPr>");
    for (const TextRun& run : p.runs)
        out += runXml(run);
    return out + QStringLiteral("</w:p>");
}

bool DocxFormat::save(const QString& path, const ComposedText& text, QString& error)
{
    // The order matters: addParts creates the parts the other two edit, and addNumbering sets
    // m_numId before addStyles writes it into new heading styles.
    if (!addParts(error) || !addNumbering(error) || !addStyles(error))
        return false;
    QString added;
    // All paragraphs are built before the document is edited; they go before the final w:sectPr so
    // that the section properties stay the body's last element.
    for (const ComposedParagraph& p : text.paragraphs())
        added += paragraphXml(p);
    if (!XmlTree::edit(m_parts[kDocument], [&](XmlTree& tree, QString& why) {
            if (!wRoot(tree, "document", why))
                return false;
            const auto [found, finalSection] = body(tree);
            if (!found) {
                why = QStringLiteral("le corps du document manque");
                return false;
            }
            return tree.append(found, added, why, finalSection);
        }, error))
        return false;
    QList<ZipPart> parts;
    // Content types come first, then the relationships and parts, each only when held in m_parts;
    // for a new document that includes _rels/.rels from newDocumentParts.
    for (const QString& name : {kTypes, kRels, kDocumentRels, kDocument, kStyles, kNumbering})
        if (m_parts.contains(name))
            parts.append(ZipPart{name, m_parts.value(name)});
    return ZipPackage::write(path, parts, m_new, error);
}

} // namespace velarin
