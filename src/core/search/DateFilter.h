#pragma once
// The "&Filtre" menu of the idea list as a model: the before-date, after-date
// and non-empty-text entries, the entries of the saved filter queries, and the
// current filter clause they make.  The menu and the date dialog `RechDate`
// are views of it: the dialog is reached through a DateAsker.
#include "core/shell/Clock.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace velarin {

class AppSettings;
class IdeaBase;

// Shows the date dialog with a caption and the text of the date proposed;
// gives the text typed, or nothing when the dialog was cancelled.
using DateAsker = std::function<std::optional<QString>(const QString& caption, const QString& proposed)>;

class DateFilter {
public:
    enum Entry { Before = 0, After = 1, NonEmpty = 2, FirstSaved = 3 };
    static constexpr DayCount kDefaultAfterDate = 32874; // 1 January 1990

    DateFilter(IdeaBase& base, const AppSettings& settings, const Clock& clock);

    // Reads AvantDate and AprèsDate of the base settings (at each opening of a base).
    void readDates();
    DayCount beforeDate() const { return m_before; }
    DayCount afterDate() const { return m_after; }

    // The saved filter entries (names without their "FTL" prefix), unticked.
    void setSavedFilters(const QStringList& captions);
    // The base closes: its saved filters go, and the clause is empty until the next build.
    void clearSavedFilters();
    int entryCount() const { return FirstSaved + static_cast<int>(m_saved.size()); }
    QString caption(int entry) const;
    bool ticked(int entry) const;
    // Ticks or unticks without asking (the command-line program sets its dates itself).
    void setTicked(int entry, bool ticked);
    void setDate(int entry, DayCount date);

    // A choice in the menu: toggles the entry; a date entry being ticked asks
    // for its date and stays unticked when the dialog is cancelled.  The
    // clause is rebuilt.  Returns whether the entry is now ticked.
    bool choose(int entry, const DateAsker& ask);
    // "Désactiver tous filtres".
    void disableAll();
    // The date dialog loop for Before or After; false when cancelled.
    bool askFilterDate(int entry, const DateAsker& ask);

    // Rebuilds the current clause from the ticked entries (saved filters are read from the base).
    QString buildFilterClause();
    const QString& clause() const { return m_clause; }
    bool active() const { return !m_clause.isEmpty(); }

private:
    std::optional<QString> refusal(int entry, DayCount date);

    IdeaBase& m_base;
    const AppSettings& m_settings;
    const Clock& m_clock;
    DayCount m_before = 0;
    DayCount m_after = kDefaultAfterDate;
    bool m_ticks[FirstSaved] = {false, false, false};
    std::vector<std::pair<QString, bool>> m_saved;
    QString m_clause;
};

} // namespace velarin
