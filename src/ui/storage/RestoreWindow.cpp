/*
 * Shows a modal list of backups, one row per Row, with the date, size and idea count written the
 * French way, and lets one be picked for restoring. Each row keeps its backup's path as hidden
 * data on the Date column, and chosen() reads it back from the current item only while that item
 * is selected. Every selection change enables or disables "&Restaurer" from chosen(), and a
 * double-click accepts only when chosen() gives a path. Rows whose backup could not be read are
 * shown disabled, so they cannot be selected and chosen() never returns them.
 */
#include "ui/storage/RestoreWindow.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velarin::ui {

namespace {

// These indices are used both for the item columns and for the header sections, so their order
// must match the labels given to setHeaderLabels.
enum Column { Date, Size, Ideas };

// Builds one disabled or enabled row from a Row; an ideas value below zero shows "illisible" in
// place of a count.
QTreeWidgetItem* itemFor(const RestoreWindow::Row& row)
{
    const QLocale french(QLocale::French, QLocale::France);
    auto* item = new QTreeWidgetItem(
        {french.toString(row.entry.taken, QStringLiteral("dddd d MMMM yyyy HH:mm")), french.formattedDataSize(row.entry.size),
         row.ideas < 0 ? QStringLiteral("illisible") : french.toString(qlonglong{row.ideas})});
    // chosen() reads the path from this same column and role, so the two must change together; the
    // tooltip shows the full path because the visible text is only the date.
    item->setData(Date, Qt::UserRole, row.entry.path);
    item->setToolTip(Date, row.entry.path);
    item->setTextAlignment(Size, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(Ideas, Qt::AlignRight | Qt::AlignVCenter);
    // A backup that cannot be read cannot be restored.
    if (row.ideas < 0)
        item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    return item;
}

} // namespace

const QString RestoreWindow::kCaption = QStringLiteral("Restaurer une sauvegarde");

RestoreWindow::RestoreWindow(const QList<Row>& rows, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fRestaure"));
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    auto* help = new QLabel(QStringLiteral("Choisissez la sauvegarde qui remplacera la base d'idées. La base actuelle "
                                           "est d'abord gardée comme une sauvegarde de plus."),
                            this);
    help->setWordWrap(true);
    layout->addWidget(help);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("LstSauvegardes"));
    m_list->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Taille"), QStringLiteral("Idées")});
    m_list->setRootIsDecorated(false);
    for (const Row& row : rows)
        m_list->addTopLevelItem(itemFor(row));
    // The date column takes the spare width, while size and count shrink to their text.
    m_list->header()->setSectionResizeMode(Date, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(Size, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(Ideas, QHeaderView::ResizeToContents);
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(this);
    m_restore = buttons->addButton(QStringLiteral("&Restaurer"), QDialogButtonBox::AcceptRole);
    m_restore->setObjectName(QStringLiteral("CmdRestaurer"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CmdAnnuler"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &RestoreWindow::selectionChanged);
    // A double-click on a row that is not selected gives an empty chosen(), so nothing is
    // accepted.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!chosen().isEmpty())
            accept();
    });
    // Run once here so "&Restaurer" starts disabled while no row is selected.
    selectionChanged();
    resize(560, 320);
}

QString RestoreWindow::chosen() const
{
    const QTreeWidgetItem* item = m_list->currentItem();
    // Both tests are needed because a current item can remain after its selection is cleared, and
    // then no backup counts as chosen.
    return item && item->isSelected() ? item->data(Date, Qt::UserRole).toString() : QString();
}

void RestoreWindow::selectionChanged() { m_restore->setEnabled(!chosen().isEmpty()); }

} // namespace velarin::ui
