// The idea commands in the main window, driven as a person would: typing,
// saving, reaching an idea by its identifier, locking, deleting, going back,
// and two programs showing the same idea of a shared base.
#include "ModalAnswers.h"
#include "core/ideas/IdeaFixture.h"
#include "support/WorkspaceLoopViews.h"
#include "core/richtext/RtfToText.h"
#include "core/shell/MainLoop.h"
#include "ui/mainwindow/MainIdeaView.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/richtext/RichTextBox.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStyleOptionComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace velarin::test {
namespace {

using ui::MainCommand;

// One program's main window over a workspace, with its main loop.
struct ProgramWindow {
    ProgramWindow(IdeaWorkspace& ideas, Session& session, RecordingIdeaLinks& links) : ws(ideas), loop(session, views)
    {
        session.state.starting = false; // the loop works for the running program
        ws.observer = &view;
        links.onRequest = [this](qint16 origin, const QString& id) { loop.requestIdea(origin, id); };
        window.resize(900, 600);
        window.show();
    }
    ~ProgramWindow() { ws.observer = nullptr; }

    void type(RichTextBox* box, const QString& keys)
    {
        box->setFocus();
        QTest::keyClicks(box, keys);
    }
    template <class W>
    W* control(const char* name) const { return window.findChild<W*>(QString::fromUtf8(name)); }
    QString shownTitle() const { return window.titleBox()->toPlainText(); }

    IdeaWorkspace& ws;
    ui::MainWindow window;
    ui::MainIdeaView view{window, ws};
    WorkspaceLoopViews views{ws};
    MainLoop loop;
};

class IdeaCommandsWindowTest : public IdeaFixture {
protected:
    void SetUp() override
    {
        IdeaFixture::SetUp();
        program = std::make_unique<ProgramWindow>(ws, session, links);
        ASSERT_TRUE(ws.editor().loadIdea(ws.rows(), QStringLiteral("NEW")));
        clock.advanceSeconds(2);
    }

    ProgramWindow& p() { return *program; }
    std::unique_ptr<ProgramWindow> program;
};

TEST_F(IdeaCommandsWindowTest, ANewIdeaIsTypedSavedAnalysedReachedLockedAndDeleted)
{
    const QString provisional = ws.idea().id;
    EXPECT_TRUE(kProvisionalId.match(provisional).hasMatch());
    EXPECT_TRUE(p().control<QLabel>("LabelReadOnly")->isVisibleTo(&p().window));

    // Typing puts the idea in edit mode and the save stores the boxes.
    p().type(p().window.titleBox(), QStringLiteral("Chant des baleines"));
    p().type(p().window.textBox(), QStringLiteral("Les baleines de la NOAA chantent."));
    EXPECT_TRUE(ws.idea().inEdit);
    EXPECT_FALSE(p().control<QLabel>("LabelReadOnly")->isVisibleTo(&p().window));
    p().window.runCommand(MainCommand::SaveIdea);
    const QString id = ws.idea().id;
    ASSERT_EQ(id, provisional.mid(1));
    EXPECT_EQ(RtfToText(field(id, QStringLiteral("Titre")).toString()), "Chant des baleines");
    EXPECT_EQ(RtfToText(field(id, QStringLiteral("Texte")).toString()), "Les baleines de la NOAA chantent.");
    EXPECT_EQ(keyRows(id), QStringList({"NOAA"})) << "the typed text was analysed";

    // A new idea empties the boxes and offers the way back.
    p().window.runCommand(MainCommand::NewIdea);
    EXPECT_NE(ws.idea().id, id);
    EXPECT_TRUE(p().shownTitle().isEmpty());
    EXPECT_TRUE(p().control<QToolButton>("Hyp_Pré")->isVisibleTo(&p().window));

    // "&Atteindre ..." shows the saved idea again.
    p().view.askIdentifier = [&](bool& cancelled) {
        cancelled = false;
        return id.toLower();
    };
    p().window.runCommand(MainCommand::ReachIdea);
    EXPECT_EQ(ws.idea().id, id);
    EXPECT_EQ(p().shownTitle(), "Chant des baleines");

    // Locked, it refuses keystrokes with a beep and stores the lock.
    auto* lock = p().control<QCheckBox>("CheckVerrou");
    ASSERT_TRUE(lock->isVisibleTo(&p().window));
    lock->click();
    EXPECT_TRUE(lock->isChecked());
    EXPECT_TRUE(ws.idea().locked);
    const int beeps = ui.beeps;
    clock.advanceSeconds(2);
    p().type(p().window.textBox(), QStringLiteral("x"));
    EXPECT_EQ(ui.beeps, beeps + 1);
    EXPECT_EQ(p().window.textBox()->toPlainText(), "Les baleines de la NOAA chantent.");
    // The lock was stored: the idea comes back locked.
    p().window.runCommand(MainCommand::NewIdea);
    p().window.runCommand(MainCommand::ReachIdea);
    EXPECT_TRUE(ws.idea().locked);
    EXPECT_TRUE(lock->isChecked());

    // A locked idea cannot be deleted; unlocked, it is deleted after the question.
    QMenu* ideaMenu = p().window.findChild<QMenu*>(QStringLiteral("MnuIdee"));
    Q_EMIT ideaMenu->aboutToShow();
    EXPECT_FALSE(p().window.action(MainCommand::DeleteIdea)->isEnabled());
    lock->click();
    EXPECT_FALSE(ws.idea().locked);
    Q_EMIT ideaMenu->aboutToShow();
    EXPECT_TRUE(p().window.action(MainCommand::DeleteIdea)->isEnabled());
    ui.messages.clear();
    ui.answers = {Msg::AnswerYes};
    p().window.runCommand(MainCommand::DeleteIdea);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Supprimer définitivement l'idée n° %1 ?").arg(id));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Idée WHERE Cluq = ?"), {id}), 0);
    EXPECT_NE(ws.idea().id, id);
}

TEST_F(IdeaCommandsWindowTest, ReachRefusesWhatIsNotAnIdentifierAndCancelShowsTheSameIdea)
{
    const QString id = saveNewIdea(QStringLiteral("Première"));
    ws.editor().changeIdea(QStringLiteral("NEW"), false);
    // The real dialog: a text that is not hexadecimal beeps and keeps it open.
    {
        ModalAnswers answers({{"IdeaNb", [&](QDialog& dialog) {
                                   EXPECT_EQ(dialog.windowTitle(), "Atteindre");
                                   auto* entry = dialog.findChild<QLineEdit*>();
                                   auto* go = dialog.findChild<QPushButton*>(QStringLiteral("CmdContinuer"));
                                   entry->setText(QStringLiteral("zz"));
                                   const int beeps = ui.beeps;
                                   go->click();
                                   EXPECT_EQ(ui.beeps, beeps + 1);
                                   EXPECT_TRUE(dialog.isVisible());
                                   entry->setText(id);
                                   go->click();
                               }}});
        p().window.runCommand(MainCommand::ReachIdea);
    }
    EXPECT_EQ(ws.idea().id, id);
    EXPECT_EQ(p().shownTitle(), "Première");

    p().view.askIdentifier = [](bool& cancelled) {
        cancelled = true;
        return QString();
    };
    p().window.runCommand(MainCommand::ReachIdea);
    EXPECT_EQ(ws.idea().id, id);
}

TEST_F(IdeaCommandsWindowTest, BackReturnsThroughTheHistoryByTheMainLoop)
{
    const QString a = saveNewIdea(QStringLiteral("Alpha"));
    const QString b = saveNewIdea(QStringLiteral("Bêta"));
    ws.editor().changeIdea(a, false);
    ws.editor().changeIdea(b, false);
    auto* back = p().control<QToolButton>("Hyp_Pré");
    ASSERT_TRUE(back->isVisibleTo(&p().window));
    p().loop.tick(); // the loop runs between the saves and the click
    back->click();
    p().loop.tick();
    EXPECT_EQ(ws.idea().id, a);
    EXPECT_EQ(p().shownTitle(), "Alpha");
}

TEST_F(IdeaCommandsWindowTest, AutomaticSaveAndAnalysisFollowTheirMenuTicks)
{
    p().window.action(MainCommand::AutoSave)->trigger();
    p().window.action(MainCommand::AutoAnalysis)->trigger();
    EXPECT_FALSE(ws.autoSaveChecked);
    EXPECT_FALSE(ws.analyseAuto);
    p().window.action(MainCommand::AutoSave)->trigger();
    EXPECT_TRUE(ws.autoSaveChecked);
    // The simplified menus tick both entries again.
    p().window.runCommand(MainCommand::MenuSet);
    EXPECT_TRUE(ws.analyseAuto);
}

TEST_F(IdeaCommandsWindowTest, TheProtectionListShowsTheLevelsAndMarksTheIdea)
{
    auto* levels = p().control<QComboBox>("ListeProtection");
    EXPECT_EQ(levels->count(), ws.levelNames().size());
    EXPECT_TRUE(levels->isEnabled());
    QStyleOptionComboBox option;
    option.initFrom(levels);
    const QRect field =
        levels->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, levels);
    for (const QString& name : ws.levelNames())
        EXPECT_LE(levels->fontMetrics().horizontalAdvance(name) + 2, field.width()) << name.toStdString();
    p().type(p().window.titleBox(), QStringLiteral("Secret"));
    levels->setCurrentIndex(1);
    Q_EMIT levels->activated(1);
    EXPECT_EQ(ws.idea().protectionIndex, 1);
    EXPECT_TRUE(ws.idea().modified);
}

// A level is chosen with the mouse only: the arrow keys, a typed letter and
// the wheel choose nothing, and no level of one's own can be typed in.
TEST_F(IdeaCommandsWindowTest, TheProtectionListTakesTheMouseOnly)
{
    auto* levels = p().control<QComboBox>("ListeProtection");
    ASSERT_EQ(levels->currentIndex(), 0);
    ASSERT_FALSE(ws.idea().modified);
    QTest::keyClick(levels, Qt::Key_Down);
    QTest::keyClick(levels, Qt::Key_End);
    QTest::keyClicks(levels, QStringLiteral("C"));
    QWheelEvent wheel(QPointF(5, 5), levels->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(levels, &wheel);
    EXPECT_EQ(levels->currentIndex(), 0);
    EXPECT_EQ(ws.idea().protectionIndex, 0);
    EXPECT_FALSE(ws.idea().modified);

    levels->showPopup();
    QTest::keyClick(levels->view(), Qt::Key_Down);
    QTest::keyClick(levels->view(), Qt::Key_Return);
    EXPECT_EQ(ws.idea().protectionIndex, 0) << "nor in the open list";
    EXPECT_FALSE(ws.idea().modified);
    levels->hidePopup();

    // Without a level the list shows "ND", and typing there adds no level.
    p().window.showProtectionLevels(ws.levelNames(), -1, true);
    QTest::keyClicks(levels->lineEdit(), QStringLiteral("Mien"));
    QTest::keyClick(levels->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(levels->currentText(), "ND");
    EXPECT_EQ(levels->count(), ws.levelNames().size());
}

// Text that reaches a box without a typed character passes the gate of the
// keys: refused with a beep while the idea is locked; once the idea may be
// edited, it marks the idea modified, so that the next save keeps it.
TEST_F(IdeaCommandsWindowTest, TextThatArrivesWithoutTypingPassesTheGateOfTheKeys)
{
    const QString id = saveNewIdea(QStringLiteral("Verrouillée"));
    RichTextBox* box = p().window.textBox();
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"drop",
         [box] {
             QMimeData dragged;
             dragged.setText(QStringLiteral("[glissé]"));
             QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box->viewport(), &enter);
             QDropEvent drop(QPointF(4, 4), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box->viewport(), &drop);
         }},
        {"paste",
         [box] {
             QApplication::clipboard()->setText(QStringLiteral("[collé]"));
             box->paste(); // as the middle button does
         }},
        {"Shift+Insert",
         [box] {
             QApplication::clipboard()->setText(QStringLiteral("[inséré]"));
             QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"input method",
         [box] {
             QInputMethodEvent composed;
             composed.setCommitString(QStringLiteral("[composé]"));
             QApplication::sendEvent(box, &composed);
         }},
    };
    auto* lock = p().control<QCheckBox>("CheckVerrou");
    lock->click();
    ASSERT_TRUE(ws.idea().locked);
    for (const auto& [way, send] : ways) {
        const int beeps = ui.beeps;
        clock.advanceSeconds(2);
        send();
        EXPECT_EQ(box->toPlainText(), "") << way;
        EXPECT_EQ(ui.beeps, beeps + 1) << way;
    }

    lock->click();
    ASSERT_FALSE(ws.idea().locked);
    for (const auto& [way, send] : ways) {
        p().window.runCommand(MainCommand::SaveIdea); // leaves the edit mode
        ASSERT_FALSE(ws.idea().modified);
        clock.advanceSeconds(2);
        send();
        EXPECT_TRUE(ws.idea().modified) << way;
    }
    p().window.runCommand(MainCommand::SaveIdea);
    const QString stored = RtfToText(field(id, QStringLiteral("Texte")).toString());
    for (const char* arrived : {"[glissé]", "[collé]", "[inséré]", "[composé]"})
        EXPECT_TRUE(stored.contains(QString::fromUtf8(arrived))) << arrived;
}

// Two programs on one shared base: the second one shows the idea read-only,
// refuses keystrokes with a beep while the first one holds it, and may edit it
// once the first one saved: its first key shows the saved idea and goes no further.
TEST_F(IdeaCommandsWindowTest, ASecondProgramWaitsForTheFirstOneToSave)
{
    const QString id = saveNewIdea(QStringLiteral("Partagée"));
    ScriptedInteraction otherUi;
    OtherProgram other(*this, otherUi, clock);
    ProgramWindow second(other.ws, other.session, other.links);
    ASSERT_TRUE(other.ws.editor().changeIdea(id, false));
    other.ws.saver().saveIdea(other.ws.rows(), false, true, true); // leaves edit mode
    ASSERT_EQ(second.shownTitle(), "Partagée");

    ws.editor().changeIdea(id, false);
    clock.advanceSeconds(2);
    p().type(p().window.titleBox(), QStringLiteral(" ici"));
    ASSERT_TRUE(ws.idea().inEdit);

    clock.advanceSeconds(2);
    second.type(second.window.textBox(), QStringLiteral("a"));
    EXPECT_EQ(otherUi.beeps, 1);
    EXPECT_TRUE(second.window.textBox()->toPlainText().isEmpty());
    EXPECT_TRUE(second.control<QLabel>("LabelReadOnly")->isVisibleTo(&second.window));

    p().window.runCommand(MainCommand::SaveIdea);
    EXPECT_FALSE(ws.idea().inEdit);
    clock.advanceSeconds(2);
    second.type(second.window.textBox(), QStringLiteral("b"));
    EXPECT_TRUE(other.ws.idea().inEdit);
    EXPECT_EQ(second.shownTitle(), p().shownTitle());
    EXPECT_TRUE(second.shownTitle().contains(QStringLiteral(" ici")));
    EXPECT_TRUE(second.window.textBox()->toPlainText().isEmpty());
    EXPECT_EQ(otherUi.messages.size(), 1u);
    second.type(second.window.textBox(), QStringLiteral("b"));
    EXPECT_EQ(second.window.textBox()->toPlainText(), "b");
}

} // namespace
} // namespace velarin::test
