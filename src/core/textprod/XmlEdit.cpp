/*
 * Edits XML as a raw string, so every character outside the inserted markup stays as it was. scan
 * hands each QXmlStreamReader token to a visitor together with the offset where the token starts;
 * locate and declarePrefixes turn these offsets into positions, and appendInside and
 * declarePrefixes insert at them. A spot's offsets shift with any earlier insertion, so locate
 * must run again after an edit.
 */
#include "core/textprod/XmlEdit.h"

namespace velarin {

bool XmlEdit::scan(const QString& xml, const std::function<void(QXmlStreamReader&, qsizetype)>& visit,
                   QString& error)
{
    QXmlStreamReader reader(xml);
    // A token starts where the reader stopped after the previous one, so the first token starts at
    // 0.
    qsizetype begin = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            break;
        visit(reader, begin);
        begin = qsizetype(reader.characterOffset());
    }
    if (reader.hasError()) {
        error = QStringLiteral("XML illisible, ligne %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
        return false;
    }
    return true;
}

bool XmlEdit::declarePrefixes(QString& xml, const QList<std::pair<QString, QString>>& wanted, QString& error)
{
    QStringList declared;
    qsizetype rootEnd = -1;
    if (!scan(xml, [&](QXmlStreamReader& r, qsizetype) {
            // Only the root's declarations count; those on inner elements are not seen.
            if (rootEnd >= 0 || !r.isStartElement())
                return;
            for (const QXmlStreamNamespaceDeclaration& d : r.namespaceDeclarations())
                declared << d.prefix().toString();
            rootEnd = qsizetype(r.characterOffset());
        }, error))
        return false;
    if (rootEnd < 1)
        return true;
    QString added;
    for (const auto& [prefix, uri] : wanted)
        if (!declared.contains(prefix))
            added += QStringLiteral(" xmlns:%1=\"%2\"").arg(prefix, uri);
    // Before the ">" (or "/>") that closes the root's start tag.
    const qsizetype at = xml.at(rootEnd - 1) == u'>' && rootEnd >= 2 && xml.at(rootEnd - 2) == u'/' ? rootEnd - 2 : rootEnd - 1;
    // Example: <doc/> wanting (w, W) gives <doc xmlns:w="..."/>; when nothing is missing, an empty
    // string is inserted.
    xml.insert(at, added);
    return true;
}

bool XmlEdit::locate(const QString& xml, QStringView ns, QStringView name, XmlSpot& spot, QString& error,
                     int depth)
{
    spot = {};
    int level = 0;
    int openLevel = -1;
    // The root is depth 1. For <a/> the reader gives a start token and an end token with nothing
    // between them, so endBegin equals startEnd.
    const bool ok = scan(xml, [&](QXmlStreamReader& r, qsizetype begin) {
        if (r.isStartElement()) {
            ++level;
            if (!spot.found() && r.namespaceUri() == ns && r.name() == name && (depth < 0 || level == depth)) {
                spot.startBegin = begin;
                spot.startEnd = qsizetype(r.characterOffset());
                spot.qualifiedName = r.qualifiedName().toString();
                openLevel = level;
            }
        } else if (r.isEndElement()) {
            if (level == openLevel && spot.endBegin < 0)
                spot.endBegin = begin;
            --level;
        }
    }, error);
    if (ok && !spot.found())
        error = QStringLiteral("l'élément %1 manque").arg(name.toString());
    return ok && spot.found();
}

void XmlEdit::appendInside(QString& xml, const XmlSpot& spot, const QString& markup)
{
    // Example: <a x="1"/> with markup <b/> becomes <a x="1"><b/></a>. An element written <a></a>
    // also has endBegin equal to startEnd, but it takes the plain insert before </a>.
    if (spot.endBegin == spot.startEnd && xml.mid(spot.startEnd - 2, 2) == u"/>") {
        QString open = xml.mid(spot.startBegin, spot.startEnd - spot.startBegin);
        open.chop(2);
        xml.replace(spot.startBegin, spot.startEnd - spot.startBegin,
                    open + u'>' + markup + QStringLiteral("</") + spot.qualifiedName + u'>');
        return;
    }
    xml.insert(spot.endBegin, markup);
}

QString XmlEdit::escape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        default:
            // Other control characters below 0x20, carriage return included, are dropped.
            if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n')
                out += c;
        }
    }
    return out;
}

} // namespace velarin
