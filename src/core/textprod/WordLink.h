#pragma once
// The conversation with the word processor, as the program holds it during one
// send: started on a document, execute strings passed whole, rich text handed
// over through the clipboard's rich-text format, then ended.  The document
// composer answers it inside the program; the live link drives the person's
// LibreOffice.
#include <QString>

namespace velarin {

class WordLink {
public:
    virtual ~WordLink() = default;

    // Starts the conversation with application on the document.  False with a
    // French description of the fault; noAnswer is set when no application
    // answered under that name.
    virtual bool start(const QString& application, const QString& document, QString& error,
                       bool& noAnswer) = 0;
    // Passes one execute string; false with the description of the fault.
    virtual bool execute(const QString& command, QString& error) = 0;
    // Puts rich text (RTF) on the clipboard that the paste command reads.
    virtual bool putRichText(const QString& rtf) = 0;
    // Ends the conversation (nothing when none is going on); false with the
    // description of the fault when the document could not be written.
    virtual bool end(QString& error) = 0;
    // A failed command may be tried again once the person has seen why (the
    // partner reconnects, or opens the document again); false when a failure
    // is final.
    virtual bool retryable() const = 0;
};

} // namespace velarin
