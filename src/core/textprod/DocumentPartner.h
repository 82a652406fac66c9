#pragma once
// The word processor that answers a send: the person's LibreOffice, through
// the live link, when the document is open there for this person and the
// send-to dialog's "Insérer dans le document ouvert dans LibreOffice" is
// checked; the document composer, which writes the file, otherwise (and
// always when the office helper is not installed).  A document that another
// person or computer holds open keeps the composer's refusal.
#include "core/textprod/DocumentComposer.h"
#include "core/textprod/LiveWordLink.h"
#include "core/textprod/SendOptions.h"

#include <memory>

namespace velarin {

class DocumentPartner : public WordLink {
public:
    // helperProgram: the office helper; empty when none is installed.
    DocumentPartner(const QString& helperProgram, OfficeStartWait& wait, OfficeLaunch launch = OfficeLaunch::forThisUser());

    // The options of the sender whose choice of inserting live is followed
    // (until then, the usual options).
    void follow(const SendOptions& options) { m_options = &options; }

    bool start(const QString& application, const QString& document, QString& error, bool& noAnswer) override;
    bool execute(const QString& command, QString& error) override { return m_active->execute(command, error); }
    bool putRichText(const QString& rtf) override { return m_active->putRichText(rtf); }
    bool end(QString& error) override { return m_active->end(error); }
    bool retryable() const override { return m_active->retryable(); }

    // The live link answers the document.
    bool liveFor(const QString& document);
    // The document brought up in LibreOffice; false, with the reason, when the
    // live link is not installed or failed (the desktop's program shows it then).
    bool bringUp(const QString& document, QString& error);
    bool liveAvailable() const { return m_helper.available(); }

private:
    static inline const SendOptions kUsual{};
    const SendOptions* m_options = &kUsual;
    OfficeHelper m_helper;
    DocumentComposer m_composer;
    LiveWordLink m_live;
    WordLink* m_active = &m_composer;
};

} // namespace velarin
