// The configuration editor driven as a person would.
#include "core/mainwindow/EditCommand.h"
#include "core/storage/base/BaseOptions.h"
#include "core/storage/IdeaBaseFixture.h"
#include "ui/config/ConfigWindow.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace velarin::test {
namespace {

// Keeps the clipboard in a field: whatever the window puts is held and returned as the content, so
// a test sets held.text to decide what a paste would find.
class HeldClipboard : public EditClipboard {
public:
    ClipboardContent held;
    ClipboardContent content() const override { return held; }
    void put(const ClipboardContent& c) override { held = c; }
};

template <class W>
W* child(QWidget& window, const char* name)
{
    W* w = window.findChild<W*>(QString::fromLatin1(name));
    // EXPECT rather than ASSERT because gtest's fatal assertions cannot be used in a function that
    // returns a value; the message carries the missing name.
    EXPECT_NE(w, nullptr) << name;
    return w;
}

class ConfigWindowTest : public IdeaBaseFixture {
protected:
    void SetUp() override
    {
        IdeaBaseFixture::SetUp();
        openStandard();
        // Gives STD:Domaine a known value, with its trailing space, that the tests read back and
        // extend.
        options.writeOption(QStringLiteral("STD"), QStringLiteral("Domaine"), QStringLiteral("HISTOIRE; "));
    }

    // Closes the base and reopens it in another mode; the read-only test calls it before building
    // the window, so the window sees the reopened base.
    void reopenReadOnly()
    {
        base.closeIdeaBase();
        base.setMode({false, true});
        ASSERT_TRUE(base.openIdeaBase());
    }
    void chooseVariable(ui::ConfigWindow& window, const QString& name)
    {
        auto* variable = child<QComboBox>(window, "ComboVariable");
        variable->setCurrentText(name);
        // setCurrentText does not send textActivated, which Qt emits only for a person's choice,
        // so it is emitted by hand to run the window's handler as a click in the list would.
        Q_EMIT variable->textActivated(name);
    }
    // The entries of the "&Edition" menu offered as it opens.
    std::vector<bool> editMenu(ui::ConfigWindow& window)
    {
        auto* menu = qobject_cast<QMenu*>(child<QAction>(window, "MnuEdit0")->parent());
        // Emitting aboutToShow lets the window set its entries as it would when the menu opens;
        // the enabled states are read only after it.
        Q_EMIT menu->aboutToShow();
        std::vector<bool> enabled;
        // Six entries, MnuEdit0 to MnuEdit5, so each position of the returned vector matches the
        // number in the entry's name.
        for (int i = 0; i < 6; ++i)
            enabled.push_back(child<QAction>(window, QByteArray("MnuEdit" + QByteArray::number(i)).constData())->isEnabled());
        return enabled;
    }

    BaseOptions options{base};
    HeldClipboard clipboard;
};

TEST_F(ConfigWindowTest, AChangedValueIsOfferedForSavingWhenTheWindowCloses)
{
    ui::ConfigWindow window(base, ui, clipboard);
    EXPECT_EQ(window.windowTitle(), "Editeur de configuration");
    EXPECT_EQ(child<QComboBox>(window, "ComboConfig")->currentText(), "STD");
    auto* value = child<QPlainTextEdit>(window, "Valeur");
    EXPECT_FALSE(value->isEnabled()); // no variable chosen yet: nothing to type into
    chooseVariable(window, QStringLiteral("Domaine"));
    EXPECT_TRUE(value->isEnabled());
    EXPECT_EQ(value->toPlainText(), "HISTOIRE; ");
    // With nothing selected and an empty clipboard, only the last entry, MnuEdit5, is enabled.
    EXPECT_EQ(editMenu(window), std::vector<bool>({false, false, false, false, false, true}));

    value->moveCursor(QTextCursor::End);
    // The text becomes "HISTOIRE; GÉOGRAPHIE; "; the value read back after saving has lost its
    // trailing space.
    value->insertPlainText(QStringLiteral("GÉOGRAPHIE; "));
    // The queued yes answers the save question asked when the window closes.
    ui.answers = {Msg::AnswerYes};
    child<QPushButton>(window, "CmdContinuer")->click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Voulez-vous enregistrer la nouvelle valeur de la variable STD:Domaine");
    EXPECT_EQ(options.readOption(QStringLiteral("STD"), QStringLiteral("Domaine")), "HISTOIRE; GÉOGRAPHIE;");
}

TEST_F(ConfigWindowTest, ReadOnlyBaseShowsOptionsWithoutChangingThem)
{
    reopenReadOnly();
    ui::ConfigWindow window(base, ui, clipboard);
    chooseVariable(window, QStringLiteral("Domaine"));
    auto* value = child<QPlainTextEdit>(window, "Valeur");
    EXPECT_TRUE(value->isReadOnly());
    EXPECT_FALSE(child<QPushButton>(window, "CmdReinit")->isEnabled());
    value->selectAll();
    clipboard.held.text = QStringLiteral("collé");
    // On the read-only value, a selection and clipboard text still leave only MnuEdit1 and
    // MnuEdit5 enabled.
    EXPECT_EQ(editMenu(window), std::vector<bool>({false, true, false, false, false, true}));
    window.reject();
    // Closing the read-only window asks nothing, since no value could change.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ConfigWindowTest, RebuildWritesTheKeyListsAndShowsThem)
{
    // An idea whose Domaine is SCIENCES gives the rebuild a key to collect.
    base.database()->execute(QStringLiteral("INSERT INTO Idée (Cluq, Titre, Texte, Analyse, Domaine) "
                                            "VALUES ('A1', 'T', 'X', 'A', 'SCIENCES')"));
    ui::ConfigWindow window(base, ui, clipboard);
    auto* configuration = child<QComboBox>(window, "ComboConfig");
    configuration->setCurrentText(QStringLiteral("ANALYSE"));
    // The ANALYSE configuration starts with no variables at all.
    EXPECT_EQ(child<QComboBox>(window, "ComboVariable")->count(), 0);

    ui.answers = {Msg::AnswerYes};
    child<QPushButton>(window, "CmdReinit")->click();
    // The rebuild replaced the value HISTOIRE written in SetUp with the one key found in the
    // ideas; ANALYSE:Domaine stays empty and the window returns to STD.
    EXPECT_EQ(options.readOption(QStringLiteral("STD"), QStringLiteral("Domaine")), "SCIENCES; ");
    EXPECT_EQ(options.readOption(QStringLiteral("ANALYSE"), QStringLiteral("Domaine")), "");
    EXPECT_EQ(configuration->currentText(), "STD");
    EXPECT_GE(child<QComboBox>(window, "ComboVariable")->findText(QStringLiteral("Domaine")), 0);
}

} // namespace
} // namespace velarin::test
