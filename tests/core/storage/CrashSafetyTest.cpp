// A program killed while saving or compacting leaves a base that opens,
// passes the consistency check and holds every committed row.
#include "ChildProcess.h"
#include "IdeaBaseFixture.h"

#include <QDir>
#include <QThread>

namespace velarin::test {
namespace {

using CrashSafetyTest = IdeaBaseFixture;

TEST_F(CrashSafetyTest, KilledDuringSaves)
{
    {
        auto db = engine.createDatabase(file, BaseSchema::kLocale);
        db->createTable({QStringLiteral("Personne"),
                         {{QStringLiteral("Code"), FieldType::Text, 8}, {QStringLiteral("Note"), FieldType::Memo, 0}},
                         {{QStringLiteral("SYSCode"), {QStringLiteral("Code")}, true, true}}});
    }
    ChildProcess child(QStringLiteral("save-loop"), file);
    qint64 committed = 0;
    while (committed < 400) {
        const QString line = child.readLine();
        ASSERT_FALSE(line.isEmpty()) << "the saving program stopped";
        committed = line.toLongLong();
    }
    child.kill();
    ASSERT_TRUE(engine.checkDatabase(file));
    auto db = engine.openDatabase(file, {});
    EXPECT_GE(db->openSnapshot(QStringLiteral("SELECT Count(*) FROM Personne"))->value(0).toInt(), committed);
}

TEST_F(CrashSafetyTest, KilledDuringCompaction)
{
    openStandard();
    Database& db = *base.database();
    db.beginTrans();
    for (int i = 0; i < 3000; ++i)
        addIdea(QStringLiteral("%1").arg(i + 0x1000, 0, 16).toUpper(), 45000.0 + i, QString(300, QLatin1Char('A')));
    db.commitTrans();
    base.closeIdeaBase();

    for (int round = 0; round < 4; ++round) {
        {
            ChildProcess child(QStringLiteral("compact-loop"), file);
            ASSERT_TRUE(child.readLine().startsWith(QLatin1String("compacted"))) << "round " << round;
            QThread::msleep(static_cast<unsigned long>(7 * round + 3)); // somewhere inside a later compaction
            child.kill();
        }
        QString report;
        ASSERT_TRUE(engine.checkDatabase(file, &report)) << "round " << round << ": " << report.toStdString()
                                                         << " " << QDir(dir.path()).entryList().join(' ').toStdString();
        ASSERT_TRUE(base.openIdeaBase()) << ui.lastText().toStdString();
        EXPECT_EQ(base.countIdeas(), 3000);
        base.closeIdeaBase();
    }
}

} // namespace
} // namespace velarin::test
