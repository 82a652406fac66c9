#pragma once
// The index chooser (fIndex): a table list "Table:", the chosen table's index
// list "Index:", "&Continuer" and "&Annuler".
#include <QDialog>
#include <optional>

class QListWidget;

namespace velarin {
class Database;
class ErrorReporter;
} // namespace velarin

namespace velarin::ui {

class IndexChooser : public QDialog {
    Q_OBJECT
public:
    IndexChooser(Database& db, ErrorReporter& errors, QWidget* parent = nullptr);
    // The index chosen with "&Continuer" (empty when none was picked in the index list).
    QString chosen() const;

private:
    void listTables();
    void tableChosen();
    void continueChosen();
    void refuse(const QString& text);
    QString chosenTable() const;

    Database& m_db;
    ErrorReporter& m_errors;
    QListWidget* m_tables = nullptr;
    QListWidget* m_indexes = nullptr;
};

// Shows the chooser (modal): the chosen index name, or nothing when cancelled or refused.
std::optional<QString> chooseIndex(Database& db, ErrorReporter& errors, QWidget* parent);

} // namespace velarin::ui
