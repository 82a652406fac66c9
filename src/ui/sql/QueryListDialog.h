#pragma once
// "fQueryDefsList", the list of the saved queries: their whole names, the
// text and kind of the chosen one.  Its open button is captioned by the caller
// ("Ouvrir" to open a query in the editor, "Effacer" to erase one).
#include <QDialog>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace velarin {
class SavedQueries;
}

namespace velarin::ui {

class QueryListDialog : public QDialog {
public:
    QueryListDialog(SavedQueries& queries, const QString& openCaption, QWidget* parent = nullptr);

    // The chosen query's name and text (empty until one is chosen).
    const QString& chosenName() const { return m_name; }
    const QString& chosenSql() const { return m_sql; }

private:
    void choose(int row);

    SavedQueries& m_queries;
    QList<int> m_kinds;
    QListWidget* m_names = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QLabel* m_kind = nullptr;
    QPushButton* m_open = nullptr;
    QString m_name;
    QString m_sql;
};

} // namespace velarin::ui
