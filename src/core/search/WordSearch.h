#pragma once
// The word search and replace: its settings, kept for the whole run of the
// program, the first stage into the selection, and the walk from occurrence to
// occurrence in the main window's title or text box, idea after idea of the
// list.  The windows answer through WordSearchView.
#include "core/search/WordSearchQuery.h"

namespace velarin {

class ErrorReporter;
class IdeaBase;
class SelectionList;

// What the walk reads and changes in the windows.
class WordSearchView {
public:
    virtual ~WordSearchView() = default;
    // The plain text of the box as the box counts its positions (one
    // character for each paragraph break).
    virtual QString boxText(SearchField where) = 0;
    // Selects a piece of the box and gives it the focus.
    virtual void selectInBox(SearchField where, int start, int length) = 0;
    virtual void clearBoxSelection(SearchField where) = 0;
    // Replaces a piece of the box (the undo copy is taken first and the idea
    // marked modified); the French reason when the idea may not be changed.
    virtual QString replaceInBox(SearchField where, int start, int length, const QString& text) = 0;
    // ChangeIdea: saves the shown idea and shows another; false when it could not.
    virtual bool changeIdea(const QString& identifier) = 0;
    // The list's grid highlights a row (0 is the first idea) and shows its count.
    virtual void showListRow(int row) = 0;
    // The search started or stopped: the main window's buttons and "&Poursuivre".
    virtual void searchStateChanged() = 0;
};

class WordSearch {
public:
    enum class Mode { None, List, CurrentIdea };

    WordSearch(ErrorReporter& errors, SelectionList& list, WordSearchView& view)
        : m_errors(errors), m_list(list), m_view(view) {}

    WordSearchSettings settings;

    Mode mode() const { return m_mode; }
    bool replaceMode() const { return m_replaceMode; }
    bool active() const { return m_mode != Mode::None; }

    enum class Outcome { StayOpen, Close, Start };
    // "R&echercher" of the dialog with these settings, which are kept: the
    // current query's checks and the question about a search of a large base
    // without filter (the dialog stays open), then the first stage into the
    // selection (nothing found: reported, the dialog closes).
    Outcome accept(const WordSearchSettings& chosen, IdeaBase& base, const QString& fields,
                   const QString& currentSql, const QString& filterClause);
    // The first stage's statement into the selection; false (reported) when it
    // selects nothing.
    bool runFirstStage(const FirstStage& stage);
    // Above this many ideas, a search of all ideas without filter asks first.
    static constexpr long kLargeBase = 500;
    // After the dialog: walks the list (withList) or the current idea, from
    // the first occurrence.
    void start(bool replacing, bool withList);
    // "&Suivant" and "&Poursuivre".
    void findNext();
    // "&Remplacer": the selected occurrence becomes the replacement, then the next.
    void replaceAndNext();
    // "&Fin", a No to a question, an emptied grid.
    void stop();

private:
    bool findInCurrentIdea();
    // At the end of the idea or of the list; false when the walk stops.
    bool goOn();
    bool askAgain(const QString& question);
    bool showRow(int row);

    ErrorReporter& m_errors;
    SelectionList& m_list;
    WordSearchView& m_view;
    Mode m_mode = Mode::None;
    bool m_replaceMode = false;
    int m_start = 0;         // where the next occurrence is looked for (0-based)
    int m_found = -1;        // the selected occurrence, -1 when none
    int m_foundLength = 0;   // its length in the box, which a folded piece may not have
    bool m_foundInPass = false;
};

inline const QString kLongSearchQuestion =
    QStringLiteral("Sans filtre, la requête peut être très longue à exécuter.\r\nVoulez-vous poursuivre?");
inline const QString kEndOfIdeaQuestion = QStringLiteral("La fin de l'idée est atteinte. Reprendre la recherche au début?");
inline const QString kEndOfListQuestion =
    QStringLiteral("La fin de la liste d'idées est atteinte. Reprendre la recherche au début?");
inline const QString kEmptyListMessage = QStringLiteral("La liste d'idées est vide");
inline const QString kNoOccurrenceMessage = QStringLiteral("Le texte recherché ne se trouve nulle part.");
inline const QString kSearchErrorMessage = QStringLiteral("Erreur au cours de la recherche dans les idées.");

} // namespace velarin
