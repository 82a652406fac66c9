/*
 * Builds a modal dialog with a date line above a headerless two-column list and a default
 * "&Continuer" button that accepts the dialog. Each report line is split at its first tab into
 * caption and value. A line without a tab fills one row that spans both columns.
 */
#include "ui/config/InfoWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velarin::ui {

InfoWindow::InfoWindow(const QStringList& lines, const QString& opened, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fInfos"));
    setWindowTitle(QStringLiteral("Informations"));
    setModal(true);
    m_opened = new QLabel(opened, this);
    m_opened->setObjectName(QStringLiteral("Label1"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setColumnCount(2);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const QString& line : lines) {
        // indexOf gives -1 when there is no tab, and left(-1) returns the whole string. So
        // "Version\t1.2" gives "Version" and "1.2", while a bare "Base" stays whole in column 0
        // with an empty value.
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        auto* item = new QTreeWidgetItem(m_list, {line.left(tab), tab < 0 ? QString() : line.mid(tab + 1)});
        item->setFirstColumnSpanned(tab < 0);
    }
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    auto* close = new QPushButton(QStringLiteral("&Continuer"), this);
    close->setObjectName(QStringLiteral("CmdContinuer"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_opened);
    layout->addWidget(m_list, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(760, 560);
}

} // namespace velarin::ui
