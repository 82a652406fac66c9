// The configuration editor and the information window opened from the main
// window's menus of the running program.
#include "ModalAnswers.h"
#include "ProgramOnOutline.h"
#include "core/storage/base/IdeaBase.h"

#include <QApplication>
#include <QComboBox>
#include <QTextBrowser>
#include <QPushButton>
#include <QTreeWidget>

namespace velarin::test {
namespace {

using ConfigProgramTest = ProgramOnOutline;

// The page the program's help window shows; empty while it is hidden.
QString helpPage()
{
    // Only a visible window named "fAide" counts, so a help window that exists but is hidden reads
    // as no page at all.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("fAide") && w->isVisible())
            return w->findChild<QTextBrowser*>("Page")->source().fileName();
    }
    // Reached when no top-level widget is the visible help window; the help test's first check
    // relies on this empty result.
    return {};
}

TEST_F(ConfigProgramTest, TechnicalInformationShowsTheSessionWithoutPasswords)
{
    IdeaBaseSettings s = shell.session().ideaBase().settings();
    // A connection string with a password lets the information list be checked for masking: the
    // expected row shows "password=****" and no row may contain "secret".
    s.connect = QStringLiteral("host=serveur user=paul password=secret");
    shell.session().ideaBase().setSettings(s);
    QStringList rows;
    ModalAnswers answers({{QStringLiteral("fInfos"), [&rows](QDialog& window) {
                               EXPECT_EQ(window.windowTitle(), "Informations");
                               const auto* list = window.findChild<QTreeWidget*>("List1");
                               // Each row joins columns 0 and 1 with nothing between them, so
                               // expected strings such as "Beep: Non" carry the label's colon
                               // themselves.
                               for (int i = 0; i < list->topLevelItemCount(); ++i)
                                   rows << list->topLevelItem(i)->text(0) + list->topLevelItem(i)->text(1);
                               // Clicking CmdContinuer closes the modal window, which lets
                               // runCommand return and the checks below run.
                               window.findChild<QPushButton*>("CmdContinuer")->click();
                           }}});
    main->runCommand(ui::MainCommand::TechnicalInfo);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first(), "Beep: Non");
    EXPECT_TRUE(rows.contains(QStringLiteral("Idées, base, option connexion:host=serveur user=paul password=****")));
    // Joining every row makes one text, so the password is caught in any row, not only in the
    // connection row.
    EXPECT_FALSE(rows.join(QLatin1Char(' ')).contains(QStringLiteral("secret")));
    EXPECT_TRUE(rows.contains(QStringLiteral("Chemin vers données:") + files.dir));
}

TEST_F(ConfigProgramTest, EditerLaConfigurationOpensTheEditorOnTheBase)
{
    QString shown;
    ModalAnswers answers({{QStringLiteral("fConfig"), [&shown](QDialog& window) {
                               shown = window.findChild<QComboBox*>("ComboConfig")->currentText();
                               window.reject();
                           }}});
    main->runCommand(ui::MainCommand::EditConfiguration);
    // "STD" is the configuration the editor is expected to show first on this base.
    EXPECT_EQ(shown, "STD");
}

TEST_F(ConfigProgramTest, TheHelpMenuAndF1OpenTheHelp)
{
    EXPECT_EQ(helpPage(), "");
    main->runCommand(ui::MainCommand::HelpIndex);
    EXPECT_EQ(helpPage(), "index.html");
    // The expected page differs from the index, so this check shows F1 in the title box does not
    // simply reopen the index page.
    QTest::keyClick(main->titleBox(), Qt::Key_F1);
    EXPECT_EQ(helpPage(), "idees.html");
}

} // namespace
} // namespace velarin::test
