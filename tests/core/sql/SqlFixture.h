/*
 * Gives SQL tests a base that holds three ideas and a query runner wired to views that log every
 * call. addTitled and addNumbers put more rows in through parameters. The runner reads the session
 * through a lambda, so a test sets session, typed, answerParameters or sheet before it runs a
 * query and then checks calls and asked.
 */
#pragma once
// An open standard base with a few ideas, the query runner over it and views
// that answer as the test says and record what they were asked.
#include "core/search/SelectionList.h"
#include "core/sql/QueryRunner.h"
#include "core/sql/QueryViews.h"
#include "core/storage/IdeaBaseFixture.h"

namespace velarin::test {

// Each override appends a line to calls, so a test can check which views were used and in what
// order.
class RecordingQueryViews : public QueryViews {
public:
    bool askParameters(const QString& title, const QList<ParameterQuestion>& questions,
                       QHash<QString, QString>* answers) override
    {
        calls << QStringLiteral("ask ") + title;
        asked = questions;
        // False here stands for the user cancelling the questions; answers is left as it was.
        if (!answerParameters)
            return false;
        for (const ParameterQuestion& q : questions)
            answers->insert(q.name, typed.value(q.label));
        return true;
    }
    bool saveCurrentQuery() override
    {
        calls << QStringLiteral("save query");
        return true;
    }
    AnswerSheetOutcome showAnswerSheet(const QString& statement) override
    {
        calls << QStringLiteral("sheet ") + statement;
        // Returns whatever outcome the test put in sheet, default-constructed unless set.
        return sheet;
    }
    bool saveShownIdea() override
    {
        calls << QStringLiteral("save idea");
        return true;
    }
    void reloadShownIdea() override { calls << QStringLiteral("reload idea"); }

    QStringList calls;
    QList<ParameterQuestion> asked;
    QHash<QString, QString> typed; // by label
    bool answerParameters = true;
    AnswerSheetOutcome sheet;
};

class SqlFixture : public IdeaBaseFixture {
protected:
    void SetUp() override
    {
        IdeaBaseFixture::SetUp();
        openStandard();
        addTitled(QStringLiteral("A1"), QStringLiteral("Jeanne d'Arc"), 46056.0); // 3 February 2026
        addTitled(QStringLiteral("A2"), QStringLiteral("Le \"grand\" jour"), 46085.0); // 4 March 2026
        addTitled(QStringLiteral("A3"), QStringLiteral("Autre chose"), 46100.0);
        // Cleared so that each test sees only the messages its own steps produced.
        ui.messages.clear();
    }

    void addTitled(const QString& cluq, const QString& title, double dteMaj)
    {
        // The values go in as parameters, so titles with an apostrophe or double quotes need no
        // escaping.
        base.database()->execute(QStringLiteral("PARAMETERS c Text, t Text, d DateTime; "
                                                "INSERT INTO Idée (Cluq, Titre, Texte, DteMaj, Analyse) "
                                                "VALUES (c, t, 'Texte', d, 'AUCUNE')"),
                                 {cluq, title, dteMaj});
    }

    qint64 ideaCount()
    {
        // Reads the first field of the single row; toInt narrows the count to int.
        return base.database()->openSnapshot(QStringLiteral("SELECT count(*) FROM Idée"))->value(0).toInt();
    }

    // A table N of whole numbers 0 to n-1.
    void addNumbers(int n)
    {
        Database& db = *base.database();
        db.execute(QStringLiteral("CREATE TABLE Nombres (N INTEGER)"));
        // One transaction around all the inserts, so the n rows commit together.
        db.beginTrans();
        for (int i = 0; i < n; ++i)
            db.execute(QStringLiteral("PARAMETERS v Long; INSERT INTO Nombres (N) VALUES (v)"), {i});
        db.commitTrans();
    }

    // Declared before runner, whose lambda returns a copy of it at each call, so a change made
    // before a run is seen.
    SessionParameters session;
    RecordingQueryViews views;
    SelectionList list{base, {}};
    // Members are built in declaration order, so views and session exist when the runner is built.
    QueryRunner runner{base, views, [this] { return session; }};
};

} // namespace velarin::test
