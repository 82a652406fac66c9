#pragma once
// Small edits of the XML parts of a document, keeping every character of what
// is there: the places of elements are found with QXmlStreamReader and new
// markup is inserted at them.
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

#include <QList>

#include <functional>
#include <utility>

namespace velarin {

// Where an element stands in the text.
struct XmlSpot {
    qsizetype startBegin = -1; // its start tag
    qsizetype startEnd = -1;
    qsizetype endBegin = -1;   // its end tag; equal to startEnd for an empty element "<a/>"
    QString qualifiedName;
    bool found() const { return startBegin >= 0; }
};

class XmlEdit {
public:
    // Reads every token, telling the visitor where the token begins.  False with
    // a French description when the text is not well-formed XML.
    static bool scan(const QString& xml, const std::function<void(QXmlStreamReader&, qsizetype)>& visit,
                     QString& error);
    // The first element of that namespace and local name (its depth when depth >= 0).
    static bool locate(const QString& xml, QStringView ns, QStringView name, XmlSpot& spot, QString& error,
                       int depth = -1);
    // Inserts markup at the end of the element's content (an empty element
    // "<a/>" is opened and closed around it).
    static void appendInside(QString& xml, const XmlSpot& spot, const QString& markup);
    // Declares on the root element each prefix of `wanted` (prefix, namespace)
    // that it does not declare yet, so that markup using them can be added.
    static bool declarePrefixes(QString& xml, const QList<std::pair<QString, QString>>& wanted, QString& error);
    // Text and attribute values escaped for XML.
    static QString escape(QStringView text);
};

namespace XmlNs {
inline constexpr QStringView W = u"http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr QStringView Office = u"urn:oasis:names:tc:opendocument:xmlns:office:1.0";
inline constexpr QStringView Text = u"urn:oasis:names:tc:opendocument:xmlns:text:1.0";
inline constexpr QStringView Style = u"urn:oasis:names:tc:opendocument:xmlns:style:1.0";
} // namespace XmlNs

} // namespace velarin
