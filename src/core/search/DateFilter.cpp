/*
 * Keeps the ticks of the filter menu's fixed and saved entries, along with the before and after
 * dates, and turns the ticked entries into one SQL clause that searches append. A menu choice goes
 * through choose, which toggles the tick, runs the date dialog loop for a date entry and then
 * rebuilds the clause. askFilterDate checks each typed date with refusal before storing it in the
 * fields and in the base settings. Saved filters are read from the base's query definitions at
 * every build, so a failure there drops only that one filter.
 */
#include "core/search/DateFilter.h"

#include "core/search/FilterSql.h"
#include "core/search/SpacedNumber.h"
#include "core/shell/AppSettings.h"
#include "core/shell/DateFormats.h"
#include "core/shell/ErrorReporter.h"
#include "core/storage/Database.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin {

namespace {

// A saved filter's query is stored under this prefix followed by the caption shown in the menu.
const QString kSavedFilterPrefix = QStringLiteral("FTL");

} // namespace

DateFilter::DateFilter(IdeaBase& base, const AppSettings& settings, const Clock& clock)
    : m_base(base), m_settings(settings), m_clock(clock)
{
    // Today until readDates replaces it with the stored value.
    m_before = clock.now();
}

void DateFilter::readDates()
{
    m_before = m_settings.number(BaseKeys::Donnees::AvantDate);
    m_after = m_settings.number(BaseKeys::Donnees::ApresDate);
}

void DateFilter::setSavedFilters(const QStringList& captions)
{
    // A new list starts with every saved entry unticked, but the clause keeps its old text until
    // the next build.
    m_saved.clear();
    for (const QString& c : captions)
        m_saved.emplace_back(c, false);
}

void DateFilter::clearSavedFilters()
{
    m_saved.clear();
    m_clause.clear();
}

QString DateFilter::caption(int entry) const
{
    switch (entry) {
    case Before: return QStringLiteral("Avant Date");
    case After: return QStringLiteral("Après Date");
    case NonEmpty: return QStringLiteral("Eliminer les textes vides");
    default: break;
    }
    // Saved entries are numbered from FirstSaved, so entry 4 is m_saved[1]; an entry past the end
    // has no caption.
    return entry < entryCount() ? m_saved[static_cast<std::size_t>(entry - FirstSaved)].first : QString();
}

bool DateFilter::ticked(int entry) const
{
    // The fixed entries are kept in m_ticks, and a saved entry's tick sits beside its name.
    if (entry >= 0 && entry < FirstSaved)
        return m_ticks[entry];
    return entry < entryCount() && m_saved[static_cast<std::size_t>(entry - FirstSaved)].second;
}

void DateFilter::setTicked(int entry, bool on)
{
    // An entry outside both ranges is ignored.
    if (entry >= 0 && entry < FirstSaved)
        m_ticks[entry] = on;
    else if (entry >= FirstSaved && entry < entryCount())
        m_saved[static_cast<std::size_t>(entry - FirstSaved)].second = on;
}

void DateFilter::setDate(int entry, DayCount date)
{
    if (entry == Before)
        m_before = date;
    else if (entry == After)
        m_after = date;
}

bool DateFilter::choose(int entry, const DateAsker& ask)
{
    const bool on = !ticked(entry);
    // The tick is set before the dialog so that refusal's interval check already counts this entry
    // as ticked.
    setTicked(entry, on);
    if (on && (entry == Before || entry == After) && !askFilterDate(entry, ask))
        setTicked(entry, false);
    // The clause is rebuilt even after a cancel, so it always matches the current ticks.
    buildFilterClause();
    return ticked(entry);
}

void DateFilter::disableAll()
{
    for (int e = 0; e < entryCount(); ++e)
        setTicked(e, false);
    // With nothing ticked, a rebuild would also give an empty clause.
    m_clause.clear();
}

std::optional<QString> DateFilter::refusal(int entry, DayCount date)
{
    // The after date must be before today, and the before date cannot precede the oldest update.
    // When both are ticked, after must be below before, using the date being asked for one and the
    // stored date for the other: with before at 35000, an after of 35000 is refused.
    const DayCount now = m_clock.now();
    if (entry == After && date >= now)
        return QStringLiteral("La date ne peut être postérieure à la date actuelle qui est: ") + formatDisplayDate(now);
    if (entry == Before) {
        const DayCount oldest = m_base.oldestUpdate();
        if (date < oldest)
            return QStringLiteral("La plus ancienne idée connue date du ") + formatDisplayDate(oldest);
    }
    if (ticked(Before) && ticked(After)) {
        const DayCount before = entry == Before ? date : m_before;
        const DayCount after = entry == After ? date : m_after;
        if (after >= before)
            return QStringLiteral("Il n'y a pas d'intervalle entre les dates. ");
    }
    return std::nullopt;
}

bool DateFilter::askFilterDate(int entry, const DateAsker& ask)
{
    const QString title = entry == Before ? QStringLiteral("Rechercher avant la date ...")
                                          : QStringLiteral("Rechercher après la date ...");
    for (;;) {
        // The dialog proposes the entry's current date and comes back after each refusal until a
        // date is accepted or the dialog is cancelled.
        const auto typed = ask(title, formatShortDate(entry == Before ? m_before : m_after));
        if (!typed)
            return false;
        const DayCount date = parseDate(typed->left(20).toUpper(), m_base.errors());
        if (const auto why = refusal(entry, date)) {
            m_base.errors().reportError(*why, true);
            continue;
        }
        setDate(entry, date);
        // The accepted date is also written into the base settings, which readDates reads back at
        // the next opening.
        m_settings.setText(entry == Before ? BaseKeys::Donnees::AvantDate : BaseKeys::Donnees::ApresDate,
                           spacedNumber(date));
        return true;
    }
}

QString DateFilter::buildFilterClause()
{
    QStringList conditions;
    // Strict comparisons leave out the chosen days themselves: a before date of 35000 keeps
    // updates up to day 34999.
    if (m_ticks[Before])
        conditions << QStringLiteral("Idée.DteMaj < ") + spacedNumber(m_before);
    if (m_ticks[After])
        conditions << QStringLiteral("Idée.DteMaj > ") + spacedNumber(m_after);
    if (m_ticks[NonEmpty])
        conditions << QStringLiteral("Idée.Texte <> \"\"");
    // Each ticked saved filter adds the WHERE condition of its stored query. With no open base,
    // the same DbError path reports the error and skips the filter.
    for (const auto& [name, on] : m_saved) {
        if (!on)
            continue;
        try {
            Database* db = m_base.database();
            if (!db)
                throw DbError(DbErr::kObjectInvalid, QStringLiteral("Aucune base d'idées n'est ouverte."));
            const QString condition = FilterSql::extractWhereCondition(db->queryDef(kSavedFilterPrefix + name).sql,
                                                                       m_base.errors());
            if (!condition.isEmpty())
                conditions << condition;
        } catch (const DbError& e) {
            m_base.errors().reportError(QStringLiteral("Erreur pendant la construction de l'expression Sql du filtre: ")
                                            + name + QStringLiteral(".\r\nLe filtre ne sera pas pris en compte.\r\n")
                                            + e.description(),
                                        true);
        }
    }
    // The leading " AND (" lets the clause follow an existing WHERE condition: Before plus
    // NonEmpty gives " AND (Idée.DteMaj < d AND Idée.Texte <> \"\")".
    m_clause = conditions.isEmpty() ? QString()
                                    : QStringLiteral(" AND (") + conditions.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    return m_clause;
}

} // namespace velarin
