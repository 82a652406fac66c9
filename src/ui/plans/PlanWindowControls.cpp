// The plan window's two rows of buttons, its list and its drawing.
#include "core/mainwindow/MainLayout.h"
#include "ui/mainwindow/ToolIcons.h"
#include "ui/plans/PlanWindow.h"
#include "ui/shell/LegendLabel.h"
#include "core/shell/Legend.h"

#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QStyle>
#include <QToolButton>

#include <variant>

namespace velarin::ui {

namespace {

using C = PlanWindowCommand;
using Picture = ToolIcons::Picture;

// Converts twips to pixels; every position and size below is given in twips.
constexpr int px(int twips) { return MainLayout::pixels(twips); }

// Tops in twips of the first row, the second row and the list, and the y of the grey separator
// line.
constexpr int kFirstRowTop = 45;
constexpr int kSecondRowTop = 435;
constexpr int kListTop = 840;   // the list fills the window below this
constexpr int kGreyLine = 824;  // under the buttons
// The distance in twips between the lefts of two neighbouring buttons; the gap between them is
// kStep minus kButtonSize.
constexpr int kStep = 345;      // from one button to the next
// The left of the editing container; the "verrouillé" label has exactly the same rectangle.
constexpr int kEditingLeft = 420;

// The face variant says how a button looks. A Picture gives a ToolIcons icon, a StandardPixmap
// gives the style's icon and a string gives a text caption, while monostate leaves the button with
// no face.
struct Button {
    const char* name;
    const char* legend;
    C command;
    std::variant<std::monostate, Picture, QStyle::StandardPixmap, const char*> face;
};

// Inside the container that is hidden while the plan is locked, left to right.
const Button kEditing[] = {
    {"Command_enregistrer", " Enregistrer le plan ", C::Save, Picture::Save},
    {"Command_couper", " Couper ", C::Cut, Picture::Cut},
    {"Command_Copier", " Copier ", C::Copy, Picture::Copy},
    {"Command_coller", " Coller ", C::Paste, Picture::Paste},
    {"CmdMoveLeft", " Déplacer gauche ", C::MoveLeft, QStyle::SP_ArrowLeft},
    {"CmdMoveRight", " Déplacer droite ", C::MoveRight, QStyle::SP_ArrowRight},
    {"CmdMoveUp", " Déplacer haut ", C::MoveUp, QStyle::SP_ArrowUp},
    {"CmdMoveDown", " Déplacer bas ", C::MoveDown, QStyle::SP_ArrowDown},
};

// Laid out left to right from 45 twips on the second row; the ExpandAll button is made wider than
// the others.
const Button kSecondRow[] = {
    {"Command_Word", " Envoyer le texte à Word ", C::SendText, Picture::Word},
    {"CmdExpand", " Expanser ", C::Expand, "+"},
    {"CmdCompress", " Comprimer ", C::Compress, "-"},
    {"CmdExpandNiv0", " Expanser jusqu'au niveau  1 ", C::ExpandLevel1, "1"},
    {"CmdExpandNiv1", " Expanser jusqu'au niveau  2 ", C::ExpandLevel2, "2"},
    {"CmdExpandNiv2", " Expanser jusqu'au niveau  3 ", C::ExpandLevel3, "3"},
    {"CmdExpandNiv3", " Expanser jusqu'au niveau  4 ", C::ExpandLevel4, "4"},
    {"CmdExpandAll", " Tout expanser ", C::ExpandAll, "Tout"},
    {"CmdFenetrePpale", " Fenêtre principale ", C::MainWindow, Picture::Window},
    {"Command_Recherche", " Recherches et liste ", C::IdeaList, Picture::List},
};

} // namespace

// Makes a square button of kButtonSize twips. The untrimmed legend is kept in m_legends for the
// hover legend, and its trimmed form becomes the accessible name. Mouse tracking and the event
// filter let the window's eventFilter see moves over the button without a pressed key. A click
// runs the command captured by value.
QToolButton* PlanWindow::addButton(QWidget* parent, const char* name, int leftTwips, int topTwips,
                                   const QString& legend, PlanWindowCommand command)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(px(leftTwips), px(topTwips), px(MainLayout::kButtonSize),
                        px(MainLayout::kButtonSize));
    button->setIconSize(QSize(ToolIcons::kSize, ToolIcons::kSize));
    button->setAccessibleName(legend.trimmed());
    button->setFocusPolicy(Qt::NoFocus);
    m_legends.insert(button, legend);
    button->setMouseTracking(true);
    button->installEventFilter(this);
    connect(button, &QToolButton::clicked, this, [this, command] { run(command); });
    return button;
}

// Builds the first row (new idea, editing container or locked label, tool bar), then the second
// row and the hidden "Client" label. With the 8 editing buttons, editingWidth is 345 × 8 = 2760
// twips, so the bar button sits at 420 + 2760 + 60 = 3240 twips.
void PlanWindow::buildButtons()
{
    const auto addFace = [this](QWidget* parent, const Button& b, int left, int top) {
        QToolButton* button = addButton(parent, b.name, left, top, QString::fromUtf8(b.legend), b.command);
        if (const auto* picture = std::get_if<Picture>(&b.face))
            button->setIcon(ToolIcons::icon(*picture));
        else if (const auto* standard = std::get_if<QStyle::StandardPixmap>(&b.face))
            button->setIcon(style()->standardIcon(*standard));
        else if (const auto* text = std::get_if<const char*>(&b.face))
            button->setText(QString::fromUtf8(*text));
        return button;
    };
    m_newIdea = addFace(m_inside, {"Command_nouveau", " Insérer nouvelle idée ", C::InsertNew,
                                   Picture::NewIdea}, 45, kFirstRowTop);
    const int editingWidth = kStep * int(std::size(kEditing));
    m_locked = new QLabel(QStringLiteral("Le plan est verrouillé"), m_inside);
    m_locked->setObjectName(QStringLiteral("LabelVerrou"));
    m_locked->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_locked->setAlignment(Qt::AlignCenter);
    m_locked->setGeometry(px(kEditingLeft), px(kFirstRowTop), px(editingWidth),
                          px(MainLayout::kButtonSize));
    m_editing = new QWidget(m_inside);
    m_editing->setObjectName(QStringLiteral("Editing"));
    // The container covers the label exactly, so whichever of the two is visible takes the same
    // place on the row.
    m_editing->setGeometry(m_locked->geometry());
    int left = 0;
    for (const Button& b : kEditing) {
        // These buttons are children of m_editing, so their lefts count from 0 inside it.
        addFace(m_editing, b, left, 0);
        left += kStep;
    }
    m_barButton = addFace(m_inside, {"Command_Barre", " Barre d'outils ", C::ButtonBar, Picture::Bar},
                          kEditingLeft + editingWidth + 60, kFirstRowTop);
    left = 45;
    for (const Button& b : kSecondRow) {
        QToolButton* button = addFace(m_inside, b, left, kSecondRowTop);
        // 180 twips wider than the others so that its "Tout" caption fits.
        if (b.command == C::ExpandAll)
            button->resize(px(MainLayout::kButtonSize + 180), button->height());
        // The width is turned back into twips and the gap is added, so the wider ExpandAll button
        // pushes every later button right by its extra width.
        left += button->width() * MainLayout::kTwipsPerPixel + (kStep - MainLayout::kButtonSize);
    }
    // Found by the object name given in kSecondRow; if that name changed, findChild would return
    // null.
    m_sendButton = m_inside->findChild<QToolButton*>(QStringLiteral("Command_Word"));
    auto* client = new QLabel(m_inside); // the conversation of the text expansion
    client->setObjectName(QStringLiteral("Client"));
    client->hide();
}

// A read-only list with single selection backed by a string model. A change of the current row
// goes to selectedRowChanged and a double click runs Toggle. The filter is on the viewport because
// that is where the list's mouse events arrive.
void PlanWindow::buildList()
{
    m_rows = new QStringListModel(this);
    m_list = new QListView(m_inside);
    m_list->setObjectName(QStringLiteral("PlanTexte"));
    m_list->setModel(m_rows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUniformItemSizes(true);
    QFont font = m_list->font();
    font.setPointSizeF(8.25);
    font.setBold(true);
    m_list->setFont(font);
    m_list->setMouseTracking(true);
    m_list->viewport()->installEventFilter(this);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { selectedRowChanged(current.row()); });
    connect(m_list, &QListView::doubleClicked, this, [this] { run(C::Toggle); });
    layoutList();
}

// When m_inside is no taller than kListTop in pixels, the list keeps its previous geometry.
void PlanWindow::layoutList()
{
    const int top = px(kListTop);
    if (m_inside->height() > top)
        m_list->setGeometry(0, top, m_inside->width(), m_inside->height() - top);
}

// Draws a white line along the top and a grey one under the buttons. Qt only lets a widget be
// painted during its paint event, so this must be called from m_inside's paint event.
void PlanWindow::paintLines()
{
    QPainter painter(m_inside);
    painter.setPen(Qt::white);
    painter.drawLine(0, 0, m_inside->width(), 0);
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(0, px(kGreyLine), m_inside->width(), px(kGreyLine));
}

void PlanWindow::showLegendOf(QWidget* control)
{
    // The rectangle is in m_inside coordinates, so buttons inside m_editing are placed correctly.
    // A control with no stored legend gets an empty text.
    const QRect place(control->mapTo(m_inside, QPoint(0, 0)), control->size());
    m_legend->show(m_legends.value(control), place, m_legendPanel);
}

} // namespace velarin::ui
