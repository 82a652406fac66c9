/*
 * Gives each BaseOpening test a Session whose profile and state live under one temporary root,
 * then drives openings and inspects what they left behind. SetUp points XDG_STATE_HOME into that
 * root before building the Session. It builds the BaseOpening on top of the Session and the
 * recording views. TearDown destroys them in reverse order and restores the variable afterwards.
 */
#pragma once
// A session with a private profile and state directory, base directories made on
// demand, a directory dialog that answers from a queue and windows that record
// what an opening asked of them.
#include "core/shell/Session.h"
#include "core/storage/base/BaseOpening.h"
#include "core/storage/base/BaseStack.h"
#include "support/ScriptedInteraction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>
#include <optional>

namespace velarin::test {

struct RecordingViews : BaseOpeningViews {
    // Only menu, query, window and close events are appended, in order, and tests compare the
    // whole list. Caption, protection names, commands and order are kept in their own fields
    // instead.
    QStringList calls;
    QString caption;
    QueryMenuItems queries;
    QStringList protection;
    // Left empty until showEditCommands runs, so a test can tell "not called" apart from false.
    std::optional<bool> readOnlyCommands;
    QString order;

    // The bool is formatted as 0 or 1, which gives entries such as "prepare 0" and "menus 1".
    void prepareMenus(bool exclusive) override { calls << QStringLiteral("prepare %1").arg(exclusive); }
    void clearQueryMenus() override { calls << QStringLiteral("clearQueries"); }
    void closeSecondaryWindows() override { calls << QStringLiteral("closeWindows"); }
    void buildQueryMenus(const QueryMenuItems& items) override { queries = items; calls << QStringLiteral("queries"); }
    void setMainCaption(const QString& text) override { caption = text; }
    void applyMenuSet(bool complete) override { calls << QStringLiteral("menus %1").arg(complete); }
    void fillProtectionList(const QStringList& names) override { protection = names; }
    void showEditCommands(bool readOnly) override { readOnlyCommands = readOnly; }
    void setIdeaListOrder(const QString& text) override { order = text; }
    void showObjectMenu(bool shown) override { calls << QStringLiteral("object %1").arg(shown); }
    void clearImportLists() override { calls << QStringLiteral("importLists"); }
    void baseClosed() override { calls << QStringLiteral("closed"); }
};

// Each choice is a directory with its modes; none means "Annuler".
struct Choice {
    QString directory;
    bool exclusive = false;
    bool readOnly = false;
};

struct ScriptedDialog : BaseDirectoryDialog {
    // Consumed from the front, one entry per display. A nullopt entry, or an empty queue, answers
    // as a cancel.
    std::deque<std::optional<Choice>> choices;
    QStringList proposed; // the directory shown at each display

    bool choose(QString& directory, bool& exclusive, bool& readOnly) override
    {
        // Recorded before any answer is taken, so cancelled displays are listed too.
        proposed << directory;
        if (choices.empty())
            return false;
        const std::optional<Choice> next = choices.front();
        choices.pop_front();
        if (!next)
            return false;
        directory = next->directory;
        exclusive = next->exclusive;
        readOnly = next->readOnly;
        return true;
    }
};

class BaseOpeningFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // Saved so that TearDown can put back whatever the test process had before.
        m_savedState = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", root.filePath(QStringLiteral("state")).toUtf8());
        // Built only after the variable is set, so the Session's state files land under root.
        session.emplace(ui, clock, root.filePath(QStringLiteral("config/velarin.ini")));
        opening.emplace(*session, views);
    }

    void TearDown() override
    {
        // The opening holds a reference to the session, so it has to go first.
        opening.reset();
        session.reset();
        qputenv("XDG_STATE_HOME", m_savedState);
    }

    // A directory holding a standard base, with the settings text given.
    QString makeBase(const QString& name, const QByteArray& ini = {})
    {
        const QString dir = root.filePath(name);
        QDir().mkpath(dir);
        BaseStack stack(ui, clock);
        // EXPECT rather than ASSERT, because this helper returns a value. A failure is recorded
        // and the directory is still returned.
        EXPECT_TRUE(stack.createStandardBase(QDir(dir).filePath(QStringLiteral("IDEES.MDB"))));
        // Without ini text, no settings file is written and the opening reads its defaults.
        if (!ini.isEmpty())
            writeFile(QDir(dir).filePath(QStringLiteral("IDEES.ini")), ini);
        return dir;
    }

    // An ASSERT here leaves only this helper, not the test that called it.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // force is passed straight through. Tests pass true to reopen a directory that would otherwise
    // count as already open.
    bool openAt(const QString& dir, bool force = false)
    {
        session->setBaseDirectory(dir);
        return opening->openBaseAndLoadOptions(force);
    }

    QTemporaryDir root;
    ScriptedInteraction ui;
    ManualClock clock{45000.5};
    // Held in optionals so that construction can wait until SetUp and destruction can happen in a
    // fixed order in TearDown.
    std::optional<Session> session;
    RecordingViews views;
    std::optional<BaseOpening> opening;

private:
    QByteArray m_savedState;
};

} // namespace velarin::test
