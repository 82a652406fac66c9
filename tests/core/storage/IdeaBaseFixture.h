#pragma once
// An IdeaBase on a temporary base directory, talking through scripted answers.
#include "core/storage/BaseSchema.h"
#include "core/storage/BaseStack.h"
#include "support/ScriptedInteraction.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velarin::test {

class IdeaBaseFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        base.setBaseDirectory(dir.path());
        file = dir.filePath(QStringLiteral("IDEES.MDB"));
    }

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

    QTemporaryDir dir;
    QString file;
    ScriptedInteraction ui;
    ManualClock clock{45000.5};
    BaseStack stack{ui, clock};
    Engine& engine = *stack.engine;
    ErrorReporter& errors = stack.errors;
    StatusIndicator& status = stack.status;
    IdeaBase& base = stack.base;
};

} // namespace velarin::test
