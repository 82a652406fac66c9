// The main window's two rows of controls and its two boxes.
#include "core/mainwindow/MainLayout.h"
#include "core/objects/ObjectLinks.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/ToolIcons.h"
#include "ui/richtext/RichTextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace velarin::ui {

namespace {

constexpr int px(int twips) { return MainLayout::pixels(twips); }

using Picture = ToolIcons::Picture;

// One entry per first-row button: its object name, its left edge in twips, its icon, its
// mouse-over legend and the command a click runs. Every button of the row shares the top
// MainLayout::kFirstRowTop.
struct FirstRowButton {
    const char* name;
    int left;
    Picture picture;
    const char* legend;
    MainCommand command;
};

// buildFirstRow finds four of these buttons again by object name, so "Command_nouveau",
// "Command_enregistrer", "Hyp_Pré" and "Command_Barre" must stay as they are here. Each legend
// keeps a space at both ends, and addButton trims them for the accessible name.
const FirstRowButton kFirstRow[] = {
    {"Command_nouveau", 150, Picture::NewIdea, " Nouvelle idée ", MainCommand::NewIdea},
    {"Command_enregistrer", 500, Picture::Save, " Enregistrer l'idée ", MainCommand::SaveIdea},
    {"Command_Word", 840, Picture::Word, " Envoyer l'idée à Word ", MainCommand::SendIdea},
    {"Command_couper", 1320, Picture::Cut, " Couper ", MainCommand::Cut},
    {"Command_Copier", 1665, Picture::Copy, " Copier ", MainCommand::Copy},
    {"Command_coller", 2010, Picture::Paste, " Coller ", MainCommand::Paste},
    {"Hyp_Pré", 2520, Picture::Back, " Idée précédente ", MainCommand::GoBack},
    {"Command_Barre", 3000, Picture::Bar, " Barre d'outils ", MainCommand::ButtonBar},
    {"CommandClass", 3345, Picture::Keys, " Clefs ", MainCommand::Keys},
    {"CommandRef", 3690, Picture::Reference, " Référence ", MainCommand::Reference},
    {"CommandRech", 4035, Picture::KeySearch, " Recherche sur clefs ", MainCommand::KeySearch},
    {"CommandText", 4380, Picture::WordSearch, " Recherche dans les idées ", MainCommand::WordSearch},
    {"CommandSQL", 4725, Picture::Sql, " Constructeur SQL ", MainCommand::Sql},
    {"Command_List", 5070, Picture::List, " Recherches et liste ", MainCommand::IdeaList},
    {"Command_Plan", 5415, Picture::Plan, " Plan ", MainCommand::Plan},
    {"Command_Simili", 5760, Picture::Similar, " Semblables à l'idée courante ", MainCommand::Similar},
};

// One entry per character toggle: its object name, its left edge in twips, the letter it shows and
// its legend. The index into kToggles is also the index into m_toggles, into the attribute set by
// buildSecondRow's i == 0..3 tests, and into the formatting code's setter tables.
struct Toggle {
    const char* name;
    int left;
    const char* letter;
    const char* legend;
};

// Gras, Italique, Barré, Souligné.
const Toggle kToggles[] = {
    {"SSRGras", 4080, "G", " Texte gras "},
    {"SSRItalique", 4410, "I", " Texte italique "},
    {"SSRBarre", 4740, "B", " Texte barré "},
    {"SSRSouligne", 5070, "S", " Texte souligné "},
};

} // namespace

// Builds a square tool button at a place given in twips and gives it its legend. It records the
// button in m_buttonCommands, and a click runs the command through runCommand, as the menu entry
// does. The caller sets the icon.
QToolButton* MainWindow::addButton(const char* name, int leftTwips, int topTwips,
                                   const QString& legend, MainCommand command)
{
    auto* button = new QToolButton(m_inside);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(px(leftTwips), px(topTwips), px(MainLayout::kButtonSize),
                        px(MainLayout::kButtonSize));
    button->setIconSize(QSize(ToolIcons::kSize, ToolIcons::kSize));
    button->setAccessibleName(legend.trimmed());
    setLegendOf(button, legend);
    m_buttonCommands.insert(button, command);
    connect(button, &QToolButton::clicked, this, [this, command] { runCommand(command); });
    return button;
}

// Records the legend in m_legends, keyed by the control. Mouse tracking makes the control send
// move events even with no button pressed. The filter routes the control's events through
// MainWindow::eventFilter.
void MainWindow::setLegendOf(QWidget* control, const QString& legend)
{
    m_legends.insert(control, legend);
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

// Runs after m_inside exists, since every control here is a child of it. The buttons come from
// kFirstRow. The four that other methods show, hide or look up are then found again by name. The
// back button starts hidden until setBackVisible shows it.
void MainWindow::buildFirstRow()
{
    for (const FirstRowButton& b : kFirstRow) {
        QToolButton* button = addButton(b.name, b.left, MainLayout::kFirstRowTop,
                                        QString::fromUtf8(b.legend), b.command);
        button->setIcon(ToolIcons::icon(b.picture));
    }
    m_new = m_inside->findChild<QToolButton*>(QStringLiteral("Command_nouveau"));
    m_save = m_inside->findChild<QToolButton*>(QStringLiteral("Command_enregistrer"));
    m_back = m_inside->findChild<QToolButton*>(QStringLiteral("Hyp_Pré"));
    m_barButton = m_inside->findChild<QToolButton*>(QStringLiteral("Command_Barre"));
    m_back->hide();

    // The read-only panel gets the event filter but no entry in m_legends. It stays hidden until
    // the base's open mode is shown as read-only.
    m_readOnly = new QLabel(QStringLiteral("Lecture seule"), m_inside);
    m_readOnly->setObjectName(QStringLiteral("LabelReadOnly"));
    m_readOnly->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_readOnly->setAlignment(Qt::AlignCenter);
    m_readOnly->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
    m_readOnly->installEventFilter(this);
    m_readOnly->hide();
    // Clicking the lock box runs MainCommand::Lock, the same way the buttons run their commands.
    // It is also listed in m_buttonCommands like them.
    m_lock = new QCheckBox(QStringLiteral("&Verrouillée"), m_inside);
    m_lock->setObjectName(QStringLiteral("CheckVerrou"));
    setLegendOf(m_lock, QStringLiteral(" Verrouillage de l'idée "));
    m_buttonCommands.insert(m_lock, MainCommand::Lock);
    connect(m_lock, &QCheckBox::clicked, this, [this] { runCommand(MainCommand::Lock); });

    // Names and captions of the three search buttons. The command at the same index in
    // searchCommands belongs to each one. The order Remplacer, Suivant, Fin is also the order of
    // m_searchButtons, which layoutRightControls walks from the right.
    const std::array<std::pair<const char*, QString>, 3> search = {{
        {"CommandRemplacer", QStringLiteral("&Remplacer")},
        {"CommandSuivant", QStringLiteral("&Suivant")},
        {"CommandFin", QStringLiteral("&Fin")},
    }};
    const MainCommand searchCommands[] = {MainCommand::ReplaceNext, MainCommand::FindNext,
                                          MainCommand::EndSearch};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QToolButton(m_inside);
        button->setObjectName(QLatin1String(search[i].first));
        button->setText(search[i].second);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // Hidden until showSearchButtons shows them.
        button->hide();
        m_buttonCommands.insert(button, searchCommands[i]);
        // Copied into a local so the lambda captures the command by value and not the loop index.
        const MainCommand command = searchCommands[i];
        connect(button, &QToolButton::clicked, this, [this, command] { runCommand(command); });
        m_searchButtons[i] = button;
    }
}

// Every control in this row shares the top kSecondRowTop and the height of one button. The lefts
// and widths are in twips.
void MainWindow::buildSecondRow()
{
    const int top = px(MainLayout::kSecondRowTop);
    const int height = px(MainLayout::kButtonSize);
    m_fontName = new QComboBox(m_inside);
    m_fontName->setObjectName(QStringLiteral("ComboFontName"));
    m_fontName->setEditable(true);
    m_fontName->setInsertPolicy(QComboBox::NoInsert);
    m_fontName->setDuplicatesEnabled(true); // Enter applies a typed name once
    m_fontName->setGeometry(px(180), top, px(2295), height);
    m_legends.insert(m_fontName, QStringLiteral(" Police du titre/texte "));
    m_fontName->installEventFilter(this);
    connect(m_fontName, &QComboBox::textActivated, this, &MainWindow::applyFontName);
    connect(m_fontName->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { applyFontName(m_fontName->currentText()); });

    m_fontSize = new QComboBox(m_inside);
    m_fontSize->setObjectName(QStringLiteral("ComboFontSize"));
    m_fontSize->setEditable(true);
    m_fontSize->setInsertPolicy(QComboBox::NoInsert);
    m_fontSize->setDuplicatesEnabled(true);
    m_fontSize->setGeometry(px(2580), top, px(945), height);
    connect(m_fontSize, &QComboBox::textActivated, this, &MainWindow::applyFontSize);
    connect(m_fontSize->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { applyFontSize(m_fontSize->currentText()); });

    // Typing a name or a size is a change of the idea.
    for (QComboBox* list : {m_fontName, m_fontSize})
        connect(list->lineEdit(), &QLineEdit::textEdited, this, [this] { m_host->markModified(); });

    // Built with addButton, so a click goes through runCommand with MainCommand::Colour, as the
    // "Forma&t" entry does.
    m_colour = addButton("CommandColor", 3600, MainLayout::kSecondRowTop,
                         QStringLiteral(" Couleur fond/texte "), MainCommand::Colour);
    m_colour->setIcon(ToolIcons::icon(Picture::Colour));

    // Each toggle is a square whose side is the button height. Its letter is drawn in the
    // attribute it sets, so "G" is bold, "I" italic, "B" struck out and "S" underlined. A click
    // passes the new checked state and the toggle's index to applyToggle.
    for (int i = 0; i < 4; ++i) {
        auto* toggle = new QToolButton(m_inside);
        toggle->setObjectName(QLatin1String(kToggles[i].name));
        toggle->setText(QLatin1String(kToggles[i].letter));
        toggle->setCheckable(true);
        toggle->setGeometry(px(kToggles[i].left), top, height, height);
        QFont font = toggle->font();
        font.setBold(i == 0);
        font.setItalic(i == 1);
        font.setStrikeOut(i == 2);
        font.setUnderline(i == 3);
        toggle->setFont(font);
        setLegendOf(toggle, QString::fromUtf8(kToggles[i].legend));
        connect(toggle, &QToolButton::clicked, this, [this, i](bool on) { applyToggle(i, on); });
        m_toggles[i] = toggle;
    }

    // The object indicator: a sunken square with no command, only the legend from ObjectLinks.
    auto* object = new QLabel(m_inside);
    object->setObjectName(QStringLiteral("PictureObjet"));
    object->setGeometry(px(5550), top, height, height);
    object->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLegendOf(object, ObjectLinks::kIndicatorLegend);

    // Starts showing "ND" and stays disabled until showProtectionLevels fills and enables it.
    m_protection = new QComboBox(m_inside);
    m_protection->setObjectName(QStringLiteral("ListeProtection"));
    m_protection->setEditable(true);
    m_protection->setEditText(QStringLiteral("ND"));
    m_protection->setGeometry(px(5880), top, px(2295), height);
    // Wider when a level's name needs it (showProtectionLevels).
    m_protection->setMinimumWidth(px(2295));
    m_protection->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_protection->setEnabled(false);
}

// Title and text are the two RichTextBoxes. Their tops and the title's height come from
// MainLayout. The widths of 400 and the text's height of 200 are plain pixel values.
void MainWindow::buildBoxes()
{
    m_title = new RichTextBox(m_inside);
    m_title->setObjectName(QStringLiteral("Titre"));
    // Tab leaves the title for the next control instead of typing a tab into it.
    m_title->setTabChangesFocus(true);
    m_text = new RichTextBox(m_inside);
    m_text->setObjectName(QStringLiteral("Texte"));
    // Ten tab stops, one every centimetre.
    m_text->setTabStopDistance(567.0 / MainLayout::kTwipsPerPixel);
    for (RichTextBox* box : {m_title, m_text}) {
        // The program's one-step undo replaces the box's own.
        box->setUndoRedoEnabled(false);
        // The right-click menu is the window's "&Edition" menu. The box takes the focus first,
        // because the entries act on the box that had the focus last. The enabling is then
        // computed for that box before the menu opens at the click point.
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        box->installEventFilter(this);
        connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
            box->setFocus();
            updateEditMenu();
            m_editMenu->exec(box->mapToGlobal(at));
        });
    }
    m_title->setGeometry(0, px(MainLayout::kTitleTop), 400, px(MainLayout::kTitleHeight));
    m_text->setGeometry(0, px(MainLayout::kTextTop), 400, 200);
}

// The read-only panel, the lock box and the search buttons sit at the right
// of the first row, in that order from the left.
void MainWindow::layoutRightControls()
{
    const int top = px(MainLayout::kFirstRowTop);
    const int height = px(MainLayout::kButtonSize);
    // Places from the right edge inward, starting 6 pixels in. Hidden search buttons take no room,
    // so the lock box moves right when no search is running.
    int right = m_inside->width() - 6;
    // Walks the buttons in reverse, so "&Fin" lands rightmost. Example: with m_inside 1000 wide,
    // right starts at 994. A Fin hint of 40 gives width 46 and x 948, then right becomes 944.
    for (auto it = m_searchButtons.rbegin(); it != m_searchButtons.rend(); ++it) {
        QToolButton* button = *it;
        if (button->isHidden())
            continue;
        const int width = button->sizeHint().width() + 6;
        button->setGeometry(right - width, top, width, height);
        right -= width + 4;
    }
    // The lock box sits 4 pixels left of the last search button, or at the edge if none is shown.
    // The panel follows 8 pixels further left.
    const int lockWidth = m_lock->sizeHint().width();
    m_lock->setGeometry(right - lockWidth, top, lockWidth, height);
    right -= lockWidth + 8;
    // The panel is just wide enough for its text, with 8 pixels of room on each side.
    const int panelWidth = m_readOnly->fontMetrics().horizontalAdvance(m_readOnly->text()) + 16;
    m_readOnly->setGeometry(right - panelWidth, top, panelWidth, height);
}

} // namespace velarin::ui
