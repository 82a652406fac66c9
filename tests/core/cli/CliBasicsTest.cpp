#include "support/CliRunner.h"

#include <gtest/gtest.h>

using velarin::test::runCli;

namespace {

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
