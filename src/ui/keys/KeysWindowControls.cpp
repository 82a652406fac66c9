// The controls of the keys window, from the top: the identifier and the two
// dates, the key grid with its value chooser, the key list box with its
// buttons and stop picture, the documentary reference, and the bottom row.
#include "core/mainwindow/MainLayout.h"
#include "ui/keys/DialogControls.h"
#include "ui/keys/KeysWindow.h"
#include "ui/mainwindow/ToolIcons.h"
#include "ui/shell/GridColumns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velarin::ui {

namespace {

// A label that shows a value in a sunken bevel.
QLabel* valueLabel(QWidget* window, const QString& name)
{
    // Every value box of the window comes from here with the same sunken bevel and one minimum
    // width, 1500 converted by MainLayout::pixels, so the identifier, the dates and the reference
    // line up at a common width.
    auto* label = named(new QLabel(window), name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(MainLayout::pixels(1500));
    return label;
}

// The stop picture: a red octagon.
QPixmap stopPicture()
{
    // The picture is drawn at run time rather than loaded, so it needs no resource file; at 24
    // pixels the cut a is 24 × 0.29 = 6.96 and b is 17.04.
    constexpr int size = 24;
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(QColor(200, 0, 0));
    // Each side of the square loses a corner triangle of depth a: the corners run from (6.96, 1)
    // along the top to (17.04, 1), down the right edge at x = 23, and so on round, with a 1-pixel
    // inset so the 1.5 white pen stays inside the 24 × 24 picture.
    const double a = size * 0.29, b = size - a, e = size - 1.0;
    const QPointF corners[] = {{a, 1}, {b, 1}, {e, a}, {e, b}, {b, e}, {a, e}, {1, b}, {1, a}};
    painter.drawPolygon(corners, 8);
    return picture;
}

} // namespace

// The five build steps fill the member pointers that the later steps use, so the visibility loop
// and the legend hiders must come after them; with buildReference or buildBottomRow moved below
// the loop it would reach null pointers.
void KeysWindow::buildControls(bool completeMenus)
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buildDates());
    // The grid alone gets stretch 1, so when the window grows the extra height goes to the key
    // grid and the other rows keep their size.
    layout->addLayout(buildGrid(), 1);
    layout->addLayout(buildKeyList());
    layout->addLayout(buildReference());
    layout->addLayout(buildBottomRow());
    // The reference and the floating button bar belong to the complete menus.
    for (QWidget* w : {static_cast<QWidget*>(m_referenceCaption), static_cast<QWidget*>(m_reference),
                       static_cast<QWidget*>(m_followReference), static_cast<QWidget*>(m_bar)})
        w->setVisible(completeMenus);
    // The window itself and the two viewports are registered as legend hiders; mouse tracking
    // makes them deliver moves with no button pressed, and the installed filter routes those moves
    // to KeysWindow::eventFilter.
    hideLegendOver(this);
    hideLegendOver(m_grid->viewport());
    hideLegendOver(m_keyList->viewport());
}

QLayout* KeysWindow::buildDates()
{
    // A three-row grid: the captions go in column 0 and the value boxes in column 1, while the
    // stretch on the empty column 2 keeps both pushed to the left.
    auto* dates = new QGridLayout;
    m_id = valueLabel(this, QStringLiteral("FicheNum"));
    m_created = valueLabel(this, QStringLiteral("DteCre"));
    m_updated = valueLabel(this, QStringLiteral("DteMaj"));
    const struct {
        const char* caption;
        const char* name;
        QLabel* value;
    } rows[] = {{"Identificateur:", "LabelIdentificateur", m_id},
                {"Création:", "LabelCreation", m_created},
                {"A jour du:", "LabelMaj", m_updated}};
    int row = 0;
    for (const auto& r : rows) {
        dates->addWidget(named(new QLabel(QString::fromUtf8(r.caption), this), QString::fromLatin1(r.name)), row, 0);
        // The row counter advances only after the value box is placed, so a caption and its value
        // share the same row: 0 for the identifier, 1 for creation, 2 for the update date.
        dates->addWidget(r.value, row++, 1);
    }
    dates->setColumnStretch(2, 1);
    return dates;
}

QLayout* KeysWindow::buildGrid()
{
    // The grid starts with one row of two columns (label and value); NoEditTriggers means a cell
    // is never typed into directly, so values reach the working copy only through the chooser
    // below.
    m_grid = named(new QTableWidget(1, 2, this), QStringLiteral("GridClefs"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The labels take 40 % and the values 60 % of what the scroll bar leaves.
    m_columns = new GridColumns(m_grid, {{0, 40}, {0, 60}}, MainLayout::kRightMargin);

    m_chooser = named(new QComboBox(this), QStringLiteral("ComboClefs"));
    m_chooser->setEditable(true);
    // The chooser is editable so a value can be typed, but NoInsert keeps typed text from being
    // added to its list of items.
    m_chooser->setInsertPolicy(QComboBox::NoInsert);
    m_chooser->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_erase = pictureButton("CmdEffacer", style()->standardIcon(QStyle::SP_DialogResetButton),
                            QStringLiteral(" Effacer "));
    m_validate = pictureButton("CmdValider", style()->standardIcon(QStyle::SP_DialogApplyButton),
                               QStringLiteral(" Valider l'entrée "));
    auto* chooserRow = new QHBoxLayout;
    chooserRow->addWidget(m_chooser);
    chooserRow->addWidget(m_erase);
    chooserRow->addWidget(m_validate);

    auto* column = new QVBoxLayout;
    column->addWidget(m_grid, 1);
    column->addLayout(chooserRow);
    return column;
}

QLayout* KeysWindow::buildKeyList()
{
    m_keyList = named(new QPlainTextEdit(this), QStringLiteral("Analyse"));
    m_keyList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With TabChangesFocus set, Tab leaves the key list instead of inserting a tab character, so
    // the list keeps its separators and the focus order keeps working.
    m_keyList->setTabChangesFocus(true);
    m_keyList->setContextMenuPolicy(Qt::NoContextMenu); // edits go through the keys only
    m_keyList->setAcceptDrops(false);
    // Because the height is fixed, the grid above takes all the vertical room the window gains.
    m_keyList->setFixedHeight(MainLayout::pixels(1100));
    m_stop = named(new QLabel(this), QStringLiteral("PicStop"));
    m_stop->setPixmap(stopPicture());
    m_stop->setAccessibleName(QStringLiteral("Liste de clefs éditée à la main"));

    QPushButton* analyse = captionButton("CmdAnalyser", QStringLiteral("&Analyser"),
                                         QStringLiteral(" Provoquer une analyse maintenant "));
    QPushButton* configure = captionButton("CmdConfigurer", QStringLiteral("&Configurer"),
                                           QStringLiteral(" Définir les options de l'analyse "));
    connect(analyse, &QPushButton::clicked, this, &KeysWindow::analyse);
    connect(configure, &QPushButton::clicked, this, &KeysWindow::configure);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(analyse);
    buttons->addWidget(configure);
    buttons->addWidget(m_stop, 0, Qt::AlignHCenter);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(m_keyList, 1);
    row->addLayout(buttons);
    return row;
}

QLayout* KeysWindow::buildReference()
{
    m_referenceCaption = named(new QLabel(QStringLiteral("Référence documentaire:"), this),
                               QStringLiteral("LabelBib"));
    m_reference = valueLabel(this, QStringLiteral("RBib"));
    m_followReference = named(new QCheckBox(QStringLiteral("&Montrer"), this), QStringLiteral("MontreBib"));
    auto* row = new QHBoxLayout;
    row->addWidget(m_referenceCaption);
    row->addWidget(m_reference);
    row->addWidget(m_followReference);
    row->addStretch();
    return row;
}

QLayout* KeysWindow::buildBottomRow()
{
    m_bar = pictureButton("CmdBarre", ToolIcons::icon(ToolIcons::Picture::Bar),
                          QStringLiteral(" Barre d'outils "));
    m_hide = captionButton("CmdCacher", QStringLiteral("&Cacher"), QStringLiteral(" Cacher la fenêtre "));
    m_hide->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addWidget(m_bar);
    row->addStretch();
    row->addWidget(m_hide);
    return row;
}

QToolButton* KeysWindow::pictureButton(const char* name, const QIcon& icon, const QString& legend)
{
    auto* button = named(new QToolButton(this), QString::fromLatin1(name));
    button->setIcon(icon);
    // Legends carry padding spaces for display, such as " Effacer "; the accessible name gets the
    // trimmed text.
    button->setAccessibleName(legend.trimmed());
    setLegendOf(button, legend);
    return button;
}

QPushButton* KeysWindow::captionButton(const char* name, const QString& caption, const QString& legend)
{
    auto* button = named(new QPushButton(caption, this), QString::fromLatin1(name));
    // With autoDefault set, Enter presses whichever of these buttons has the focus; m_hide is also
    // made the window's default button.
    button->setAutoDefault(true); // Enter presses the button that has the focus
    setLegendOf(button, legend);
    return button;
}

void KeysWindow::setLegendOf(QWidget* control, const QString& legend)
{
    // The legend is stored per widget, so the event filter can find a control's text from the
    // watched object; a second call for the same control replaces its text.
    m_legends.insert(control, legend);
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

void KeysWindow::hideLegendOver(QWidget* area)
{
    // Unlike setLegendOf, no text is stored here: the area only joins m_legendHiders and receives
    // mouse tracking and the event filter.
    m_legendHiders.append(area);
    area->setMouseTracking(true);
    area->installEventFilter(this);
}

} // namespace velarin::ui
