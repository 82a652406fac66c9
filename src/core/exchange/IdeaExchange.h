#pragma once
// Export and import of ideas between the open base and an exchange base.
// Each idea travels in a transaction of its own and "&Stop" keeps what was
// already transferred.  The idea shown is saved and released first, the rows
// are copied through cursors of the transfer's own, and the idea shown is read
// again at the end.
#include "core/exchange/ExchangeProgress.h"
#include "core/exchange/ImportLists.h"
#include "core/sql/QueryParameters.h"

#include <QStringList>

#include <memory>

namespace velarin {

class Database;
class ExchangeReport;
class IdeaWorkspace;

class IdeaExchange {
public:
    IdeaExchange(IdeaWorkspace& ws, ExchangeProgress& progress, ImportLists& lists)
        : m_ws(ws), m_progress(progress), m_lists(lists) {}

    // "&Garder anciennes versions".
    bool keepOldVersions = true;
    // Whether a missing exchange base is created only after a question
    // (false when the person named it in a command).
    bool askBeforeCreating = true;

    // The ideas of the query (all ideas when its text is empty) into the
    // exchange base at location (a file path, or a server's location as
    // ExchangeFile::locationFromSettings gives it), created when missing.
    // False when the transfer could not run (reported).
    bool exportIdeas(const QString& location, const PreparedQuery& query = {});
    // The ideas of the query run on the exchange base (all when empty) into
    // the open base.  Nothing happens on a read-only base.
    bool importIdeas(const QString& location, const PreparedQuery& query = {});

    const ExchangeCounters& counters() const { return m_counters; }
    // The file listing the ideas the last transfer could not copy, with the
    // reason for each (beside the open base); empty when all were copied.
    const QString& report() const { return m_report; }

    static inline const QString kEmptyExchange = QStringLiteral("La base à importer est vide.");

private:
    bool saveShownIdea();
    void reloadShownIdea(const QString& shown);
    std::unique_ptr<Database> openExchange(ExchangeDirection direction, const QString& location);
    // Reports a missing exchange base (import) or creates it (export); true when created.
    bool missingExchange(ExchangeDirection direction, const QString& location);
    bool createExchange(const QString& location);
    // The identifiers the query gives, read before anything is copied.
    QStringList identifiers(Database& db, const PreparedQuery& query);
    // step(id, fault) copies one idea; fault is set when it fails.
    template <class Step>
    void transfer(ExchangeDirection direction, const QString& shown, const QStringList& ids, Step step);
    void noteFailure(ExchangeReport& report, const QString& id, const QString& fault);
    bool stopConfirmed();
    void reportFailure(ExchangeDirection direction, const QString& description);

    IdeaWorkspace& m_ws;
    ExchangeProgress& m_progress;
    ImportLists& m_lists;
    ExchangeCounters m_counters;
    QString m_report;
};

} // namespace velarin
