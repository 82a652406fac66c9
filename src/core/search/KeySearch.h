#pragma once
// The key search as a model: its rows (the key table, the indexes of the idea
// table, those of the reference table with the complete menus), each with its
// key, inclusion, count and results, and the selection they make: the
// intersection of the results of the included rows.  The window `fRech2` is a
// view of it.
#include "core/search/CriterionQuery.h"
#include "core/search/SelectionList.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace velarin {

class AppSettings;
class IdeaBase;

struct SearchRow {
    Criterion criterion;
    QString key;
    bool included = false;
    QString countText;   // empty at start, "ND" while not searched, then the number found
    QStringList results; // identifiers found by the last search
    bool failed = false; // the last search ended on an error (reported)
};

class KeySearch {
public:
    KeySearch(IdeaBase& base, SelectionList& list, const AppSettings& settings);

    // Builds the rows from the open base; false (reported) when no row beyond
    // the key row can be built.
    bool load(bool completeMenus);
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const SearchRow& row(int r) const { return m_rows[static_cast<std::size_t>(r)]; }
    // The first row of the reference table, -1 when there is none.
    int firstReferenceRow() const { return m_firstReferenceRow; }
    // The row whose label is `label` (letter case ignored), else whose field is; -1 when none.
    int findRow(const QString& label) const;

    // "Avec &Filtre": the current filter clause goes into every row search.
    bool withFilter = false;
    // "&Modifier requête SQL": showing the selection also writes the combined query.
    bool modifySql = false;
    // The current filter clause (" AND (...)"), empty without filter.
    std::function<QString()> filterClause;
    // Saves the current idea and keeps it in edit mode before a row search.
    std::function<void()> beforeSearch;

    // The values offered by the row's chooser, sorted: every key of the base
    // for the key row, the list of the option "STD" named by the label otherwise.
    QStringList chooserItems(int r);
    // The person typed in the chooser: the row goes back to "key given, not
    // searched" (its key changes when the chooser's value is validated).
    void editKey(int r);
    // The chooser's value is validated: the row takes it as key and is searched.
    void validateKey(int r, const QString& key);
    // Runs the row's query into its results; returns the count.
    int searchRow(int r);
    // A click on the inclusion cell; a row that found nothing stays out.
    void toggleInclusion(int r);
    // Searches again every row that has a key (a filter changed).
    void rerunAllRows();

    // The selection becomes the intersection of the included rows' results.
    void recomputeSelection();
    QString selectionSizeText() const;   // "Taille de la sélection: 5"
    QString includedKeysText() const;    // "  PARIS  HISTOIRE" or "Aucune clef sélectionnée"
    bool canShowSelection() const { return !m_list.selection().isEmpty(); }
    // "&Afficher la sélection" (the window hides itself afterwards).
    ShowOutcome showSelection();

    // The one statement that selects what the included rows select, for the SQL editor.
    QString buildCombinedQuery() const;

private:
    SearchRow& mutableRow(int r) { return m_rows[static_cast<std::size_t>(r)]; }
    void addIndexRows(const QString& table, Criterion::Table kind);
    void excludeIfEmpty(SearchRow& row);
    QString currentFilter() const;

    IdeaBase& m_base;
    SelectionList& m_list;
    const AppSettings& m_settings;
    std::vector<SearchRow> m_rows;
    int m_firstReferenceRow = -1;
};

// What the key searches of ideas and of references share.
// The criteria of a table: every index that is neither primary nor named
// "SYS..." (any case), in index order, on the index's first field.
QList<Criterion> indexCriteria(const TableDef& def, Criterion::Table kind);
// The row whose index name, else whose field, is name (letter case ignored); -1 when none.
int findCriterionRow(const std::vector<SearchRow>& rows, const QString& name);
// Removes from the selection every identifier (compared trimmed) not among the results.
void keepOnlyFoundIn(QStringList& selection, const QStringList& results);
// The keys of the included rows, each after two blanks, or "Aucune clef sélectionnée".
QString includedKeysText(const std::vector<SearchRow>& rows);
// The values offered for an index: the items of the option "STD" named by the
// index, trimmed, blanks left out, sorted; a row without index name gets the
// notice "Nom de clef indéterminé.".
QStringList optionValueItems(IdeaBase& base, const QString& label);

inline const QString kTooFewIndexesMessage = QStringLiteral(
    " Les tables Idée et Référence doivent contenir au moins deux index à elle-deux outre les index primaires.");

} // namespace velarin
