#pragma once
// A base directory with a standard base and an outline file in it, for the
// tests that start the whole program on an outline.
#include "core/ideas/Protection.h"
#include "core/plans/PlanWriter.h"
#include "core/richtext/RtfToText.h"
#include "core/storage/base/BaseStack.h"
#include "core/storage/Database.h"
#include "core/storage/base/IdeaBase.h"
#include "support/ScriptedInteraction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace velarin::test {

// The base of a directory, with scripted answers.
struct BaseOfDirectory {
    explicit BaseOfDirectory(const QString& dir) { stack.base.setBaseDirectory(dir); }

    ScriptedInteraction ui;
    ManualClock clock{45000.5};
    BaseStack stack{ui, clock};
};

struct OutlineBase {
    QTemporaryDir root;
    QString dir = root.filePath("projet");
    QString outline = dir + "/chapitre.pln";

    OutlineBase()
    {
        makeBase(dir, [](Database& db) {
            // The outline's idea is in the base, stored unlocked: an idea
            // without protection flags shows locked.
            const QString flags = Protection::scrambledFlags(ProtectionFlags{0, false, false, true}.pack(),
                                                             Protection::kProgramKeySetting.defaultValue.toString());
            db.execute("PARAMETERS f Text; INSERT INTO Idée (Cluq, Titre, Texte, Analyse, SYSProtFlags) "
                       "VALUES ('1A2B', 'Première partie', ' ', 'PARTIE', f)",
                       {flags});
        });
        QFile file(outline);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(PlanWriter::write({PlanLine{"1A2B", "Première partie", 0, true}}, 0));
    }

    // A standard base in directory, with what fill writes into it.
    static void makeBase(const QString& directory, const std::function<void(Database&)>& fill)
    {
        QDir().mkpath(directory);
        BaseOfDirectory opened(directory);
        EXPECT_TRUE(opened.stack.createStandardBase(directory + "/IDEES.MDB"));
        IdeaBase& base = opened.stack.base;
        EXPECT_TRUE(base.openIdeaBase());
        fill(*base.database());
        base.closeIdeaBase();
    }

    // The plain title stored for the outline's idea.
    QString storedTitle() const
    {
        BaseOfDirectory opened(dir);
        IdeaBase& base = opened.stack.base;
        EXPECT_TRUE(base.openIdeaBase());
        const auto rows = base.database()->openSnapshot("SELECT Titre FROM Idée WHERE Cluq = '1A2B'");
        return rows->rows().empty() ? QString() : RtfToText(rows->rows()[0][0].toString());
    }
};

} // namespace velarin::test
