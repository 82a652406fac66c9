#pragma once
// A fresh base with a small table of people: a file in a temporary directory,
// or, for the tests run on both engines (BackendTest), a database of its own on
// the test server.  Server tests are skipped when no test server is named.
#include "support/Backends.h"
#include "support/ServerBase.h"

#include "core/storage/DbError.h"
#include "core/storage/Engine.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velarin::test {

class EngineFixture : public ::testing::Test {
protected:
    virtual Backend backend() const { return Backend::File; }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("IDEES.MDB"));
        if (backend() == Backend::Server) {
            server = ServerBase::make();
            if (!server)
                GTEST_SKIP() << "VELARIN_TEST_PG absent : pas de serveur de bases d'essai";
            path = server->connect();
        }
        db = engine.createDatabase(path, QStringLiteral(";LANGID=0x0809;CP=1252;COUNTRY=0"));
        TableDef t;
        t.name = QStringLiteral("Personne");
        t.fields = {{QStringLiteral("Code"), FieldType::Text, 8},
                    {QStringLiteral("Nom"), FieldType::Text, 24},
                    {QStringLiteral("Note"), FieldType::Memo, 0},
                    {QStringLiteral("Age"), FieldType::Integer, 0},
                    {QStringLiteral("Vu"), FieldType::Date, 0}};
        t.indexes = {{QStringLiteral("Nom"), {QStringLiteral("Nom")}, false, false},
                     {QStringLiteral("SYSCode"), {QStringLiteral("Code")}, true, true}};
        db->createTable(t);
    }

    void TearDown() override
    {
        db.reset();
        server.reset();
    }

    // How the base is opened again: the file, or the server's connection string.
    OpenOptions opening(bool exclusive = false, bool readOnly = false) const
    {
        return {exclusive, readOnly, server ? server->connect() : QString()};
    }

    void addPerson(const QString& code, const FieldValue& name, const FieldValue& age = {})
    {
        auto c = db->openTable(QStringLiteral("Personne"));
        c->addNew();
        c->setValue(QStringLiteral("Code"), code);
        c->setValue(QStringLiteral("Nom"), name);
        c->setValue(QStringLiteral("Age"), age);
        c->update();
    }

    // The error number thrown by f, 0 when it succeeds.
    template <typename F> static int errorOf(F f)
    {
        try {
            f();
        } catch (const DbError& e) {
            return e.number();
        }
        return 0;
    }

    QTemporaryDir dir;
    QString path; // the file, or the server's connection string
    std::unique_ptr<ServerBase> server;
    std::unique_ptr<Engine> ownEngine = makeEngine();
    Engine& engine = *ownEngine;
    std::unique_ptr<Database> db;
};

// The tests of what both engines do alike, run on each.
class BackendTest : public EngineFixture, public ::testing::WithParamInterface<Backend> {
protected:
    Backend backend() const override { return GetParam(); }
};

} // namespace velarin::test

// Readable QStrings in the messages of failed checks.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
