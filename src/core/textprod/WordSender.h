#pragma once
// Sends ideas on an open word-processor link: for each idea a heading paragraph
// (its title), its text and, on request, a block of references and a linked
// object, as execute strings in the spelling of the configured Word version.
#include "core/textprod/IdeaToSend.h"
#include "core/textprod/SendOptions.h"
#include "core/textprod/WordCommands.h"

namespace velarin {

class ErrorReporter;
class WordLink;

class WordSender {
public:
    WordSender(WordLink& link, ErrorReporter& reporter, const SendOptions& options, QString version)
        : m_link(link), m_reporter(reporter), m_options(options), m_version(std::move(version))
    {
    }

    // Sends the idea at a level (0 for a single idea, the plan level for a plan
    // line); false when a step failed.
    bool sendIdea(const IdeaToSend& idea, int level);

    // The steps, each reporting its own failure.  A partner that can try a
    // command again asks Retry/Cancel; Cancel ends the idea's send.
    bool sendCommand(const QString& command);
    bool pasteRich(const QString& text);
    bool sendTitle(const QString& title, int level, const QString& protectionName);
    bool sendText(const QString& text);

    // "[" + initials + "] ": the initials of the protection level's words when
    // the protection option is on and the level is not "ND".
    QString titlePrefix(const QString& protectionName) const;
    // The reference block of an idea; empty when nothing is asked or found.
    QString referenceBlock(const IdeaToSend& idea) const;

private:
    bool step(WordStep step, const QString& argument = {});

    WordLink& m_link;
    ErrorReporter& m_reporter;
    const SendOptions& m_options;
    QString m_version;
    bool m_gaveUp = false;
};

// Rich text (RTF) of a title or text, rich or plain, with plain text added
// before and after its words.
QString richTextWith(const QString& richOrPlain, const QString& before, const QString& after = {});

} // namespace velarin
