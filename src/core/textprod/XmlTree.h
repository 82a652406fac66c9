#pragma once
// An XML part of a document held as a tree (pugixml), so that new markup goes
// between elements wherever the other program put its line breaks, indents and
// prefixes, and everything the program does not know is written back as it was
// read: comments, processing instructions, spaces between elements.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <pugixml.hpp>

#include <functional>
#include <string_view>

namespace velarin {

class XmlTree {
public:
    // Reads the part, lets `change` edit its tree and writes the tree back into
    // the part once it reads again as XML; the part is left as it was when one
    // of them fails (false, with a French description).
    static bool edit(QByteArray& xml, const std::function<bool(XmlTree&, QString&)>& change, QString& error);

    // False, with a French description, when the text is not well-formed XML.
    bool parse(const QByteArray& xml, QString& error);
    pugi::xml_node root() const { return m_doc.document_element(); }
    // The first element of that namespace and local name under `from` (the
    // whole tree when null), in document order.
    pugi::xml_node find(std::string_view ns, std::string_view name, pugi::xml_node from = {}) const;
    // The namespace and the local name of an element, or of an attribute of it.
    static std::string_view namespaceOf(pugi::xml_node element, std::string_view qualifiedName = {});
    static std::string_view localName(std::string_view qualifiedName);
    // The value of the attribute of that namespace and local name; empty when missing.
    static std::string_view attribute(pugi::xml_node element, std::string_view ns, std::string_view name);
    // Declares the prefix on the root when it is not declared yet; false when the
    // document gives the prefix another namespace.
    bool declare(const char* prefix, std::string_view ns, QString& error);
    // Markup (elements and text, prefixes as declared on the root) added at the
    // end of the element, or before `before`, a child of it.
    bool append(pugi::xml_node element, const QString& markup, QString& error, pugi::xml_node before = {});
    // The text of the tree, written back without any change of layout.
    QByteArray bytes() const;

    // Checks that a part as it will be written reads back as XML with every
    // prefix declared; false with a French description.
    static bool check(const QByteArray& xml, QString& error);
    // Text and attribute values escaped for XML; characters XML cannot hold are dropped.
    static QString escape(QStringView text);

private:
    pugi::xml_document m_doc;
};

namespace XmlNs {
inline constexpr std::string_view W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr std::string_view Office = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
inline constexpr std::string_view Text = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
inline constexpr std::string_view Style = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
inline constexpr std::string_view Fo = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
inline constexpr std::string_view Manifest = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";
inline constexpr std::string_view Types = "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr std::string_view Relationships = "http://schemas.openxmlformats.org/package/2006/relationships";
} // namespace XmlNs

} // namespace velarin
