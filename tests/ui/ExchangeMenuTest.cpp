// The "E&changes" menu in the running program: import and export with their
// saved queries, the lists of imported ideas and "&Garder anciennes versions".
#include "ModalAnswers.h"
#include "OutlineBase.h"

#include "core/exchange/ExchangeReport.h"
#include "core/shell/SettingKeys.h"
#include "core/sql/SavedQueries.h"
#include "ui/exchange/ExchangeCommands.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/search/ListWindow.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/SecondaryWindows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>

#include <gtest/gtest.h>

using namespace velarin;

namespace {

class ExchangeMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            // The scope ends this BaseOfDirectory before the shell starts on the same directory.
            test::BaseOfDirectory opened(files.dir);
            ASSERT_TRUE(opened.stack.base.openIdeaBase());
            // A saved export query whose menu entry is expected below to read "Partie".
            SavedQueries(*opened.stack.base.database()).create("EXPPartie", "SELECT * FROM Idée WHERE Cluq = '1A2B'");
        }
        // The exchange base holds one idea, BEEF, which the import adds.
        test::OutlineBase::makeBase(exchangeDir, [](Database& db) {
            db.execute("INSERT INTO Idée (Cluq, Titre, Texte, Analyse, DteMaj) VALUES ('BEEF', 'Reçue', ' ', 'RECUE', 45000)");
        });
        ASSERT_TRUE(shell.start({files.outline}));
        main = shell.mainWindow();
        // The exchange directory is given with a trailing slash.
        shell.session().settings().setText(BaseKeys::ImportExport::ImpExDrive, exchangeDir + "/");
    }

    // Looks only at the menu's direct actions and returns null when none has the name.
    QAction* entry(const char* name) const
    {
        for (QAction* a : main->findChild<QMenu*>("MnuEchanges")->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        return nullptr;
    }
    // The menu as it is when it opens.
    void openMenu() { Q_EMIT main->findChild<QMenu*>("MnuEchanges")->aboutToShow(); }

    test::OutlineBase files;
    QString exchangeDir = files.root.filePath("echange");
    ManualClock clock{45000.5};
    ui::ProgramShell shell{clock, files.root.filePath("config/velarin.ini")};
    ui::MainWindow* main = nullptr;
};

TEST_F(ExchangeMenuTest, ImportFillsTheListsThatTheMenuSelects)
{
    QAction* keepOld = entry("MnuKeepOld");
    ASSERT_NE(keepOld, nullptr);
    const QList<QAction*> entries = main->findChild<QMenu*>("MnuEchanges")->actions();
    // The keep-old entry sits directly after the import entry.
    EXPECT_EQ(entries.indexOf(keepOld), entries.indexOf(entry("MnuImport")) + 1);
    EXPECT_EQ(keepOld->text(), "&Garder anciennes versions");
    // Checked at start; triggering it turns the option off in the exchange commands.
    EXPECT_TRUE(keepOld->isChecked());
    keepOld->trigger();
    EXPECT_FALSE(shell.exchanges().keepOldVersions());

    openMenu();
    // Before any import the list of new ideas is empty, so its entry is disabled.
    EXPECT_FALSE(entry("MnuSelectNew")->isEnabled());
    EXPECT_TRUE(entry("MnuImport")->isEnabled());
    entry("MnuImport")->trigger();
    EXPECT_EQ(shell.exchanges().lists().added, QStringList{"BEEF"});
    openMenu();
    // BEEF was new, so the new-ideas entry opens up while the updates entry stays off.
    EXPECT_TRUE(entry("MnuSelectNew")->isEnabled());
    EXPECT_FALSE(entry("MnuSelectUpdates")->isEnabled());
    entry("MnuSelectNew")->trigger();
    EXPECT_EQ(shell.windows().listWindow().selectionList().selection(), QStringList{"BEEF"});

    {
        // Answers "Oui" to the reset question; the lists empty and the new-ideas entry is disabled
        // again.
        test::ModalAnswers answers({test::pressOnBox("Oui")});
        entry("MnuResetImport")->trigger();
    }
    openMenu();
    EXPECT_FALSE(entry("MnuSelectNew")->isEnabled());
}

TEST_F(ExchangeMenuTest, AnExportQueryEntryExportsItsIdeas)
{
    QAction* query = entry("MnuSqlReqExp");
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->text(), "Partie");
    ASSERT_TRUE(query->isEnabled());
    query->trigger();
    test::BaseOfDirectory exchange(exchangeDir);
    ASSERT_TRUE(exchange.stack.base.openIdeaBase());
    const auto rows = exchange.stack.base.database()->openSnapshot("SELECT Cluq FROM Idée ORDER BY Cluq");
    // The exported idea 1A2B joins BEEF already there: two rows, 1A2B first in Cluq order.
    ASSERT_EQ(rows->rows().size(), 2u);
    EXPECT_EQ(rows->rows()[0][0].toString(), "1A2B");
}

TEST_F(ExchangeMenuTest, IdeasThatCannotBeImportedAreListedInAFileTheWindowNames)
{
    {
        test::BaseOfDirectory exchange(exchangeDir);
        ASSERT_TRUE(exchange.stack.base.openIdeaBase());
        // ZZZZ is refused by the import as an invalid identifier and only BEEF is added.
        exchange.stack.base.database()->execute(
            "INSERT INTO Idée (Cluq, Titre, Texte, Analyse, DteMaj) VALUES ('ZZZZ', 'Piège', ' ', 'PIEGE', 45000)");
    }
    QString told;
    {
        // The transfer window shows first; the message that follows it is answered.
        test::ModalAnswers answers({test::ModalStep(QStringLiteral("MessageBox"), [&told](QDialog& box) {
            // The cast leaves told unchanged when the dialog answered is not a QMessageBox.
            if (auto* message = qobject_cast<QMessageBox*>(&box))
                told = message->text();
            box.accept();
        })});
        entry("MnuImport")->trigger();
    }
    EXPECT_EQ(shell.exchanges().lists().added, QStringList{"BEEF"});
    // The report's path derives from the base directory; both the message and the window's label
    // end with the line that names it.
    const QString report = ExchangeReport::pathIn(shell.session().ideaBase().baseDirectory());
    EXPECT_TRUE(told.endsWith(ExchangeTexts::reportLine(report))) << told.toStdString();
    QLabel* named = nullptr;
    // Looks for the transfer window, Impex2, among the top-level widgets to read the label that
    // names the report.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Impex2"))
            named = w->findChild<QLabel*>("LblReport");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->text(), ExchangeTexts::reportLine(report));
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("ZZZZ : identificateur non valide"));
}

} // namespace
