/*
 * Runs the child side of the load test. runSession dispatches on its first argument, either to a
 * worker or to a keeper. A worker opens its own program on the team base and does a seeded random
 * mix of saves, searches and key corrections, journaling each step. A keeper takes and releases an
 * edit lock on commands read from standard input and answers each on standard output. WorkOrders
 * crosses between the processes as a plain argument list.
 */
#include "team_load/Session.h"

#include "team_load/Journal.h"
#include "team_load/TeamBase.h"
#include "team_load/TeamProgram.h"

#include "core/keys/KeyCorrections.h"
#include "core/search/KeySearch.h"
#include "core/search/SelectionList.h"
#include "core/storage/pg/PgDatabase.h"

#include <QRegularExpression>
#include <QTextStream>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

namespace velarin::bench {

QStringList WorkOrders::arguments() const
{
    // The order must match the indices in fromArguments. Shared ideas are joined with commas, so
    // an identifier containing a comma would be split.
    return {QString::fromLatin1(kWorkingMode), directory, QString::number(person), QString::number(operations),
            QString::number(seed), journal, sharedIdeas.join(QLatin1Char(','))};
}

WorkOrders WorkOrders::fromArguments(const QStringList& args)
{
    WorkOrders o;
    o.directory = args.value(1);
    o.person = args.value(2).toInt();
    o.operations = args.value(3).toInt();
    o.seed = args.value(4).toUInt();
    o.journal = args.value(5);
    // An empty argument gives no shared ideas rather than one empty identifier.
    o.sharedIdeas = args.value(6).split(QLatin1Char(','), Qt::SkipEmptyParts);
    return o;
}

namespace {

// The text of a shared idea: the tokens of the saves that made it, in order.
const QRegularExpression kToken(QStringLiteral("\\[p\\d+\\.\\d+\\]"));

QString chainedText(const QString& shown, const QString& token)
{
    // "Suite : [p0.3] [p2.7]" with token "[p1.5]" gives "Suite : [p0.3] [p2.7] [p1.5]". Anything
    // that is not a token is dropped, so the text lists only the saves that made it.
    QStringList tokens;
    for (auto m = kToken.globalMatch(shown); m.hasNext();)
        tokens << m.next().captured();
    tokens << token;
    return QStringLiteral("Suite : ") + tokens.join(QLatin1Char(' '));
}

class Worker {
public:
    explicit Worker(const WorkOrders& orders)
        : m_orders(orders), m_program(orders.directory, QStringLiteral("personne%1.ini").arg(orders.person)),
          m_journal(orders.journal), m_rng(orders.seed)
    {
    }

    int run()
    {
        // Returns 2 without doing any operation if the program did not open or its preparation
        // failed. The pending message is journaled.
        if (!m_program.opened || !prepare()) {
            m_journal.error(QStringLiteral("Session impossible : ") + m_program.ui.take());
            return 2;
        }
        for (int op = 0; op < m_orders.operations; ++op) {
            m_program.advance();
            // A dice of 0 to 59 saves (60 %), 60 to 87 searches (28 %), and 88 to 99 corrects a
            // key (12 %).
            const unsigned dice = m_rng() % 100;
            if (dice < 60)
                save(op);
            else if (dice < 88)
                search();
            else
                correct();
        }
        // FIN is written only after every operation, so a killed session never has it.
        m_journal.finished();
        return 0;
    }

private:
    // The person's own idea, shown between the operations on shared ideas,
    // and the sequence read inside each save's transaction.
    bool prepare()
    {
        IdeaWorkspace& ws = m_program.ws;
        auto write = ws.writeIdeaKeys;
        // Wraps the key write so that the save-order sequence is read right after it on the same
        // connection. This reference cast throws if the database is not a PgDatabase.
        ws.writeIdeaKeys = [this, write](Database& db, const QString& id, const QString& keys) {
            write(db, id, keys);
            m_order = dynamic_cast<PgDatabase&>(db).connection().queryInt(
                QStringLiteral("SELECT nextval('public.ordre_des_sauvegardes')"));
        };
        // Creates a new idea with the steps a typing user would take, saves it and remembers its
        // identifier as the desk.
        ws.editor().changeIdea(QStringLiteral("NEW"), false);
        ws.commands().contentChanged();
        ws.commands().keystroke(true);
        ws.idea().title = QStringLiteral("Bureau de la personne %1").arg(m_orders.person);
        ws.editor().markModified();
        if (!ws.saver().saveIdea(ws.rows(), false, true, false))
            return false;
        m_desk = ws.idea().id;
        // The key search must load and have an "Analyse" row, which search uses each time.
        return m_search.load(false) && m_search.findRow(QStringLiteral("Analyse")) >= 0;
    }

    // The list must not be empty.
    QString pick(const QStringList& items) { return items[static_cast<int>(m_rng() % items.size())]; }

    void backToDesk()
    {
        // A failure to return is journaled but does not stop the session.
        if (!m_program.ws.editor().changeIdea(m_desk, false) || m_program.ws.idea().id != m_desk)
            m_journal.error(QStringLiteral("Retour au bureau impossible : ") + m_program.ui.take());
    }

    void save(int op)
    {
        IdeaWorkspace& ws = m_program.ws;
        const QString idea = pick(m_orders.sharedIdeas);
        const qint64 from = monotonicNs();
        // B is written before the lock is asked for, so a kill during the request still leaves an
        // open lock.
        m_journal.taking(idea, from);
        ws.editor().changeIdea(idea, false);
        if (ws.idea().id != idea) {
            m_journal.error(QStringLiteral("Idée %1 non affichée : ").arg(idea) + m_program.ui.take());
            backToDesk();
            return;
        }
        if (!ws.idea().inEdit) {
            // The refusal interval runs from before the request to now.
            m_journal.refused(idea, from, monotonicNs());
            backToDesk();
            return;
        }
        // The person types for a moment while the idea is in edit mode.
        std::this_thread::sleep_for(std::chrono::microseconds(m_rng() % 3000));
        // Person 3 at operation 41 gives "[p3.41]".
        const QString token = QStringLiteral("[p%1.%2]").arg(m_orders.person).arg(op);
        ws.idea().text = chainedText(ws.idea().text, token);
        // One save in four adds a team key that is not already in the list.
        if (m_rng() % 4 == 0) {
            const QString key = pick(teamKeys());
            if (!ws.idea().keyList.split(QLatin1Char(' ')).contains(key))
                ws.idea().keyList += QLatin1Char(' ') + key;
        }
        ws.editor().markModified();
        // Reset so that a save which never reaches the key write journals order -1.
        m_order = -1;
        m_journal.saving(token);
        const bool saved = ws.saver().saveIdea(ws.rows(), false, true, false);
        const QString why = m_program.ui.take();
        // A save that failed is given up: the next idea shown does not save it.
        ws.idea().modified = saved && ws.idea().modified;
        backToDesk();
        // The held line comes before the outcome, so the journal reads H, then S or F.
        m_journal.held(idea, from, monotonicNs());
        if (saved)
            m_journal.saved(idea, token, m_order);
        else
            m_journal.saveFailed(idea, why.isEmpty() ? QStringLiteral("modification refusée sans message") : why);
    }

    void search()
    {
        const QString key = pick(teamKeys());
        const int row = m_search.findRow(QStringLiteral("Analyse"));
        // A failed row is journaled as an error. Otherwise the number of results found is
        // journaled.
        m_search.validateKey(row, key);
        if (m_search.row(row).failed)
            m_journal.error(QStringLiteral("Recherche de %1 : ").arg(key) + m_program.ui.take());
        else
            m_journal.searched(key, static_cast<int>(m_search.row(row).results.size()));
    }

    void correct()
    {
        const QStringList keys = teamKeys();
        const QString from = pick(keys);
        QString to = pick(keys);
        // teamKeys must hold at least two different keys, or this loop never ends.
        while (to == from)
            to = pick(keys);
        const qint64 start = monotonicNs();
        const bool done = KeyCorrections(m_program.base, m_program.analyzer).replaceKey(from, to);
        // An empty idea marks an interval that covers every idea.
        m_journal.held(QString(), start, monotonicNs());
        m_journal.corrected(done, m_program.ui.take());
    }

    const WorkOrders m_orders;
    TeamProgram m_program;
    JournalWriter m_journal;
    std::mt19937 m_rng;
    // Built after m_program because members are initialised in declaration order.
    SelectionList m_list{m_program.base, {}};
    KeySearch m_search{m_program.base, m_list, m_program.session.settings()};
    QString m_desk;
    qint64 m_order = -1;
};

void answer(const char* line)
{
    std::printf("%s\n", line);
    // Flushes so the parent reading the pipe gets each reply at once.
    std::fflush(stdout);
}

int keep(const QString& directory)
{
    TeamProgram program(directory, QStringLiteral("gardien.ini"));
    if (!program.opened) {
        // A base that does not open is answered "fermé" and gives 2.
        answer("fermé");
        return 2;
    }
    answer("ouvert");
    QTextStream in(stdin);
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        if (line.startsWith(QLatin1String("prends "))) {
            // mid(7) drops "prends " and keeps the idea identifier.
            program.ws.editor().changeIdea(line.mid(7), false);
            answer(program.ws.idea().inEdit ? "tenu" : "refusé");
        } else if (line == QStringLiteral("lâche")) {
            program.ws.rows().cancelUpdate();
            program.ws.editor().showEditState(false);
            answer("lâché");
        } else if (line == QStringLiteral("quitte")) {
            // Returns without a reply. The end of input also ends the keeper, and unknown lines
            // get no answer.
            return 0;
        }
    }
    return 0;
}

} // namespace

int runSession(const QStringList& args)
{
    if (args.value(0) == QLatin1String(kKeepingMode))
        return keep(args.value(1));
    if (args.value(0) == QLatin1String(kWorkingMode))
        return Worker(WorkOrders::fromArguments(args)).run();
    // An unknown mode gives 3.
    return 3;
}

} // namespace velarin::bench
