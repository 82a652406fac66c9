#pragma once
// "fRestaure": the list of the base's backups (date, size, number of ideas),
// from which the person chooses the one that takes the base's place.
#include "core/backup/BackupFolder.h"

#include <QDialog>

class QTreeWidget;
class QPushButton;

namespace velarin::ui {

class RestoreWindow : public QDialog {
public:
    struct Row {
        BackupEntry entry;
        long ideas = -1; // -1 when the backup cannot be read
    };

    explicit RestoreWindow(const QList<Row>& rows, QWidget* parent = nullptr);

    // The backup chosen; empty when none is.
    QString chosen() const;

    static const QString kCaption;

private:
    void selectionChanged();

    QTreeWidget* m_list = nullptr;
    QPushButton* m_restore = nullptr;
};

} // namespace velarin::ui
