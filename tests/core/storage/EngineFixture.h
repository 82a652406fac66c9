#pragma once
// A fresh base file in a temporary directory, with a small table of people.
#include "core/storage/DbError.h"
#include "core/storage/Engine.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velarin::test {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("IDEES.MDB"));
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
    QString path;
    std::unique_ptr<Engine> ownEngine = makeEngine();
    Engine& engine = *ownEngine;
    std::unique_ptr<Database> db;
};

} // namespace velarin::test

// Readable QStrings in the messages of failed checks.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
