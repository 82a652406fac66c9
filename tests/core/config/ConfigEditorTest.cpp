#include "core/storage/IdeaBaseFixture.h"

#include "core/config/ConfigEditor.h"
#include "core/storage/base/BaseOptions.h"
#include "core/shell/AppSettings.h"

namespace velarin::test {
namespace {

const QString kStd = QStringLiteral("STD");

class ConfigEditorTest : public IdeaBaseFixture {
protected:
    void SetUp() override
    {
        IdeaBaseFixture::SetUp();
        openStandard();
    }

    void addKeyedIdea(const QString& cluq, const FieldValue& clef1, double dteMaj)
    {
        base.database()->execute(QStringLiteral("INSERT INTO Idée (Cluq, Titre, Texte, Analyse, DteMaj, Clef1) "
                                                "VALUES (?, 'T', 'X', 'A', ?, ?)"),
                                 {cluq, dteMaj, clef1});
    }
    QString option(const QString& section, const QString& name) { return options.readOption(section, name); }

    BaseOptions options{base};
    ConfigEditor editor{base};
};

TEST_F(ConfigEditorTest, LeavingAChangedValueAsksBeforeSavingIt)
{
    options.writeOption(QStringLiteral("ANALYSE"), QStringLiteral("NomsCommuns"), QStringLiteral("le la"));
    options.writeOption(QStringLiteral("analyse"), QStringLiteral("SYSCache"), QStringLiteral("x"));
    options.writeOption(QStringLiteral("ANALYSE"), QStringLiteral("ClefsInitiales"), QStringLiteral("A"));
    EXPECT_EQ(editor.listVariables(QStringLiteral(" ANALYSE ")),
              QStringList({QStringLiteral("ClefsInitiales"), QStringLiteral("NomsCommuns")}));

    EXPECT_EQ(editor.chooseVariable(QStringLiteral("ANALYSE"), QStringLiteral("NomsCommuns")), "le la");
    editor.leaveValueBox(QStringLiteral("ANALYSE"), QStringLiteral("NomsCommuns"), QStringLiteral("rien"));
    EXPECT_TRUE(ui.messages.empty()) << "an unchanged value is not asked about";

    editor.valueEdited();
    ui.answers = {Msg::AnswerNo, Msg::AnswerYes};
    editor.leaveValueBox(QStringLiteral("ANALYSE"), QStringLiteral("NomsCommuns"), QStringLiteral(" le la les "));
    EXPECT_EQ(option(QStringLiteral("ANALYSE"), QStringLiteral("NomsCommuns")), "le la");
    EXPECT_TRUE(editor.modified());
    // Closing the window does not ask again about the change just declined...
    editor.closing(QStringLiteral("ANALYSE"), QStringLiteral("NomsCommuns"), QStringLiteral(" le la les "));
    EXPECT_EQ(ui.messages.size(), 1u);
    editor.leaveValueBox(QStringLiteral("ANALYSE"), QStringLiteral("NomsCommuns"), QStringLiteral(" le la les "));
    EXPECT_EQ(option(QStringLiteral("ANALYSE"), QStringLiteral("NomsCommuns")), "le la les");
    EXPECT_FALSE(editor.modified());
    ASSERT_EQ(ui.messages.size(), 2u);
    // ... but asks about a change made since.
    editor.valueEdited();
    ui.answers = {Msg::AnswerNo};
    editor.closing(QStringLiteral("ANALYSE"), QStringLiteral("NomsCommuns"), QStringLiteral("autre"));
    EXPECT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[1].text, "Voulez-vous enregistrer la nouvelle valeur de la variable ANALYSE:NomsCommuns");
    EXPECT_EQ(ui.messages[1].flags, Msg::YesNo + Msg::Question);

    editor.chooseVariable(QStringLiteral("ANALYSE"), QString()); // no variable chosen: nothing to store
    editor.valueEdited();
    editor.leaveValueBox(QStringLiteral("ANALYSE"), QString(), QStringLiteral("perdu"));
    EXPECT_EQ(ui.messages.size(), 3u);
}

TEST_F(ConfigEditorTest, RebuildListsEachValueOnceAndLeavesTheDateOfUpdateOut)
{
    addKeyedIdea(QStringLiteral("A1"), QStringLiteral("LE PARIS"), 45000.25);
    addKeyedIdea(QStringLiteral("A2"), QStringLiteral("PARIS"), 45000.75);
    addKeyedIdea(QStringLiteral("A3"), QStringLiteral("PARIS "), 45001.5);
    addKeyedIdea(QStringLiteral("A4"), QStringLiteral(" "), 45002.0);
    addKeyedIdea(QStringLiteral("A5"), FieldValue::null(), 45003.0);
    addKeyedIdea(QStringLiteral("A6"), QStringLiteral("???"), 45004.0); // the mark of an idea without keys
    // Two references of the same day, at two times.
    base.database()->execute(QStringLiteral("INSERT INTO Référence (DocRef, Date_émission, Genre) VALUES "
                                            "('R1', 45010.3, 'Livre'), ('R2', 45010.9, 'Livre'), ('R3', 44000, 'Revue')"));
    options.writeOption(kStd, QStringLiteral("Clef2"), QStringLiteral("ANCIENNE; "));

    ui.answers = {Msg::AnswerYes};
    const std::optional<QStringList> written = editor.rebuildKeyLists();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->first(), "Clef1");
    EXPECT_FALSE(written->contains(QStringLiteral("à jour du")));
    EXPECT_TRUE(written->contains(QStringLiteral("Date_émission")));
    EXPECT_TRUE(ui.messages.front().text.startsWith(QStringLiteral("Vous avez demandé la réinitialisation")));

    EXPECT_EQ(option(kStd, QStringLiteral("Clef1")), "LE PARIS; PARIS; ");
    EXPECT_EQ(option(kStd, QStringLiteral("Date_émission")), "18-06-2020; 25-03-2023; ");
    EXPECT_EQ(option(kStd, QStringLiteral("Genre")), "Livre; Revue; ");
    EXPECT_EQ(option(kStd, QStringLiteral("à jour du")), "");
    // A key without values keeps its list, and says why.
    EXPECT_EQ(option(kStd, QStringLiteral("Clef2")), "ANCIENNE; ");
    EXPECT_TRUE(ui.texts().contains(QStringLiteral("La table est vide ou n'a pu être ouverte.")));
    EXPECT_TRUE(editor.listVariables(QStringLiteral("ANALYSE")).isEmpty());
}

TEST_F(ConfigEditorTest, RebuildDeclinedOrReadOnlyChangesNothing)
{
    addKeyedIdea(QStringLiteral("A1"), QStringLiteral("PARIS"), 45000.0);
    ui.answers = {Msg::AnswerNo};
    EXPECT_FALSE(editor.rebuildKeyLists());
    EXPECT_EQ(option(kStd, QStringLiteral("Clef1")), "");

    base.closeIdeaBase();
    base.setMode({false, true});
    ASSERT_TRUE(base.openIdeaBase());
    ui.messages.clear();
    EXPECT_FALSE(editor.mayChange());
    EXPECT_FALSE(editor.rebuildKeyLists());
    editor.valueEdited();
    editor.leaveValueBox(kStd, QStringLiteral("Clef1"), QStringLiteral("X"));
    EXPECT_TRUE(ui.messages.empty());
}

// The backup settings of IDEES.ini: listed and edited as a configuration of
// their own, and checked before they are written.
TEST_F(ConfigEditorTest, BackupSettingsAreEditedInIdeesIniAndCheckedFirst)
{
    const QString section = ConfigEditor::kBackupSection;
    EXPECT_TRUE(ConfigEditor::configurations().contains(section));
    EXPECT_EQ(editor.listVariables(section), (QStringList{"Automatique", "Dossier", "Hebdomadaires", "Quotidiennes"}));
    EXPECT_EQ(editor.chooseVariable(section, QStringLiteral("Quotidiennes")), "7");
    AppSettings settings(clock);
    settings.setBaseDirectory(dir.path());

    struct Case {
        const char* variable;
        const char* typed;
        const char* stored; // in IDEES.ini afterwards; null when refused
    };
    const Case cases[] = {
        {"Quotidiennes", " 12 ", "12"},
        {"Quotidiennes", "0", nullptr},
        {"Hebdomadaires", "0", "0"},
        {"Hebdomadaires", "beaucoup", nullptr},
        {"Automatique", "0", "0"},
        {"Automatique", "oui", nullptr},
        {"Dossier", "Copies", "Copies"},
        {"Dossier", "/tmp", nullptr},
    };
    for (const Case& c : cases) {
        const QString variable = QString::fromUtf8(c.variable);
        const QString before = settings.readBaseSetting(u"Sauvegarde", variable, QStringLiteral("absent"));
        ui.messages.clear();
        ui.answers = {Msg::AnswerYes};
        editor.chooseVariable(section, variable);
        editor.valueEdited();
        editor.leaveValueBox(section, variable, QString::fromUtf8(c.typed));
        const QString after = settings.readBaseSetting(u"Sauvegarde", variable, QStringLiteral("absent"));
        EXPECT_EQ(after, c.stored ? QString::fromUtf8(c.stored) : before) << c.variable << " " << c.typed;
        EXPECT_EQ(ui.messages.size(), c.stored ? 1u : 2u) << c.variable << " " << c.typed;
        if (!c.stored) {
            EXPECT_TRUE(ui.lastText().contains(QStringLiteral("n'est pas enregistrée"))
                        || ui.lastText().contains(QStringLiteral("doit être un dossier")))
                << ui.lastText().toStdString();
        }
    }
    EXPECT_EQ(editor.chooseVariable(section, QStringLiteral("Quotidiennes")), "12");
}

} // namespace
} // namespace velarin::test
