/*
 * Implements XmlTree on a pugixml document. edit parses the bytes, runs the caller's change on the
 * tree, writes it with bytes, and replaces the input only when check reads the result back with a
 * second reader. Lookups resolve a prefix by climbing parents for its xmlns declaration, so find
 * and attribute match on namespace and local name rather than the prefix as written. Parsing and
 * fragment appends share one set of flags, so whitespace, comments and attribute text survive the
 * round trip.
 */
#include "core/textprod/XmlTree.h"

#include "core/textprod/XmlText.h"

#include <QXmlStreamReader>

#include <sstream>
#include <string>

namespace velarin {

namespace {

// Everything is kept, spaces between elements too; attribute values keep
// their characters as written.
constexpr unsigned kParse = (pugi::parse_full | pugi::parse_ws_pcdata) & ~pugi::parse_wconv_attribute;

// Empty for an unprefixed name; otherwise the part before the first colon, e.g. "w:p" gives "w".
std::string_view prefixOf(std::string_view qualifiedName)
{
    const auto colon = qualifiedName.find(':');
    return colon == std::string_view::npos ? std::string_view() : qualifiedName.substr(0, colon);
}

// The attribute that declares the prefix: an empty prefix gives xmlns (the default namespace), "w"
// gives xmlns:w.
std::string declaration(std::string_view prefix)
{
    return prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
}

bool sameName(pugi::xml_node element, std::string_view ns, std::string_view name)
{
    return element.type() == pugi::node_element && XmlTree::localName(element.name()) == name
           && XmlTree::namespaceOf(element) == ns;
}

} // namespace

bool XmlTree::edit(QByteArray& xml, const std::function<bool(XmlTree&, QString&)>& change, QString& error)
{
    XmlTree tree;
    // change runs only on a parsed tree; when it fails, xml is untouched and change's own error
    // stands.
    if (!tree.parse(xml, error) || !change(tree, error))
        return false;
    QByteArray edited = tree.bytes();
    // The written bytes must pass a second, independent reader before they replace the input.
    if (!check(edited, error))
        return false;
    xml = std::move(edited);
    return true;
}

bool XmlTree::parse(const QByteArray& xml, QString& error)
{
    const pugi::xml_parse_result result = m_doc.load_buffer(xml.constData(), size_t(xml.size()), kParse);
    // A buffer that parses but holds no element, such as a lone comment, is refused too.
    if (!result || !root()) {
        error = QStringLiteral("le XML est illisible (octet %1)").arg(qint64(result.offset));
        return false;
    }
    return true;
}

std::string_view XmlTree::localName(std::string_view qualifiedName)
{
    const auto colon = qualifiedName.find(':');
    return colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1);
}

std::string_view XmlTree::namespaceOf(pugi::xml_node element, std::string_view qualifiedName)
{
    // An empty qualifiedName asks for the element's own namespace; an unprefixed element name then
    // looks up the default xmlns.
    const bool ofAttribute = !qualifiedName.empty();
    const std::string_view prefix = prefixOf(ofAttribute ? qualifiedName : std::string_view(element.name()));
    if (ofAttribute && prefix.empty())
        return {}; // an attribute without prefix belongs to no namespace
    const std::string name = declaration(prefix);
    // The nearest element declaring the prefix wins; the climb stops at the document node, and the
    // view returned points into the tree's attribute text.
    for (pugi::xml_node n = element; n && n.type() == pugi::node_element; n = n.parent())
        if (const pugi::xml_attribute a = n.attribute(name.c_str()))
            return a.value();
    return {};
}

std::string_view XmlTree::attribute(pugi::xml_node element, std::string_view ns, std::string_view name)
{
    // The first matching attribute wins: for "w:val" on an element under xmlns:w = W, attribute(e,
    // W, "val") returns its value.
    for (const pugi::xml_attribute a : element.attributes())
        if (localName(a.name()) == name && namespaceOf(element, a.name()) == ns)
            return a.value();
    return {};
}

pugi::xml_node XmlTree::find(std::string_view ns, std::string_view name, pugi::xml_node from) const
{
    // The starting element is tested first because find_node searches only its descendants.
    const pugi::xml_node top = from ? from : m_doc.document_element();
    if (sameName(top, ns, name))
        return top;
    return top.find_node([&](pugi::xml_node n) { return sameName(n, ns, name); });
}

bool XmlTree::declare(const char* prefix, std::string_view ns, QString& error)
{
    const std::string name = declaration(prefix);
    // Only the root's own declaration is consulted or added.
    pugi::xml_attribute a = root().attribute(name.c_str());
    if (!a) {
        root().append_attribute(name.c_str()).set_value(std::string(ns).c_str());
        return true;
    }
    if (a.value() == ns)
        return true;
    error = QStringLiteral("le préfixe %1 y désigne un autre espace de noms").arg(QLatin1String(prefix));
    return false;
}

bool XmlTree::append(pugi::xml_node element, const QString& markup, QString& error, pugi::xml_node before)
{
    if (markup.isEmpty())
        return true;
    const QByteArray utf8 = markup.toUtf8();
    // The last child before the append marks where the new nodes begin.
    const pugi::xml_node last = element.last_child();
    if (!element.append_buffer(utf8.constData(), size_t(utf8.size()), kParse | pugi::parse_fragment)) {
        error = QStringLiteral("le texte ajouté n'est pas du XML valide");
        return false;
    }
    if (!before)
        return true;
    // The new children follow `last`: they move, in order, before `before`.
    for (pugi::xml_node n = last ? last.next_sibling() : element.first_child(); n && n != before;) {
        // next is read first because insert_move_before takes n out of its place in the sibling
        // chain.
        const pugi::xml_node next = n.next_sibling();
        element.insert_move_before(n, before);
        n = next;
    }
    return true;
}

QByteArray XmlTree::bytes() const
{
    std::ostringstream out;
    // format_raw adds no indentation or line breaks, and format_no_declaration writes no <?xml?>
    // line, so the layout stays as parsed.
    m_doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    const std::string text = out.str();
    return QByteArray(text.data(), qsizetype(text.size()));
}

bool XmlTree::check(const QByteArray& xml, QString& error)
{
    // With namespace processing on, QXmlStreamReader also fails on a prefix that no element
    // declares.
    QXmlStreamReader reader(xml);
    while (!reader.atEnd() && !reader.hasError())
        reader.readNext();
    if (!reader.hasError())
        return true;
    error = QStringLiteral("le XML écrit serait illisible (ligne %1)").arg(reader.lineNumber());
    return false;
}

QString XmlTree::escape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    // Forbidden characters are dropped first; the four markup characters then become entities, fit
    // for element content or a double-quoted attribute.
    for (const QChar c : xmlText(text)) {
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

} // namespace velarin
