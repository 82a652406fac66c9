#include "support/CliRunner.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using velarin::test::runCli;

namespace {

TEST(ConfigCli, SetsAndListsTheOptionsOfTheBase)
{
    QTemporaryDir dir;
    ASSERT_EQ(runCli({"create", dir.path()}).code, 0);
    const auto analysis = runCli({"config", dir.path(), "ANALYSE:NomsCommuns", "le la les"});
    ASSERT_EQ(analysis.code, 0) << analysis.err.toStdString();
    ASSERT_EQ(runCli({"config", dir.path(), "Domaine", " HISTOIRE; SCIENCES; "}).code, 0);

    const auto listed = runCli({"config", dir.path()});
    ASSERT_EQ(listed.code, 0) << listed.err.toStdString();
    const QStringList lines = listed.out.trimmed().split('\n');
    EXPECT_EQ(lines, QStringList({"SYSConfig\tSYSProfileVar\tSYSProfileString", "ANALYSE\tNomsCommuns\tle la les",
                                  "STD\tDomaine\tHISTOIRE; SCIENCES;"}));
}

TEST(ConfigCli, BadInputGetsAFrenchMessage)
{
    QTemporaryDir dir;
    ASSERT_EQ(runCli({"create", dir.path()}).code, 0);
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"config", dir.path(), "Domaine"}, "usage : velarin-cli config"},
        {{"config", dir.path(), "STD:Domaine", " "}, "ne peuvent être vides"},
        {{"config", dir.path(), ":Domaine", "X"}, "ne peuvent être vides"},
        {{"config", dir.path(), "STD:" + QString(30, 'n'), "X"}, "n'a pu être enregistrée"},
    };
    for (const auto& c : cases) {
        const auto result = runCli(c.args);
        EXPECT_NE(result.code, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
    }
    EXPECT_NE(runCli({"config", dir.filePath("absent")}).code, 0);
}

} // namespace
