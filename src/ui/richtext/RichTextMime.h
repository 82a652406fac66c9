#pragma once
// Rich text on the clipboard and in drag and drop: RTF under the MIME types
// that word processors offer and read (LibreOffice: text/rtf and
// text/richtext), and HTML (text/html) for browsers, mail programs and web
// editors, beside plain text.
#include "core/richtext/RichDocument.h"

#include <QStringList>

#include <optional>

class QMimeData;

namespace velarin {

class RichTextMime {
public:
    static const QStringList& rtfTypes();
    // Puts the RTF under every RTF type, the same text as HTML, and the plain text.
    static void setRichText(QMimeData& data, const QString& rtf, const QString& plainText);
    // The document of the first RTF type that holds RTF; without RTF, the
    // document of the HTML when it keeps the plain text's letters; none else.
    static std::optional<RichDocument> richText(const QMimeData& data);
    // Whether RTF or HTML is there (HTML is not read to tell).
    static bool hasRichText(const QMimeData& data);
};

} // namespace velarin
