// The reference window in the running program: "Ré&férence...", the loop's
// periodic release, linking the current idea, and the keys window's MontreBib.
#include "ModalAnswers.h"
#include "ProgramOnOutline.h"
#include "core/storage/base/IdeaBase.h"
#include "ui/keys/KeysWindow.h"
#include "ui/references/ReferenceWindow.h"
#include "ui/references/ReferenceWindowHost.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace velarin::test {
namespace {

// Reads Titre of the stored Référence row for docRef straight from the base, so the test checks
// what the loop wrote rather than what the window shows; no matching row gives an empty string.
QString storedReferenceTitle(ui::ProgramShell& shell, const QString& docRef)
{
    const auto rows = shell.session().ideaBase().database()->openSnapshot(
        QStringLiteral("SELECT Titre FROM Référence WHERE DocRef = ?"), {docRef});
    return rows->rows().empty() ? QString() : rows->rows()[0][0].toString();
}

TEST_F(ProgramOnOutline, ReferenceWindowIsReleasedByTheLoopLinkedAndFollowed)
{
    // One pass of the program loop comes first, so that the outline's idea 1A2B is current before
    // the reference window is opened for it.
    nextPass();
    ASSERT_EQ(shell.ideas().idea().id, "1A2B");
    main->runCommand(ui::MainCommand::Reference);
    ui::ReferenceWindow* window = shell.windows().references().window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    auto* title = window->findChild<QLineEdit*>(QStringLiteral("Champ1"));
    ASSERT_NE(title, nullptr);
    title->setFocus();
    QTest::keyClicks(title, "Germinal");

    // Moving the clock past the interval and then ticking once makes the loop release the typed
    // reference: the title is written to the base and the window turns read-only, which
    // LabelReadOnly shows.
    clock.advanceSeconds(120); // past the save interval, in a shared base
    shell.loop().tick();
    const QString docRef = shell.reference().docRef();
    EXPECT_EQ(storedReferenceTitle(shell, docRef), QStringLiteral("Germinal"));
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("LabelReadOnly"))->isVisibleTo(window));

    // Linking is done here only after lockReference has succeeded.
    ASSERT_TRUE(shell.reference().lockReference());
    {
        // Linking saves the idea first, which asks about its shorter key list.
        ModalAnswers answers({pressOnBox(QStringLiteral("Oui"))});
        QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("CommandLier")), Qt::LeftButton);
    }
    EXPECT_EQ(shell.ideas().idea().reference, docRef);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Référence"));

    // Hiding the released window first means the later visibility checks depend only on the
    // MontreBib box.
    window->hideReleased();
    main->runCommand(ui::MainCommand::Keys);
    ui::KeysWindow* keys = shell.windows().keys();
    ASSERT_NE(keys, nullptr);
    // RBib in the keys window shows the docRef that the link just stored on the idea.
    EXPECT_EQ(keys->findChild<QLabel*>(QStringLiteral("RBib"))->text(), docRef);
    keys->findChild<QCheckBox*>(QStringLiteral("MontreBib"))->click();
    EXPECT_TRUE(window->isVisible()) << "MontreBib shows the idea's reference";
    keys->findChild<QCheckBox*>(QStringLiteral("MontreBib"))->click();
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace velarin::test
