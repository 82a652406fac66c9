// velarin-cli refs DIR [--field NAME=VALUE]...: the key search of references,
// every criterion given included (none: every reference); prints one reference
// per line: identifier, title, date and the identifiers of its linked ideas,
// separated by tabs.
#include "cli/CliCommands.h"
#include "cli/CliSession.h"
#include "core/references/ReferenceKeySearch.h"

#include <utility>
#include <vector>

namespace velarin::cli {

namespace {

const QString kUsage = QStringLiteral("usage : velarin-cli refs RÉPERTOIRE [--field CHAMP=VALEUR]...");

// No reference window here: nothing is edited, nothing is opened.
class NoReferenceWindow : public ReferenceSearchHost {
public:
    void saveReference() override {}
    void openReference(const QString&) override {}
};

using Criteria = std::vector<std::pair<QString, QString>>;

// The criteria of the arguments after the directory; an error message when they cannot be read.
std::optional<QString> readCriteria(const QStringList& args, Criteria& criteria)
{
    for (int i = 1; i < args.size(); i += 2) {
        if (args[i] != QLatin1String("--field") || i + 1 >= args.size())
            return kUsage;
        const QString& value = args[i + 1];
        if (!value.contains(QLatin1Char('=')) || value.section(QLatin1Char('='), 1).trimmed().isEmpty())
            return QStringLiteral("critère illisible « %1 » (CHAMP=VALEUR)").arg(value);
        criteria.emplace_back(value.section(QLatin1Char('='), 0, 0), value.section(QLatin1Char('='), 1));
    }
    return std::nullopt;
}

QString rowNames(const ReferenceKeySearch& search)
{
    QStringList names;
    for (int r = 0; r < search.rowCount(); ++r)
        names << search.row(r).criterion.label;
    return names.join(QStringLiteral(", "));
}

// The rows of the criteria, each once; an error message otherwise.
std::optional<QString> findRows(const Criteria& criteria, const ReferenceKeySearch& search, std::vector<int>& rows)
{
    for (const auto& [name, value] : criteria) {
        const int r = search.findRow(name);
        if (r < 0)
            return QStringLiteral("champ de recherche inconnu « %1 » ; champs possibles : %2").arg(name, rowNames(search));
        if (std::find(rows.begin(), rows.end(), r) != rows.end())
            return QStringLiteral("le critère « %1 » est donné deux fois").arg(search.row(r).criterion.label);
        rows.push_back(r);
    }
    return std::nullopt;
}

// Searches and includes every criterion; false when a search failed (reported).
// A criterion that finds nothing leaves the selection empty.
bool searchAll(const Criteria& criteria, const std::vector<int>& rows, ReferenceKeySearch& search)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        search.validateValue(rows[i], criteria[i].second);
        if (search.row(rows[i]).failed)
            return false;
        if (search.row(rows[i]).results.isEmpty()) {
            for (int r : rows)
                search.editValue(r);
            return true;
        }
        search.toggleInclusion(rows[i]);
    }
    return true;
}

void printEntries(IdeaBase& base, ReferenceKeySearch& search)
{
    search.showSelection();
    const auto linked = ReferenceKeySearch::linkedIdeas(base, search.selection());
    for (const GridRow& entry : search.entries()) {
        QStringList cells = entry.text.split(QLatin1Char('\t'));
        for (QString& cell : cells)
            cell = cell.trimmed();
        out() << cells.join(QLatin1Char('\t')) << '\t' << linked.value(entry.identifier).join(QLatin1Char(' ')) << '\n';
    }
}

int runRefs(const QStringList& args)
{
    Criteria criteria;
    if (args.isEmpty() || args[0].startsWith(QLatin1String("--")))
        return fail(kUsage);
    if (const auto error = readCriteria(args, criteria))
        return fail(*error);
    CliSession session(args[0]);
    if (!session.open({false, true}))
        return 1;
    NoReferenceWindow window;
    ReferenceKeySearch search(session.base(), window);
    search.load();
    std::vector<int> rows;
    if (const auto error = findRows(criteria, search, rows))
        return fail(*error);
    const bool searched = criteria.empty() ? search.selectAll() : searchAll(criteria, rows, search);
    if (!searched)
        return 1;
    printEntries(session.base(), search);
    return 0;
}

const CommandRegistration reg{
    "refs", "RÉPERTOIRE [--field CHAMP=VALEUR]...",
    "recherche des références sur clefs (sans critère : toutes) ; affiche une référence par ligne : "
    "identificateur, titre, date et idées liées",
    &runRefs};

} // namespace

} // namespace velarin::cli
