#pragma once
// The word search in the windows: the dialog, the main window's boxes and
// buttons "&Suivant", "&Remplacer" and "&Fin", and the idea list with its grid
// and "&Poursuivre".
#include "core/search/WordSearch.h"

#include <QObject>

class QAction;

namespace velarin {
class RichTextBox;
}

namespace velarin::ui {

class ListWindow;
class ProgramShell;

class WordSearchDriver : public QObject, public WordSearchView {
public:
    explicit WordSearchDriver(ProgramShell& shell);
    ~WordSearchDriver() override;

    // The list window was loaded: its word search entries and button lead here.
    void attachList(ListWindow& list);
    // "Dans les &idées" / "&Nouvelle...", the word search buttons (false) and "R&emplacer" (true).
    void startSearch(bool replacing);
    WordSearch* search() { return m_search.get(); }

    QString boxText(SearchField where) override;
    void selectInBox(SearchField where, int start, int length) override;
    void clearBoxSelection(SearchField where) override;
    QString replaceInBox(SearchField where, int start, int length, const QString& text) override;
    bool changeIdea(const QString& identifier) override;
    void showListRow(int row) override;
    void searchStateChanged() override;

private:
    RichTextBox* box(SearchField where) const;
    QString refusal(SearchField where, int newLength);
    QString selectedBoxText() const;

    ProgramShell& m_shell;
    ListWindow* m_list = nullptr;
    QAction* m_continue = nullptr;
    WordSearchSettings m_settings; // kept for the whole run of the program
    std::unique_ptr<WordSearch> m_search;
};

inline const QString kReadOnlyRefusal =
    QStringLiteral("La base est ouverte en lecture seule: l'idée ne peut pas être modifiée.");
inline const QString kLockedRefusal = QStringLiteral("L'idée est verrouillée: elle ne peut pas être modifiée.");
inline const QString kHeldRefusal =
    QStringLiteral("L'idée est en cours de modification par un autre programme: elle ne peut pas être modifiée.");
inline const QString kTitleTooLongRefusal = QStringLiteral("Le titre serait trop long après le remplacement.");
inline const QString kTextTooLongRefusal = QStringLiteral("Le texte serait trop long après le remplacement.");

} // namespace velarin::ui
