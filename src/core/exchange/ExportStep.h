#pragma once
// One idea of an export, in one transaction of the exchange base: added when
// it lacks it, copied over an older version there, left alone otherwise; its
// reference joins the exchange base's references.  An idea the session may not
// read, or still provisional, is not exported and counts as failed.
#include "core/exchange/ExchangeOutcome.h"

#include <memory>

namespace velarin {

class Database;
class ErrorReporter;
class TableCursor;

class ExportStep {
public:
    ExportStep(Database& local, Database& exchange, QString protectionKey, const QString& referenceTable,
               ErrorReporter& errors);
    ~ExportStep();

    ExchangeOutcome run(const QString& id);
    // Why the last idea failed, for the person.
    const QString& fault() const { return m_fault; }

private:
    ExchangeOutcome copy(const QString& id);

    Database& m_exchange;
    std::unique_ptr<TableCursor> m_local;
    std::unique_ptr<TableCursor> m_remote;
    std::unique_ptr<TableCursor> m_localRefs;
    std::unique_ptr<TableCursor> m_remoteRefs;
    QString m_key;
    ErrorReporter& m_errors;
    Database& m_localDb;
    QString m_fault;
};

} // namespace velarin
