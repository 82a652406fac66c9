#pragma once
// An IdeaBase on a temporary base directory, talking through scripted answers.
// The standard base is a file there, or, for the suites run on both engines
// (IdeaBaseOnBothTest), a database of its own on the test server.
#include "core/storage/base/BaseSchema.h"
#include "core/storage/base/BaseStack.h"
#include "support/Backends.h"
#include "support/ScriptedInteraction.h"
#include "support/ServerBase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velarin::test {

class IdeaBaseFixture : public ::testing::Test {
protected:
    virtual Backend backend() const { return Backend::File; }

    // Derived fixtures return at once when this skips the test (IsSkipped()).
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        base.setBaseDirectory(dir.path());
        file = dir.filePath(QStringLiteral("IDEES.MDB"));
        if (backend() == Backend::Server) {
            server = ServerBase::make();
            if (!server)
                GTEST_SKIP() << "VELARIN_TEST_PG absent : pas de serveur de bases d'essai";
            file = server->connect();
            useServer(base, file);
        }
    }

public:
    // Points a base at a database of the server through its connection string.
    static void useServer(IdeaBase& b, const QString& connect)
    {
        IdeaBaseSettings s = b.settings();
        s.connect = connect;
        b.setSettings(s);
    }
    // The server's connection string; empty for a base file.
    QString serverConnect() const { return server ? server->connect() : QString(); }

protected:

    void createStandard() { ASSERT_TRUE(stack.createStandardBase(file)); }

    void openStandard()
    {
        createStandard();
        ASSERT_TRUE(base.openIdeaBase());
        ui.messages.clear();
    }

    void addIdea(const QString& cluq, const FieldValue& dteMaj = {}, const QString& analyse = QStringLiteral("???"))
    {
        base.database()->execute(QStringLiteral("PARAMETERS c Text, d DateTime, a Text; "
                                                "INSERT INTO Idée (Cluq, Titre, Texte, DteMaj, Analyse) "
                                                "VALUES (c, 'Titre', 'Texte', d, a)"),
                                 {cluq, dteMaj, analyse});
    }

    // Fills the open base with 300 ideas, closes it and overwrites a page in
    // the middle of their rows, as a failing disk does.
    void damageRows()
    {
        for (int i = 0; i < kDamagedRowsIdeas; ++i)
            addIdea(QStringLiteral("%1").arg(i + 0x100, 0, 16).toUpper(), 45000.0 + i, QString(600, QLatin1Char('K')));
        base.closeIdeaBase();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        ASSERT_GT(size, 40 * 4096);
        f.seek((size / 4096 / 2) * 4096);
        f.write(QByteArray(4096, '\x11'));
    }
    static constexpr int kDamagedRowsIdeas = 300;

    QTemporaryDir dir;
    std::unique_ptr<ServerBase> server;
    QString file; // the base file, or the server's connection string
    ScriptedInteraction ui;
    ManualClock clock{45000.5};
    BaseStack stack{ui, clock};
    Engine& engine = *stack.engine;
    ErrorReporter& errors = stack.errors;
    StatusIndicator& status = stack.status;
    IdeaBase& base = stack.base;
};

// The tests of what an idea base does alike on both engines, run on each.
class IdeaBaseOnBothTest : public IdeaBaseFixture, public ::testing::WithParamInterface<Backend> {
protected:
    Backend backend() const override { return GetParam(); }
};

} // namespace velarin::test
