#pragma once
// The live link: the conversation of a send held with the person's running
// LibreOffice, through the office helper.  Each execute string becomes one
// request on the document's insertion point (where the person's cursor
// stands); rich text is inserted from RTF without the clipboard.  When the
// office or the document goes away, the failed command may be tried again:
// LibreOffice is reached (or started) again, the document opened again, and
// only the commands not yet carried out are sent, so nothing arrives twice.
#include "core/textprod/OfficeHelper.h"
#include "core/textprod/OfficeStart.h"
#include "core/textprod/WordCommands.h"
#include "core/textprod/WordLink.h"

#include <QList>

#include <optional>

namespace velarin {

class LiveWordLink : public WordLink {
public:
    LiveWordLink(OfficeHelper& helper, OfficeLaunch launch, OfficeStartWait& wait)
        : m_helper(helper), m_launch(std::move(launch)), m_wait(wait)
    {
    }

    bool start(const QString& application, const QString& document, QString& error, bool& noAnswer) override;
    bool execute(const QString& command, QString& error) override;
    bool putRichText(const QString& rtf) override;
    bool end(QString& error) override;
    bool retryable() const override { return true; }

    // The document's window comes forward; a closed document is opened in LibreOffice.
    bool show(const QString& document, QString& error);
    // The office already reached in this run holds the document open.
    bool listsDocument(const QString& document);

    // The requests that carry out a step; rich is the text of a paste.
    static QList<OfficeMessage> requestsFor(const WordCommand& command, const QString& rich);
    // The office's programmatic name of a style of a send: "Heading N" for
    // "titre N", "Standard" for "Normal", other names as they are.
    static QString officeStyle(const QString& name);

private:
    // Reaches the office, starting it when none listens; false with the reason.
    bool reach(QString& error);
    // An office listens on the pipe (and the helper is joined to it).
    bool listening();
    // Starts LibreOffice listening on the pipe and waits, the person able to
    // give up, until it listens or the time allowed has passed.
    bool launchAndWait(QString& error);
    bool ask(const QString& verb, const QString& text, QString& error);

    OfficeHelper& m_helper;
    OfficeLaunch m_launch;
    OfficeStartWait& m_wait;
    QString m_document;
    QString m_rich;
    bool m_attached = false;
    bool m_lost = false; // the office or the document went away since the last command
    // The command that failed after some of its requests were carried out.
    struct Partial {
        QString command;
        QString rich;
        qsizetype done = 0;
    } m_partial;
};

} // namespace velarin
