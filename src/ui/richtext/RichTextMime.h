#pragma once
// Rich text on the clipboard and in drag and drop: RTF under the MIME types
// that word processors offer and read (LibreOffice: text/rtf and
// text/richtext), beside plain text.
#include "core/richtext/RichDocument.h"

#include <QStringList>

#include <optional>

class QMimeData;

namespace velarin {

class RichTextMime {
public:
    static const QStringList& rtfTypes();
    // Puts the RTF under every RTF type, and the plain text.
    static void setRichText(QMimeData& data, const QString& rtf, const QString& plainText);
    // The document of the first RTF type that holds RTF; none when there is none.
    static std::optional<RichDocument> richText(const QMimeData& data);
    static bool hasRichText(const QMimeData& data);
};

} // namespace velarin
