/*
 * Shows one page of an AnswerSheet in a grid and routes the command bar, F4 and double clicks to
 * the sheet. Each command asks the sheet to move, filter, sort or reopen; afterChange then redraws
 * the page when the sheet succeeded and closes the window when the sheet asks for it. Closing
 * leaves an AnswerSheetResult recording either a transfer of rows to the selection or a request
 * for one row's idea, both passed on through the host. showAnswerSheet builds the sheet over the
 * session's open base and runs the window modally.
 */
#include "ui/sql/AnswerSheetWindow.h"

#include "core/shell/Session.h"
#include "core/storage/base/IdeaBase.h"
#include "ui/keys/DialogControls.h"
#include "ui/shell/WindowUtils.h"
#include "ui/sql/AnswerSheetFind.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velarin::ui {

namespace {

// Sizes are worked out in twips and turned into pixels at 15 twips per pixel.
constexpr int kTwipsPerPixel = 15;

// The width of a column, in twips, by the type of its field.
int columnTwips(const FieldDef& f, int letterTwips)
{
    switch (f.type) {
    case FieldType::YesNo: return 850;
    case FieldType::Integer: return 900;
    case FieldType::Long: return 1100;
    case FieldType::Single: return 1800;
    case FieldType::Double: return 2200;
    case FieldType::Date: return 2000;
    case FieldType::Memo: return 1200;
    case FieldType::Text:
        // Text columns take the larger of field size and name length, capped at 10 letters: size
        // 50 named "Titre" gets 10 letters, size 4 named "Ville" gets 5.
        return int(std::min<qsizetype>(std::max<qsizetype>(f.size, f.name.size()), 10)) * letterTwips;
    }
    // Reached by a field type not listed in the switch.
    return 3250;
}

} // namespace

AnswerSheetResult showAnswerSheet(const QString& statement, Session& session, AnswerSheetHost& host, QWidget* parent)
{
    Database* db = session.ideaBase().database();
    if (!db)
        return {};
    // The base settings' gridMaxRows is passed to the sheet as its row limit.
    AnswerSheet sheet(*db, session.status(), session.reporter(), session.baseSettings.gridMaxRows);
    // With no database or a statement that does not open, no window appears and the default
    // result, dialogState -1, comes back.
    if (!sheet.open(statement))
        return {};
    AnswerSheetWindow window(sheet, host, QStringLiteral("Idée"), parent);
    showModal(&window);
    return window.result();
}

AnswerSheetWindow::AnswerSheetWindow(AnswerSheet& sheet, AnswerSheetHost& host, const QString& title, QWidget* parent)
    : QDialog(parent), m_sheet(sheet), m_host(host), m_title(title)
{
    setObjectName(QStringLiteral("fDynagrid"));
    m_grid = named(new QTableWidget(this), QStringLiteral("Grid1"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    // Contiguous selection gives sort and transfer a single block of columns or rows to work on.
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openRow(row); });
    auto* open = new QAction(this);
    open->setShortcut(Qt::Key_F4);
    addAction(open);
    connect(open, &QAction::triggered, this, [this] { openRow(m_grid->currentRow()); });
    auto* layout = new QVBoxLayout(this);
    buildBar();
    layout->addWidget(m_grid);
    layout->setContentsMargins(2, 2, 2, 2);
    // 5300 by 3800 twips, doubled: 353 by 253 pixels after integer division, so 706 by 506.
    resize(5300 / kTwipsPerPixel * 2, 3800 / kTwipsPerPixel * 2);
    showPage();
    // Widths are set after showPage, once the header labels exist for the section size hints.
    setColumnWidths();
}

AnswerSheetWindow::~AnswerSheetWindow() = default;

void AnswerSheetWindow::buildBar()
{
    auto* bar = new QHBoxLayout;
    const auto add = [this, bar](const char* name, const QString& caption, void (AnswerSheetWindow::*command)()) {
        // Auto-default is off, so Enter goes to Continuer, the one default button.
        auto* button = named(new QPushButton(caption, this), QLatin1String(name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, command);
        bar->addWidget(button);
        return button;
    };
    add("CmdDebut", QStringLiteral("&<<"), &AnswerSheetWindow::firstPage);
    add("CmdSuivant", QStringLiteral("&>"), &AnswerSheetWindow::nextRow);
    add("CmdPageSuivante", QStringLiteral("&>>"), &AnswerSheetWindow::nextPage);
    add("CmdFiltrer", QStringLiteral("&Filtrer"), &AnswerSheetWindow::askFilter);
    add("CmdTrier", QStringLiteral("&Trier"), &AnswerSheetWindow::sortSelectedColumn);
    add("CmdTrouver", QStringLiteral("&Trouver"), &AnswerSheetWindow::askFind);
    add("CmdReconstruire", QStringLiteral("&Reconstruire"), &AnswerSheetWindow::rebuild);
    add("CmdContinuer", QStringLiteral("&Continuer"), &AnswerSheetWindow::transfer)->setDefault(true);
    // layout() is the QVBoxLayout made in the constructor just before buildBar, so the bar lands
    // above the grid.
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);
}

void AnswerSheetWindow::showPage()
{
    setWindowTitle(m_sheet.caption(m_title));
    const auto& rows = m_sheet.rows();
    // clear drops every item and header label, so a shorter page leaves no cells from the previous
    // one.
    m_grid->clear();
    m_grid->setColumnCount(m_sheet.columnCount());
    m_grid->setRowCount(int(rows.size()));
    m_grid->setHorizontalHeaderLabels(m_sheet.headers());
    QStringList numbers;
    for (int r = 0; r < int(rows.size()); ++r) {
        // The row headers show each row's number from the sheet, not its place in the grid.
        numbers << QString::number(rows[size_t(r)].number);
        for (int c = 0; c < m_sheet.columnCount(); ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(m_sheet.cellText(r, c)));
    }
    m_grid->setVerticalHeaderLabels(numbers);
    if (!rows.empty())
        m_grid->setCurrentCell(0, 0);
}

void AnswerSheetWindow::setColumnWidths()
{
    // Width of a letter in twips: a letter 8 pixels wide gives 120 twips.
    const int letter = fontMetrics().horizontalAdvance(QLatin1Char('A')) * kTwipsPerPixel;
    for (int c = 0; c < m_sheet.columnCount(); ++c) {
        const int twips = columnTwips(m_sheet.field(c), letter);
        const int header = m_grid->horizontalHeader()->sectionSizeHint(c);
        // A column is never narrower than its header needs: a Long field's 1100 twips give 73
        // pixels unless the header hint is wider.
        m_grid->setColumnWidth(c, std::max(twips / kTwipsPerPixel, header));
    }
}

void AnswerSheetWindow::afterChange(bool ok)
{
    if (ok)
        showPage();
    // Checked even after a failed change, so the sheet can close the window after an error.
    if (m_sheet.closeRequested())
        reject();
}

void AnswerSheetWindow::firstPage() { afterChange(m_sheet.firstPage()); }

void AnswerSheetWindow::nextPage()
{
    // On the last page the command does nothing.
    if (!m_sheet.atEnd())
        afterChange(m_sheet.nextPage());
}

void AnswerSheetWindow::nextRow()
{
    const int row = m_grid->currentRow();
    if (row < 0) {
        QApplication::beep();
        return;
    }
    // On the grid's last row the next page is loaded; on the last row of the last page the cursor
    // stays put.
    if (row == m_grid->rowCount() - 1 && !m_sheet.atEnd())
        nextPage();
    else if (row + 1 < m_grid->rowCount())
        m_grid->setCurrentCell(row + 1, std::max(0, m_grid->currentColumn()));
}

void AnswerSheetWindow::askFilter()
{
    bool ok = false;
    const QString condition = QInputDialog::getText(this, QStringLiteral("Velarin"),
                                                    QStringLiteral("Enter Filter Expression:"), QLineEdit::Normal,
                                                    QString(), &ok);
    if (ok)
        filter(condition);
}

void AnswerSheetWindow::filter(const QString& condition)
{
    // A blank condition leaves the sheet as it is.
    if (!condition.trimmed().isEmpty())
        afterChange(m_sheet.filter(condition));
}

void AnswerSheetWindow::sortSelectedColumn()
{
    const auto ranges = m_grid->selectedRanges();
    if (ranges.isEmpty()) {
        // With no selection the sort uses only the current column.
        afterChange(m_sheet.sortOn(m_grid->currentColumn(), m_grid->currentColumn()));
        return;
    }
    // The sort spans from the first range's left column to the last range's right column.
    afterChange(m_sheet.sortOn(ranges.front().leftColumn(), ranges.back().rightColumn()));
}

void AnswerSheetWindow::askFind()
{
    // Created once as a child of this window, so its choices remain for the next find.
    if (!m_find)
        m_find = new FindDialog(m_sheet.headers(), this);
    // Not found: the dialog comes back for another search.
    while (m_find->exec() == QDialog::Accepted) {
        if (find(m_find->criteria()))
            return;
    }
}

bool AnswerSheetWindow::find(const FindCriteria& criteria)
{
    const int row = m_sheet.find(criteria);
    if (row < 0)
        return false;
    m_grid->clearSelection();
    // The whole found row is selected; NoUpdate moves the current cell without replacing that
    // selection.
    m_grid->setRangeSelected({row, 0, row, m_grid->columnCount() - 1}, true);
    m_grid->setCurrentCell(row, 0, QItemSelectionModel::NoUpdate);
    return true;
}

// Rebuilding reopens the sheet's own source statement, dropping any filter or sort applied since.
void AnswerSheetWindow::rebuild() { afterChange(m_sheet.open(m_sheet.source())); }

void AnswerSheetWindow::transfer()
{
    const auto ranges = m_grid->selectedRanges();
    int first = 0;
    int last = m_grid->rowCount() - 1;
    // A selection of a single row counts as none, so every row of the grid is transferred.
    if (!ranges.isEmpty() && ranges.front().rowCount() > 1) {
        first = ranges.front().topRow();
        last = ranges.front().bottomRow();
    }
    QStringList identifiers;
    m_result.transferred = m_sheet.transfer(first, last, identifiers);
    if (m_result.transferred > 0)
        m_host.transferToSelection(identifiers);
    // dialogState becomes 0 whether or not any identifier was transferred.
    m_result.dialogState = 0;
    accept();
}

void AnswerSheetWindow::openRow(int row)
{
    if (row < 0)
        return;
    const QString identifier = m_sheet.ideaOfRow(row);
    // A row without an idea leaves the window open and sets dialogState back to -1.
    if (identifier.isEmpty()) {
        m_result.dialogState = -1;
        return;
    }
    // The main loop changes the shown idea at its next pass, after this window closed.
    m_host.requestIdea(identifier);
    m_result.dialogState = 999;
    accept();
}

} // namespace velarin::ui
