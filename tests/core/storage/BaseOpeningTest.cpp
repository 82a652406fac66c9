/*
 * Tests opening a base directory through BaseOpening. An opening reads IDEES.ini into
 * session->baseSettings, drives the recorded views and remembers the directory in the profile. A
 * later opening does nothing, reopens in a new mode, or rereads everything, depending on what
 * changed. Other tests cover the directory dialog loop, creating a missing base, sorting saved
 * queries into menus by prefix, the crash tracker, key lists read from the base, and asking
 * consent before connecting to another computer's server.
 */
#include "BaseOpeningFixture.h"

#include "core/keys/KeyAnalyzer.h"
#include "core/shell/SessionTracker.h"
#include "core/storage/Database.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin::test {
namespace {

using BaseOpeningTest = BaseOpeningFixture;

TEST_F(BaseOpeningTest, OpeningReadsTheBaseSettingsAndRemembersTheBase)
{
    // A directory longer than 80 characters is remembered whole.
    const QString name = QStringLiteral("une base d'idées au nom long, ") + QString(60, QLatin1Char('x'));
    // The values check lenient parsing. "abc" gives 0 rows, " 7 clefs" gives 7, and -1 means true
    // for AnalyseRéférence and RetireS.
    const QString dir = makeBase(name,
                                 "[Données]\nChampsPrésentés=Idée.Cluq,Idée.Titre\nGrilleNombreMaxLignes=abc\n"
                                 "RefPresenteNbClef= 7 clefs\nAprèsDate=36526\n"
                                 "[Analyse]\nAnalyseClassement=Clef1\nAnalyseRéférence=-1\nLongMinClef=6\n"
                                 "RetireS=-1\n[Protection]\nMention1=Secret maison\n");
    session->settings().setProfileInt(ProfileKeys::MenusComplets, -1);
    ASSERT_TRUE(openAt(dir));

    EXPECT_TRUE(session->ideaBase().isOpen());
    const OpenedBaseSettings& s = session->baseSettings;
    EXPECT_EQ(s.listFields, QStringLiteral("Idée.Cluq,Idée.Titre"));
    EXPECT_EQ(s.gridMaxRows, 0);
    EXPECT_EQ(s.referenceKeyRows, 7);
    EXPECT_EQ(s.afterDate, 36526);
    // AvantDate is missing from the settings text, so the clock's time is used.
    EXPECT_EQ(s.beforeDate, clock.now()) << "AvantDate defaults to now";
    EXPECT_EQ(s.analysisFields, QStringLiteral("Clef1"));
    EXPECT_TRUE(s.analysisReference);
    // The list always has ten names. Entry 0 is fixed and Mention1 fills entry 1.
    ASSERT_EQ(s.protectionNames.size(), 10);
    EXPECT_EQ(s.protectionNames[0], QStringLiteral("Non protégé"));
    EXPECT_EQ(s.protectionNames[1], QStringLiteral("Secret maison"));
    EXPECT_EQ(views.protection, s.protectionNames);
    EXPECT_EQ(session->keyAnalyzer().options.minKeyLength, 6);
    EXPECT_TRUE(session->keyAnalyzer().options.removeFinalS);
    EXPECT_FALSE(session->state.menusComplete);
    EXPECT_EQ(views.caption, dir + QStringLiteral(" - Velarin"));
    // No order is set in the settings, so the default is the update date, newest first.
    EXPECT_EQ(views.order, QStringLiteral("Idée.DteMaj DESC"));
    EXPECT_EQ(views.readOnlyCommands, std::optional<bool>(false));
    // The name is 90 characters, so the stored path is longer than 80 and is kept whole.
    EXPECT_EQ(session->settings().profileText(ProfileKeys::IniPath), dir);
    EXPECT_EQ(s.openedDirectory, dir);
    EXPECT_TRUE(ui.messages.empty()) << ui.lastText().toStdString();
    EXPECT_FALSE(session->status().busy());
    // Starting: nothing is closed before the first base.
    EXPECT_FALSE(views.calls.contains(QStringLiteral("closeWindows")));
}

TEST_F(BaseOpeningTest, AClipFileThatCannotBeReachedIsForgottenWithANotice)
{
    // The clip file named in the settings does not exist, so the setting is cleared and a notice
    // is shown.
    const QString dir = makeBase(QStringLiteral("b"), "[Données]\nFichierClip=absent.txt\n");
    ASSERT_TRUE(openAt(dir));
    EXPECT_TRUE(session->baseSettings.clipFile.isEmpty());
    EXPECT_EQ(ui.lastText(), QStringLiteral("Le fichier Clip mentionné n'est pas accessible."));

    writeFile(QDir(dir).filePath(QStringLiteral("clip.txt")), "x");
    session->settings().writeBaseSetting(u"Données", u"FichierClip", QStringLiteral("clip.txt"));
    ui.messages.clear();
    // force is needed here: the same directory in the same mode would otherwise not be read again.
    ASSERT_TRUE(openAt(dir, true));
    EXPECT_EQ(session->baseSettings.clipFile, QStringLiteral("clip.txt"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(BaseOpeningTest, OnlyAChangeOfModeReopensTheSameDirectory)
{
    const QString dir = makeBase(QStringLiteral("b"), "[Données]\nChampsPrésentés=A\n");
    ASSERT_TRUE(openAt(dir));
    // With starting cleared, later openings behave as changes made by the person rather than the
    // first opening.
    session->state.starting = false;
    // The value on disk now differs, so a reread would show up as "B".
    session->settings().writeBaseSetting(u"Données", u"ChampsPrésentés", QStringLiteral("B"));

    views.calls.clear();
    ASSERT_TRUE(openAt(dir));
    EXPECT_TRUE(views.calls.isEmpty()) << "same directory, same mode: nothing happens";

    session->state.exclusiveMode = true;
    ASSERT_TRUE(openAt(dir));
    EXPECT_TRUE(session->ideaBase().mode().exclusive);
    EXPECT_EQ(session->baseSettings.listFields, QStringLiteral("A")) << "settings are not read again";
    // A change of mode only closes the base and reapplies the menus. The queries, windows and
    // import lists are left alone.
    EXPECT_EQ(views.calls, (QStringList{QStringLiteral("closed"), QStringLiteral("menus 1")}))
        << "the idea shown from the base goes when it closes";

    // Read-only alone reopens too: a base left writable would disagree with the commands.
    // Exclusive and read-only together open the base read-only.
    session->state.readOnlyMode = true;
    ASSERT_TRUE(openAt(dir)) << ui.texts().join("|").toStdString();
    // Read-only takes precedence: exclusive is dropped when both are asked for.
    EXPECT_TRUE(session->ideaBase().readOnly());
    EXPECT_FALSE(session->ideaBase().mode().exclusive);
    EXPECT_EQ(views.readOnlyCommands, std::optional<bool>(true));

    // Another directory reads everything again and closes the secondary windows.
    const QString other = makeBase(QStringLiteral("c"), "[Données]\nChampsPrésentés=C\n");
    session->state.readOnlyMode = false;
    session->state.exclusiveMode = false;
    views.calls.clear();
    ASSERT_TRUE(openAt(other));
    EXPECT_EQ(session->baseSettings.listFields, QStringLiteral("C"));
    // The full sequence for a new directory: prepare, close, rebuild the queries, close windows,
    // object menu, menus and import lists, in that order.
    EXPECT_EQ(views.calls, (QStringList{QStringLiteral("prepare 0"), QStringLiteral("closed"),
                                        QStringLiteral("clearQueries"), QStringLiteral("closeWindows"),
                                        QStringLiteral("queries"), QStringLiteral("object 0"),
                                        QStringLiteral("menus 1"), QStringLiteral("importLists")}));
}

// "Répertoire ...": a directory whose base cannot be opened closes the base in
// use; when the person then cancels, that base is opened again, in its mode.
TEST_F(BaseOpeningTest, CancellingAfterAFailedOpeningOpensThePreviousBaseAgain)
{
    const QString dir = makeBase(QStringLiteral("b"));
    session->state.exclusiveMode = true;
    ASSERT_TRUE(openAt(dir));
    session->state.starting = false;

    ScriptedDialog dialog;
    // The first choice is a directory with no base. The second entry cancels the dialog when it is
    // shown again.
    dialog.choices = {Choice{root.filePath(QStringLiteral("absente"))}, std::nullopt};
    ui.answers = {Msg::AnswerNo}; // no new base in the missing directory
    // It returns false because the person cancelled. The earlier base, directory and exclusive
    // mode are all back in place.
    EXPECT_FALSE(opening->chooseAnotherBase(dialog));
    EXPECT_TRUE(session->ideaBase().isOpen());
    EXPECT_EQ(session->state.baseDirectory, dir);
    EXPECT_TRUE(session->ideaBase().mode().exclusive);
    EXPECT_EQ(session->baseSettings.openedDirectory, dir);

    // Cancelling at once keeps the base as it is.
    views.calls.clear();
    dialog.choices = {std::nullopt};
    EXPECT_FALSE(opening->chooseAnotherBase(dialog));
    // Cancelling before any failure touches no view at all.
    EXPECT_TRUE(views.calls.isEmpty());
}

TEST_F(BaseOpeningTest, SavedQueriesGoToTheirMenusByPrefix)
{
    const QString dir = makeBase(QStringLiteral("b"));
    {
        const auto engine = makeEngine();
        auto db = engine->openDatabase(QDir(dir).filePath(QStringLiteral("IDEES.MDB")), {});
        // The prefix selects the menu and is removed from the shown name. "Autre" has no known
        // prefix and appears in none of the five lists.
        db->createQueryDef(QStringLiteral("SELRécentes"), QStringLiteral("SELECT * FROM Idée"));
        db->createQueryDef(QStringLiteral("actNettoyage"), QStringLiteral("SELECT * FROM Idée"));
        db->createQueryDef(QStringLiteral("Autre"), QStringLiteral("SELECT * FROM Idée"));
        db->close();
    }
    ASSERT_TRUE(openAt(dir));
    EXPECT_EQ(views.queries.selection, QStringList{QStringLiteral("Récentes")});
    EXPECT_EQ(views.queries.action, QStringList{QStringLiteral("Nettoyage")});
    EXPECT_TRUE(views.queries.filter.isEmpty() && views.queries.imports.isEmpty() && views.queries.exports.isEmpty());
}

TEST_F(BaseOpeningTest, AMissingBaseIsCreatedOnYesInADirectoryMadeForIt)
{
    // Neither the directory nor its parent exists. A Yes creates both along with the base.
    const QString dir = root.filePath(QStringLiteral("home/Velarin"));
    ui.answers = {Msg::AnswerYes};
    ASSERT_TRUE(openAt(dir));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("La base de données ") + dir
                                       + QStringLiteral("/IDEES.MDB n'existe pas.\r\nVoulez-vous en créer une nouvelle?"));
    EXPECT_TRUE(session->ideaBase().isOpen());
    EXPECT_TRUE(QFile::exists(QDir(dir).filePath(QStringLiteral("IDEES.MDB"))));
}

TEST_F(BaseOpeningTest, DecliningTheCreationFailsAndLeavesNoDirectoryBehind)
{
    const QString dir = root.filePath(QStringLiteral("nouvelle"));
    ui.answers = {Msg::AnswerNo};
    EXPECT_FALSE(openAt(dir));
    EXPECT_FALSE(session->ideaBase().isOpen());
    // A refused creation is reported as a connection error.
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("Base d'idées (connexion): \r\n")));
    // The directory made for the question is removed again, since no base was created in it.
    EXPECT_FALSE(QFileInfo::exists(dir));
    EXPECT_FALSE(session->status().busy());
}

TEST_F(BaseOpeningTest, ChoosingAgainTheBaseOfAFailedChoiceOpensItAfresh)
{
    const QString a = makeBase(QStringLiteral("a"));
    ASSERT_TRUE(openAt(a));
    session->state.starting = false;
    ui.answers = {Msg::AnswerNo};
    // The failed opening closed the base that was open before.
    ASSERT_FALSE(openAt(root.filePath(QStringLiteral("vide"))));
    ASSERT_FALSE(session->ideaBase().isOpen());
    // After a failure, the same directory counts as a change, so the opening needs no force.
    ASSERT_TRUE(openAt(a));
    EXPECT_TRUE(session->ideaBase().isOpen());
}

TEST_F(BaseOpeningTest, TheDialogIsShownAgainUntilABaseOpensOrThePersonCancels)
{
    const QString a = makeBase(QStringLiteral("a"));
    session->setBaseDirectory(QStringLiteral("/proposé"));
    ScriptedDialog dialog;
    // The first choice fails after a No to the creation question. The second choice carries a
    // trailing slash and asks for both modes.
    dialog.choices = {Choice{root.filePath(QStringLiteral("vide")), false, false}, Choice{a + QStringLiteral("/"), true, true}};
    ui.answers = {Msg::AnswerNo};
    EXPECT_TRUE(opening->chooseUntilDone(dialog));
    // The first display proposes the session's directory. The second proposes the choice that
    // failed.
    EXPECT_EQ(dialog.proposed, (QStringList{QStringLiteral("/proposé"), root.filePath(QStringLiteral("vide"))}));
    EXPECT_EQ(session->state.baseDirectory, a) << "without its trailing /";
    EXPECT_EQ(session->state.dialogDirectory, a);
    EXPECT_TRUE(session->state.exclusiveMode && session->state.readOnlyMode);
    EXPECT_FALSE(session->state.dialogCancelled);

    dialog.choices = {std::nullopt};
    // chooseBaseDirectory counts a cancel as a finished choice and returns true. chooseUntilDone,
    // just below, returns false on a cancel.
    EXPECT_TRUE(opening->chooseBaseDirectory(dialog)) << "cancelling ends the choice";
    EXPECT_TRUE(session->state.dialogCancelled);
    EXPECT_TRUE(session->ideaBase().isOpen()) << "the open base stays";
    dialog.choices = {std::nullopt};
    EXPECT_FALSE(opening->chooseUntilDone(dialog));
}

TEST_F(BaseOpeningTest, TheCrashTrackerIsCheckedAtOpeningWhenTurnedOn)
{
    const QString dir = makeBase(QStringLiteral("b"));
    // The tracker file lists one identifier per line.
    writeFile(QDir(dir).filePath(QStringLiteral("Idees.TRK")), "1A2B\n");
    session->state.trackerOn = false;
    ASSERT_TRUE(openAt(dir));
    EXPECT_TRUE(ui.messages.empty()) << "the tracker is off";

    session->state.trackerOn = true;
    ui.answers = {Msg::AnswerYes};
    // force rereads the same directory. With the tracker on, a Yes marks 1A2B as bad and deletes
    // the file.
    ASSERT_TRUE(openAt(dir, true));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("Identificateur: 1A2B")));
    EXPECT_TRUE(session->tracker().isBad(QStringLiteral("1A2B")));
    EXPECT_FALSE(QFile::exists(QDir(dir).filePath(QStringLiteral("Idees.TRK"))));
}

TEST_F(BaseOpeningTest, TheKeyListsAreBuiltFromTheBase)
{
    const QString dir = makeBase(QStringLiteral("b"));
    {
        const auto engine = makeEngine();
        auto db = engine->openDatabase(QDir(dir).filePath(QStringLiteral("IDEES.MDB")), {});
        // The key list is read from a SYSProfile row. When a text is analysed, only the words on
        // that list come back as keys.
        db->execute(QStringLiteral("INSERT INTO SYSProfile (SYSConfig, SYSProfileVar, SYSProfileString) "
                                   "VALUES ('ANALYSE', 'ClefsInitiales', 'ARBRE ')"));
        db->close();
    }
    ASSERT_TRUE(openAt(dir));
    EXPECT_EQ(session->keyAnalyzer().analyseText(QStringLiteral("un arbre et une maison")), QStringLiteral("ARBRE "));
}

// An IDEES.ini received from someone else may name any server: the program
// connects to another computer's only once the person agreed, for that base.
TEST_F(BaseOpeningTest, ABaseOnAnotherComputersServerIsOpenedOnlyOnceThePersonAgreed)
{
    const QString question = QStringLiteral(
        "Cette base se trouve sur le serveur serveur.invalid. Voulez-vous vous y connecter ?");
    // The .invalid host never resolves, and connect_timeout limits the wait, so every attempt here
    // fails quickly.
    const QByteArray ini = "[Donn\xc3\xa9" "es]\nConnect=host=serveur.invalid dbname=idees connect_timeout=2\n";
    const QString first = root.filePath(QStringLiteral("recue"));
    QDir().mkpath(first);
    writeFile(QDir(first).filePath(QStringLiteral("IDEES.ini")), ini);
    const QString second = root.filePath(QStringLiteral("autre"));
    QDir().mkpath(second);
    writeFile(QDir(second).filePath(QStringLiteral("IDEES.ini")), ini);

    // The steps run in order and share the answers already given. The third step relies on the Yes
    // from the second being remembered for that directory.
    const struct {
        QString dir;
        int answer;
        bool asked;
        bool connects;
    } steps[] = {
        {first, Msg::AnswerNo, true, false},  // declined: nothing is tried
        {first, Msg::AnswerYes, true, true},  // asked again, then tried
        {first, Msg::AnswerOk, false, true},  // remembered for that base
        {second, Msg::AnswerNo, true, false}, // not for another one
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.dir.toStdString());
        ui.messages.clear();
        ui.answers = {step.answer};
        // Opening always fails here because the server cannot be reached. What differs between
        // steps is whether the question was asked and whether a connection was tried.
        EXPECT_FALSE(openAt(step.dir, true)); // the server cannot be reached
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.front().text == question, step.asked) << ui.messages.front().text.toStdString();
        // A connection attempt is recognised by the error it produces.
        const bool tried = ui.texts().join(QLatin1Char('\n')).contains(QStringLiteral("Base d'idées (connexion)"));
        EXPECT_EQ(tried, step.connects) << ui.texts().join(QLatin1Char('\n')).toStdString();
    }

    // A server of this computer is reached without a question.
    writeFile(QDir(second).filePath(QStringLiteral("IDEES.ini")),
              "[Donn\xc3\xa9" "es]\nConnect=host=/nonexistent dbname=idees\n");
    ui.messages.clear();
    EXPECT_FALSE(openAt(second, true));
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_NE(ui.messages.front().text, question);
}

} // namespace
} // namespace velarin::test
