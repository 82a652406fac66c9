#pragma once
// The key search of references as a model: one row per index of the reference
// table (on the index's first field), each with its value, inclusion, count and
// the identifiers (DocRef) it found; the selection they make, the intersection
// of the included rows' results, which is the search's own list of references;
// and the entries listed from it, each kept beside its identifier.  The window
// `fBibRech` is a view of it.
#include "core/references/ReferenceSearchHost.h"
#include "core/search/KeySearch.h"
#include "core/search/ResultGrid.h"

#include <QHash>

namespace velarin {

class ReferenceKeySearch {
public:
    // A row reads at most this many identifiers.
    static constexpr int kMaxIdentifiers = 32767;
    // Widths of the entry's identifier and title.
    static constexpr int kIdentifierWidth = 12;
    static constexpr int kTitleWidth = 80;

    ReferenceKeySearch(IdeaBase& base, ReferenceSearchHost& host);

    // Builds the rows from the reference table of the open base.  A table
    // without any index gets a notice (shown whatever the repeat suppression).
    void load();
    // The criteria rows; the grid shows one empty row after them.
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const SearchRow& row(int r) const { return m_rows[static_cast<std::size_t>(r)]; }
    // The row whose index name, else whose field, is name (letter case ignored); -1 when none.
    int findRow(const QString& name) const;

    // The values offered for the row, from the option "STD" named by its
    // index; the empty row after the criteria gets "Nom de clef indéterminé.".
    QStringList chooserItems(int r);
    // The person typed in the chooser: the row loses its results and inclusion
    // and shows "ND"; the entries are emptied.
    void editValue(int r);
    // The chooser's value is validated: the row takes it and, when it is not
    // empty, is searched.
    void validateValue(int r, const QString& value);
    // Runs the row's query into its results; returns the count.
    int searchRow(int r);
    // A click on the inclusion cell; a row that found nothing stays out.
    void toggleInclusion(int r);
    // The selection becomes the intersection of the included rows' results.
    void recomputeSelection();

    // The selection becomes every reference of the table, by identifier; false when
    // the table could not be read (reported).
    bool selectAll();
    const QStringList& selection() const { return m_selection; }
    QString includedValuesText() const { return includedKeysText(m_rows); }
    // " 3": the number of identifiers selected, after a blank.
    QString selectionSizeText() const;
    bool canShowSelection() const { return !m_selection.isEmpty(); }

    // "&Afficher la sélection": one entry per identifier of the selection, in
    // selection order; a reference no longer in the table reads
    // "Référence non disponible" and has no identifier.
    void showSelection();
    const std::vector<GridRow>& entries() const { return m_entries; }
    // A click on an entry: its reference becomes the reference window's
    // current one; an entry without reference does nothing.
    void openEntry(int entry);

    // The entry of a reference: its identifier in 12 characters, the first 80
    // of its title, its date "dd mmm yy hh:mm", separated by tabs.
    static QString entryText(const FieldValue& docRef, const FieldValue& title, const FieldValue& date);
    // The ideas linked to each of the references: those whose DocRef names it.
    static QHash<QString, QStringList> linkedIdeas(IdeaBase& base, const QStringList& docRefs);
    // The idea selection becomes the ideas whose DocRef is docRef (the value
    // bound, never written into the statement); returns how many.
    static int selectLinkedIdeas(SelectionList& ideas, const QString& docRef);

private:
    SearchRow& mutableRow(int r) { return m_rows[static_cast<std::size_t>(r)]; }
    // Reads the identifiers of a statement into results; the count.  A failure is reported and sets failed.
    int readIdentifiers(const BoundQuery& query, QStringList& results, bool& failed);
    QString referenceTable() const;

    IdeaBase& m_base;
    ReferenceSearchHost& m_host;
    std::vector<SearchRow> m_rows;
    QStringList m_selection;
    std::vector<GridRow> m_entries;
};

inline const QString kNoReferenceIndexMessage =
    QStringLiteral(" La table Référence doit contenir au moins un index outre l'index primaire.");
inline const QString kTooManyReferencesMessage =
    QStringLiteral("Il y a trop de références. Toutes ne peuvent être présentées.");
inline const QString kReferenceUnavailable = QStringLiteral("Référence non disponible");

} // namespace velarin
