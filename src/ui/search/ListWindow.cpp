/*
 * The idea list window. A row of tool buttons, a Cacher button and a count label sit above a
 * four-column grid that mirrors the rows of the list model m_list. Every change to the model is
 * followed by refreshGrid, which rebuilds the cells from each row's tab-separated text.
 * Highlighting goes through the model first and then the view. Left clicks in the grid are caught
 * by the event filter and become signals: a link target with Ctrl, a plan insert with Alt, and an
 * idea request. Button legends show in a panel when a Legend is set, and as tooltips otherwise.
 */
#include "ui/search/ListWindow.h"

#include "core/ideas/IdeaWorkspace.h"
#include "core/ideas/Protection.h"
#include "core/mainwindow/MainLayout.h"
#include "core/shell/Legend.h"
#include "core/shell/MainLoop.h"
#include "core/shell/Session.h"
#include "core/storage/base/IdeaBase.h"
#include "ui/keys/DialogControls.h"
#include "ui/mainwindow/ToolIcons.h"
#include "ui/search/DateFilterDialog.h"
#include "ui/shell/GridColumns.h"
#include "ui/shell/LegendLabel.h"
#include "ui/shell/RowGrid.h"
#include "ui/shell/WindowUtils.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velarin::ui {

namespace {

constexpr int px(int twips) { return MainLayout::pixels(twips); }

// A long title is cut at the edge of its column, so that the date stays in view.
const TitledColumn kColumns[] = {
    {"Cluq", 1000, false}, {"Long.", 900, false}, {"Titre", 6000, true}, {"Date m. à j.", 1400, false}};
// Width kept for the scroll bar, passed to setUpRowGrid with the column titles.
constexpr int kScrollBarTwips = 260;

// A cell shows its text without the spaces that pad it in the row: the view
// would count them as text and mark even a short title as cut.
QString shownCell(QString text)
{
    // Only trailing spaces go; for example "Titre   " becomes "Titre", and leading spaces stay.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// One tool button: its object name, its picture and its padded legend text.
struct Button {
    const char* name;
    ToolIcons::Picture picture;
    const char* legend;
};

} // namespace

// The list model is given two tests: whether an idea can be opened under the program key, and
// whether an idea is in the plan. The plan test calls the inPlan member at call time, so it
// answers false until inPlan is set.
ListWindow::ListWindow(IdeaWorkspace& ws, bool completeMenus, QWidget* parent)
    : QMainWindow(parent),
      m_ws(ws),
      m_list(ws.base(),
             [&ws](const Recordset& idea) { return Protection::isIdeaAccessible(idea, ws.programKey()); },
             [this](const QString& identifier) { return inPlan && inPlan(identifier); }),
      m_filter(ws.base(), ws.session().settings(), ws.session().clock())
{
    setObjectName(QStringLiteral("Liste"));
    setWindowTitle(QStringLiteral("Idées: Recherches et liste"));
    // By default, a date is asked for through the date dialog, on the session clock, with this
    // window as the dialog's parent.
    askDate = [this](const QString& caption, const QString& proposed) {
        return DateFilterDialog::ask(caption, proposed, m_ws.session().clock(), this);
    };
    // When the model clears its grid, the view is redrawn before gridCleared tells others.
    m_list.onGridCleared = [this] {
        refreshGrid();
        Q_EMIT gridCleared();
    };
    m_filter.readDates();
    buildControls();
    buildMenus();
    applyMenuSet(completeMenus);
    refreshGrid();
}

ListWindow::~ListWindow() = default;

QToolButton* ListWindow::addButton(const char* name, const QString& legend)
{
    QToolButton* button = legendButton(this, QString::fromLatin1(name), legend, this);
    m_buttons.push_back(button);
    return button;
}

void ListWindow::buildControls()
{
    using P = ToolIcons::Picture;
    const Button buttons[] = {
        {"Command_Plan", P::Plan, " Plan "},
        {"CommandLienInverse", P::Back, " Lien inverse "},
        {"Command_Barre", P::Bar, " Barre d'outils "},
        {"CommandSQL", P::Sql, " Constructeur SQL "},
        {"CommandRech", P::KeySearch, " Recherche sur clefs "},
        {"Command_Ppale", P::Window, " Fenêtre principale "},
        {"CommandLiees", P::List, " Liées à l'idée courante "},
        {"Command_Word", P::Word, " Envoyer la liste à Word "},
        {"CommandText", P::WordSearch, " Recherche dans les idées "},
    };
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    for (const Button& b : buttons) {
        QToolButton* button = addButton(b.name, QString::fromUtf8(b.legend));
        button->setIcon(ToolIcons::icon(b.picture));
        row->addWidget(button);
    }
    auto* hide = named(new QPushButton(QStringLiteral("&Cacher"), this), QStringLiteral("CommandCacher"));
    hide->setDefault(true);
    hide->setAutoDefault(true);
    row->addWidget(hide);
    row->addStretch();
    m_count = named(new QLabel(this), QStringLiteral("Compte"));
    m_count->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_count->setMinimumWidth(px(1400));
    row->addWidget(m_count);

    m_grid = named(new QTableWidget(0, 4, this), QStringLiteral("Grille"));
    m_columns = setUpRowGrid(m_grid, kColumns, kScrollBarTwips, this);

    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(row);
    layout->addWidget(m_grid, 1);
    setCentralWidget(central);
    m_legendPanel = new LegendLabel(central);
    // Mouse tracking makes the central widget report moves with no button pressed, and the event
    // filter uses these moves to hide the legend.
    central->setMouseTracking(true);
    central->installEventFilter(this);
    resize(px(9800), px(4800));

    findChild<QToolButton*>(QStringLiteral("CommandText"))->setEnabled(false); // the word search comes later
    findChild<QToolButton*>(QStringLiteral("CommandSQL"))->setEnabled(false);   // the SQL windows come later
    for (const char* hidden : {"CommandLienInverse", "CommandLiees", "Command_Word"})
        findChild<QToolButton*>(QString::fromLatin1(hidden))->hide();
    connect(findChild<QToolButton*>(QStringLiteral("CommandRech")), &QToolButton::clicked, this,
            &ListWindow::keySearchRequested);
    connect(findChild<QToolButton*>(QStringLiteral("Command_Plan")), &QToolButton::clicked, this,
            &ListWindow::planWindowRequested);
    connect(findChild<QToolButton*>(QStringLiteral("Command_Ppale")), &QToolButton::clicked, this,
            &ListWindow::mainWindowRequested);
    QToolButton* bar = findChild<QToolButton*>(QStringLiteral("Command_Barre"));
    connect(bar, &QToolButton::clicked, this,
            [this, bar] { Q_EMIT buttonBarRequested(bar->mapTo(this, QPoint(0, 0))); });
    connect(hide, &QPushButton::clicked, this, &ListWindow::hideWindow);
}

void ListWindow::refreshGrid()
{
    const ResultGrid& model = m_list.grid();
    m_grid->clearContents();
    m_grid->setRowCount(std::max(model.count(), 1)); // an empty grid keeps one empty row
    for (int r = 0; r < model.count(); ++r) {
        // Each row's text holds its cells separated by tabs. A row with fewer than four parts
        // leaves the remaining cells empty, and extra parts are ignored.
        const QStringList cells = model.rows()[static_cast<std::size_t>(r)].text.split(QLatin1Char('\t'));
        for (int c = 0; c < 4 && c < cells.size(); ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(shownCell(cells[c])));
    }
    // The highlight is applied again from the model's own index, because clearContents dropped the
    // view's items.
    highlightRow(model.highlighted());
    m_count->setText(model.countText());
    m_columns->fit();
}

void ListWindow::refreshPlanMarks(const QString& identifier)
{
    // The model updates the rows of that idea, then the whole grid is redrawn from it.
    m_list.grid().refreshRows(identifier);
    refreshGrid();
}

void ListWindow::highlightRow(int row)
{
    m_list.grid().highlight(row);
    // The model decides whether the row can be highlighted. When it keeps no highlight (negative),
    // the view's selection and current item are cleared as well.
    if (m_list.grid().highlighted() < 0) {
        m_grid->clearSelection();
        m_grid->setCurrentItem(nullptr);
        return;
    }
    m_grid->selectRow(row);
}

void ListWindow::showSelection()
{
    presentSelection(m_list.showSelection());
}

void ListWindow::presentSelection(const ShowOutcome& outcome)
{
    // A refused outcome leaves the grid and the window as they were.
    if (outcome.refused)
        return;
    refreshGrid();
    restoreWindow(this);
    // A non-empty identifier asks for that idea to be opened, marked as coming from the list.
    if (!outcome.ideaToRequest.isEmpty())
        Q_EMIT ideaRequested(Origin::List, outcome.ideaToRequest);
    if (outcome.showListWindow) {
        show();
        raise();
    }
}

void ListWindow::syncList(const QString& identifier)
{
    // rowOf gives a negative row for an idea that is not listed. That clears the highlight and
    // skips the scroll.
    const int row = m_list.grid().rowOf(identifier);
    highlightRow(row);
    if (row >= 0)
        m_grid->scrollToItem(m_grid->item(row, 0));
}

void ListWindow::refreshTitle(const QString& identifier, const QString& plainTitle)
{
    // Only the title cell is rewritten, taken as the third tab-separated part of the model's
    // updated row; a negative row means the idea is not listed.
    const int row = m_list.grid().retitle(identifier, plainTitle);
    if (row < 0)
        return;
    const QString text = m_list.grid().rows()[static_cast<std::size_t>(row)].text;
    m_grid->item(row, 2)->setText(shownCell(text.section(QLatin1Char('\t'), 2, 2)));
    highlightRow(row);
}

QString ListWindow::selectedListIdea() const
{
    return m_list.grid().selectedIdea();
}

void ListWindow::setLegend(Legend* legend)
{
    m_legend = legend;
    // With a legend, the tooltips are emptied so the text is not shown twice. Without one, each
    // button's legend, trimmed of its padding spaces, becomes its tooltip.
    for (QToolButton* button : m_buttons)
        button->setToolTip(legend ? QString() : button->property("legend").toString().trimmed());
}

bool ListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (m_legend && event->type() == QEvent::MouseMove) {
        // A button passes its mouse moves on to the window: only the window's own hide the legend.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (watched == centralWidget() && !qobject_cast<QToolButton*>(centralWidget()->childAt(at)))
            m_legend->hide();
        else if (auto* button = qobject_cast<QToolButton*>(watched))
            m_legend->show(button->property("legend").toString(), button->geometry(), m_legendPanel);
    }
    // Grid clicks are taken on release in the viewport. rowAt gives -1 below the last row, and
    // clickRow ignores it.
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            clickRow(m_grid->rowAt(mouse->position().toPoint().y()), mouse->modifiers());
    }
    return QMainWindow::eventFilter(watched, event);
}

void ListWindow::clickRow(int row, Qt::KeyboardModifiers modifiers)
{
    if (row < 0 || row >= m_list.grid().count())
        return;
    highlightRow(row);
    const QString identifier = selectedListIdea();
    // A row without an identifier does nothing.
    if (identifier.isEmpty())
        return;
    // A Ctrl-click only names a link target and does not open the idea; an Alt-click asks for a
    // plan insert and still opens the idea.
    if (modifiers & Qt::ControlModifier) {
        Q_EMIT linkTargetChosen(identifier);
        return;
    }
    if (modifiers & Qt::AltModifier)
        Q_EMIT planInsertRequested(identifier);
    requestSelected();
}

void ListWindow::requestSelected()
{
    const QString identifier = selectedListIdea();
    // While the loop carries out a request, or a save just happened, clicks wait.
    if (identifier.isEmpty() || m_ws.session().state.pendingRequest > 15)
        return;
    Q_EMIT ideaRequested(Origin::List, identifier);
}

void ListWindow::hideWindow()
{
    // The selected idea is requested before the window hides, so the idea shown in the list
    // becomes the current one.
    requestSelected();
    hide();
}

} // namespace velarin::ui
