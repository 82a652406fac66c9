/*
 * Runs the command-line "plan" action on plan files written into a temporary folder, then checks
 * its standard output, error text and exit code. The inputs are a readable plan, a letter, a
 * truncated plan, a missing file and a missing argument.
 */
#include "support/CliRunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using velarin::test::runCli;

namespace {

QString writePlan(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

TEST(PlanCli, PrintsTheVisibleRows)
{
    QTemporaryDir dir;
    // The expected output indents four spaces per level plus four, marks a row followed by a
    // deeper row with "+" and others with "-", and turns ~ into a double quote. It leaves out
    // Invisible, which sits under Caché.
    const QString path = writePlan(dir, "plan.pln",
                                   "\"Velarin\"\r\n\"\"\r\n4\r\n0\r\n"
                                   "\"Introduction\",\"1A\",0,-1\r\n"
                                   "\"Cach\xc3\xa9\",\"2B\",1,0\r\n"
                                   "\"Invisible\",\"3C\",2,-1\r\n"
                                   "\"Fin ~ici~\",\"4D\",0,-1\r\n");
    const auto r = runCli({"plan", path});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QString::fromUtf8("    + Introduction\n        + Caché\n    - Fin \"ici\"\n"));
    EXPECT_TRUE(r.err.isEmpty());
}

TEST(PlanCli, NotAPlanOrDamagedGivesTheMessageAndFails)
{
    QTemporaryDir dir;
    const QString letter = writePlan(dir, "lettre.pln", "Cher ami,\r\n");
    const auto wrong = runCli({"plan", letter});
    EXPECT_NE(wrong.code, 0);
    EXPECT_TRUE(wrong.out.isEmpty());
    EXPECT_TRUE(wrong.err.contains("Le fichier " + letter + " n'a pas le bon format"))
        << wrong.err.toStdString();

    // The header announces nine rows but the data stops inside the first one. This is reported as
    // a file not loaded rather than as a wrong format.
    const QString cut = writePlan(dir, "coupe.pln", "\"Velarin\"\r\n\"\"\r\n9\r\n0\r\n\"a\",\"1\"");
    const auto damaged = runCli({"plan", cut});
    EXPECT_NE(damaged.code, 0);
    EXPECT_TRUE(damaged.err.contains("Le fichier " + cut + " n'a pu être chargé"));

    const auto missing = runCli({"plan", dir.filePath("absent.pln")});
    EXPECT_NE(missing.code, 0);
    EXPECT_TRUE(missing.err.contains("n'a pu être chargé"));
    EXPECT_NE(runCli({"plan"}).code, 0);
}

} // namespace
