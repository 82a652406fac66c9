/*
 * Tests PathForm, the form that designates a base's directory: its captions, enabled states and
 * hover legend, its folder list, and its search that finds bases and steps through them. Then
 * PathFormDialog::choose and ProgramShell's start and chooseAnotherBase run for real, with
 * ModalAnswers answering the form by its objectName "PathForm" and the message boxes with
 * pressOnBox. In the startup tests the profile's INI-PATH gives the directory the form proposes.
 */
#include "ModalAnswers.h"
#include "core/shell/Legend.h"
#include "core/shell/Session.h"
#include "core/storage/base/IdeaBase.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/shell/LegendLabel.h"
#include "ui/shell/ProgramShell.h"
#include "ui/storage/PathForm.h"
#include "support/ScriptedInteraction.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace velarin;

namespace {

// On a miss it records a nonfatal failure naming the child and returns null, so callers that go on
// to use the pointer must still check it.
template <typename T>
T* child(QWidget* w, const char* name)
{
    T* found = w->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The ASSERT returns only from this helper, so a failed create does not stop the calling test.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

class PathFormTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    test::ScriptedInteraction ui;
    ManualClock clock{45000.5};
    // The session keeps its profile under root/config, so nothing outside the temporary directory
    // is written.
    Session session{ui, clock, root.filePath("config/velarin.ini")};
    Legend legend;
};

TEST_F(PathFormTest, ControlsCaptionsAndLegends)
{
    ui::PathForm form(session, legend);
    // ChkExclusif is checked and ChkLectureSeule is not, matching the true and false passed here.
    form.setChoice(root.path(), true, false);
    EXPECT_EQ(form.windowTitle(), "Désigner le répertoire de la base d'idées");
    struct Button {
        const char* name;
        QString caption;
        bool enabled;
    };
    // Suivante and Précédente start disabled, since no search has found bases yet.
    const Button buttons[] = {
        {"CmdContinuer", "&Continuer", true}, {"CmdAnnuler", "Annuler", true},
        {"CmdChercher", "&Chercher les bases d'idées", true}, {"CmdSuivante", "&Suivante", false},
        {"CmdPrecedente", "&Précédente", false}, {"CmdAide", "Aide", true},
    };
    for (const Button& b : buttons) {
        auto* button = child<QPushButton>(&form, b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_EQ(button->isEnabled(), b.enabled) << b.name;
    }
    EXPECT_TRUE(child<QPushButton>(&form, "CmdContinuer")->isDefault());
    EXPECT_EQ(child<QCheckBox>(&form, "ChkExclusif")->text(), "&Exclusif");
    EXPECT_TRUE(child<QCheckBox>(&form, "ChkExclusif")->isChecked());
    EXPECT_EQ(child<QCheckBox>(&form, "ChkLectureSeule")->text(), "&Lecture seule");
    EXPECT_FALSE(child<QCheckBox>(&form, "ChkLectureSeule")->isChecked());

    form.show();
    EXPECT_FALSE(child<QListWidget>(&form, "List1")->isVisible());
    auto* panel = child<ui::LegendLabel>(&form, "Légende");
    EXPECT_FALSE(panel->isVisible());
    // The legend of the control under the mouse shows at the dialog's next timer tick.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(child<QPushButton>(&form, "CmdAnnuler"), &enter);
    EXPECT_FALSE(panel->isVisible());
    // qWaitFor spins the event loop until the legend's timer shows it, or fails after its default
    // of 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([panel] { return panel->isVisible(); }));
    EXPECT_EQ(panel->text(), " Ne pas ouvrir de base d'idées ");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(child<QPushButton>(&form, "CmdAnnuler"), &leave);
    // Leave hides the panel at once, with no timer tick.
    EXPECT_FALSE(panel->isVisible());

    // An empty path offers nothing to continue with.
    auto* path = child<QLineEdit>(&form, "Text1");
    path->clear();
    // The box is emptied by keystrokes, as a person would, so it ends empty after a real edit.
    QTest::keyClick(path, Qt::Key_A);
    QTest::keyClick(path, Qt::Key_Backspace);
    EXPECT_FALSE(child<QPushButton>(&form, "CmdContinuer")->isEnabled());
}

TEST_F(PathFormTest, TheDirectoryListOpensFoldersAndGoesBackUp)
{
    // alpha gets one subfolder, beta, so opening alpha lists exactly ".." and beta.
    QDir(root.path()).mkpath("alpha/beta");
    ui::PathForm form(session, legend);
    form.setChoice(root.path(), false, false);
    auto* folders = child<QListWidget>(&form, "Dir1");
    const auto entries = folders->findItems("alpha", Qt::MatchExactly);
    ASSERT_EQ(entries.size(), 1);
    Q_EMIT folders->itemActivated(entries[0]);
    EXPECT_EQ(form.directory(), root.filePath("alpha"));
    ASSERT_EQ(folders->count(), 2);
    EXPECT_EQ(folders->item(0)->text(), "..");
    EXPECT_EQ(folders->item(1)->text(), "beta");
    Q_EMIT folders->itemActivated(folders->item(0));
    // Going up gives the cleaned form of the root path.
    EXPECT_EQ(form.directory(), QDir::cleanPath(root.path()));
}

TEST_F(PathFormTest, TheSearchFindsTheBasesBelowTheFolderAndStepsThroughThem)
{
    // Three bases, one with a lower-case file name and one nested inside another base's folder,
    // plus a folder with no base.
    touch(root.filePath("un/IDEES.MDB"));
    touch(root.filePath("un/deux/IDEES.MDB"));
    touch(root.filePath("trois/idees.mdb"));
    QDir(root.path()).mkpath("vide");
    ui::PathForm form(session, legend);
    form.setChoice(root.path(), false, false);
    QTest::mouseClick(child<QPushButton>(&form, "CmdChercher"), Qt::LeftButton);
    // The search also finds the lower-case name, lists the folders sorted by path and selects the
    // first.
    EXPECT_EQ(form.foundBases(),
              (QStringList{root.filePath("trois"), root.filePath("un"), root.filePath("un/deux")}));
    EXPECT_EQ(form.directory(), root.filePath("trois"));
    auto* next = child<QPushButton>(&form, "CmdSuivante");
    auto* previous = child<QPushButton>(&form, "CmdPrecedente");
    EXPECT_TRUE(next->isEnabled());
    EXPECT_FALSE(previous->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    // From trois, two clicks reach un/deux, the last base, so Suivante turns off.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(form.directory(), root.filePath("un/deux"));
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(previous->isEnabled());
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(form.directory(), root.filePath("un"));
    // A search that finds bases shows no message.
    EXPECT_TRUE(ui.messages.empty());

    // Nothing below an empty folder.
    form.setPath(root.filePath("vide"));
    QTest::mouseClick(child<QPushButton>(&form, "CmdChercher"), Qt::LeftButton);
    EXPECT_TRUE(form.foundBases().isEmpty());
    // An empty result is told through the scripted interaction, and Suivante stays off.
    EXPECT_EQ(ui.lastText(), "Cette unité ne contient aucune base d'idées.");
    EXPECT_FALSE(next->isEnabled());
}

// Answers the PathForm dialog once it shows.
test::ModalStep onPathForm(std::function<void(QDialog&)> act) { return {"PathForm", std::move(act)}; }

// On the PathForm: types the directory and presses "&Continuer".
void typeDirectory(QDialog& form, const QString& directory)
{
    auto* path = form.findChild<QLineEdit*>("Text1");
    // Selecting all first makes the typed keys replace what the box held.
    path->selectAll();
    QTest::keyClicks(path, directory);
    QTest::mouseClick(form.findChild<QPushButton*>("CmdContinuer"), Qt::LeftButton);
}

// Escape rejects a QDialog, so choose returns false.
void pressEscape(QDialog& form) { QTest::keyClick(&form, Qt::Key_Escape); }

TEST_F(PathFormTest, ContinuerGivesTheDirectoryAndTheModesAnnulerGivesNothing)
{
    ui::PathFormDialog dialog(session, legend);
    QString directory = QStringLiteral("/");
    bool exclusive = true;
    bool readOnly = false;
    {
        // Clicking ChkLectureSeule turns it on; exclusive keeps its starting true.
        test::ModalAnswers answers({onPathForm([this](QDialog& form) {
            form.findChild<QCheckBox*>("ChkLectureSeule")->click();
            typeDirectory(form, root.filePath("base"));
        })});
        // choose returns true on Continuer and writes the typed directory and both modes into its
        // arguments.
        ASSERT_TRUE(dialog.choose(directory, exclusive, readOnly));
    }
    EXPECT_EQ(directory, root.filePath("base"));
    EXPECT_TRUE(exclusive);
    EXPECT_TRUE(readOnly);

    // This answers object lives until the test ends, and its destructor checks that the Escape
    // step was used.
    test::ModalAnswers answers({onPathForm(pressEscape)});
    EXPECT_FALSE(dialog.choose(directory, exclusive, readOnly));
}

// The program's start with a private profile.
class StartupTest : public ::testing::Test {
protected:
    QString profile() const { return root.filePath("config/velarin.ini"); }
    void writeProfile(const QByteArray& text)
    {
        QDir().mkpath(root.filePath("config"));
        QFile file(profile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir root;
    SystemClock clock;
};

TEST_F(StartupTest, CancellingTheDialogAtStartEndsTheProgram)
{
    // INI-PATH names the temporary root, so the form proposes its cleaned path, as the step
    // checks.
    writeProfile(("[Velarin]\nINI-PATH=" + root.path() + "\n").toUtf8());
    ui::ProgramShell shell(clock, profile());
    const QString proposed = QDir::cleanPath(root.path());
    test::ModalAnswers answers({onPathForm([proposed](QDialog& form) {
        EXPECT_EQ(form.findChild<QLineEdit*>("Text1")->text(), proposed);
        QTest::mouseClick(form.findChild<QPushButton*>("CmdAnnuler"), Qt::LeftButton);
    })});
    // Cancelling at start makes start return false and leaves the main window hidden.
    EXPECT_FALSE(shell.start({}));
    EXPECT_TRUE(shell.session().state.dialogCancelled);
    EXPECT_FALSE(shell.mainWindow()->isVisible());
}

TEST_F(StartupTest, AMissingBaseIsCreatedOnConfirmationAndTheMainWindowShows)
{
    // The Velarin folder does not exist yet, so continuing on it brings a message box that asks to
    // create the base.
    const QString dir = root.filePath("Velarin");
    writeProfile(("[Velarin]\nINI-PATH=" + dir + "\n").toUtf8());
    ui::ProgramShell shell(clock, profile());
    QString question;
    test::ModalAnswers answers({onPathForm([](QDialog& form) {
                                    QTest::mouseClick(form.findChild<QPushButton*>("CmdContinuer"), Qt::LeftButton);
                                }),
                                [&question](QDialog& dialog) {
                                    auto* box = qobject_cast<QMessageBox*>(&dialog);
                                    ASSERT_NE(box, nullptr);
                                    question = box->text();
                                    // The box's text is saved first, then pressOnBox's step is
                                    // called directly to press "Oui".
                                    test::pressOnBox("Oui").answer(dialog);
                                }});
    ASSERT_TRUE(shell.start({}));
    EXPECT_TRUE(question.contains("n'existe pas.")) << question.toStdString();
    // Creating the base writes IDEES.MDB into the chosen folder.
    EXPECT_TRUE(QFile::exists(dir + "/IDEES.MDB"));
    EXPECT_TRUE(shell.session().ideaBase().isOpen());
    EXPECT_TRUE(shell.mainWindow()->isVisible());
    EXPECT_EQ(shell.mainWindow()->windowTitle(), dir + " - Velarin");
    EXPECT_FALSE(shell.session().state.starting);
    shell.mainWindow()->close();
}

} // namespace

namespace {

// "Répertoire ...": another base, or the same one kept when the person cancels.
TEST_F(StartupTest, RepertoireOpensAnotherBaseAndShowsANewIdea)
{
    writeProfile(("[Velarin]\nINI-PATH=" + root.path() + "\n").toUtf8());
    ui::ProgramShell shell(clock, profile());
    const auto shownIdea = [&shell] { return shell.ideas().idea().id; };
    const QString first = root.filePath("premiere");
    const QString second = root.filePath("seconde");
    // Each chosen directory is a new base: its creation is confirmed.
    const auto newBase = [](const QString& dir) -> std::deque<test::ModalStep> {
        // Two steps in order: type the folder on the form, then confirm the new base's creation
        // with "Oui".
        return {onPathForm([dir](QDialog& form) { typeDirectory(form, dir); }), test::pressOnBox("Oui")};
    };
    {
        test::ModalAnswers answers(newBase(first));
        ASSERT_TRUE(shell.start({}));
    }
    const QString firstIdea = shownIdea();
    // After opening a new base the shown idea's id starts with 'P'.
    EXPECT_TRUE(firstIdea.startsWith(u'P')) << "a new idea is shown";

    {
        test::ModalAnswers answers({onPathForm(pressEscape)});
        // Escape on the form keeps the first base open with the same idea shown.
        EXPECT_FALSE(shell.chooseAnotherBase());
    }
    EXPECT_EQ(shell.session().state.baseDirectory, first);
    EXPECT_TRUE(shell.session().ideaBase().isOpen()) << "the base stays open";
    EXPECT_EQ(shownIdea(), firstIdea);
    // The profile's last-session entry is already written, though the choice was cancelled.
    EXPECT_FALSE(shell.session().settings().profileText(ProfileKeys::DerniereSession).isEmpty())
        << "the session's work was ended first";

    // Lives until the end of the test and answers the form and the creation question for the
    // second base.
    test::ModalAnswers answers(newBase(second));
    EXPECT_TRUE(shell.chooseAnotherBase());
    EXPECT_EQ(shell.session().state.baseDirectory, second);
    EXPECT_TRUE(shell.session().ideaBase().isOpen());
    EXPECT_EQ(shell.mainWindow()->windowTitle(), second + " - Velarin");
    EXPECT_TRUE(shownIdea().startsWith(u'P'));
    EXPECT_NE(shownIdea(), firstIdea);
    // The shown idea's history is empty, so nothing from the first base carried over.
    EXPECT_TRUE(shell.ideas().idea().history.isEmpty()) << "the other base's ideas are not in the history";
    shell.mainWindow()->close();
}

} // namespace
