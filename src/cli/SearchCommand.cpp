// velarin-cli search DIR [--key K] [--field LABEL=VALUE]... [--filter after=DATE]
// [--filter before=DATE] [--filter nonempty]: the key search of the list window,
// every criterion given included; prints the identifiers of the selection.
#include "cli/CliCommands.h"
#include "cli/CliSession.h"
#include "core/search/DateFilter.h"
#include "core/search/KeySearch.h"
#include "core/shell/DateFormats.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace velarin::cli {

namespace {

const QString kUsage = QStringLiteral(
    "usage : velarin-cli search RÉPERTOIRE [--key CLEF] [--field CHAMP=VALEUR]... [--filter after=DATE] "
    "[--filter before=DATE] [--filter nonempty]");

// The parsed command line. The criteria keep their command-line order, and searchAll relies on
// that order to pair each found row with its key.
struct SearchRequest {
    QString directory;
    std::vector<std::pair<QString, QString>> criteria; // label (empty: the key row), key
    std::optional<DayCount> before, after;
    bool nonEmpty = false;
};

// Reads one "--filter" value into the request; an error message otherwise.
std::optional<QString> readFilter(const QString& value, SearchRequest& request)
{
    if (value == QLatin1String("nonempty")) {
        request.nonEmpty = true;
        return std::nullopt;
    }
    // The name is the text before the first '='. The text is everything after it, so "after=X=Y"
    // gives the name "after" and the text "X=Y".
    const QString name = value.section(QLatin1Char('='), 0, 0);
    const QString text = value.section(QLatin1Char('='), 1);
    if (name != QLatin1String("after") && name != QLatin1String("before"))
        return QStringLiteral("filtre inconnu « %1 » (after=DATE, before=DATE ou nonempty)").arg(value);
    const auto date = tryParseDate(text);
    if (!date)
        return QStringLiteral("date illisible « %1 »").arg(text);
    (name == QLatin1String("after") ? request.after : request.before) = *date;
    return std::nullopt;
}

// The request of the arguments; an error message when they cannot be read.
std::optional<QString> readRequest(const QStringList& args, SearchRequest& request)
{
    // The first argument must be the directory, never an option.
    if (args.isEmpty() || args[0].startsWith(QLatin1String("--")))
        return kUsage;
    request.directory = args[0];
    // Options come in pairs. A trailing option with no value after it gives the usage message.
    for (int i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return kUsage;
        const QString& option = args[i];
        const QString& value = args[i + 1];
        if (option == QLatin1String("--key")) {
            // An empty label stands for the key row, which findRows maps to row 0.
            request.criteria.emplace_back(QString(), value);
        } else if (option == QLatin1String("--field")) {
            if (!value.contains(QLatin1Char('=')))
                return QStringLiteral("critère illisible « %1 » (CHAMP=VALEUR)").arg(value);
            // The field is split at the first '='. The label is what comes before it, and the key
            // is all that follows, including any further '='.
            request.criteria.emplace_back(value.section(QLatin1Char('='), 0, 0), value.section(QLatin1Char('='), 1));
        } else if (option == QLatin1String("--filter")) {
            if (auto error = readFilter(value, request))
                return error;
        } else {
            return kUsage;
        }
    }
    // Filters alone are refused, because a search needs at least one criterion.
    if (request.criteria.empty())
        return QStringLiteral("aucun critère : donnez --key ou --field");
    return std::nullopt;
}

QString rowLabels(const KeySearch& search)
{
    QStringList labels;
    // Starts at 1 to skip row 0, the key row, which is reached with --key rather than by a label.
    for (int r = 1; r < search.rowCount(); ++r)
        labels << search.row(r).criterion.label;
    return labels.join(QStringLiteral(", "));
}

void applyFilters(const SearchRequest& request, DateFilter& filter, KeySearch& search)
{
    // Before is set, then After, and only a date that was given is ticked. NonEmpty is set either
    // way, so it stays unticked unless asked for.
    for (const auto& [entry, date] : {std::pair{DateFilter::Before, request.before}, std::pair{DateFilter::After, request.after}}) {
        if (date) {
            filter.setDate(entry, *date);
            filter.setTicked(entry, true);
        }
    }
    filter.setTicked(DateFilter::NonEmpty, request.nonEmpty);
    // The clause is built before the search can read it. The lambda holds the filter by reference,
    // so the filter must outlive every search that uses it; runSearch keeps it alive until
    // searchAll returns.
    filter.buildFilterClause();
    search.withFilter = filter.active();
    search.filterClause = [&filter] { return filter.clause(); };
}

// The rows of the criteria, each once; an error message otherwise.
std::optional<QString> findRows(const SearchRequest& request, const KeySearch& search, std::vector<int>& rows)
{
    for (const auto& [label, key] : request.criteria) {
        const int r = label.isEmpty() ? 0 : search.findRow(label);
        if (r < 0)
            return QStringLiteral("champ de recherche inconnu « %1 » ; champs possibles : %2").arg(label, rowLabels(search));
        // The same row twice is refused, for example two --field options with the same label.
        if (std::find(rows.begin(), rows.end(), r) != rows.end())
            return QStringLiteral("le critère « %1 » est donné deux fois").arg(search.row(r).criterion.label);
        rows.push_back(r);
    }
    return std::nullopt;
}

// Searches and includes every criterion, then prints the selection; the exit code.
int searchAll(const SearchRequest& request, KeySearch& search, SelectionList& list)
{
    std::vector<int> rows;
    if (const auto error = findRows(request, search, rows))
        return fail(*error);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // rows[i] belongs to criteria[i], because findRows pushes exactly one row per criterion,
        // in order.
        search.validateKey(rows[i], request.criteria[i].second);
        // A failed row gives exit code 1 with no message of its own here.
        if (search.row(rows[i]).failed)
            return 1;
        if (search.row(rows[i]).results.isEmpty())
            return 0; // one criterion finds nothing: so does their intersection
        // Each criterion found is included in turn, and the list's selection that results is what
        // gets printed.
        search.toggleInclusion(rows[i]);
    }
    for (const QString& id : list.selection())
        out() << id << '\n';
    return 0;
}

int runSearch(const QStringList& args)
{
    SearchRequest request;
    if (const auto error = readRequest(args, request))
        return fail(*error);
    CliSession session(request.directory);
    if (!session.open({false, true}))
        return 1;
    SelectionList list(session.base(), {});
    KeySearch search(session.base(), list, session.settings());
    // The search is loaded before the filter is built and applied.
    if (!search.load(true))
        return 1;
    DateFilter filter(session.base(), session.settings(), session.clock());
    applyFilters(request, filter, search);
    return searchAll(request, search, list);
}

const CommandRegistration reg{
    "search", "RÉPERTOIRE [--key CLEF] [--field CHAMP=VALEUR]... [--filter after=DATE|before=DATE|nonempty]",
    "recherche sur clefs : chaque critère donné est inclus, les filtres de date s'appliquent ; affiche un "
    "identificateur d'idée par ligne",
    &runSearch};

} // namespace

} // namespace velarin::cli
