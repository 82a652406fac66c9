// The similar ideas in the program's windows: the list with its column
// "Clefs communes", and the small window "Entrez un texte...".
#include "ModalAnswers.h"
#include "ProgramOnOutline.h"
#include "core/keys/AnalysisLists.h"
#include "core/keys/KeyTable.h"
#include "ui/search/SimilarIdeasDriver.h"

#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace velarin::test {
namespace {

class SimilarIdeasWindow : public ProgramOnOutline {
protected:
    void SetUp() override
    {
        ProgramOnOutline::SetUp();
        nextPass();
        IdeaBase& base = shell.session().ideaBase();
        Database& db = *base.database();
        for (int i = 1; i < 20; ++i) {
            const QString id = QStringLiteral("C%1").arg(i);
            const QString keys = i == 1 ? "LUNE SOLEIL" : i == 2 ? "LUNE" : i < 5 ? "SOLEIL" : "???";
            db.execute("PARAMETERS c Text, a Text; INSERT INTO Idée (Cluq, Titre, Texte, Analyse) VALUES (c, 'T', 'x', a)",
                       {id, keys});
            KeyTable::writeIdeaKeys(db, id, keys);
        }
        // The idea count and the known keys are rebuilt after the loop, so they include all the
        // added ideas.
        base.refreshIdeaCount();
        AnalysisLists::buildKnownKeys(shell.ideas().analyzer(), base);
    }
    QTableWidget& grid() { return *shell.windows().list()->grid(); }
};

TEST_F(SimilarIdeasWindow, TheListShowsTheSimilarIdeasThenTheCurrentOneWithTheirSharedKeys)
{
    // The current idea's keys are set directly. Similar then lists C1 and C2 with their share and
    // shared keys, and the current idea last with an empty cell.
    shell.ideas().idea().keyList = QStringLiteral("SOLEIL LUNE");
    main->runCommand(ui::MainCommand::Similar);
    ASSERT_NE(shell.windows().list(), nullptr);
    const int column = ui::SimilarIdeasDriver::kSharedKeysColumn;
    ASSERT_EQ(grid().rowCount(), 3);
    EXPECT_FALSE(grid().isColumnHidden(column));
    EXPECT_EQ(grid().horizontalHeaderItem(column)->text(), QStringLiteral("Clefs communes"));
    QStringList rows;
    for (int r = 0; r < 3; ++r)
        rows << grid().item(r, 0)->text().trimmed() + '|' + grid().item(r, column)->text();
    EXPECT_EQ(rows, QStringList({"C1|100 % : LUNE SOLEIL", "C2|51 % : LUNE", "1A2B|"}));
}

TEST_F(SimilarIdeasWindow, TheSmallWindowLeftUnchangedSearchesNothing)
{
    auto* natural = main->findChild<QAction*>("MnuSelNaturelle");
    ASSERT_NE(natural, nullptr);
    // The entry is hidden, yet triggering it still opens the small window.
    EXPECT_FALSE(natural->isVisible());
    {
        ModalAnswers answers({ModalStep(QStringLiteral("PtitEdit"), [](QDialog& window) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Entrez un texte..."));
            // Continuer is clicked with the text left as the window offers it.
            QTest::mouseClick(window.findChild<QPushButton*>("CommandContinuer"), Qt::LeftButton);
        })});
        natural->trigger();
    }
    // Neither "Pas d'idée similaire" nor a list: the search ended silently.
    EXPECT_EQ(shell.windows().list(), nullptr);
}

} // namespace
} // namespace velarin::test
