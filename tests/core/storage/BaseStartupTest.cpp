#include "BaseOpeningFixture.h"

#include "core/storage/base/BaseStartup.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin::test {
namespace {

class BaseStartupTest : public BaseOpeningFixture {
protected:
    void SetUp() override
    {
        BaseOpeningFixture::SetUp();
        m_savedHome = qgetenv("HOME");
        qputenv("HOME", root.filePath(QStringLiteral("home")).toUtf8());
        startup.emplace(*session, *opening, dialog);
        startup->loadOutline = [this](const QString& path) {
            loaded << path;
            return true;
        };
    }
    void TearDown() override
    {
        startup.reset();
        qputenv("HOME", m_savedHome);
        BaseOpeningFixture::TearDown();
    }

    ScriptedDialog dialog;
    std::optional<BaseStartup> startup;
    QStringList loaded;

private:
    QByteArray m_savedHome;
};

TEST_F(BaseStartupTest, AnOutlineFileOnTheCommandLineOpensTheBaseOfItsDirectoryWithoutTheDialog)
{
    const QString dir = makeBase(QStringLiteral("projet"), "[Plans]\nPlanAuto=auto.pln\n");
    const QString outline = QDir(dir).filePath(QStringLiteral("chapitre.pln"));
    writeFile(outline, "plan");
    writeFile(QDir(dir).filePath(QStringLiteral("auto.pln")), "plan");

    ASSERT_TRUE(startup->openStartupBase({outline}));
    EXPECT_TRUE(dialog.proposed.isEmpty()) << "no dialog";
    EXPECT_EQ(session->state.baseDirectory, dir);
    EXPECT_TRUE(session->ideaBase().isOpen());
    EXPECT_EQ(loaded, QStringList{outline}) << "PlanAuto is not read then";
    EXPECT_EQ(startup->outlineToShow(), outline);
}

TEST_F(BaseStartupTest, WithoutAnOutlineFileTheDialogProposesTheLastDirectoryThenPlanAutoIsOpened)
{
    const QString dir = makeBase(QStringLiteral("projet"), "[Plans]\nPlanAuto=auto.pln\n");
    writeFile(QDir(dir).filePath(QStringLiteral("auto.pln")), "plan");
    session->settings().setProfileText(ProfileKeys::IniPath, dir);
    dialog.choices = {Choice{dir}};

    ASSERT_TRUE(startup->openStartupBase({root.filePath(QStringLiteral("absent.pln"))}));
    EXPECT_EQ(dialog.proposed, QStringList{dir});
    EXPECT_EQ(loaded, QStringList{QDir(dir).filePath(QStringLiteral("auto.pln"))});
    EXPECT_EQ(startup->outlineToShow(), loaded.value(0));
}

TEST_F(BaseStartupTest, OnAFirstStartTheDialogProposesVelarinInTheHomeDirectory)
{
    ASSERT_TRUE(startup->openStartupBase({}) == false);
    EXPECT_EQ(dialog.proposed, QStringList{root.filePath(QStringLiteral("home/Velarin"))});
    EXPECT_TRUE(session->state.dialogCancelled);
    EXPECT_TRUE(loaded.isEmpty());
}

TEST_F(BaseStartupTest, AnOutlineWhoseBaseCannotOpenLeadsToTheDialog)
{
    const QString outline = root.filePath(QStringLiteral("sans base/plan.pln"));
    QDir().mkpath(QFileInfo(outline).path());
    writeFile(outline, "plan");
    const QString dir = makeBase(QStringLiteral("projet"));
    dialog.choices = {Choice{dir}};
    ui.answers = {Msg::AnswerNo}; // no base is created beside the outline

    ASSERT_TRUE(startup->openStartupBase({outline}));
    EXPECT_EQ(dialog.proposed.size(), 1);
    EXPECT_EQ(session->state.baseDirectory, dir);
    EXPECT_TRUE(startup->outlineToShow().isEmpty()) << "the outline is not shown then";
}

} // namespace
} // namespace velarin::test
