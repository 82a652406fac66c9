#pragma once
// The senders of text to the word processor: the current idea, the ideas of the
// idea list and those of a plan in plan order, each through one link opened on
// the target document (created from the default document when missing) and
// closed at the end.  The document that the last link used is the current
// document.
#include "core/textprod/IdeaToSend.h"
#include "core/textprod/SendOptions.h"

#include <QStringList>

#include <functional>

namespace velarin {

class PlanDocument;
class Session;
class WordLink;

// A directory and a file name chosen in the send-to dialog; empty when cancelled.
struct SendTarget {
    QString directory;
    QString name;
    bool chosen() const { return !name.isEmpty(); }
    QString path() const { return directory + u'/' + name; }
};

// What the senders ask of the rest of the program; every call is answered.
class SendHost {
public:
    virtual ~SendHost() = default;
    // Saves the shown idea and keeps editing it (before a single idea is sent).
    virtual void saveCurrentIdea() = 0;
    // Goes to the idea (the windows follow it); false when it cannot be reached.
    virtual bool reachIdea(const QString& identifier) = 0;
    // The shown idea as a send reads it.
    virtual IdeaToSend currentIdea() = 0;
    // The entry of the idea list being sent becomes its current entry.
    virtual void selectListEntry(int index) = 0;
    // The send-to dialog "Envoyer à ...".
    virtual SendTarget chooseSendTarget() = 0;
    // A link opened: the main window leaves its maximised size.
    virtual void linkOpened() = 0;
    // Shows the written document in the desktop's program for it.
    virtual void openDocument(const QString& path) = 0;
};

// The two pairs of options of the plan window's "E&xpansion du texte".
struct ExpansionOptions {
    bool wholePlan = false; // "Tout le &plan"; otherwise "&Expansé seulement"
    bool fromFirst = false; // "A partir du &premier paragraphe"; otherwise the current line
};

class TextSender {
public:
    TextSender(Session& session, WordLink& link, SendHost& host) : m_session(session), m_link(link), m_host(host) {}

    static inline const QString kProvisionalDocument = QStringLiteral("PROV.DOC");

    SendOptions options;
    QString currentDocument = kProvisionalDocument;
    // Told of each idea sent, with its level.
    std::function<void(const IdeaToSend&, int)> onIdeaSent;

    bool openWordLink(const QString& document);
    // Ends the link; false when the document could not be written (reported).
    bool closeWordLink();
    bool sendIdea(int level);

    bool sendCurrentIdea(const QString& document);
    bool sendIdeaList(const QString& document, const QStringList& identifiers);
    // hasContent: the plan holds a real idea.
    bool sendPlan(const PlanDocument& plan, bool hasContent, const ExpansionOptions& expansion,
                  const QString& document);
    // The floating bar's Word button: the current document (the plan's own
    // when it is still the provisional one), written and shown.
    bool bringUpDocument(const QString& planName);

    // The plan's document: its file name cut before the first "." with ".DOC";
    // "PROV.DOC" for the plan of start-up or a name without a point.
    static QString defaultDocumentName(const QString& planName);
    // A bare name lies in the base directory.
    QString documentPath(const QString& document) const;
    static bool planHasIdeas(const PlanDocument& plan);

private:
    bool documentReady(const QString& document);
    bool startLink(const QString& document);
    QString defaultDocument() const;

    Session& m_session;
    WordLink& m_link;
    SendHost& m_host;
};

} // namespace velarin
