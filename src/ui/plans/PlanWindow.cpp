/*
 * Wires the plan window to the plan model. The constructor builds the controls and menus and makes
 * PlanFileDialog the chooser that PlanFiles uses for names. refresh copies the model's rows,
 * selection, document name and editability into the list and the actions. Commands go to
 * runFileCommand, then runPlanCommand, or else raise signals. Clicks reach the model through an
 * event filter on the list's viewport. selectedRowChanged ignores the selection moves refresh
 * makes while m_syncing is set.
 */
#include "ui/plans/PlanWindow.h"

#include "core/plans/PlanFiles.h"
#include "core/shell/Legend.h"
#include "ui/plans/PlanFileDialog.h"
#include "ui/shell/LegendLabel.h"
#include "ui/shell/WindowUtils.h"

#include <QAction>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>
#include <QStringListModel>
#include <QTimer>
#include <QToolButton>
#include <QLabel>
#include <QMouseEvent>

namespace velarin::ui {

using C = PlanWindowCommand;

PlanWindow::PlanWindow(PlanModel& model, PlanFiles& files, Interaction& ui, QWidget* parent)
    : QMainWindow(parent), m_model(model), m_files(files), m_ui(ui), m_commands(model),
      m_ownLegend(std::make_unique<Legend>())
{
    setObjectName(QStringLiteral("Plan"));
    // Until setLegend gives another legend, the window uses the one it owns.
    m_legend = m_ownLegend.get();
    m_inside = new QWidget(this);
    m_inside->setMouseTracking(true);
    // The filter paints the lines, hides the legend and lays out the list for the central widget.
    m_inside->installEventFilter(this);
    setCentralWidget(m_inside);
    buildButtons();
    buildList();
    buildMenus();
    m_legendPanel = new LegendLabel(m_inside);
    resize(304, 292); // 4560 by 4380 twips
    // The chooser captures this window, so the destructor clears it before the window goes away.
    m_files.setChooser([this](const QString& caption, bool) {
        return PlanFileDialog::choose(m_model.session().state.baseDirectory, caption, m_ui, this);
    });
    refresh();
}

PlanWindow::~PlanWindow()
{
    m_files.setChooser({});
    m_legend->hide();
}

void PlanWindow::setLegend(Legend* legend)
{
    // The legend in use is hidden before it is replaced. A null legend goes back to the window's
    // own.
    m_legend->hide();
    m_legend = legend ? legend : m_ownLegend.get();
}

void PlanWindow::refresh()
{
    const PlanList& list = m_model.list();
    m_syncing = true;
    // Rows are replaced only when they differ, which avoids resetting the list model when nothing
    // changed.
    if (m_rows->stringList() != list.rows())
        m_rows->setStringList(list.rows());
    // A selected row out of range, such as -1, gives an invalid index, so the selection is
    // cleared.
    const QModelIndex selected = m_rows->index(list.selectedRow());
    if (selected.isValid()) {
        m_list->selectionModel()->setCurrentIndex(selected, QItemSelectionModel::ClearAndSelect);
        m_list->scrollTo(selected);
    } else {
        m_list->selectionModel()->clear();
    }
    m_syncing = false;
    setWindowTitle(m_model.document().name);
    updateEnabling();
}

void PlanWindow::updateEnabling()
{
    const bool editable = m_model.document().editable;
    m_editing->setVisible(editable);
    m_locked->setVisible(!editable);
    m_newIdea->setEnabled(editable);
    m_editMenu->setEnabled(editable);
    // The editing commands follow the plan's editability. The send commands follow only
    // m_sendAvailable.
    for (C command : {C::Save, C::SaveAs, C::InsertNew, C::InsertIdea, C::InsertList, C::Cut, C::Copy,
                      C::Paste, C::Delete, C::MoveUp, C::MoveDown, C::MoveRight, C::MoveLeft})
        action(command)->setEnabled(editable);
    for (C command : {C::SendText, C::SendTextTo})
        action(command)->setEnabled(m_sendAvailable);
    m_sendButton->setEnabled(m_sendAvailable);
}

void PlanWindow::setSendTextAvailable(bool available)
{
    m_sendAvailable = available;
    updateEnabling();
}

void PlanWindow::setMenusComplete(bool complete) { m_barButton->setVisible(complete); }

void PlanWindow::run(PlanWindowCommand command)
{
    m_legend->hide();
    // A command handled by either group is followed by a refresh. The others return without one.
    if (!runFileCommand(command) && !runPlanCommand(command)) {
        switch (command) {
        case C::SendText:
        case C::SendTextTo:
            if (m_sendAvailable)
                Q_EMIT sendTextRequested(command == C::SendTextTo);
            return;
        case C::ButtonBar:
            showTheButtonBar();
            return;
        case C::MainWindow:
            Q_EMIT mainWindowRequested();
            return;
        case C::IdeaList:
            Q_EMIT ideaListRequested();
            return;
        default:
            return;
        }
    }
    refresh();
}

// The commands of the "&Plan" menu that read or write plan files.
bool PlanWindow::runFileCommand(PlanWindowCommand command)
{
    switch (command) {
    case C::New:
        // The person may save the current plan before a new one replaces it.
        m_files.askSavePlan();
        m_model.newPlan();
        return true;
    case C::Open:
        // The window is shown only when a plan was actually opened.
        if (m_files.openPlan())
            showPlan();
        return true;
    case C::Save:
        m_files.savePlan();
        return true;
    case C::SaveAs:
        m_files.savePlanAs();
        return true;
    case C::Recent1:
    case C::Recent2:
    case C::Recent3:
    case C::Recent4:
        // The recent entries are consecutive in PlanWindowCommand, so Recent3 opens index 2.
        m_files.openRecentPlan(int(command) - int(C::Recent1));
        return true;
    case C::Close:
        // Goes through closeEvent, which closes the plan file.
        close();
        return true;
    default:
        return false;
    }
}

// The commands that change the plan or its display.
bool PlanWindow::runPlanCommand(PlanWindowCommand command)
{
    PlanCommands& c = m_commands;
    switch (command) {
    case C::Expand: c.expand(); return true;
    case C::Compress: c.compress(); return true;
    case C::Toggle: c.toggle(); return true;
    case C::ExpandAll: c.expandAll(); return true;
    case C::CompressAll: c.compressAll(); return true;
    case C::ExpandLevel1:
    case C::ExpandLevel2:
    case C::ExpandLevel3:
    // The level commands are consecutive, so ExpandLevel3 expands to level 3.
    case C::ExpandLevel4: c.expandToLevel(int(command) - int(C::ExpandLevel1) + 1); return true;
    case C::InsertNew: c.insertNewIdea(); return true;
    case C::InsertIdea: c.insertCurrentIdea(); return true;
    case C::InsertList: c.insertList(); return true;
    case C::Cut: c.cut(); return true;
    case C::Copy: c.copy(); return true;
    case C::Paste: c.paste(); return true;
    case C::Delete: c.remove(); return true;
    case C::MoveUp: c.moveUp(); return true;
    case C::MoveDown: c.moveDown(); return true;
    case C::MoveRight: c.moveRight(); return true;
    case C::MoveLeft: c.moveLeft(); return true;
    default: return false;
    }
}

bool PlanWindow::insertCurrentIdea(int level, bool expanded)
{
    // Refreshed whether or not the idea went in.
    const bool inserted = m_commands.insertCurrentIdea(level, expanded);
    refresh();
    return inserted;
}

void PlanWindow::followCurrentIdea(const QString& identifier)
{
    // A hidden window leaves the model's selection as it is.
    if (!isVisible())
        return;
    m_model.followCurrentIdea(identifier);
    refresh();
}

void PlanWindow::refreshTitle(const QString& identifier, const QString& plainTitle)
{
    // Refreshed only when updateTitle reports a change.
    if (m_model.updateTitle(identifier, plainTitle))
        refresh();
}

void PlanWindow::showPlan()
{
    restoreWindow(this);
    show();
    raise();
    refresh();
}

void PlanWindow::startPlanIfEmpty()
{
    if (!m_model.document().isEmpty())
        return;
    m_model.newPlan();
    refresh();
}

void PlanWindow::selectedRowChanged(int row)
{
    // Selection moves made by refresh itself, or to no row, are not treated as clicks.
    if (m_syncing || row < 0)
        return;
    m_model.clickRow(row, PlanModel::Click::Other);
}

void PlanWindow::rowReleased(int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    m_legend->hide();
    if (row < 0)
        return;
    PlanModel::Click click = PlanModel::Click::Other;
    // Only a plain left click and a Ctrl+left click are told apart. Shift+left and other buttons
    // count as Other.
    if (button == Qt::LeftButton && modifiers == Qt::NoModifier)
        click = PlanModel::Click::Plain;
    else if (button == Qt::LeftButton && modifiers == Qt::ControlModifier)
        click = PlanModel::Click::Control;
    m_model.clickRow(row, click);
    refresh();
}

void PlanWindow::showTheButtonBar()
{
    // The bar is placed at the position of the window's bar button.
    if (QWidget* bar = floatingButtonBar())
        showButtonBar(bar, this, m_barButton->x(), m_barButton->y());
}

void PlanWindow::closeEvent(QCloseEvent* event)
{
    m_legend->hide();
    // The plan file is closed and the refresh shows what closePlan left in the model. The close is
    // always accepted.
    m_files.closePlan();
    refresh();
    event->accept();
}

void PlanWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A plan is started when the window is shown with an empty document.
    startPlanIfEmpty();
}

bool PlanWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_inside) {
        if (event->type() == QEvent::Paint) {
            paintLines();
            if (m_model.document().isEmpty())
                QTimer::singleShot(0, this, &PlanWindow::startPlanIfEmpty);
        } else if (event->type() == QEvent::MouseMove) {
            // Moves over a button that ignores them come here too.
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // A pointer over a control without a legend, or over no child at all, hides the
            // legend.
            if (!m_legends.contains(m_inside->childAt(at)))
                m_legend->hide();
        } else if (event->type() == QEvent::Resize) {
            // The list follows the central widget's size.
            layoutList();
        }
        // Returning false lets every filtered event still reach its own widget.
        return false;
    }
    if (watched == m_list->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            m_legend->hide();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // indexAt gives row -1 below the last row, which rowReleased ignores after hiding the
            // legend.
            rowReleased(m_list->indexAt(mouse->position().toPoint()).row(), mouse->button(),
                        mouse->modifiers());
        }
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // Any other filtered widget with a registered legend shows that legend when the pointer enters
    // or moves over it.
    if (widget && (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
        && m_legends.contains(widget))
        showLegendOf(widget);
    return false;
}

} // namespace velarin::ui
