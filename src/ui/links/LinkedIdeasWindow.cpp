/*
 * Builds the window that lists the ideas linked from or to the current idea and keeps that list in
 * step with its model. The model is built over the base with a filter that admits only ideas
 * Protection::isIdeaAccessible accepts under the program key. showLinkedIdeas loads the link types
 * once, lists the links and shows the window; the type combo re-lists in the same direction, and
 * unload hides the window and empties it. The icon buttons re-emit the window's request signals
 * for the driver to handle, and mouse events on the grid viewport that reach eventFilter are sent
 * to the click and edit handlers.
 */
#include "ui/links/LinkedIdeasWindow.h"

#include "core/ideas/IdeaWorkspace.h"
#include "core/ideas/Protection.h"
#include "core/mainwindow/MainLayout.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/Session.h"
#include "ui/keys/DialogControls.h"
#include "ui/mainwindow/ToolIcons.h"
#include "ui/shell/GridColumns.h"
#include "ui/shell/LegendLabel.h"
#include "ui/shell/RowGrid.h"
#include "ui/shell/WindowUtils.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velarin::ui {

namespace {

constexpr int px(int twips) { return MainLayout::pixels(twips); }

// The hidden sixth column holds the link's identifier.
const TitledColumn kColumns[] = {
    {"Cluq", 1000, false}, {"Long.", 800, false}, {"Titre", 4000, true}, {"Type", 1400, false},
    {"Libellé", 8000, false}};
constexpr int kScrollBarTwips = 260;

struct Button {
    const char* name;
    ToolIcons::Picture picture;
    const char* legend;
    // The request points at one of the window's parameterless signals, so connecting a button's
    // clicked to it makes a click emit that signal.
    void (LinkedIdeasWindow::*request)();
};

} // namespace

LinkedIdeasWindow::LinkedIdeasWindow(IdeaWorkspace& ws, QWidget* parent)
    : QMainWindow(parent),
      m_ws(ws),
      m_model(ws.base(), [&ws](const Recordset& idea) { return Protection::isIdeaAccessible(idea, ws.programKey()); })
{
    setObjectName(QStringLiteral("fLiens"));
    setWindowTitle(QStringLiteral("Idées liées"));
    buildControls();
    resize(px(12600), px(4200));
}

LinkedIdeasWindow::~LinkedIdeasWindow() = default;

void LinkedIdeasWindow::buildControls()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(buildButtonRow());
    layout->addWidget(buildEditor());
    buildGrid();
    // Only the grid gets stretch, so resizing changes the number of visible rows and not the
    // button row or the editor.
    layout->addWidget(m_grid, 1);
    setCentralWidget(central);
}

QWidget* LinkedIdeasWindow::buildButtonRow()
{
    const Button buttons[] = {
        {"Command_List", ToolIcons::Picture::List, " Recherches et liste ", &LinkedIdeasWindow::listWindowRequested},
        {"Command_Plan", ToolIcons::Picture::Plan, " Plan ", &LinkedIdeasWindow::planWindowRequested},
        {"Command_Ppale", ToolIcons::Picture::Window, " Fenêtre principale ",
         &LinkedIdeasWindow::mainWindowRequested},
    };
    auto* rowWidget = new QWidget(this);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    for (const Button& b : buttons) {
        QToolButton* button = legendButton(this, QString::fromLatin1(b.name), QString::fromUtf8(b.legend), this);
        button->setIcon(ToolIcons::icon(b.picture));
        connect(button, &QToolButton::clicked, this, b.request);
        row->addWidget(button);
    }
    auto* hide = named(new QPushButton(QStringLiteral("&Cacher"), this), QStringLiteral("CommandCacher"));
    // Cacher only hides the window; unlike unload, it keeps the listed links and types.
    connect(hide, &QPushButton::clicked, this, &QWidget::hide);
    auto* remove = named(new QPushButton(QStringLiteral("&Supprimer le lien"), this), QStringLiteral("CommandSupprimer"));
    connect(remove, &QPushButton::clicked, this, &LinkedIdeasWindow::deleteLink);
    row->addWidget(hide);
    row->addWidget(remove);
    m_types = named(new QComboBox(this), QStringLiteral("ComboType"));
    m_types->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated fires only on a user choice, so the setCurrentIndex in fillTypes does not trigger
    // a new listing.
    connect(m_types, &QComboBox::activated, this, &LinkedIdeasWindow::typeChosen);
    row->addWidget(m_types);
    row->addStretch();
    m_count = named(new QLabel(this), QStringLiteral("Compte"));
    m_count->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_count->setMinimumWidth(px(1400));
    row->addWidget(m_count);
    return rowWidget;
}

QWidget* LinkedIdeasWindow::buildEditor()
{
    m_editor = named(new QWidget(this), QStringLiteral("Editeur"));
    auto* row = new QHBoxLayout(m_editor);
    row->setContentsMargins(0, 0, 0, 0);
    m_editorCaption = named(new QLabel(m_editor), QStringLiteral("LabelEditeur"));
    m_editorText = named(new QLineEdit(m_editor), QStringLiteral("TexteEditeur"));
    m_editorText->setMaxLength(LinkStore::kTextWidth);
    auto* validate = named(new QPushButton(QStringLiteral("&Valider"), m_editor), QStringLiteral("CommandValider"));
    auto* erase = named(new QPushButton(QStringLiteral("&Effacer"), m_editor), QStringLiteral("CommandEffacer"));
    connect(validate, &QPushButton::clicked, this, &LinkedIdeasWindow::validateEdit);
    // Enter in the field validates just as the button does; Effacer only clears the text and
    // leaves the editor open.
    connect(m_editorText, &QLineEdit::returnPressed, this, &LinkedIdeasWindow::validateEdit);
    connect(erase, &QPushButton::clicked, m_editorText, &QLineEdit::clear);
    row->addWidget(m_editorCaption);
    row->addWidget(m_editorText, 1);
    row->addWidget(validate);
    row->addWidget(erase);
    m_editor->hide();
    return m_editor;
}

void LinkedIdeasWindow::buildGrid()
{
    m_grid = named(new QTableWidget(1, LinkedIdeas::ColumnCount, this), QStringLiteral("Grille"));
    // The whole row count comes from LinkedIdeas::ColumnCount, while kColumns lists only the five
    // titled columns; the link column is hidden next.
    m_columns = setUpRowGrid(m_grid, kColumns, kScrollBarTwips, this);
    m_grid->setColumnHidden(LinkedIdeas::LinkColumn, true);
}

bool LinkedIdeasWindow::showLinkedIdeas(LinkDirection direction)
{
    if (!m_model.typesLoaded()) {
        // A failed type load returns false with no message here and leaves typesLoaded unset, so
        // the next call tries again.
        if (!m_model.loadTypes())
            return false;
        fillTypes();
    }
    const int count = listLinks(direction);
    if (count <= 0) {
        // Only a count of exactly 0 is reported to the user; a negative count unloads silently.
        if (count == 0)
            m_ws.session().reporter().reportError(m_model.noLinksText());
        unload();
        return false;
    }
    centerForm(this);
    bringForward(this);
    return true;
}

int LinkedIdeasWindow::listLinks(LinkDirection direction)
{
    // The editor is closed before the rows are replaced, because its saved row index would no
    // longer match.
    hideEditor();
    const int count = m_model.listLinks(direction, m_ws.currentIdentifier());
    refreshGrid();
    setWindowTitle(m_model.caption(m_ws.currentIdentifier()));
    return count;
}

void LinkedIdeasWindow::unload()
{
    hide();
    m_model.forget();
    m_types->clear();
    refreshGrid();
}

void LinkedIdeasWindow::fillTypes()
{
    const QString chosen = m_model.chosenType();
    m_types->clear();
    m_types->addItems(m_model.types());
    // A chosen type that is no longer among the types gives indexOf -1, which max turns into 0,
    // the first entry.
    m_types->setCurrentIndex(std::max(0, int(m_model.types().indexOf(chosen))));
}

void LinkedIdeasWindow::typeChosen()
{
    m_model.chooseType(m_types->currentText());
    // The listing is redone in the model's current direction, so changing the type never switches
    // between links from and links to.
    listLinks(m_model.direction());
}

void LinkedIdeasWindow::refreshGrid()
{
    // Rebuilding the grid invalidates row indexes, so the highlight is dropped every time.
    m_highlighted = -1;
    m_grid->clearContents();
    m_grid->setRowCount(std::max(int(m_model.rows().size()), 1)); // an empty grid keeps one empty row
    int r = 0;
    for (const LinkedIdeaRow& row : m_model.rows()) {
        // Only the idea and length cells are trimmed; title, type, label and link identifier are
        // shown exactly as the model holds them.
        const QString cells[] = {row.ideaCell.trimmed(), row.lengthCell.trimmed(), row.titleCell, row.type,
                                 row.label, row.linkId};
        for (int c = 0; c < LinkedIdeas::ColumnCount; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
        ++r;
    }
    m_count->setText(m_model.countText());
    // The columns are fitted after the rows are filled, so the fit works from the new row count.
    m_columns->fit();
}

bool LinkedIdeasWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (m_grid && watched == m_grid->viewport()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The position is read only for the three button events; for other event types the static
        // cast is never used.
        const QPoint at = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
                                  || event->type() == QEvent::MouseButtonDblClick
                              ? mouse->position().toPoint()
                              : QPoint();
        if (event->type() == QEvent::MouseButtonPress)
            hideEditor();
        else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
            clickRow(m_grid->rowAt(at.y()), mouse->modifiers());
        else if (event->type() == QEvent::MouseButtonDblClick) {
            doubleClickCell(m_grid->rowAt(at.y()), m_grid->columnAt(at.x()));
            // Consuming the double-click keeps the view from selecting the row again after
            // doubleClickCell has cleared it.
            return true; // the view would highlight the row again
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace velarin::ui
