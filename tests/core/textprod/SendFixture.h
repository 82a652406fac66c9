/*
 * A session on a temporary base directory, a link that records each command a TextSender passes
 * and can forward it, and a host that serves ideas from a hash. SendFixture wires them together:
 * members are declared so that dir, ui and clock exist before session, and link and host before
 * sender, since later initializers use them.
 */
#pragma once
// A session whose base directory is a temporary folder, a link that records
// what a send passes, and a program that knows a few ideas.
#include "core/richtext/RtfToText.h"
#include "core/shell/Session.h"
#include "core/textprod/DocumentComposer.h"
#include "core/textprod/TextSender.h"
#include "core/textprod/WordLink.h"
#include "support/ScriptedInteraction.h"

#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Declared in Qt's namespace so that gtest finds it by argument-dependent lookup and prints a
// QString as quoted text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace velarin::test {

// Records each execute string; a pasted rich text is recorded as "paste: " and
// its plain text.  Passes everything on to the composer when given one.
class RecordingLink : public WordLink {
public:
    QStringList sent;
    // Null means record only, and every method then reports success.
    WordLink* next = nullptr;
    // The last rich text put, so that a paste command can be recorded as its plain text.
    QString clipboard;

    bool start(const QString& application, const QString& document, QString& error, bool& noAnswer) override
    {
        sent << QStringLiteral("start ") + application + u'|' + document;
        noAnswer = false;
        return !next || next->start(application, document, error, noAnswer);
    }
    bool execute(const QString& command, QString& error) override
    {
        // A command containing "CollageSpécial" is recorded as "paste: " and the text of the last
        // rich text put.
        sent << (command.contains(u"CollageSpécial") ? QStringLiteral("paste: ") + RtfToText(clipboard) : command);
        return !next || next->execute(command, error);
    }
    bool putRichText(const QString& rtf) override
    {
        clipboard = rtf;
        return !next || next->putRichText(rtf);
    }
    bool end(QString& error) override
    {
        sent << QStringLiteral("end");
        return !next || next->end(error);
    }
    // Without a next link nothing can be retried.
    bool retryable() const override { return next && next->retryable(); }
};

class FakeSendHost : public SendHost {
public:
    QHash<QString, IdeaToSend> ideas;
    QString current;
    QStringList reached;
    QStringList opened;
    SendTarget target;
    // Counts calls to saveCurrentIdea.
    int saves = 0;

    void add(const QString& id, const QString& title, const QString& text)
    {
        IdeaToSend idea;
        idea.identifier = id;
        idea.title = title;
        idea.text = text;
        idea.protectionName = QStringLiteral("Non protégé");
        ideas.insert(id, idea);
    }
    void saveCurrentIdea() override { ++saves; }
    // Unknown identifiers fail and leave the current idea unchanged; each success is also appended
    // to `reached`.
    bool reachIdea(const QString& identifier) override
    {
        if (!ideas.contains(identifier))
            return false;
        current = identifier;
        reached << identifier;
        return true;
    }
    // When no idea was reached, or the identifier is unknown, a default IdeaToSend comes back.
    IdeaToSend currentIdea() override { return ideas.value(current); }
    void selectListEntry(int) override {}
    SendTarget chooseSendTarget() override { return target; }
    void linkOpened() override {}
    void openDocument(const QString& path) override { opened << path; }
};

class SendFixture : public ::testing::Test {
protected:
    // The base directory is set through the session and directly in its state.
    SendFixture()
    {
        session.setBaseDirectory(dir.path());
        session.state.baseDirectory = dir.path();
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    ScriptedInteraction ui;
    ManualClock clock;
    Session session{ui, clock, dir.filePath(QStringLiteral("velarin.conf"))};
    FakeSendHost host;
    DocumentComposer composer;
    RecordingLink link;
    TextSender sender{session, link, host};
};

} // namespace velarin::test
