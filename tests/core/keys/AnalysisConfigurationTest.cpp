// The analysis options dialog's rules: the offered length, and confirming.
#include "core/keys/AnalysisConfiguration.h"
#include "core/keys/AnalysisLists.h"
#include "core/shell/AppSettings.h"
#include "core/keys/AnalysisSettingsFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velarin::test {
namespace {

// Each test gets a temporary directory as its base, a fixed clock, a profile file in that
// directory and a fresh analyser.
class AnalysisConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a usable temporary directory the settings would have nowhere to point, so the
        // test stops here.
        ASSERT_TRUE(dir.isValid());
        settings.setBaseDirectory(dir.path());
    }


    QTemporaryDir dir;
    ManualClock clock{45000.5};
    AppSettings settings{clock, dir.filePath(QStringLiteral("profile.ini"))};
    KeyAnalyzer analyzer;
};

TEST_F(AnalysisConfigurationTest, OfferedLengthIsTwoThreeOrElseFour)
{
    // 2 and 3 are offered as they are; any other value, above or below, falls back to 4.
    const std::pair<int, int> cases[] = {{2, 2}, {3, 3}, {4, 4}, {5, 4}, {1, 4}, {0, 4}, {-3, 4}};
    for (const auto& [inFile, offered] : cases)
        EXPECT_EQ(AnalysisConfiguration::lengthChoice(inFile), offered) << inFile;
}

TEST_F(AnalysisConfigurationTest, LengthFiveInTheFileIsShownAndWrittenAsFour)
{
    writeBaseSettings(settings, "[Analyse]\nLongMinClef=5\nRetireS=0\n");
    analyzer.options = AnalysisLists::readOptions(settings);
    const AnalysisOptions shown = AnalysisConfiguration::shown(analyzer);
    // The file's 5 is not one of the choices, so the dialog shows 4, and applying it writes 4
    // back.
    EXPECT_EQ(shown.minKeyLength, 4);
    ASSERT_TRUE(AnalysisConfiguration::apply(shown, analyzer, settings));
    EXPECT_EQ(storedSetting(settings, BaseKeys::Analyse::LongMinClef), "4");
    EXPECT_EQ(analyzer.options.minKeyLength, 4);
}

TEST_F(AnalysisConfigurationTest, ConfirmedOptionsAreUsedAtOnceAndReadBackFromTheFile)
{
    // A key the dialog does not touch, checked after applying.
    writeBaseSettings(settings, "[Analyse]\nAnalyseClassement=-1\n");
    analyzer.stopWords.add(QStringLiteral("MAISON"));
    AnalysisOptions chosen;
    chosen.minKeyLength = 2;
    chosen.removeFinalS = true;
    chosen.initialCapital = true;
    chosen.allCapitals = false;
    // apply writes the options to the base settings file and sets them on the analyser.
    ASSERT_TRUE(AnalysisConfiguration::apply(chosen, analyzer, settings));

    namespace A = BaseKeys::Analyse;
    EXPECT_EQ(storedSetting(settings, A::LongMinClef), "2");
    // True options are written as -1 and false ones as 0.
    EXPECT_EQ(storedSetting(settings, A::RetireS), "-1");
    EXPECT_EQ(storedSetting(settings, A::InitialeMaj), "-1");
    EXPECT_EQ(storedSetting(settings, A::ToutMaj), "0");
    EXPECT_EQ(storedSetting(settings, A::AnalyseClassement), "-1") << "other options of the section are kept";

    // As the next opening of the base reads them.
    const AnalysisOptions reread = AnalysisLists::readOptions(settings);
    EXPECT_EQ(reread.minKeyLength, 2);
    EXPECT_TRUE(reread.removeFinalS);
    EXPECT_TRUE(reread.initialCapital);
    EXPECT_FALSE(reread.allCapitals);

    // The analyser uses them now; its word lists are not rebuilt.
    EXPECT_EQ(analyzer.options.minKeyLength, 2);
    EXPECT_TRUE(analyzer.options.removeFinalS);
    EXPECT_FALSE(analyzer.options.allCapitals);
    // A stop word added before applying is still there, so apply changes only the options.
    EXPECT_TRUE(analyzer.stopWords.contains(QStringLiteral("MAISON")));
}

} // namespace
} // namespace velarin::test
