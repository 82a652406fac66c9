// "Restaurer une sauvegarde..." of the running program: the backups listed
// with their date, size and number of ideas, and the base put back as it was.
#include "ModalAnswers.h"
#include "ProgramOnOutline.h"
#include "core/backup/BaseBackup.h"
#include "core/storage/base/IdeaBase.h"

#include <QPushButton>
#include <QTreeWidget>

namespace velarin::test {
namespace {

using RestoreProgramTest = ProgramOnOutline;

qint64 ideaCount(IdeaBase& base, const QString& where = QStringLiteral("True"))
{
    return base.database()->openSnapshot(QStringLiteral("SELECT Count(*) FROM Idée WHERE ") + where)->value(0).toInt();
}

TEST_F(RestoreProgramTest, ChosenBackupTakesThePlaceOfTheBaseWhichIsKept)
{
    IdeaBase& base = shell.session().ideaBase();
    const qint64 morning = ideaCount(base);
    ASSERT_GT(morning, 0);
    ASSERT_FALSE(BaseBackup(base).takeNow().isEmpty());
    // Something written afterwards that the person wants undone (the idea
    // shown stays, so that nothing else asks about it meanwhile).
    base.database()->execute(QStringLiteral("INSERT INTO Idée (Cluq, Titre, Texte) VALUES ('9Z9Z', 'Erreur', 'X')"));
    clock.advanceSeconds(3600);

    QStringList rows;
    ModalAnswers answers({{QStringLiteral("fRestaure"), [&rows](QDialog& window) {
                               EXPECT_EQ(window.windowTitle(), "Restaurer une sauvegarde");
                               auto* list = window.findChild<QTreeWidget*>("LstSauvegardes");
                               auto* restore = window.findChild<QPushButton*>("CmdRestaurer");
                               EXPECT_FALSE(restore->isEnabled()) << "nothing chosen yet";
                               for (int i = 0; i < list->topLevelItemCount(); ++i)
                                   rows << list->topLevelItem(i)->text(2);
                               list->setCurrentItem(list->topLevelItem(0));
                               restore->click();
                           }}});
    main->runCommand(ui::MainCommand::RestoreBackup);

    EXPECT_EQ(rows, QStringList{QString::number(morning)});
    ASSERT_TRUE(base.isOpen());
    EXPECT_EQ(ideaCount(base, QStringLiteral("Cluq = '9Z9Z'")), 0);
    EXPECT_EQ(ideaCount(base, QStringLiteral("Cluq = '1A2B'")), 1);
    const QList<BackupEntry> kept = BaseBackup(base).backups();
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(BaseBackup(base).ideaCount(kept[0].path), morning + 1) << "the replaced base is kept as a backup";
}

} // namespace
} // namespace velarin::test
