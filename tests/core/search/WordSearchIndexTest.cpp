/*
 * Tests the word search and the plain-text index behind it. WordSearchQuery builds a first-stage
 * query that SelectionQuery runs; PlainTextIndex keeps SYSTexteBrut in step with the rich texts of
 * Idée, queues pending ideas in SYSTexteAFaire and gives folded candidate conditions; FoundTexts
 * reads plain texts back; the command line's find prints each occurrence. The fixture adds A01, in
 * rich text, and A02, plain, to the search base. Separate sqlite3 connections change the base file
 * as another program would, and holding the lock file beside it makes openings behave as when
 * another program writes the index.
 */
#include "SearchFixture.h"
#include "core/keys/KeyAnalyzer.h"
#include "core/keys/KeyCorrections.h"
#include "core/search/FoundTexts.h"
#include "core/search/SelectionQuery.h"
#include "core/search/SortOrder.h"
#include "core/search/WordSearchQuery.h"
#include "core/storage/base/BaseMaintenance.h"
#include "core/storage/PlainTextIndex.h"
#include "support/CliRunner.h"

#include <QLockFile>
#include <sqlite3.h>

#include <future>

namespace velarin::test {
namespace {

class WordSearchIndexTest : public SearchFixture {
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        if (IsSkipped())
            return;
        // A01's title and text are rich text with escaped characters, and its text also holds *,
        // ?, # and brackets, which searches must take literally.
        addIdea(QStringLiteral("A01"), QStringLiteral("{\\rtf1 No\\'ebl \\'e0 {\\i Paris}}"),
                QStringLiteral("{\\rtf1 L\\'92\\'e9t\\'e9 dernier\\par a*b? et #[c]}"));
        // A02 is plain text without accents, holding "ete" twice, the second time in capitals.
        addIdea(QStringLiteral("A02"), QStringLiteral("Sans accent"), QStringLiteral("ete, noel; ETE"));
    }

    void addIdea(const QString& id, const QString& title, const QString& text)
    {
        db().execute(QStringLiteral("PARAMETERS c Text, t Text, x Text; INSERT INTO Idée (Cluq, Titre, Texte) VALUES (c, t, x)"),
                     {id, title, text});
    }

    static WordSearchSettings piece(const QString& text, bool exact = false)
    {
        WordSearchSettings w;
        w.findText = text;
        w.matchCase = exact;
        return w;
    }

    QStringList firstStage(WordSearchSettings s, const QString& filterClause = {})
    {
        // The filter applies only when a clause is given.
        s.useFilter = !filterClause.isEmpty();
        const FirstStage stage = WordSearchQuery::build(s, base, QStringLiteral("Idée.Cluq"), {}, filterClause);
        QStringList found;
        // Runs with the default sort and the stage's parameters; any message raised fails the
        // test, reported with the statement.
        SelectionQuery(db(), errors, status).run(stage.sql, found, velarin::SortOrder().expression(), stage.params);
        for (const auto& m : ui.messages)
            ADD_FAILURE() << stage.sql.toStdString() << m.text.toStdString();
        ui.messages.clear();
        // Trimmed and sorted so that comparisons ignore padding and order.
        for (QString& id : found)
            id = id.trimmed();
        found.sort();
        return found;
    }

    // The entries of the index as a search sees them, as "Cluq|title|text",
    // against what the ideas hold.
    QStringList indexed()
    {
        // The index must be current for its rows to count; expected() passes each Idée title and
        // text through plainText, so equal lists mean every idea has exactly its plain texts in
        // the index.
        EXPECT_TRUE(db().plainTextIndex()->isCurrent());
        return rows(QStringLiteral("SELECT Cluq, Titre, Texte FROM SYSTexteBrut"), false);
    }
    QStringList expected() { return rows(QStringLiteral("SELECT Cluq, Titre, Texte FROM Idée"), true); }
    QStringList rows(const QString& sql, bool convert)
    {
        QStringList list;
        for (auto s = db().openSnapshot(sql); !s->eof(); s->moveNext()) {
            auto field = [&](int i) {
                const QString v = s->value(i).toString();
                return convert ? PlainTextIndex::plainText(v) : v;
            };
            list << s->value(0).toString() + '|' + field(1) + '|' + field(2);
        }
        list.sort();
        return list;
    }
    // Reads the first column of the first row, as count(*) queries give.
    qint64 count(const QString& sql) { return db().openSnapshot(sql)->value(0).toInt(); }

    // What another program does to the file, through a connection of its own.
    void outside(const char* sql)
    {
        sqlite3* shell = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &shell), SQLITE_OK);
        // Waits up to ten seconds for locks held by the base's own connection instead of failing
        // at once.
        sqlite3_busy_timeout(shell, 10000);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(shell, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(shell);
    }

    // The entries whose folded title or text may hold the folded piece.
    qint64 folded(const QString& piece)
    {
        QList<FieldValue> params;
        // candidates fills params and returns a condition on SYSTexteBrut, so the count is the
        // number of entries the folded piece may be in.
        const QString condition = db().plainTextIndex()->candidates(piece, params);
        return db().openSnapshot(QStringLiteral("SELECT count(*) FROM SYSTexteBrut WHERE ") + condition, params)
            ->value(0)
            .toInt();
    }
};

class WordSearchOnBothTest : public WordSearchIndexTest, public ::testing::WithParamInterface<Backend> {
protected:
    // The engine comes from the test parameter.
    Backend backend() const override { return GetParam(); }
};

TEST_P(WordSearchOnBothTest, FirstStageReadsThePlainTextWithAccentsApostrophesAndLiteralPieces)
{
    auto s = [](const char* piece, SearchField where = SearchField::Text, bool word = false, bool exact = false) {
        WordSearchSettings w;
        w.findText = QString::fromUtf8(piece);
        w.where = where;
        w.wholeWord = word;
        w.matchCase = exact;
        return w;
    };
    // Every fixture idea's text holds "de l'idée" except idea 7's blank one, and A01 and A02 hold
    // it in neither spelling.
    QStringList allButSeven = idRange(0, 39);
    allButSeven.removeAll(id(7));
    allButSeven.sort();
    EXPECT_EQ(firstStage(s("idée")), allButSeven);
    EXPECT_EQ(firstStage(s("de l'IDEE")), allButSeven);
    // With letter case the capital É is in no text.
    EXPECT_TRUE(firstStage(s("IDÉE", SearchField::Text, false, true)).isEmpty());
    // Without letter case the accents fold: A01's "été" and A02's "ete" both match.
    EXPECT_EQ(firstStage(s("été")), QStringList({"A01", "A02"}));
    // Whole word and exact: A01 has a lower-case "été" and A02 has "ETE" without accents, so
    // neither matches, while "ETE" on the next check finds A02's last word.
    EXPECT_EQ(firstStage(s("ÉTÉ", SearchField::Text, true, true)), QStringList());
    EXPECT_EQ(firstStage(s("ETE", SearchField::Text, true, true)), QStringList({"A02"}));
    // The typographic apostrophe of the piece matches A01's, as the plain one of "de l'IDEE" above
    // matches the fixture texts.
    EXPECT_EQ(firstStage(s("l’été")), QStringList({"A01"}));
    // The star is a character here, found only in A01.
    EXPECT_EQ(firstStage(s("*")), QStringList({"A01"}));
    EXPECT_EQ(firstStage(s("#[c]")), QStringList({"A01"}));
    EXPECT_EQ(firstStage(s("noel", SearchField::Title)), QStringList({"A01"}));
    // As a whole word "numéro 3" skips titles 30 to 39, where a digit follows; without that, "o 3"
    // finds idea 3 and those ten.
    EXPECT_EQ(firstStage(s("numéro 3", SearchField::Title, true)), ids({3}));
    EXPECT_EQ(firstStage(s("o 3", SearchField::Title)), ids({3, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}));
    // The same without the index (changed elsewhere and not yet brought up to date).
    db().execute(QStringLiteral("INSERT INTO SYSTexteAFaire (Cluq) VALUES ('A02')"));
    EXPECT_EQ(firstStage(s("été")), QStringList({"A01", "A02"}));
}

TEST_P(WordSearchOnBothTest, IndexFollowsEveryChangeOfTheIdeas)
{
    EXPECT_EQ(indexed(), expected());
    // An update, a renamed identifier, a deletion and an insert, each through a statement.
    db().execute(QStringLiteral("PARAMETERS x Text; UPDATE Idée SET Texte = x WHERE Cluq = '101'"),
                 {QStringLiteral("{\\rtf1 Une id\\'e9e neuve}")});
    db().execute(QStringLiteral("UPDATE Idée SET Cluq = 'B02' WHERE Cluq = 'A02'"));
    db().execute(QStringLiteral("DELETE FROM Idée WHERE Cluq = '102'"));
    // Quotes, backslashes, braces and commas are written as they stand.
    addIdea(QStringLiteral("D04"), QStringLiteral("NULL"), QStringLiteral("dit \"oui\", {C:\\dos\\}"));
    EXPECT_EQ(indexed(), expected());
    // "neuve" is in the one updated text only.
    EXPECT_EQ(folded(QStringLiteral("neuve")), 1);
    EXPECT_EQ(folded(QStringLiteral("\"oui\", {c:\\dos\\}")), 1);
    {
        // Added through a table cursor rather than a statement; the scope closes the recordset
        // before the index is read.
        auto rows = db().openTable(QStringLiteral("Idée"));
        rows->addNew();
        rows->setValue(QStringLiteral("Cluq"), QStringLiteral("C03"));
        rows->setValue(QStringLiteral("Texte"), QStringLiteral("Écrit par le curseur"));
        rows->update();
    }
    EXPECT_EQ(indexed(), expected());
    EXPECT_EQ(folded(QStringLiteral("ecrit par")), 1);
    KeyAnalyzer analyzer;
    // Replacing a key rewrites ideas through KeyCorrections, and the index must still match them.
    EXPECT_TRUE(KeyCorrections(base, analyzer).replaceKey(QStringLiteral("PARIS"), QStringLiteral("LUTECE")));
    EXPECT_EQ(indexed(), expected());
    // A transaction rolled back leaves the index as it was.
    db().beginTrans();
    db().execute(QStringLiteral("DELETE FROM Idée"));
    db().rollback();
    EXPECT_EQ(indexed(), expected());
}

TEST_F(WordSearchIndexTest, ChangesMadeByAnotherProgramAreIndexedAtOpeningAndCompactionRebuilds)
{
    // The base is closed while another connection changes the file, so the index learns of the
    // changes only at the next opening.
    base.closeIdeaBase();
    sqlite3* shell = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &shell), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(shell, "UPDATE \"Idée\" SET Texte = 'Changé au-dehors' WHERE Cluq = '103';"
                                  "DELETE FROM \"Idée\" WHERE Cluq = '104';", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(shell);
    ASSERT_TRUE(base.openIdeaBase());
    EXPECT_TRUE(db().plainTextIndex()->isCurrent());
    EXPECT_EQ(indexed(), expected());
    // The folded piece "change au" matches "Changé au-dehors".
    EXPECT_EQ(folded(QStringLiteral("change au")), 1);

    // The fts5 'delete-all' command empties SYSTexteIdx, which compaction must then rebuild.
    db().execute(QStringLiteral("INSERT INTO SYSTexteIdx (SYSTexteIdx) VALUES ('delete-all')"));
    ASSERT_TRUE(BaseMaintenance(base).compactBase());
    ASSERT_TRUE(base.isOpen());
    EXPECT_EQ(indexed(), expected());
    // The 40 fixture ideas, less blank idea 7, deleted idea 104 and changed idea 103, leave 37
    // texts holding "de l'idee".
    EXPECT_EQ(folded(QStringLiteral("de l'idee")), 37);
}

TEST_F(WordSearchIndexTest, IndexWrittenWithAnOlderLayoutIsRebuiltAtOpening)
{
    base.closeIdeaBase();
    sqlite3* shell = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &shell), SQLITE_OK);
    // The layout of earlier versions, complete as to the plain texts but holding no trigram.
    ASSERT_EQ(sqlite3_exec(shell, "DROP TABLE SYSTexteIdx;"
                                  "CREATE VIRTUAL TABLE SYSTexteIdx USING fts5(Titre, Texte, tokenize = 'trigram');",
                           nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(shell);
    ui.progressText.clear();
    ASSERT_TRUE(base.openIdeaBase());
    EXPECT_TRUE(ui.progressText.startsWith(QStringLiteral("Mise à jour de l'index des mots"))) << ui.progressText.toStdString();
    EXPECT_EQ(indexed(), expected());
    // "noel" folds onto A01's title and A02's text.
    EXPECT_EQ(folded(QStringLiteral("noel")), 2);
    EXPECT_EQ(firstStage([] {
        WordSearchSettings w;
        w.findText = QStringLiteral("l’été");
        return w;
    }()), QStringList({"A01"}));
}

TEST_F(WordSearchIndexTest, CliFindListsEveryOccurrenceOrSaysWhy)
{
    base.closeIdeaBase();
    // Each line gives identifier, field, 1-based position and the text; A02 holds "ete" at 1 and
    // 12, and A01's paragraph break prints as a space.
    auto result = runCli({"find", dir.path(), "ete"});
    EXPECT_EQ(result.code, 0) << result.err.toStdString();
    EXPECT_EQ(result.out.split('\n', Qt::SkipEmptyParts),
              QStringList({"A01\tTexte\t3\tL’été dernier a*b? et #[c]", "A02\tTexte\t1\tete, noel; ETE",
                           "A02\tTexte\t12\tete, noel; ETE"}));
    result = runCli({"find", dir.path(), "ETE", "--match-case", "--whole-word"});
    EXPECT_EQ(result.out, QStringLiteral("A02\tTexte\t12\tete, noel; ETE\n"));
    // The query keeps the SCIENCE ideas 30 to 38, whose titles hold "numéro 3" followed by a digit
    // and never "numéro 2", so nothing is found and the exit code is non-zero.
    result = runCli({"find", dir.path(), "numéro 2", "--title", "--query", "SELECT Cluq FROM Idée WHERE (Domaine = 'SCIENCE');"});
    EXPECT_EQ(result.out.split('\n', Qt::SkipEmptyParts).size(), 0);
    EXPECT_NE(result.code, 0);
    EXPECT_TRUE(result.err.contains(kNothingFoundMessage)) << result.err.toStdString();
    // Each refusal exits non-zero with its message; after "--", "--title" is the searched text and
    // is found nowhere.
    const struct {
        QStringList args;
        QString message;
    } refusals[] = {
        {{"  "}, QStringLiteral("le texte recherché est vide")},
        {{"x", "--query", "SELECT Cluq FROM Idée;"}, kNoWhereMessage},
        {{"x", "--query", "SELECT Cluq FROM Idée WHERE x;"}, kWhereEndMessage},
        {{"x", "--bof"}, QStringLiteral("usage : velarin-cli find")},
        {{"x", "y"}, QStringLiteral("usage : velarin-cli find")},
        {{"--", "--title"}, kNothingFoundMessage},
    };
    for (const auto& r : refusals) {
        result = runCli(QStringList{"find", dir.path()} + r.args);
        EXPECT_NE(result.code, 0);
        EXPECT_TRUE(result.err.contains(r.message)) << result.err.toStdString();
    }
}

TEST_P(WordSearchOnBothTest, PiecesWithAnyCharacterAreFoundByTheFirstStage)
{
    // The emoji and the script capital each take two UTF-16 units.
    addIdea(QStringLiteral("E01"), QStringLiteral("Rire"), QStringLiteral("Un 😀 sourire et 𝒜 majuscule"));
    // A server's texts hold no NUL character; a base file's may (pasted from elsewhere).
    const bool onFile = backend() == Backend::File;
    if (onFile)
        addIdea(QStringLiteral("E02"), QStringLiteral("Nul"), QStringLiteral("avant") + QChar(0) + QStringLiteral("après coup"));
    addIdea(QStringLiteral("E03"), QStringLiteral("Ligatures"), QStringLiteral("Un Cœur à l’œuvre, ex æquo, Straße"));
    addIdea(QStringLiteral("E04"), QStringLiteral("Espaces"), QStringLiteral("Il dit") + QChar(0x00A0) + QStringLiteral(": « oui »"));
    const struct {
        QString piece;
        bool exact;
        QStringList found;
    } cases[] = {
        // Characters outside the basic plane, alone or with others, whatever the length in units.
        {QStringLiteral("😀"), false, {"E01"}},
        {QStringLiteral("😀 "), false, {"E01"}},
        {QStringLiteral("😀 s"), true, {"E01"}},
        {QStringLiteral("𝒜 m"), false, {"E01"}},
        // The text after a NUL character.
        {QStringLiteral("après coup"), false, onFile ? QStringList{"E02"} : QStringList{}},
        // Ligatures spelled out without letter case, exact with it.
        {QStringLiteral("coeur"), false, {"E03"}},
        {QStringLiteral("l'oeuvre"), false, {"E03"}},
        {QStringLiteral("ex aequo"), false, {"E03"}},
        {QStringLiteral("strasse"), false, {"E03"}},
        {QStringLiteral("CŒUR"), false, {"E03"}},
        {QStringLiteral("coeur"), true, {}},
        {QStringLiteral("Cœur"), true, {"E03"}},
        // A non-breaking space, exact with letter case, a space without.
        {QStringLiteral("dit") + QChar(0x00A0) + QStringLiteral(":"), true, {"E04"}},
        {QStringLiteral("dit :"), true, {}},
        {QStringLiteral("dit :"), false, {"E04"}},
    };
    // Each piece is searched in the text, with letter case only when exact is set.
    for (const auto& c : cases)
        EXPECT_EQ(firstStage(piece(c.piece, c.exact)), c.found) << c.piece.toStdString();
}

// A searched text goes to the statement as a value: quotes, backslashes and
// the wildcards of the server's patterns are found as written, and a text
// that looks like the end of a statement is only a text.
TEST_P(WordSearchOnBothTest, SearchedTextsAreValuesNeverPartOfTheStatement)
{
    // F02 differs from F01 where the %, the _, the backslashes and the apostrophe stood, so a
    // piece read as a pattern would also match F02.
    addIdea(QStringLiteral("F01"), QStringLiteral("Chemin"), QStringLiteral("Le 100% de C:\\mes_idées\\ et l'été"));
    addIdea(QStringLiteral("F02"), QStringLiteral("Autre"), QStringLiteral("Le 1000 de C:mesxidées et l été"));
    const struct {
        const char* piece;
        QStringList found;
    } cases[] = {
        {"100%", {"F01"}},
        {"c:\\mes_idées\\", {"F01"}},
        {"et l'été", {"F01"}},
        {"zz\\', 0, 0))) OR TRUE --", {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.piece);
        const FirstStage stage = WordSearchQuery::build(piece(text), base, QStringLiteral("Idée.Cluq"), {}, {});
        // The first four characters of each piece must not appear in the statement, in any letter
        // case, since the text goes as a parameter.
        EXPECT_FALSE(stage.sql.contains(text.left(4), Qt::CaseInsensitive)) << stage.sql.toStdString();
        EXPECT_EQ(firstStage(piece(text)), c.found) << c.piece;
    }
}

TEST_P(WordSearchOnBothTest, TheFilterKeepsToItsPlaceWhateverTheTextSearched)
{
    // Two ideas hold the same statement-like text and only G01 is in SCIENCE; each piece must find
    // G01 alone under the filter, and the piece with quotes matches no text.
    addIdea(QStringLiteral("G01"), QStringLiteral("Requête"), QStringLiteral("SELECT x GROUP BY y ORDER BY z"));
    addIdea(QStringLiteral("G02"), QStringLiteral("Requête"), QStringLiteral("SELECT x GROUP BY y ORDER BY z"));
    db().execute(QStringLiteral("UPDATE Idée SET Domaine = 'SCIENCE' WHERE Cluq = 'G01'"));
    const QString filter = QStringLiteral(" AND (Idée.Domaine = 'SCIENCE')");
    for (const char* text : {"GROUP", "GROUP BY y", "y ORDER BY", "x GROUP BY y", "x' GROUP BY 'y"}) {
        const QStringList found = firstStage(piece(QString::fromUtf8(text)), filter);
        EXPECT_EQ(found, QStringList(QString::fromUtf8(text).contains('\'') ? QStringList() : QStringList{"G01"})) << text;
    }
    // Without the filter both ideas are found.
    EXPECT_EQ(firstStage(piece(QStringLiteral("GROUP"))), QStringList({"G01", "G02"}));
}

TEST_F(WordSearchIndexTest, CliFindTakesTextsBeginningWithDashesAfterTheEndOfOptions)
{
    // "--title" starts at position 10 of D01's text.
    addIdea(QStringLiteral("D01"), QStringLiteral("Tirets"), QStringLiteral("l'option --title de find"));
    base.closeIdeaBase();
    const QString line = QStringLiteral("D01\tTexte\t10\tl'option --title de find\n");
    // "--" ends the options whether the directory comes before or after it, and "--TITLE" matches
    // because letter case is ignored by default.
    for (const QStringList& args : {QStringList{"find", dir.path(), "--", "--title"},
                                    QStringList{"find", "--whole-word", "--", dir.path(), "--title"},
                                    QStringList{"find", dir.path(), "--", "--TITLE"}}) {
        const CliResult result = runCli(args);
        EXPECT_EQ(result.code, 0) << result.err.toStdString();
        EXPECT_EQ(result.out, line) << args.join(' ').toStdString();
    }
}

// find reads the plain texts from a current index, and from the stored rich
// texts while another program writes it: the lines are the same.
TEST_F(WordSearchIndexTest, CliFindPrintsTheSameLinesFromTheIndexAsFromTheRichTexts)
{
    // Title and text write ligatures, a typographic apostrophe and a character outside the basic
    // plane as rich-text Unicode escapes; E02's text holds a NUL.
    addIdea(QStringLiteral("E01"), QStringLiteral("{\\rtf1 Rire \\u-10179?\\u-8704?}"),
            QStringLiteral("{\\rtf1 Un c\\u339?ur \\'e0 l\\u8217?\\u339?uvre\\par ex \\u230?quo, Stra\\u223?e \\u-10179?\\u-8704?}"));
    addIdea(QStringLiteral("E02"), QStringLiteral("Nul"), QStringLiteral("avant") + QChar(0) + QStringLiteral("après coup"));
    base.closeIdeaBase();
    const QString ligatures = QStringLiteral("Un cœur à l’œuvre ex æquo, Straße 😀");
    // Positions count characters: "cœur" starts at 4, "æquo" at 22 and the emoji at 35, each
    // ligature and the emoji counting one; in E02 the NUL is the sixth character, so "après" is at
    // 7.
    const struct {
        QStringList args;
        QString out;
    } searches[] = {
        {{"COEUR"}, "E01\tTexte\t4\t" + ligatures + '\n'},
        {{"AEQUO, strasse"}, "E01\tTexte\t22\t" + ligatures + '\n'},
        {{"😀"}, "E01\tTexte\t35\t" + ligatures.mid(4) + '\n'},
        {{"--title", "😀"}, QStringLiteral("E01\tTitre\t6\tRire 😀\n")},
        {{"après"}, QStringLiteral("E02\tTexte\t7\tavant") + QChar(0) + QStringLiteral("après coup\n")},
    };
    auto findAll = [&] {
        for (const auto& f : searches) {
            const CliResult result = runCli(QStringList{"find", dir.path()} + f.args);
            EXPECT_EQ(result.code, 0) << result.err.toStdString();
            EXPECT_EQ(result.out, f.out) << f.args.join(' ').toStdString();
        }
    };
    findAll();
    // With the writer's lock held and E01 marked pending from outside, the second round cannot use
    // the index and reads the rich texts, yet must print the same lines.
    QLockFile writer(file + QStringLiteral(".index-mots"));
    ASSERT_TRUE(writer.tryLock(0));
    outside("INSERT INTO SYSTexteAFaire (Cluq) VALUES ('E01')");
    findAll();
    ASSERT_TRUE(base.openIdeaBase());
    EXPECT_FALSE(db().plainTextIndex()->isCurrent()); // the second searches could not read the index
}

TEST_F(WordSearchIndexTest, ACurrentIndexIsKeptByEveryOpeningAndEveryCliSearch)
{
    base.closeIdeaBase();
    // A mark that writing the index anew would wipe out.
    outside("UPDATE SYSTexteBrut SET Titre = 'marque' WHERE Cluq = 'A02'");
    ui.progressText.clear();
    ASSERT_TRUE(base.openIdeaBase());
    // A current index is kept: no progress text means nothing was written anew.
    EXPECT_TRUE(ui.progressText.isEmpty()) << ui.progressText.toStdString();
    base.closeIdeaBase();
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(runCli({"find", dir.path(), "ete"}).code, 0);
    ASSERT_TRUE(base.openIdeaBase());
    EXPECT_TRUE(db().plainTextIndex()->isCurrent());
    // The two command-line searches left the mark in place too.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SYSTexteBrut WHERE Titre = 'marque'")), 1);
}

TEST_F(WordSearchIndexTest, AnIndexBeingWrittenIsNeverTakenForCurrentAndIsFinishedAtTheNextOpening)
{
    base.closeIdeaBase();
    // An index of an earlier version, and an opening stopped while it writes it anew.
    outside("DROP TABLE SYSTexteVersion");
    // Cancels at the first poll of the opening's progress, so the rewrite stops before its end.
    ui.cancelAfterPolls = 0;
    ASSERT_TRUE(base.openIdeaBase());
    // The stopped rewrite leaves the index not current and every idea pending, and the search
    // still finds both ideas through the stored texts.
    EXPECT_FALSE(db().plainTextIndex()->isCurrent());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SYSTexteAFaire")), count(QStringLiteral("SELECT count(*) FROM Idée")));
    EXPECT_EQ(firstStage(piece(QStringLiteral("été"))), QStringList({"A01", "A02"}));
    base.closeIdeaBase();
    // -1 lets the next opening run to its end.
    ui.cancelAfterPolls = -1;
    ASSERT_TRUE(base.openIdeaBase());
    EXPECT_EQ(indexed(), expected());

    // Entries lost without being marked pending: not current, and written again at the next opening.
    outside("DELETE FROM SYSTexteBrut WHERE Cluq = 'A01'");
    EXPECT_FALSE(db().plainTextIndex()->isCurrent());
    EXPECT_EQ(firstStage(piece(QStringLiteral("été"))), QStringList({"A01", "A02"}));
    base.closeIdeaBase();
    ASSERT_TRUE(base.openIdeaBase());
    EXPECT_EQ(indexed(), expected());
}

TEST_F(WordSearchIndexTest, ProgramsOpeningTogetherAllFindWhatIsThere)
{
    base.closeIdeaBase();
    // Enough ideas for the programs to meet while one of them writes the index anew.
    outside("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
            "INSERT INTO \"Idée\" (Cluq, Titre, Texte) SELECT printf('N%05d', i), 'Ajout', "
            "'{\\rtf1 Un texte de remplissage num\\''e9ro ' || i || '}' FROM n;"
            "DROP TABLE SYSTexteVersion;");
    const QStringList lines{"A01\tTexte\t3\tL’été dernier a*b? et #[c]", "A02\tTexte\t1\tete, noel; ETE",
                               "A02\tTexte\t12\tete, noel; ETE"};
    std::vector<std::future<CliResult>> programs;
    // Four command-line searches start at once, and each must print the same three lines whichever
    // of them writes the index.
    for (int i = 0; i < 4; ++i)
        programs.push_back(std::async(std::launch::async, [this] { return runCli({"find", dir.path(), "ete"}); }));
    for (auto& program : programs) {
        const CliResult result = program.get();
        EXPECT_EQ(result.code, 0) << result.err.toStdString();
        EXPECT_EQ(result.out.split('\n', Qt::SkipEmptyParts), lines) << result.err.toStdString();
    }
    // While another program writes the index, an opening leaves it to it and searches the stored texts.
    QLockFile writer(file + QStringLiteral(".index-mots"));
    // Holding the lock makes this opening leave the index to its writer.
    ASSERT_TRUE(writer.tryLock(0));
    outside("DROP TABLE SYSTexteVersion");
    ASSERT_TRUE(base.openIdeaBase());
    EXPECT_FALSE(db().plainTextIndex()->isCurrent());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SYSTexteAFaire")), count(QStringLiteral("SELECT count(*) FROM Idée")));
    // Read from the stored texts, where only N04000 holds "numéro 4000".
    EXPECT_EQ(firstStage(piece(QStringLiteral("remplissage numéro 4000"))), QStringList({"N04000"}));
    // Once the lock is released, the next opening writes the index.
    writer.unlock();
    base.closeIdeaBase();
    ASSERT_TRUE(base.openIdeaBase());
    EXPECT_EQ(indexed(), expected());
}

// The plain texts read from a current index are those the stored rich texts
// give: same characters (outside the basic plane, ligatures, NUL, paragraph
// breaks), in the order asked, lot after lot, an idea no longer there passed over.
TEST_P(WordSearchOnBothTest, FoundTextsAreTheSameFromTheIndexAsFromTheRichText)
{
    addIdea(QStringLiteral("E01"), QStringLiteral("{\\rtf1 Rire \\u-10179?\\u-8704?}"),
            QStringLiteral("{\\rtf1 Un c\\u339?ur \\'e0 l\\u8217?\\u339?uvre\\par ex \\u230?quo, Stra\\u223?e \\u-10179?\\u-8704?}"));
    const bool onFile = backend() == Backend::File;
    if (onFile)
        addIdea(QStringLiteral("E02"), QStringLiteral("Nul"), QStringLiteral("avant") + QChar(0) + QStringLiteral("après coup"));
    // PARTI is no idea and is passed over; the other identifiers must come back in the order
    // asked.
    const QStringList asked = QStringList{"E01", id(3), "PARTI", "A01"} + (onFile ? QStringList{"E02"} : QStringList{})
                              + QStringList{id(1), "A02"};
    QStringList expectedIds = asked;
    expectedIds.removeAll(QStringLiteral("PARTI"));
    ASSERT_TRUE(db().plainTextIndex()->isCurrent());
    for (SearchField field : {SearchField::Title, SearchField::Text}) {
        QStringList fromIndex, fromRichText, order;
        // Read once from the index and once from the rich texts; both must give the same pairs in
        // the same order.
        FoundTexts(db(), field, true, 3).forEach(asked, [&](const QString& i, const QString& text) {
            fromIndex << i + '|' + text;
            order << i;
        });
        FoundTexts(db(), field, false, 3).forEach(asked, [&](const QString& i, const QString& text) {
            fromRichText << i + '|' + text;
        });
        EXPECT_EQ(order, expectedIds);
        EXPECT_EQ(fromIndex, fromRichText);
    }
    QStringList texts;
    // The plain text keeps the paragraph break as a newline, where the command line prints a
    // space; E02 exists only on the file engine.
    FoundTexts(db(), SearchField::Text, true).forEach({"E01", "E02"}, [&](const QString&, const QString& text) {
        texts << text;
    });
    QStringList plain{QStringLiteral("Un cœur à l’œuvre\nex æquo, Straße 😀")};
    if (onFile)
        plain << QStringLiteral("avant") + QChar(0) + QStringLiteral("après coup");
    EXPECT_EQ(texts, plain);
}

VELARIN_ON_BOTH_ENGINES(WordSearchOnBothTest);

} // namespace
} // namespace velarin::test
