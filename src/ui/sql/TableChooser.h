#pragma once
// The table chooser (fTables): the base's tables in a list, "Ouvrir" and "Annuler".
#include <QDialog>
#include <QStringList>
#include <optional>

class QListWidget;

namespace velarin::ui {

class TableChooser : public QDialog {
    Q_OBJECT
public:
    explicit TableChooser(const QStringList& tables, QWidget* parent = nullptr);
    // The trimmed name chosen with "Ouvrir"; empty until then.
    const QString& chosen() const { return m_chosen; }

private:
    void openChosen();

    QListWidget* m_list = nullptr;
    QString m_chosen;
};

// Shows the chooser (modal): the chosen table, or nothing after "Annuler".
std::optional<QString> chooseTable(const QStringList& tables, QWidget* parent);

} // namespace velarin::ui
