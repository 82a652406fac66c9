#pragma once
// A kind of document file that the composer writes: what is in the file is
// read first and kept, the composed text is appended to it, and the styles and
// numbering it needs are added when missing.  A new document is made from a
// template of the kind, so both roads are the same.
#include "core/richtext/RichDocument.h"

#include <QHash>
#include <QString>

#include <memory>

namespace velarin {

class ComposedText;

// The character look of the styles of a send in another document, by key:
// "normal", "heading N", "références idée".
using StyleLooks = QHash<QString, CharFormat>;

class DocumentFormat {
public:
    virtual ~DocumentFormat() = default;
    // Reads the document at path (a new one when the file does not exist);
    // false, with a French description, when it cannot be read.
    virtual bool load(const QString& path, QString& error) = 0;
    // Writes what was read with the text appended; the previous file stays
    // whole on failure.
    virtual bool save(const QString& path, const ComposedText& text, QString& error) = 0;

    // By extension: ".docx", ".odt", anything else RTF (".rtf", ".DOC").
    static std::unique_ptr<DocumentFormat> forFile(const QString& path);

    // The styles of a send that this document adds take these looks.
    void takeStyles(const StyleLooks& looks) { m_looks = looks; }

protected:
    StyleLooks m_looks;
};

} // namespace velarin
