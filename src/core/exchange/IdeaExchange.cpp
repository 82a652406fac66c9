/*
 * Runs imports and exports of ideas between the open base and an exchange base. Both first save
 * the shown idea and open the exchange base through openExchange, which may create a missing
 * export base and refuses the open base itself. They then collect identifiers and hand each one to
 * transfer, with an ImportStep or an ExportStep. transfer holds the busy state and the progress
 * window for the whole loop, counts outcomes, lets the person stop between ideas and records
 * failures in an ExchangeReport. A DbError thrown out of a step ends the transfer with one error
 * message.
 */
#include "core/exchange/IdeaExchange.h"

#include "core/backup/BaseBackup.h"
#include "core/exchange/ExchangeFile.h"
#include "core/exchange/ExchangeReport.h"
#include "core/exchange/ExportStep.h"
#include "core/exchange/ImportStep.h"
#include "core/ideas/IdeaRecord.h"
#include "core/ideas/IdeaWorkspace.h"
#include "core/shell/DateFormats.h"
#include "core/shell/QuietInteraction.h"
#include "core/shell/Session.h"
#include "core/storage/base/BaseSchema.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/pg/PgEngine.h"

#include <QFileInfo>

namespace velarin {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool isImport(ExchangeDirection direction) { return direction == ExchangeDirection::Import; }

// The progress window, closed whatever happens.
class ProgressShown {
public:
    // close runs in the destructor, so the window also closes when a step throws out of transfer.
    ProgressShown(ExchangeProgress& progress, ExchangeDirection direction, const QString& path)
        : m_progress(progress)
    {
        progress.open(direction, path);
    }
    ~ProgressShown() { m_progress.close(); }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

private:
    ExchangeProgress& m_progress;
};

} // namespace

bool IdeaExchange::saveShownIdea()
{
    // With no open base or no shown idea there is nothing to save, and that counts as success.
    if (!m_ws.base().isOpen() || m_ws.currentIdentifier().isEmpty())
        return true;
    m_ws.readWindows();
    return m_ws.saver().saveIdea(m_ws.rows(), true, true, m_ws.analyseAuto);
}

void IdeaExchange::reloadShownIdea(const QString& shown)
{
    // An empty identifier means no idea was shown before the import, so nothing is reloaded.
    if (!shown.isEmpty())
        m_ws.editor().loadIdea(m_ws.rows(), shown);
}

bool IdeaExchange::createExchange(const QString& location)
{
    ErrorReporter& errors = m_ws.session().reporter();
    // The question names the server's database for a server location, otherwise the directory the
    // file would go in.
    const QString place = isServerAddress(location)
        ? QStringLiteral("la base du serveur (%1)").arg(shownLocation(location))
        : QStringLiteral("le répertoire %1").arg(QFileInfo(location).absolutePath() + QLatin1Char('/'));
    const QString question =
        QStringLiteral("La base d'idées vers laquelle exporter n'existe pas. La créer dans %1 ?").arg(place);
    // With askBeforeCreating off the question is skipped; any answer other than Yes cancels the
    // export.
    if (askBeforeCreating && errors.showMessage(question, Msg::YesNo | Msg::Question) != Msg::AnswerYes)
        return false;
    // Errors raised during creation go to quietErrors, built on a QuietInteraction; the person
    // gets the single message below when creation fails.
    QuietInteraction quiet;
    ErrorReporter quietErrors(quiet, m_ws.session().clock());
    if (BaseSchema::createStandardBase(m_ws.base().engine(), location, quietErrors, m_ws.session().status(),
                                       BaseSchema::Beside::Nothing))
        return true;
    errors.reportError(
        QStringLiteral("Impossible de créer une base d'idées pour l'exportation. Faites appel à l'administrateur."),
        true);
    return false;
}

bool IdeaExchange::missingExchange(ExchangeDirection direction, const QString& location)
{
    // An import needs an existing base; only an export may create one.
    if (isImport(direction)) {
        m_ws.session().reporter().reportError(QStringLiteral("Erreur lors de la tentative d'importation depuis ")
                                                  + shownLocation(location) + QStringLiteral(".") + kCrLf
                                                  + QStringLiteral("Fichier non trouvé."),
                                              true);
        return false;
    }
    return createExchange(location);
}

std::unique_ptr<Database> IdeaExchange::openExchange(ExchangeDirection direction, const QString& location)
{
    ErrorReporter& errors = m_ws.session().reporter();
    // A server is asked whether its database holds an idea base by opening it.
    const bool onServer = isServerAddress(location);
    // A missing file leads to missingExchange: a refusal for an import, or creation for an export,
    // after which the code goes on to open it.
    if (!onServer && !QFileInfo(location).isFile() && !missingExchange(direction, location))
        return nullptr;
    // The open base is refused as its own exchange base, even when it is reached by another path
    // or a hard link.
    if (ExchangeFile::sameBase(location, m_ws.base().location())) {
        errors.reportError(ExchangeFile::kSelfMessage, true);
        return nullptr;
    }
    bool created = false;
    // The loop runs at most twice: after a server answers kFileNotFound once, created is set, so a
    // second kFileNotFound is reported like any other error.
    for (;;) {
        try {
            // An import opens the exchange base read-only; an export opens it writable.
            return ExchangeFile::open(m_ws.base().engine(), location, isImport(direction));
        } catch (const DbError& e) {
            if (onServer && !created && e.number() == DbErr::kFileNotFound) {
                created = true;
                if (missingExchange(direction, location))
                    continue;
                return nullptr;
            }
            errors.reportError(errorText((isImport(direction) ? QStringLiteral("Erreur lors de l'importation depuis ")
                                                              : QStringLiteral("Erreur lors de l'exportation vers "))
                                             + shownLocation(location) + QStringLiteral("."),
                                         e.description()),
                               true);
            return nullptr;
        }
    }
}

QStringList IdeaExchange::identifiers(Database& db, const PreparedQuery& query)
{
    // Without a query, the Cluq of every idea is read; a given query is run with its bound values.
    const QString sql = query.sql.trimmed().isEmpty() ? QStringLiteral("SELECT Cluq FROM ") + IdeaRecord::kTable
                                                      : query.sql;
    const auto rows = db.openReader(sql, query.values);
    int cluq = -1;
    // The column is found by name in any case, so a query may return other columns too; the first
    // match wins.
    for (int i = 0; i < rows->fieldCount() && cluq < 0; ++i)
        if (rows->fieldName(i).compare(QLatin1String("Cluq"), Qt::CaseInsensitive) == 0)
            cluq = i;
    if (cluq < 0)
        throw DbError(DbErr::kFieldNotFound, QStringLiteral("La requête ne donne pas l'identificateur (Cluq) des idées."));
    QStringList ids;
    while (rows->next())
        ids << rows->value(cluq).toString().trimmed();
    return ids;
}

bool IdeaExchange::stopConfirmed()
{
    // The question is asked only when Stop was pressed; a No answer lets the transfer go on.
    return m_progress.stopPressed()
        && m_ws.session().reporter().showMessage(ExchangeTexts::kStopQuestion, Msg::YesNo | Msg::Question)
        == Msg::AnswerYes;
}

void IdeaExchange::noteFailure(ExchangeReport& report, const QString& id, const QString& fault)
{
    // first stays true until the report holds a line, so the window is told of the report once, at
    // the first line actually written.
    const bool first = report.written().isEmpty();
    // A step that gives no reason is noted as "copie impossible".
    report.note(id, fault.isEmpty() ? QStringLiteral("copie impossible") : fault);
    m_report = report.written();
    if (first && !m_report.isEmpty())
        m_progress.showReport(m_report);
}

template <class Step>
void IdeaExchange::transfer(ExchangeDirection direction, const QString& shown, const QStringList& ids, Step step)
{
    const BusyGuard busy(m_ws.session().status(), QString());
    const ProgressShown window(m_progress, direction, shown);
    ExchangeReport report(ExchangeReport::pathIn(m_ws.base().baseDirectory()),
                          ExchangeTexts::caption(direction)
                              + (isImport(direction) ? QStringLiteral(" depuis ") : QStringLiteral(" vers ")) + shown
                              + QStringLiteral(" le ") + formatDisplayDate(m_ws.session().now())
                              + QStringLiteral(" : idées non copiées"));
    // Counters and the report path are reset for each transfer; showing them at once puts "ND" in
    // every counter.
    m_counters = {};
    m_report.clear();
    m_progress.showCounters(m_counters);
    for (const QString& id : ids) {
        // The stop check comes before each idea, so the idea being copied always finishes.
        if (stopConfirmed())
            break;
        QString fault;
        const ExchangeOutcome outcome = step(id, fault);
        if (outcome == ExchangeOutcome::Failed)
            noteFailure(report, id, fault);
        // A failed idea is counted too, after its line is noted.
        count(m_counters, outcome);
        m_progress.showCounters(m_counters);
    }
}

void IdeaExchange::reportFailure(ExchangeDirection direction, const QString& description)
{
    m_ws.session().reporter().reportError(
        errorText(isImport(direction) ? QStringLiteral("Erreur pendant l'importation.")
                                      : QStringLiteral("Erreur pendant l'exportation."),
                  description),
        true);
}

bool IdeaExchange::exportIdeas(const QString& location, const PreparedQuery& query)
{
    if (!m_ws.base().isOpen() || !saveShownIdea())
        return false;
    const auto exchange = openExchange(ExchangeDirection::Export, location);
    if (!exchange)
        return false;
    try {
        // programKey is the protection key that decides which local ideas may be read and
        // exported.
        ExportStep step(m_ws.database(), *exchange, m_ws.programKey(), m_ws.base().settings().referenceTable,
                        m_ws.session().reporter());
        // For an export the identifiers come from the local base, and the call returns true even
        // when some ideas failed.
        transfer(ExchangeDirection::Export, shownLocation(location), identifiers(m_ws.database(), query),
                 [&step](const QString& id, QString& fault) {
                     const ExchangeOutcome outcome = step.run(id);
                     fault = step.fault();
                     return outcome;
                 });
        return true;
    } catch (const DbError& e) {
        reportFailure(ExchangeDirection::Export, e.description());
        return false;
    }
}

bool IdeaExchange::importIdeas(const QString& location, const PreparedQuery& query)
{
    if (!m_ws.base().isOpen() || m_ws.readOnly())
        return false;
    // An import takes a backup before changing the base; a refused backup cancels it.
    if (!saveShownIdea() || !BaseBackup(m_ws.base()).beforeRisk())
        return false;
    // The shown identifier is kept so the idea can be reloaded after the import, whatever its
    // outcome.
    const QString shown = m_ws.currentIdentifier();
    const auto exchange = openExchange(ExchangeDirection::Import, location);
    if (!exchange)
        return false;
    bool done = false;
    try {
        // For an import the identifiers come from the exchange base.
        const QStringList ids = identifiers(*exchange, query);
        // Without a query, an exchange base holding no idea is reported as empty; a query that
        // selects nothing is not.
        if (query.sql.trimmed().isEmpty() && ids.isEmpty()) {
            m_ws.session().reporter().reportError(kEmptyExchange, true);
            return false;
        }
        const QString place = shownLocation(location);
        ImportStep step(m_ws, *exchange, place, keepOldVersions);
        transfer(ExchangeDirection::Import, place, ids, [this, &step](const QString& id, QString& fault) {
            QString localId;
            const ExchangeOutcome outcome = step.run(id, localId);
            fault = step.fault();
            // Added and updated ideas are listed under the local identifier that ImportStep
            // returns.
            if (outcome == ExchangeOutcome::Added)
                ImportLists::note(m_lists.added, localId);
            else if (outcome == ExchangeOutcome::Updated)
                ImportLists::note(m_lists.updated, localId);
            return outcome;
        });
        done = true;
    } catch (const DbError& e) {
        reportFailure(ExchangeDirection::Import, e.description());
    }
    // This is reached after success and after a DbError alike, so the shown idea is reloaded from
    // the base in both cases.
    reloadShownIdea(shown);
    return done;
}

} // namespace velarin
