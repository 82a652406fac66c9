/*
 * Lists the saved queries' names from SavedQueries, keeping each entry's attributes in m_kinds at
 * the same row index. On each change of current row it shows the chosen query's kind and SQL and
 * records its name and text for the caller. A double-click accepts at once, while the open button
 * accepts only once a name has been chosen.
 */
#include "ui/sql/QueryListDialog.h"

#include "core/sql/QueryKind.h"
#include "core/sql/SavedQueries.h"
#include "core/storage/DbError.h"
#include "ui/shell/WindowUtils.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velarin::ui {

QueryListDialog::QueryListDialog(SavedQueries& queries, const QString& openCaption, QWidget* parent)
    : QDialog(parent), m_queries(queries)
{
    setObjectName(QStringLiteral("fQueryDefsList"));
    setWindowTitle(QStringLiteral("Requêtes SQL"));
    auto* layout = new QGridLayout(this);
    m_names = new QListWidget(this);
    m_names->setObjectName(QStringLiteral("ListeRequetes"));
    m_text = new QPlainTextEdit(QStringLiteral("Pas de requête"), this);
    m_text->setObjectName(QStringLiteral("TexteSQL"));
    m_text->setReadOnly(true); // typing there changes nothing
    m_kind = new QLabel(QStringLiteral("Type: ND"), this);
    m_kind->setObjectName(QStringLiteral("LabelType"));
    m_open = new QPushButton(openCaption, this);
    m_open->setObjectName(QStringLiteral("CmdOuvrir"));
    m_open->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setObjectName(QStringLiteral("CmdAnnuler"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_kind, 1);
    buttons->addWidget(m_open);
    buttons->addWidget(cancel);
    layout->addWidget(m_names, 0, 0);
    layout->addWidget(m_text, 0, 1);
    layout->addLayout(buttons, 1, 0, 1, 2);
    layout->setColumnStretch(1, 2);
    try {
        // A DbError partway through keeps the rows already added, and m_kinds still matches them
        // row for row.
        for (const SavedQueryEntry& e : queries.list()) {
            m_names->addItem(e.name);
            m_kinds << e.attributes;
        }
    } catch (const DbError&) {
        // A listing that cannot be read shows no query.
    }
    connect(m_names, &QListWidget::currentRowChanged, this, &QueryListDialog::choose);
    connect(m_names, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(m_open, &QPushButton::clicked, this, [this] {
        if (!m_name.isEmpty())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 320);
    centerForm(this);
}

void QueryListDialog::choose(int row)
{
    // Rows outside m_kinds, such as -1 when there is no current item, are ignored and the previous
    // choice stays.
    if (row < 0 || row >= m_kinds.size())
        return;
    // The name is recorded before the SQL is read, so a definition that fails to read still leaves
    // its name chosen, with empty SQL.
    m_name = m_names->item(row)->text();
    m_kind->setText(QStringLiteral("Type: ") + attributesText(m_kinds[row]));
    try {
        m_sql = m_queries.sqlOf(m_name);
        m_text->setPlainText(m_sql);
    } catch (const DbError&) {
        m_sql.clear(); // a definition that cannot be read shows nothing
    }
}

} // namespace velarin::ui
