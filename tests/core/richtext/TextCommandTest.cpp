/*
 * Runs the command-line "text" command on an RTF fixture and on a plain-text file written to a
 * temporary directory, checking stdout, the exit code and the French error messages for an
 * unreadable path or a missing argument.
 */
#include "support/CliRunner.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using velarin::test::runCli;

namespace {

TEST(TextCommand, PrintsThePlainTextOfRtfAndTextFiles)
{
    const auto rtf = runCli({QStringLiteral("text"),
                             QStringLiteral(VELARIN_FIXTURES "/richtext/wordpad.rtf")});
    EXPECT_EQ(rtf.code, 0) << rtf.err.toStdString();
    EXPECT_EQ(rtf.out, QStringLiteral("Liste :\nun\ndeux\nça suit\n"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plainPath = dir.filePath(QStringLiteral("note.txt"));
    QFile plain(plainPath);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    // The bytes 0xE9 and 0xE0 are not valid UTF-8 here. The expected output shows them decoded as
    // é and à, "\r\n" turned into "\n", and a final newline added.
    plain.write("d\xe9j\xe0 vu\r\nsuite"); // Windows-1252, as older files are
    plain.close();
    const auto text = runCli({QStringLiteral("text"), plainPath});
    EXPECT_EQ(text.code, 0);
    EXPECT_EQ(text.out, QStringLiteral("déjà vu\nsuite\n"));
}

TEST(TextCommand, ReportsMissingFileAndMissingArgument)
{
    // A path that does not exist must fail with a message quoting it in guillemets and print
    // nothing on stdout.
    const auto missing = runCli({QStringLiteral("text"), QStringLiteral("/nulle/part.rtf")});
    EXPECT_NE(missing.code, 0);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("impossible de lire le fichier « /nulle/part.rtf »")))
        << missing.err.toStdString();
    EXPECT_TRUE(missing.out.isEmpty());

    // With no file argument the command must fail and print its usage line.
    const auto usage = runCli({QStringLiteral("text")});
    EXPECT_NE(usage.code, 0);
    EXPECT_TRUE(usage.err.contains(QStringLiteral("usage : velarin-cli text FICHIER")));
}

} // namespace
