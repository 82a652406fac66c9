/*
 * Checks PlanFileChooser, which turns the text typed in its name box into an outcome. The outcome
 * is a new list pattern, a request to show the list, an accepted path, or a refusal, with messages
 * going through ScriptedInteraction. Each test gets a temporary base directory that holds
 * NOTES.pln. In open mode only existing files are accepted. In save mode a new file and a replaced
 * file each need a Yes first.
 */
#include "core/plans/PlanFileChooser.h"
#include "support/ScriptedInteraction.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velarin;
using namespace velarin::test;

namespace {

using Outcome = PlanFileChooser::Outcome;

struct PlanFileChooserTest : ::testing::Test {
    QTemporaryDir tmp;
    ScriptedInteraction ui;

    void SetUp() override
    {
        // NOTES.pln must exist so that opening can accept it and saving has a file to replace.
        QFile existing(tmp.filePath("NOTES.pln"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("Velarin");
    }
    // The caption constant decides whether the chooser opens or saves.
    PlanFileChooser chooser(const QString& caption) { return PlanFileChooser(tmp.path(), caption, ui); }
};

TEST_F(PlanFileChooserTest, NameBoxShowsTheBaseDirectory)
{
    const PlanFileChooser c = chooser(PlanFileChooser::kOpenCaption);
    EXPECT_EQ(c.nameForPattern(), tmp.path() + "/*.pln");
    EXPECT_EQ(c.nameForFile("NOTES.pln"), tmp.path() + "/NOTES.pln");
    // A trailing separator is dropped from the directory.
    EXPECT_EQ(PlanFileChooser(tmp.path() + "/", "x", ui).directory(), tmp.path());
}

TEST_F(PlanFileChooserTest, TextsThatAreNotAFileName)
{
    const PlanFileChooser c = chooser(PlanFileChooser::kOpenCaption);
    struct Case {
        QString text;
        Outcome outcome;
        QString pattern;
    };
    // Text shorter than the directory falls back to the whole list. A wildcard name becomes a
    // pattern with .pln appended. The bare directory, or "..", just asks to show the list, with no
    // message.
    const Case cases[] = {
        {tmp.path() + "/*.pln", Outcome::NewPattern, "*.pln"},
        {"/x", Outcome::NewPattern, "*.pln"}, // shorter than the directory: the whole list
        {tmp.path() + "/no?es", Outcome::NewPattern, "no?es.pln"},
        {tmp.path() + "/", Outcome::ShowList, ""},
        {tmp.path() + "/..", Outcome::ShowList, ""},
    };
    for (const Case& c2 : cases) {
        const auto result = c.confirm(c2.text);
        EXPECT_EQ(result.outcome, c2.outcome) << c2.text.toStdString();
        EXPECT_EQ(result.pattern, c2.pattern) << c2.text.toStdString();
        EXPECT_TRUE(result.path.isEmpty());
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PlanFileChooserTest, OpeningTakesExistingFilesOnly)
{
    const PlanFileChooser c = chooser(PlanFileChooser::kOpenCaption);
    // Typing NOTES designates NOTES.pln in the base directory, wherever it was typed.
    for (const QString& text : {tmp.path() + "/NOTES", QString(tmp.path() + "/sub/dir/NOTES.pln")}) {
        const auto result = c.confirm(text);
        EXPECT_EQ(result.outcome, Outcome::Accepted);
        EXPECT_EQ(result.path, tmp.filePath("NOTES.pln"));
        EXPECT_FALSE(result.replaceConfirmed);
    }
    EXPECT_EQ(c.confirm(tmp.path() + "/AUTRE").outcome, Outcome::Refused);
    EXPECT_EQ(ui.lastText(), "Pas trouvé : AUTRE.pln");
    // The name is measured with its extension: ABCDEFGHI.pln is 13 characters and is refused as
    // too long. ABCDEFGH.pln is 12, so it is looked for and then not found.
    EXPECT_EQ(c.confirm(tmp.path() + "/ABCDEFGHI").outcome, Outcome::Refused);
    EXPECT_EQ(ui.lastText(), "Nom de fichier trop grand : 'ABCDEFGHI.pln'");
    EXPECT_EQ(c.confirm(tmp.path() + "/ABCDEFGH").outcome, Outcome::Refused); // 12: long enough to look for
    EXPECT_EQ(ui.lastText(), "Pas trouvé : ABCDEFGH.pln");
}

TEST_F(PlanFileChooserTest, SavingAsksForNewAndExistingFilesAndDeletesNothing)
{
    const PlanFileChooser c = chooser(PlanFileChooser::kSaveCaption);
    // Answers are used in order: No refuses the first confirm, and Yes accepts the second.
    ui.answers = {Msg::AnswerNo, Msg::AnswerYes};
    EXPECT_EQ(c.confirm(tmp.path() + "/NEUF").outcome, Outcome::Refused);
    const auto created = c.confirm(tmp.path() + "/NEUF");
    EXPECT_EQ(created.outcome, Outcome::Accepted);
    EXPECT_EQ(created.path, tmp.filePath("NEUF.pln"));
    EXPECT_FALSE(created.replaceConfirmed);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Nouveau : NEUF.pln?");
    // The question makes the second button the default.
    EXPECT_EQ(ui.messages[0].flags, Msg::YesNo | Msg::Question | Msg::SecondButtonDefault);
    EXPECT_EQ(ui.messages[0].title, "Velarin");

    ui.answers = {Msg::AnswerNo, Msg::AnswerYes};
    EXPECT_EQ(c.confirm(tmp.path() + "/NOTES").outcome, Outcome::Refused);
    const auto replaced = c.confirm(tmp.path() + "/NOTES");
    EXPECT_EQ(replaced.outcome, Outcome::Accepted);
    // replaceConfirmed tells the caller the user already agreed to replace, so PlanFiles need not
    // ask again. It stays false for a new file.
    EXPECT_TRUE(replaced.replaceConfirmed);
    EXPECT_EQ(ui.lastText(), "Remplacer le fichier existant déjà : NOTES.pln?");
    EXPECT_TRUE(QFile::exists(tmp.filePath("NOTES.pln"))) << "kept until the plan is written";
}

} // namespace
