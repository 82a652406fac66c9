#pragma once
// The word processor inside the program: it answers the link under "WINWORD",
// carries out each execute string on the document of the conversation, and
// writes the document when the conversation ends (.docx and .odt natively,
// RTF for other names).  A document it cannot read is never touched.
#include "core/textprod/ComposedText.h"
#include "core/textprod/DocumentFormat.h"
#include "core/textprod/WordLink.h"

#include <memory>

namespace velarin {

class DocumentComposer : public WordLink {
public:
    bool start(const QString& application, const QString& document, QString& error, bool& noAnswer) override;
    bool execute(const QString& command, QString& error) override;
    bool putRichText(const QString& rtf) override;
    bool end(QString& error) override;
    bool retryable() const override { return false; }

    // A new document holding only the styles of a send (the default document
    // of a new base); false with a French description.  Given an RTF model
    // document, the styles take the looks of the model's styles of a send.
    static bool writeEmptyDocument(const QString& path, QString& error, const QString& rtfModel = QString());
    // The lock file that LibreOffice keeps beside a document it has open.
    static QString lockFileOf(const QString& path);

private:
    // The document a symbolic link names; the path itself when it is no link.
    static QString linkedDocument(const QString& path);
    // A lock file of LibreOffice or an owner file of Word stands beside it.
    static bool openElsewhere(const QString& path);
    // False, with a French description of the cause, when the document must not
    // be written: open in a word processor, or read-only for this person.
    static bool writable(const QString& path, QString& error);

    QString m_document;
    std::unique_ptr<DocumentFormat> m_format;
    ComposedText m_text;
    QString m_clipboard;
};

} // namespace velarin
