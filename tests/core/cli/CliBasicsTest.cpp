#include "support/CliRunner.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using velarin::test::runCli;

namespace {

// A test never takes a program that could not start for one that succeeded.
TEST(Cli, AProgramThatCannotStartFailsTheTest)
{
    static velarin::test::CliResult result{0, {}, {}};
    EXPECT_NONFATAL_FAILURE(result = velarin::test::runProgram("/nonexistent/velarin-cli", {"--help"}),
                            "/nonexistent/velarin-cli cannot start");
    EXPECT_EQ(result.code, -1);
}

TEST(Cli, HelpVersionAndUnknownCommand)
{
    const auto help = runCli({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains("Usage : velarin-cli")) << help.out.toStdString();

    const auto version = runCli({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(version.out.startsWith("velarin-cli " VELARIN_VERSION));

    const auto unknown = runCli({"nimportequoi"});
    EXPECT_NE(unknown.code, 0);
    EXPECT_TRUE(unknown.err.contains("commande inconnue : nimportequoi"));
}

} // namespace

namespace {

TEST(Cli, BaseFileNamedByTheBaseSettings)
{
    QTemporaryDir dir;
    QFile ini(dir.filePath("IDEES.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Données]\nDbName=AUTRE\n");
    ini.close();
    const auto created = runCli({"create", dir.path()});
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    EXPECT_EQ(created.out.trimmed(), dir.filePath("AUTRE.MDB"));
    EXPECT_EQ(runCli({"info", dir.path()}).out.section('\n', 0, 0), "Idées : 0");
}

} // namespace
