// Texts sent from the main window, the button bar and the plan window into
// documents of the base directory, shown by the desktop's program.
#include "ProgramOnOutline.h"

#include "core/richtext/RtfToText.h"
#include "core/shell/SettingKeys.h"
#include "ui/plans/PlanWindow.h"
#include "ui/textprod/OfficeWaitWindow.h"
#include "ui/textprod/SendToDialog.h"
#include "ui/textprod/TextProduction.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace velarin::test {
namespace {

// Fixture on the outline program whose text production records the paths it would show instead of
// launching the desktop's program.
class TextProdWindowTest : public ProgramOnOutline {
protected:
    void SetUp() override
    {
        ProgramOnOutline::SetUp();
        // Each path is appended in order, so a test checks both which document was shown and how
        // many times.
        shell.textProduction().opener = [this](const QString& path) { opened << path; };
    }
    QString documentText(const QString& name) const
    {
        // Reads a document of the base directory and turns its RTF into plain text; a file that
        // cannot be opened gives an empty string, so a missing document makes the contains checks
        // fail instead of stopping the test.
        QFile f(files.dir + u'/' + name);
        return f.open(QIODevice::ReadOnly) ? RtfToText(f.readAll()) : QString();
    }
    QStringList opened;
};

TEST_F(TextProdWindowTest, TheMainWindowSendsTheIdeaAndShowsTheDocument)
{
    for (ui::MainCommand c : {ui::MainCommand::SendText, ui::MainCommand::SendTextTo, ui::MainCommand::SendIdea,
                              ui::MainCommand::OpenDocument})
        EXPECT_TRUE(main->isCommandAvailable(c));
    // Makes idea 1A2B current; SendText then writes it into PROV.DOC of the base directory.
    ASSERT_TRUE(shell.ideas().changeIdea("1A2B"));
    main->runCommand(ui::MainCommand::SendText);
    // The streamed text is printed only when the check fails, to show what was written.
    EXPECT_TRUE(documentText("PROV.DOC").contains("[NP] Première partie")) << documentText("PROV.DOC").toStdString();
    // One send shows the document exactly once.
    EXPECT_EQ(opened, QStringList{files.dir + "/PROV.DOC"});
}

TEST_F(TextProdWindowTest, TheIdeaListsWordButtonSendsTheListInItsOrder)
{
    listTwoIdeas();
    auto* word = shell.windows().list()->findChild<QToolButton*>("Command_Word");
    ASSERT_TRUE(word);
    word->click();
    const QString text = documentText("PROV.DOC");
    // One heading per entry of the list, the first entry's first.
    EXPECT_EQ(text.count("[NP]"), 2) << text.toStdString();
    EXPECT_TRUE(text.startsWith("[NP] Première partie")) << text.toStdString();
}

TEST_F(TextProdWindowTest, TheOptionsWrittenByTheSendToDialogAreReadBack)
{
    // With protection off and the identifier on, the heading is written with "[]" instead of the
    // "[NP]" of the first test, and an "Idée # 1A2B" line is added.
    shell.session().settings().setFlag(BaseKeys::Texte::AvecProt, false);
    shell.session().settings().setFlag(BaseKeys::Texte::IdeeCluq, true);
    ASSERT_TRUE(shell.ideas().changeIdea("1A2B"));
    main->runCommand(ui::MainCommand::SendText);
    const QString text = documentText("PROV.DOC");
    EXPECT_TRUE(text.contains("[] Première partie")) << text.toStdString();
    EXPECT_TRUE(text.contains("Idée # 1A2B")) << text.toStdString();
}

TEST_F(TextProdWindowTest, ThePlanSendsToItsOwnDocumentWithTheExpansionOptions)
{
    // The plan window is built when shown; the assertion below guards the uses of the pointer.
    shell.windows().showPlan();
    ui::PlanWindow* plan = shell.windows().plan();
    ASSERT_TRUE(plan);
    QMenu* menu = plan->expansionMenu();
    auto entry = [menu](const char* name) { return menu->findChild<QAction*>(QString::fromLatin1(name)); };
    ASSERT_TRUE(entry("MnuToutPlan"));
    // The expansion menu starts with "MnuExpanseSeul" and "MnuParaCourant" checked.
    EXPECT_TRUE(entry("MnuExpanseSeul")->isChecked());
    EXPECT_TRUE(entry("MnuParaCourant")->isChecked());
    entry("MnuToutPlan")->trigger();
    entry("MnuToutPlan")->trigger(); // choosing the checked entry changes nothing
    EXPECT_TRUE(entry("MnuToutPlan")->isChecked());
    EXPECT_FALSE(entry("MnuExpanseSeul")->isChecked());
    EXPECT_TRUE(plan->action(ui::PlanWindowCommand::SendText)->isEnabled());

    // The plan writes chapitre.DOC, not PROV.DOC, records it as the sender's current document and
    // shows nothing, as the empty opened list proves.
    plan->run(ui::PlanWindowCommand::SendText);
    EXPECT_TRUE(documentText("chapitre.DOC").contains("Première partie"));
    EXPECT_EQ(shell.textProduction().sender().currentDocument, files.dir + "/chapitre.DOC");
    EXPECT_TRUE(opened.isEmpty());
    // OpenDocument shows the sender's current document, here the plan's.
    main->runCommand(ui::MainCommand::OpenDocument); // the button bar's Word button
    EXPECT_EQ(opened, QStringList{files.dir + "/chapitre.DOC"});
}

TEST_F(TextProdWindowTest, TheSendToDialogKeepsTheChoiceOfInsertingIntoLibreOffice)
{
    SendOptions options;
    Session& session = shell.session();
    auto box = [](ui::SendToDialog& dialog) { return dialog.findChild<QCheckBox*>("ChkLibreOffice"); };
    {
        // The dialog lives in its own block so that it is gone before the options and settings are
        // checked.
        ui::SendToDialog dialog(options, session.settings(), session.reporter(), files.dir, "chapitre.doc", false);
        ASSERT_TRUE(box(dialog));
        EXPECT_EQ(box(dialog)->text(), QStringLiteral("Insérer dans le document ouvert dans LibreOffice"));
        EXPECT_TRUE(box(dialog)->isChecked());
        box(dialog)->setChecked(false);
        // confirm writes the choice both into the options and into the base settings.
        dialog.confirm();
    }
    EXPECT_FALSE(options.insertLive);
    // An unchecked box is kept in the settings as the text "0".
    EXPECT_EQ(session.settings().text(BaseKeys::Texte::InsererLibreOffice), QStringLiteral("0"));
    SendOptions again;
    // A fresh options object read from the settings must give back the stored choice, and a new
    // dialog built on it shows the box unchecked.
    again.read(session.settings());
    EXPECT_FALSE(again.insertLive);
    ui::SendToDialog dialog(again, session.settings(), session.reporter(), files.dir, "chapitre.doc", false);
    EXPECT_FALSE(box(dialog)->isChecked());
}

TEST_F(TextProdWindowTest, ThePatienceWindowWaitsForLibreOfficeUntilItListensOrThePersonCancels)
{
    ui::OfficeWaitWindow wait(main);
    int asked = 0;
    // LibreOffice listens at the third question; the window closes by itself.
    EXPECT_EQ(wait.waitUntil("soffice", [&] { return ++asked == 3; }, 60000), WaitEnd::Ready);
    EXPECT_EQ(asked, 3);
    // A LibreOffice that never listens: "Annuler", or the end of the time allowed.
    QTimer::singleShot(3 * ui::OfficeWaitWindow::kPollMs, [] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(window);
        EXPECT_EQ(window->objectName(), QStringLiteral("fSynchro"));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Patience..."));
        EXPECT_TRUE(window->findChild<QLabel*>()->text().contains("soffice ait fini de se lancer"));
        window->findChild<QPushButton*>("CmdAnnuler")->click();
    });
    EXPECT_EQ(wait.waitUntil("soffice", [] { return false; }, 60000), WaitEnd::Cancelled);
    // No timer is armed here and the predicate never holds, so the limit of two poll periods ends
    // the wait with TimedOut.
    EXPECT_EQ(wait.waitUntil("soffice", [] { return false; }, 2 * ui::OfficeWaitWindow::kPollMs), WaitEnd::TimedOut);
}

} // namespace
} // namespace velarin::test
