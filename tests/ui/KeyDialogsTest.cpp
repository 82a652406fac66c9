// The analysis options dialog and the key correction dialog, driven as a person would.
#include "ModalAnswers.h"
#include "core/keys/AnalysisLists.h"
#include "core/keys/KeyAnalyzer.h"
#include "core/keys/KeyCorrection.h"
#include "core/keys/KeyCorrections.h"
#include "core/shell/AppSettings.h"
#include "core/keys/AnalysisSettingsFile.h"
#include "core/storage/IdeaBaseFixture.h"
#include "ui/keys/AnalysisOptionsDialog.h"
#include "ui/keys/KeyCorrectionDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace velarin::test {
namespace {

template <class W>
W* child(QWidget& window, const char* name)
{
    // EXPECT rather than ASSERT, so a missing widget is reported by name and the helper still
    // returns, with nullptr.
    W* w = window.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

class AnalysisOptionsDialogTest : public IdeaBaseFixture {
protected:
    void SetUp() override
    {
        IdeaBaseFixture::SetUp();
        // Points the settings at the fixture's directory so that writeBaseSettings and
        // storedSetting read and write the base's own settings there.
        settings.setBaseDirectory(dir.path());
    }


    // The profile file sits in the same temporary directory, so every test starts without any
    // stored profile.
    AppSettings settings{clock, dir.filePath(QStringLiteral("profile.ini"))};
    KeyAnalyzer analyzer;
};

TEST_F(AnalysisOptionsDialogTest, ShowsTheOptionsAndOkWritesThem)
{
    // In these settings -1 stands for a ticked box and 0 for an unticked one: InitialeMaj=-1 must
    // show ticked, while RetireS=0 and ToutMaj=0 show unticked.
    writeBaseSettings(settings, "[Analyse]\nLongMinClef=5\nRetireS=0\nInitialeMaj=-1\nToutMaj=0\n");
    analyzer.options = AnalysisLists::readOptions(settings);
    ui::AnalysisOptionsDialog dialog(analyzer, settings);
    EXPECT_EQ(dialog.objectName(), "fConfigAnaly");
    EXPECT_EQ(dialog.windowTitle(), "Configurer l'analyse");
    EXPECT_EQ(child<QGroupBox>(dialog, "Frame1")->title(), " &Options: ");
    auto* removeS = child<QCheckBox>(dialog, "RetireS");
    EXPECT_EQ(removeS->text(), "&Retirer les s terminaux");
    EXPECT_FALSE(removeS->isChecked());
    EXPECT_TRUE(child<QCheckBox>(dialog, "InitialeMaj")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(dialog, "ToutMaj")->isChecked());
    auto* four = child<QRadioButton>(dialog, "Long4");
    EXPECT_EQ(four->text(), "&4  lettres");
    // Dialog radio buttons stop at 4 letters, so the stored minimum of 5 selects "Long4".
    EXPECT_TRUE(four->isChecked()) << "a length of 5 shows as 4 letters";

    dialog.show();
    QTest::mouseClick(removeS, Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(dialog, "CmdOk"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    namespace A = BaseKeys::Analyse;
    // Clicking RetireS ticks it, so Ok writes "-1"; LongMinClef becomes "4" because Ok writes the
    // length of the radio button that was shown, not the 5 that was read.
    EXPECT_EQ(storedSetting(settings, A::RetireS), "-1");
    EXPECT_EQ(storedSetting(settings, A::LongMinClef), "4");
    EXPECT_EQ(storedSetting(settings, A::InitialeMaj), "-1");
    EXPECT_EQ(storedSetting(settings, A::ToutMaj), "0");
    // Ok also updates the analyzer's options in memory, so the change takes effect without reading
    // the settings again.
    EXPECT_TRUE(analyzer.options.removeFinalS) << "used by the next analysis";
    EXPECT_TRUE(AnalysisLists::readOptions(settings).removeFinalS) << "and at the next opening";
}

TEST_F(AnalysisOptionsDialogTest, AnnulerChangesNothing)
{
    writeBaseSettings(settings, "[Analyse]\nLongMinClef=3\n");
    analyzer.options = AnalysisLists::readOptions(settings);
    ui::AnalysisOptionsDialog dialog(analyzer, settings);
    EXPECT_TRUE(child<QRadioButton>(dialog, "Long3")->isChecked());
    dialog.show();
    // Long2 and ToutMaj are changed only so that Annuler has something to discard.
    QTest::mouseClick(child<QRadioButton>(dialog, "Long2"), Qt::LeftButton);
    QTest::mouseClick(child<QCheckBox>(dialog, "ToutMaj"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(dialog, "CmdAnnuler"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(storedSetting(settings, BaseKeys::Analyse::LongMinClef), "3");
    // ToutMaj was never written, and Annuler must not write it, so it is still reported as
    // "<absent>".
    EXPECT_EQ(storedSetting(settings, BaseKeys::Analyse::ToutMaj), "<absent>");
    EXPECT_EQ(analyzer.options.minKeyLength, 3);
}

class KeyCorrectionDialogTest : public IdeaBaseFixture {
protected:
    void SetUp() override
    {
        IdeaBaseFixture::SetUp();
        openStandard();
        // One idea "1A" whose analysis field is "PARIS LYON", with one Analyse row for each of its
        // two keys, so a correction has both places to update.
        addIdea(QStringLiteral("1A"), {}, QStringLiteral("PARIS LYON"));
        base.database()->execute(
            QStringLiteral("INSERT INTO Analyse (Clef, Cluq) VALUES ('PARIS','1A'), ('LYON','1A')"));
    }

    QString keyList()
    {
        // Reads the analysis field of the first row of Idée, which is the fixture's only idea,
        // trimmed so that spacing at the ends does not affect comparisons.
        const auto snapshot = base.database()->openSnapshot(QStringLiteral("SELECT Analyse FROM Idée"));
        return snapshot->rows().at(0).at(0).toString().trimmed();
    }

    KeyAnalyzer analyzer;
    // Declared after analyzer because members are built in order and corrections is built from it.
    KeyCorrections corrections{base, analyzer};
};

TEST_F(KeyCorrectionDialogTest, ReplaceIsOfferedOnceANewKeyIsTyped)
{
    ui::KeyCorrectionDialog dialog(QStringLiteral("PARIS"), corrections, errors);
    EXPECT_EQ(dialog.objectName(), "fRempKey");
    EXPECT_EQ(dialog.windowTitle(), "Configuration de l'analyse");
    EXPECT_EQ(child<QGroupBox>(dialog, "Frame1")->title(), " Gestion: ");
    EXPECT_EQ(child<QLineEdit>(dialog, "Clef")->text(), "PARIS");
    auto* explanation = child<QLabel>(dialog, "Explication");
    EXPECT_EQ(explanation->text(), "Apputez sur un des bouton à gauche.");
    auto* replace = child<QPushButton>(dialog, "CmdRemplacer");
    EXPECT_TRUE(child<QPushButton>(dialog, "CmdRetirer")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(dialog, "CmdEliminer")->isEnabled());
    // Replace needs a new key, so it stays disabled while "NouvelleClef" is empty; the other two
    // modes need only the current key.
    EXPECT_FALSE(replace->isEnabled()) << "while \"&Par:\" is empty";

    dialog.show();
    QTest::keyClicks(child<QLineEdit>(dialog, "NouvelleClef"), "rome");
    ASSERT_TRUE(replace->isEnabled());
    QTest::mouseClick(replace, Qt::LeftButton);
    EXPECT_TRUE(explanation->text().startsWith("Retire la clef de toutes les idées où elle "
                                               "apparaît et la remplace par la nouvelle valeur."));
    QTest::mouseClick(child<QPushButton>(dialog, "CmdOk"), Qt::LeftButton);
    EXPECT_TRUE(dialog.corrected());
    EXPECT_FALSE(dialog.isVisible());
    // "rome" is stored upper case; PARIS is taken out and ROME added after LYON, giving "LYON
    // ROME", and no message is shown.
    EXPECT_EQ(keyList(), "LYON ROME");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(KeyCorrectionDialogTest, OkAfterRetirerOrWithoutModeCorrectsNothing)
{
    // The empty name is the case where no mode button is pressed before Ok.
    for (const char* press : {"CmdRetirer", ""}) {
        ui::KeyCorrectionDialog dialog(QStringLiteral("PARIS"), corrections, errors);
        dialog.show();
        if (*press)
            QTest::mouseClick(child<QPushButton>(dialog, press), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(dialog, "CmdOk"), Qt::LeftButton);
        EXPECT_FALSE(dialog.corrected()) << press;
        EXPECT_FALSE(dialog.isVisible());
    }
    // Neither Ok after Retirer nor Ok with no mode chosen may change the key list.
    EXPECT_EQ(keyList(), "PARIS LYON");
}

TEST_F(KeyCorrectionDialogTest, WithoutAKeyNoModeIsOffered)
{
    // With an empty key, none of the three modes is enabled, even after a new key has been typed.
    ui::KeyCorrectionDialog dialog(QString(), corrections, errors);
    QTest::keyClicks(child<QLineEdit>(dialog, "NouvelleClef"), "rome");
    for (const char* name : {"CmdRetirer", "CmdEliminer", "CmdRemplacer"})
        EXPECT_FALSE(child<QPushButton>(dialog, name)->isEnabled()) << name;
}

// On the key correction dialog: Alt+E, then closingKey.
ModalStep eliminateByKeyboardThen(Qt::Key closingKey)
{
    return {"fRempKey", [closingKey](QDialog& dialog) {
                // The dialog must be the active window before Alt+E, or the key events would not
                // reach it.
                dialog.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
                QTest::keyClick(&dialog, Qt::Key_E, Qt::AltModifier);
                // A mnemonic presses its button after a short animation.
                auto* explanation = child<QLabel>(dialog, "Explication");
                const QString eliminating = KeyCorrection::explanation(KeyCorrection::Mode::Eliminate);
                // The mnemonic presses its button only after a short delay, so the test waits
                // until the explanation shows the Eliminate text before it closes the dialog.
                ASSERT_TRUE(QTest::qWaitFor([&] { return explanation->text() == eliminating; }));
                QTest::keyClick(&dialog, closingKey);
            }};
}

TEST_F(KeyCorrectionDialogTest, CorrectKeyEliminatesByKeyboardOrIsCancelled)
{
    // Alt+E chooses "&Eliminer"; Enter presses "&Ok", Escape "&Annuler".
    {
        // The scope ends this set of answers before the next one is registered for the second
        // dialog.
        ModalAnswers answers({eliminateByKeyboardThen(Qt::Key_Return)});
        // Return presses Ok, so correctKey returns true and LYON is removed from the idea's keys.
        EXPECT_TRUE(ui::KeyCorrectionDialog::correctKey(QStringLiteral("LYON"), corrections, errors));
    }
    EXPECT_EQ(keyList(), "PARIS");

    ModalAnswers answers({eliminateByKeyboardThen(Qt::Key_Escape)});
    // Escape presses Annuler even after Eliminer was chosen, so correctKey returns false and the
    // list is still "PARIS".
    EXPECT_FALSE(ui::KeyCorrectionDialog::correctKey(QStringLiteral("PARIS"), corrections, errors));
    EXPECT_EQ(keyList(), "PARIS");
}

} // namespace
} // namespace velarin::test
