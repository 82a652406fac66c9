#include "core/textprod/DocxFormat.h"

#include "core/textprod/ComposedText.h"
#include "core/textprod/WordCommands.h"
#include "core/textprod/XmlEdit.h"

#include <QFile>
#include <QSet>

namespace velarin {

const QString DocxFormat::kNumberingName = QStringLiteral("Velarin titres");

namespace {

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

QString att(const QString& name, const QString& value) { return u' ' + name + QStringLiteral("=\"") + XmlEdit::escape(value) + u'"'; }

QString val(const QString& element, const QString& value) { return u'<' + element + att(QStringLiteral("w:val"), value) + QStringLiteral("/>"); }

// withSize: the size even when it is the usual one (a style's look).
QString runProperties(const CharFormat& f, bool withSize = false)
{
    QString p;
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
    if (withSize || f.pointSize != CharFormat{}.pointSize)
        p += val(QStringLiteral("w:sz"), size) + val(QStringLiteral("w:szCs"), size);
    if (f.underline)
        p += val(QStringLiteral("w:u"), QStringLiteral("single"));
    return QStringLiteral("<w:rPr>") + p + QStringLiteral("</w:rPr>");
}

QString runXml(const TextRun& run)
{
    QString out = QStringLiteral("<w:r>") + runProperties(run.format);
    QString piece;
    auto flush = [&] {
        if (!piece.isEmpty())
            out += QStringLiteral("<w:t xml:space=\"preserve\">") + XmlEdit::escape(piece) + QStringLiteral("</w:t>");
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
    flush();
    return out + QStringLiteral("</w:r>");
}

QString paragraphProperties(const ParagraphFormat& f)
{
    QString p;
    if (!f.tabStops.isEmpty()) {
        p += QStringLiteral("<w:tabs>");
        for (int stop : f.tabStops)
            p += QStringLiteral("<w:tab w:val=\"left\" w:pos=\"%1\"/>").arg(stop);
        p += QStringLiteral("</w:tabs>");
    }
    if (f.leftIndent || f.rightIndent || f.firstLineIndent) {
        p += QStringLiteral("<w:ind w:left=\"%1\" w:right=\"%2\"").arg(f.leftIndent).arg(f.rightIndent);
        p += f.firstLineIndent < 0 ? QStringLiteral(" w:hanging=\"%1\"/>").arg(-f.firstLineIndent)
                                   : QStringLiteral(" w:firstLine=\"%1\"/>").arg(f.firstLineIndent);
    }
    static const char* const kJc[] = {nullptr, "center", "right", "both"};
    if (f.alignment != Alignment::Left)
        p += val(QStringLiteral("w:jc"), QLatin1String(kJc[int(f.alignment)]));
    return p;
}

QString headingStyleXml(const QString& id, int level, int numId, const QString& look)
{
    return QStringLiteral("<w:style w:type=\"paragraph\" w:styleId=\"%1\"><w:name w:val=\"heading %2\"/>"
                          "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/><w:pPr><w:keepNext/>"
                          "<w:numPr><w:ilvl w:val=\"%3\"/><w:numId w:val=\"%4\"/></w:numPr>"
                          "<w:spacing w:before=\"240\" w:after=\"120\"/><w:outlineLvl w:val=\"%3\"/></w:pPr>"
                          "%5</w:style>")
        .arg(id).arg(level).arg(level - 1).arg(numId).arg(look);
}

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

// Adds an element to a relationship or content-type list unless one names the target.
void addListEntry(QString& xml, QStringView list, const QString& target, const QString& entry, QString& error)
{
    XmlSpot spot;
    if (xml.contains(u'"' + target + u'"') || !XmlEdit::locate(xml, list == u"Types"
            ? QStringView(u"http://schemas.openxmlformats.org/package/2006/content-types")
            : QStringView(u"http://schemas.openxmlformats.org/package/2006/relationships"), list, spot, error))
        return;
    XmlEdit::appendInside(xml, spot, entry);
}

} // namespace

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
    XmlSpot body;
    if (!m_parts.contains(kDocument) || !m_parts.contains(kTypes)) {
        error = QStringLiteral("Ce n'est pas un document Word (.docx).");
        return false;
    }
    return XmlEdit::locate(part(kDocument), XmlNs::W, u"body", body, error);
}

bool DocxFormat::addParts(QString& error)
{
    QString types = part(kTypes);
    QString rels = m_parts.contains(kDocumentRels)
        ? part(kDocumentRels)
        : kXmlHead + QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>");
    const struct { QString name; const char* kind; const char* root; } wanted[] = {
        {kStyles, "styles", "styles"}, {kNumbering, "numbering", "numbering"}};
    for (const auto& w : wanted) {
        if (!m_parts.contains(w.name))
            m_parts[w.name] = (kXmlHead + QStringLiteral("<w:%1 %2/>").arg(QLatin1String(w.root), kWNs)).toUtf8();
        const QString file = w.name.mid(5);
        addListEntry(types, u"Types", u'/' + w.name,
                     QStringLiteral("<Override PartName=\"/%1\" ContentType=\"%2%3+xml\"/>")
                         .arg(w.name, kTypeNs, QLatin1String(w.kind)), error);
        addListEntry(rels, u"Relationships", file,
                     QStringLiteral("<Relationship Id=\"rIdVelarin%1\" Type=\"%2%1\" Target=\"%3\"/>")
                         .arg(QLatin1String(w.kind), kRelNs, file), error);
    }
    m_parts[kTypes] = types.toUtf8();
    m_parts[kDocumentRels] = rels.toUtf8();
    return error.isEmpty();
}

bool DocxFormat::addNumbering(QString& error)
{
    QString xml = part(kNumbering);
    QHash<QString, int> abstractByName;
    QHash<int, int> numByAbstract;
    int maxAbstract = 0, maxNum = 0, current = -1, currentNum = -1;
    qsizetype firstNum = -1;
    const bool ok = XmlEdit::scan(xml, [&](QXmlStreamReader& r, qsizetype begin) {
        if (!r.isStartElement() || r.namespaceUri() != XmlNs::W)
            return;
        const QString v = r.attributes().value(XmlNs::W.toString(), QStringLiteral("val")).toString();
        if (r.name() == u"abstractNum") {
            current = r.attributes().value(XmlNs::W.toString(), QStringLiteral("abstractNumId")).toInt();
            maxAbstract = qMax(maxAbstract, current);
        } else if (r.name() == u"name" && current >= 0) {
            abstractByName.insert(v, current);
        } else if (r.name() == u"num") {
            if (firstNum < 0)
                firstNum = begin;
            currentNum = r.attributes().value(XmlNs::W.toString(), QStringLiteral("numId")).toInt();
            maxNum = qMax(maxNum, currentNum);
            current = -1;
        } else if (r.name() == u"abstractNumId" && currentNum >= 0) {
            numByAbstract.insert(v.toInt(), currentNum);
        }
    }, error);
    if (!ok)
        return false;
    const int abstractId = abstractByName.value(kNumberingName, -1);
    if (abstractId >= 0 && numByAbstract.contains(abstractId)) {
        m_numId = numByAbstract.value(abstractId);
        return true;
    }
    XmlSpot root;
    if (!XmlEdit::locate(xml, XmlNs::W, u"numbering", root, error))
        return false;
    m_numId = maxNum + 1;
    const int newAbstract = abstractId >= 0 ? abstractId : maxAbstract + 1;
    XmlEdit::appendInside(xml, root, QStringLiteral("<w:num w:numId=\"%1\"><w:abstractNumId w:val=\"%2\"/></w:num>")
                                         .arg(m_numId).arg(newAbstract));
    if (abstractId < 0) {
        // Abstract definitions come before the numberings that use them.
        if (firstNum >= 0)
            xml.insert(firstNum, numberingXml(newAbstract));
        else
            xml.insert(xml.indexOf(QStringLiteral("<w:num w:numId=\"%1\"").arg(m_numId)), numberingXml(newAbstract));
    }
    m_parts[kNumbering] = xml.toUtf8();
    return true;
}

bool DocxFormat::addStyles(QString& error)
{
    QString xml = part(kStyles);
    m_styleIds.clear();
    QString id;
    QSet<QString> ids;
    bool paragraphStyle = false;
    if (!XmlEdit::scan(xml, [&](QXmlStreamReader& r, qsizetype) {
            if (!r.isStartElement() || r.namespaceUri() != XmlNs::W)
                return;
            const auto a = r.attributes();
            if (r.name() == u"style") {
                id = a.value(XmlNs::W.toString(), QStringLiteral("styleId")).toString();
                ids.insert(id);
                paragraphStyle = a.value(XmlNs::W.toString(), QStringLiteral("type")) == u"paragraph";
            } else if (r.name() == u"name" && paragraphStyle && !id.isEmpty()) {
                m_styleIds.insert(a.value(XmlNs::W.toString(), QStringLiteral("val")).toString().toLower(), id);
                id.clear();
            }
        }, error))
        return false;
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
        added += QStringLiteral("<w:style w:type=\"paragraph\"%1 w:styleId=\"%2\"><w:name w:val=\"Normal\"/><w:qFormat/>"
                                "<w:pPr><w:spacing w:after=\"120\"/></w:pPr>%3</w:style>")
                     .arg(m_new ? QStringLiteral(" w:default=\"1\"") : QString(), m_styleIds[QStringLiteral("normal")],
                          look(QStringLiteral("normal"), QStringLiteral("<w:rPr><w:sz w:val=\"24\"/></w:rPr>")));
    }
    for (int level = 1; level <= 9; ++level) {
        const QString key = QStringLiteral("heading %1").arg(level);
        if (!m_styleIds.contains(key)) {
            m_styleIds[key] = freeId(QStringLiteral("Heading%1").arg(level));
            static const int kSizes[] = {32, 28, 26, 24, 24, 24, 24, 24, 24};
            added += headingStyleXml(m_styleIds[key], level, m_numId,
                                     look(key, QStringLiteral("<w:rPr><w:b/><w:sz w:val=\"%1\"/></w:rPr>").arg(kSizes[level - 1])));
        }
    }
    const QString reference = WordCommands::kReferenceStyle.toLower();
    if (!m_styleIds.contains(reference)) {
        m_styleIds[reference] = freeId(QStringLiteral("ReferencesIdee"));
        added += QStringLiteral("<w:style w:type=\"paragraph\" w:customStyle=\"1\" w:styleId=\"%1\">").arg(m_styleIds[reference])
                 + val(QStringLiteral("w:name"), WordCommands::kReferenceStyle)
                 + QStringLiteral("<w:basedOn w:val=\"Normal\"/><w:qFormat/>")
                 + look(reference, QStringLiteral("<w:rPr><w:i/><w:color w:val=\"555555\"/><w:sz w:val=\"18\"/></w:rPr>"))
                 + QStringLiteral("</w:style>");
    }
    XmlSpot root;
    if (!XmlEdit::locate(xml, XmlNs::W, u"styles", root, error))
        return false;
    XmlEdit::appendInside(xml, root, added);
    m_parts[kStyles] = xml.toUtf8();
    return true;
}

QString DocxFormat::look(const QString& key, const QString& usual) const
{
    return m_looks.contains(key) ? runProperties(m_looks.value(key), true) : usual;
}

QString DocxFormat::paragraphXml(const ComposedParagraph& p) const
{
    QString key = styleKey(p.style);
    if (!m_styleIds.contains(key))
        key = QStringLiteral("normal");
    QString props = val(QStringLiteral("w:pStyle"), m_styleIds.value(key));
    if (p.style.kind == StyleKind::Heading)
        props += p.numbered ? QStringLiteral("<w:numPr><w:ilvl w:val=\"%1\"/><w:numId w:val=\"%2\"/></w:numPr>")
                                  .arg(p.style.level - 1).arg(m_numId)
                            : QStringLiteral("<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"0\"/></w:numPr>");
    props += paragraphProperties(p.format);
    QString out = QStringLiteral("<w:p><w:pPr>") + props + QStringLiteral("</w:pPr>");
    for (const TextRun& run : p.runs)
        out += runXml(run);
    return out + QStringLiteral("</w:p>");
}

bool DocxFormat::save(const QString& path, const ComposedText& text, QString& error)
{
    if (!addParts(error) || !addNumbering(error) || !addStyles(error))
        return false;
    QString document = part(kDocument);
    XmlSpot body;
    qsizetype finalSection = -1;
    int depth = 0;
    if (!XmlEdit::scan(document, [&](QXmlStreamReader& r, qsizetype begin) {
            if (r.isStartElement()) {
                ++depth;
                if (depth == 2 && r.name() == u"body") {
                    body.startBegin = begin;
                    body.startEnd = qsizetype(r.characterOffset());
                    body.qualifiedName = r.qualifiedName().toString();
                } else if (depth == 3 && body.endBegin < 0) {
                    finalSection = r.name() == u"sectPr" ? begin : -1;
                }
            } else if (r.isEndElement()) {
                if (depth == 2 && r.name() == u"body")
                    body.endBegin = begin;
                --depth;
            }
        }, error) || !body.found()) {
        if (error.isEmpty())
            error = QStringLiteral("le corps du document manque");
        return false;
    }
    QString added;
    for (const ComposedParagraph& p : text.paragraphs())
        added += paragraphXml(p);
    if (finalSection >= 0)
        document.insert(finalSection, added);
    else
        XmlEdit::appendInside(document, body, added);
    m_parts[kDocument] = document.toUtf8();

    QList<ZipPart> parts;
    for (const QString& name : {kTypes, kRels, kDocumentRels, kDocument, kStyles, kNumbering})
        if (m_parts.contains(name))
            parts.append(ZipPart{name, m_parts.value(name)});
    return ZipPackage::write(path, parts, m_new, error);
}

} // namespace velarin
