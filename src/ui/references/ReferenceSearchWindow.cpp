/*
 * A non-modal, fixed-size dialog over a search model, m_search. The upper grid lists the criteria
 * rows (field, key, inclusion, count) plus one empty last row. Clicking a cell makes its row
 * current and fills the combo box with that row's values, while clicking the inclusion column
 * toggles the row. Typing or validating a value is handed to m_search, after which the entries
 * grid, the rows and the labels are refreshed from it. "Afficher la sélection" fills the lower
 * grid and opens its first entry, and each activation of the dialog saves the workspace's current
 * idea.
 */
#include "ui/references/ReferenceSearchWindow.h"

#include "core/ideas/IdeaWorkspace.h"
#include "core/mainwindow/MainLayout.h"
#include "core/shell/Legend.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/base/IdeaBase.h"
#include "ui/keys/DialogControls.h"
#include "ui/mainwindow/ToolIcons.h"
#include "ui/shell/GridColumns.h"
#include "ui/shell/LegendLabel.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velarin::ui {

namespace {

// Converts twips to pixels; the sizes in this file are given in twips.
constexpr int px(int twips) { return MainLayout::pixels(twips); }
// The width in twips of the inclusion column, the third one, which shows only an icon.
constexpr int kInclusionTwips = 480;
constexpr int kFixedTwips = 740;

// Builds a headerless, read-only grid that selects one whole row at a time; callers change the
// grid lines and row heights afterwards.
QTableWidget* plainGrid(int rows, int columns, const QString& name, QWidget* parent)
{
    auto* grid = named(new QTableWidget(rows, columns, parent), name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setShowGrid(false);
    return grid;
}

// QTableWidget cells have no item at first, so one is created on first use and reused on later
// refreshes.
void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

} // namespace

// m_search is loaded before the controls are built because the criteria grid takes its row count
// from the loaded search.
ReferenceSearchWindow::ReferenceSearchWindow(IdeaWorkspace& ws, ReferenceSearchHost& host, QWidget* parent)
    : QDialog(parent), m_ws(ws), m_search(ws.base(), host)
{
    setObjectName(QStringLiteral("fBibRech"));
    setWindowTitle(QStringLiteral("Référence: Recherche sur clefs"));
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_search.load();
    buildControls();
    refreshRows();
    refreshLabels();
}

ReferenceSearchWindow::~ReferenceSearchWindow() = default;

// Only creates, names and gives Ctrl+L to the entry; triggering it does nothing until the caller
// connects it.
QAction* ReferenceSearchWindow::addMenuEntry(QMenu* selectionMenu)
{
    QAction* entry = selectionMenu->addAction(QStringLiteral("&Recherche et liste..."));
    entry->setObjectName(QStringLiteral("MnuRechercheListe"));
    entry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    return entry;
}

// The buttons are kept so that setLegend can switch their tooltips on and off.
QToolButton* ReferenceSearchWindow::addButton(const char* name, const QString& legend)
{
    QToolButton* button = legendButton(this, QString::fromUtf8(name), legend, this);
    m_buttons.push_back(button);
    return button;
}

void ReferenceSearchWindow::buildControls()
{
    // One row more than the search has: the last row stays empty.
    m_grid = plainGrid(m_search.rowCount() + 1, 4, QStringLiteral("GridClefs"), this);
    m_grid->setShowGrid(true);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // Mouse moves over the grid reach eventFilter, which hides the legend when the pointer leaves
    // the buttons.
    m_grid->viewport()->installEventFilter(this);
    connect(m_grid, &QTableWidget::cellClicked, this, &ReferenceSearchWindow::clickCell);
    m_columns = new GridColumns(m_grid, {{0, 42}, {0, 42}, {kInclusionTwips, 0}, {0, 16}}, kFixedTwips);

    QToolButton* validate = addButton("CommandClefOk", QStringLiteral(" Valider l'entrée "));
    validate->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    validate->setFixedSize(px(300) + 4, px(300) + 4);
    connect(validate, &QToolButton::clicked, this, &ReferenceSearchWindow::validateValue);
    m_chooser = named(new QComboBox(this), QStringLiteral("ComboClefs"));
    m_chooser->setEditable(true);
    // Values the person types are inserted into the list in alphabetical order.
    m_chooser->setInsertPolicy(QComboBox::InsertAlphabetically);
    // Only the person's typing resets the row, not the window's own setting of the text.
    connect(m_chooser->lineEdit(), &QLineEdit::textEdited, this, &ReferenceSearchWindow::valueTyped);
    // Lets eventFilter catch Enter in the combo's text before the dialog's default button does.
    m_chooser->lineEdit()->installEventFilter(this);
    // Picking an item from the list validates it just as the button does.
    connect(m_chooser, &QComboBox::activated, this, &ReferenceSearchWindow::validateValue);

    QToolButton* main = addButton("CommandIdée", QStringLiteral(" Fenêtre principale "));
    main->setIcon(ToolIcons::icon(ToolIcons::Picture::Window));
    connect(main, &QToolButton::clicked, this, &ReferenceSearchWindow::mainWindowRequested);
    QToolButton* reference = addButton("CommandRef", QStringLiteral(" Référence "));
    reference->setIcon(ToolIcons::icon(ToolIcons::Picture::Reference));
    connect(reference, &QToolButton::clicked, this, &ReferenceSearchWindow::referenceWindowRequested);
    auto* hideButton = named(new QPushButton(QStringLiteral("&Cacher"), this), QStringLiteral("CmdCacher"));
    // Without this, Enter could trigger "Cacher"; m_show is the default button instead.
    hideButton->setAutoDefault(false);
    connect(hideButton, &QPushButton::clicked, this, &QDialog::hide);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: rgb(128, 128, 128);"));
    m_keys = named(new QLabel(this), QStringLiteral("KeyOnList"));
    m_keys->setWordWrap(true);
    m_keys->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_keys->setFrameStyle(QFrame::Box | QFrame::Sunken);

    auto* sizeCaption = named(new QLabel(QStringLiteral("Taille de la sélection:"), this), QStringLiteral("Label1"));
    m_size = named(new QLabel(this), QStringLiteral("SelectNb"));
    m_size->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_size->setMinimumWidth(px(700));
    m_show = named(new QPushButton(QStringLiteral("&Afficher la sélection"), this), QStringLiteral("CmdAfficher"));
    m_show->setDefault(true);
    connect(m_show, &QPushButton::clicked, this, &ReferenceSearchWindow::showSelection);

    m_entries = plainGrid(0, 3, QStringLiteral("Ideas"), this);
    m_entries->setWordWrap(false);
    m_entries->verticalHeader()->setDefaultSectionSize(m_entries->fontMetrics().height() + 4);
    connect(m_entries, &QTableWidget::cellClicked, this, [this](int row, int) { clickEntry(row); });
    // The identifier and the date whole, the title in what they leave.
    m_entries->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The identifier and date columns fit their contents and column 1, the title, takes the rest
    // of the width.
    m_entries->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_entries->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_legendPanel = new LegendLabel(this);

    auto* chooserRow = new QHBoxLayout;
    chooserRow->addWidget(validate);
    chooserRow->addWidget(m_chooser, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(chooserRow);
    left->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(main);
    buttons->addWidget(reference);
    buttons->addStretch();
    buttons->addWidget(hideButton);
    auto* right = new QVBoxLayout;
    right->addLayout(buttons);
    right->addWidget(line);
    right->addWidget(m_keys, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 3);
    top->addLayout(right, 1);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(sizeCaption);
    sizeRow->addWidget(m_size);
    sizeRow->addStretch();
    sizeRow->addWidget(m_show);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addLayout(sizeRow);
    layout->addWidget(m_entries, 2);
    // 6720 by 3900 twips, converted to pixels; the dialog cannot be resized.
    setFixedSize(px(6720), px(3900));
}

// With a legend, tooltips are cleared so only the legend shows. Without one, each button's
// "legend" property, trimmed, becomes its tooltip.
void ReferenceSearchWindow::setLegend(Legend* legend)
{
    m_legend = legend;
    for (QToolButton* button : m_buttons)
        button->setToolTip(legend ? QString() : button->property("legend").toString().trimmed());
}

void ReferenceSearchWindow::openWindow()
{
    // showNormal also restores a minimized window before it is raised.
    showNormal();
    raise();
    activateWindow();
}

bool ReferenceSearchWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes Enter, so it validates the value instead of pressing the default
    // button "Afficher la sélection".
    if (watched == m_chooser->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            validateValue(); // Enter is consumed
            return true;
        }
    }
    // A mouse move over any watched object that is not a tool button, such as the grid viewport or
    // the line edit, hides the legend.
    if (m_legend && event->type() == QEvent::MouseMove) {
        if (auto* button = qobject_cast<QToolButton*>(watched))
            m_legend->show(button->property("legend").toString(), button->geometry(), m_legendPanel);
        else
            m_legend->hide();
    }
    return QDialog::eventFilter(watched, event);
}

void ReferenceSearchWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Saves only when the dialog becomes active and the workspace has an idea with a non-empty
    // identifier.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_ws.idea().id.isEmpty())
        m_ws.saver().saveIdea(m_ws.rows(), false, true, m_ws.idea().analysisAllowed);
}

void ReferenceSearchWindow::clickCell(int row, int column)
{
    // Rows 0 to rowCount() are valid; the last one is the empty row.
    if (row < 0 || row > m_search.rowCount())
        return;
    const BusyGuard busy(m_ws.base().status(), {});
    m_currentRow = row;
    // The combo is cleared only when the row changes, so the values of a row are loaded once and a
    // second click keeps them.
    if (row != m_chooserRow) {
        m_chooser->clear();
        m_chooserRow = row;
    }
    // Columns 0 and 1 select the row and show its key. Clicking the empty last row shows empty
    // text.
    if (column <= 1) {
        m_grid->selectRow(row);
        if (m_chooser->count() == 0) {
            m_chooser->addItems(m_search.chooserItems(row));
            m_chooser->setCurrentIndex(-1);
        }
        m_chooser->setEditText(row < m_search.rowCount() ? m_search.row(row).key.trimmed() : QString());
    } else if (column == 2) {
        m_search.toggleInclusion(row);
        refreshLabels();
    }
    refreshRows();
}

void ReferenceSearchWindow::valueTyped()
{
    // No row has been clicked yet, so typed text has no row to go to.
    if (m_currentRow < 0)
        return;
    m_search.editValue(m_currentRow);
    fillEntries();
    refreshRows();
    refreshLabels();
}

void ReferenceSearchWindow::validateValue()
{
    if (m_currentRow < 0)
        return;
    m_search.validateValue(m_currentRow, m_chooser->currentText());
    fillEntries();
    refreshRows();
    refreshLabels();
}

void ReferenceSearchWindow::showSelection()
{
    m_search.showSelection();
    fillEntries();
    if (isMinimized())
        showNormal();
    // The first entry of a non-empty selection is selected and opened at once.
    if (!m_search.entries().empty()) {
        m_entries->selectRow(0);
        clickEntry(0);
    }
    // A leading space, as in the other size texts the search gives.
    m_size->setText(QLatin1Char(' ') + QString::number(m_search.entries().size()));
}

void ReferenceSearchWindow::clickEntry(int entry)
{
    m_search.openEntry(entry);
}

void ReferenceSearchWindow::fillEntries()
{
    const auto& entries = m_search.entries();
    // Spans from an earlier fill would otherwise stay on rows that now hold three cells.
    m_entries->clearSpans();
    m_entries->setRowCount(static_cast<int>(entries.size()));
    for (int r = 0; r < m_entries->rowCount(); ++r) {
        // Entries are tab-separated. "a\tb" gives the cells "a", "b" and "", and text with no tab
        // goes in one cell spanning all three columns.
        const QStringList cells = entries[static_cast<std::size_t>(r)].text.split(QLatin1Char('\t'));
        for (int c = 0; c < 3; ++c)
            setCell(m_entries, r, c, cells.value(c).trimmed());
        if (cells.size() == 1)
            m_entries->setSpan(r, 0, 1, 3);
    }
}

void ReferenceSearchWindow::refreshRows()
{
    const QIcon included = style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QIcon excluded = style()->standardIcon(QStyle::SP_DialogCancelButton);
    for (int r = 0; r < m_search.rowCount(); ++r) {
        const SearchRow& row = m_search.row(r);
        // The inclusion column has no text; its icon and accessible text show the state.
        const QString cells[] = {row.criterion.field, row.key, QString(), row.countText};
        for (int c = 0; c < 4; ++c)
            setCell(m_grid, r, c, cells[c]);
        QTableWidgetItem* inclusion = m_grid->item(r, 2);
        inclusion->setIcon(row.included ? included : excluded);
        inclusion->setData(Qt::AccessibleTextRole, row.included ? QStringLiteral("incluse") : QStringLiteral("non incluse"));
    }
    // Clears the empty last row, whose cells would otherwise keep any earlier text.
    for (int c = 0; c < 4; ++c)
        setCell(m_grid, m_search.rowCount(), c, QString());
    // Refits the column widths after the cells change.
    m_columns->fit();
}

void ReferenceSearchWindow::refreshLabels()
{
    // Updates the label of included values and the selection size, and enables "Afficher la
    // sélection" only when the search allows a selection to be shown.
    m_keys->setText(m_search.includedValuesText());
    m_size->setText(m_search.selectionSizeText());
    m_show->setEnabled(m_search.canShowSelection());
}

} // namespace velarin::ui
