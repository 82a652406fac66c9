#pragma once
// "fRechMot": the word search dialog, "Rechercher dans les idées" or, for a
// replace, "Remplacer dans les idées".  It shows the settings of the run and
// gives them back when "R&echercher" is pressed; the caller then runs the
// first stage and says whether the dialog stays open.
#include "core/search/WordSearchQuery.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velarin::ui {

class WordSearchDialog : public QDialog {
public:
    // currentQuery: the list has a current SQL query; filterActive: a filter is ticked.
    WordSearchDialog(const WordSearchSettings& settings, bool replacing, bool currentQuery, bool filterActive,
                     QWidget* parent = nullptr);

    // Called by "R&echercher" with the settings shown; true closes the dialog.
    std::function<bool(const WordSearchSettings&)> onSearch;

    WordSearchSettings settings() const;

private:
    void build(bool replacing);
    void showSettings(const WordSearchSettings& s, bool currentQuery, bool filterActive);
    void updateSearchButton();
    void search();

    bool m_replacing;
    QLineEdit* m_find = nullptr;
    QLineEdit* m_replace = nullptr;
    QRadioButton* m_title = nullptr;
    QRadioButton* m_text = nullptr;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_query = nullptr;
    QRadioButton* m_current = nullptr;
    QCheckBox* m_filter = nullptr;
    QCheckBox* m_wholeWord = nullptr;
    QCheckBox* m_matchCase = nullptr;
    QPushButton* m_searchButton = nullptr;
};

} // namespace velarin::ui
