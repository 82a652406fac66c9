#pragma once
// Rich text as HTML, the form in which browsers, mail programs and Qt programs
// offer formatted text: read into the program's rich-text model (fonts, sizes,
// bold, italic, underline, colours, paragraphs, lists), and the model written
// as HTML for web editors.
#include "core/richtext/RichDocument.h"

#include <optional>

namespace velarin {

class RichTextHtml {
public:
    static QString write(const RichDocument& document);
    // The document that the HTML shows.  None when it shows no text, when it
    // would lose letters of the plain text that came with it (a fragment that
    // is not well-formed), or when it is nested too deeply to be read at once:
    // the plain text serves then.  Text without a font of its own has an empty
    // font name; text without a size has 12 points.
    static std::optional<RichDocument> read(const QString& html, const QString& plainText);
};

} // namespace velarin
