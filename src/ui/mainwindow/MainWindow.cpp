/*
 * Builds the main window: two rows of controls, the title and text boxes, the menus and the
 * floating button bar, then applies the complete menu set. Every command passes runCommand: it is
 * dropped unless offered, the menu-set and button-bar commands are carried out here, editing
 * commands are tried by editCommand and the rest leave through commandRequested. Availability per
 * command, combined with the read-only base flag, enables the menu entry and every button mapped
 * to it. An event filter draws the separating lines, lays out the boxes on resize, shows legends
 * and filters keys.
 */
#include "ui/mainwindow/MainWindow.h"

#include "core/mainwindow/MainLayout.h"
#include "core/mainwindow/MenuSet.h"
#include "core/shell/Legend.h"
#include "ui/mainwindow/ButtonBar.h"
#include "ui/mainwindow/ToolIcons.h"
#include "ui/richtext/RichTextBox.h"
#include "ui/shell/LegendLabel.h"
#include "ui/shell/QtInteraction.h"
#include "ui/shell/WindowUtils.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

namespace velarin::ui {

namespace {

// Twips to pixels through MainLayout.
constexpr int px(int twips) { return MainLayout::pixels(twips); }

} // namespace

MainWindow::MainWindow()
    : m_ownLegend(std::make_unique<Legend>()), m_buttonBar(std::make_unique<ButtonBar>())
{
    setObjectName(QStringLiteral("fPpale"));
    setWindowIcon(ToolIcons::lamp(false));
    // m_legend points at the window's own legend by default.
    m_legend = m_ownLegend.get();
    m_inside = new QWidget(this);
    m_inside->setObjectName(QStringLiteral("Fond"));
    m_inside->setMouseTracking(true);
    m_inside->installEventFilter(this);
    setCentralWidget(m_inside);
    m_legendPanel = new LegendLabel(m_inside);

    buildFirstRow();
    buildSecondRow();
    buildBoxes();
    buildMenus();
    connectIdeaControls();
    // Starts with the complete menus outside exclusive mode; this needs the menus and the button
    // bar already built.
    applyMenuSet(true, false);
    fillFontLists();
    refreshFormatBar();
    updateFormatMenu();

    m_formatTimer.setObjectName(QStringLiteral("Minuterie1"));
    // Both timers tick every half second; neither is started here.
    m_formatTimer.setInterval(500);
    connect(&m_formatTimer, &QTimer::timeout, this, &MainWindow::refreshFormatBar);
    m_iconTimer.setObjectName(QStringLiteral("Minuterie2"));
    m_iconTimer.setInterval(500);
    connect(&m_iconTimer, &QTimer::timeout, this, &MainWindow::blinkIcon);

    connect(m_buttonBar.get(), &ButtonBar::commandRequested, this, &MainWindow::runCommand);
    connect(m_buttonBar.get(), &ButtonBar::mainWindowRequested, this, [this] { bringForward(this); });
    // The destructor unregisters the floating bar only if it is still this window's.
    setFloatingButtonBar(m_buttonBar.get());
}

MainWindow::~MainWindow()
{
    if (floatingButtonBar() == m_buttonBar.get())
        setFloatingButtonBar(nullptr);
}

void MainWindow::placeAtStart()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Example: an available area of 1920 by 1040 gives a window of 1920 by 960; the height
        // never drops below 200.
        setGeometry(area.left(), area.top(), area.width(), std::max(200, area.height() - 80));
    }
}

Interaction& MainWindow::interaction()
{
    // A QtInteraction owned by the window is made on first use, unless m_ui already points at one.
    if (m_ui == nullptr) {
        m_ownUi = std::make_unique<QtInteraction>();
        m_ownUi->setParentWindow(this);
        m_ui = m_ownUi.get();
    }
    return *m_ui;
}

// Indexed by the command's enum value; an entry may be null, which callers such as refreshEnabling
// test for.
QAction* MainWindow::action(MainCommand command) const { return m_actions[int(command)]; }

bool MainWindow::isCommandAvailable(MainCommand command) const { return m_available[int(command)]; }

void MainWindow::setCommandAvailable(MainCommand command, bool available)
{
    m_available[int(command)] = available;
    refreshEnabling(command);
}

bool MainWindow::offered(MainCommand command) const
{
    const bool writes = command == MainCommand::NewIdea || command == MainCommand::SaveIdea;
    // New and save are withheld in a read-only base even when available; every other command
    // depends on availability alone.
    return isCommandAvailable(command) && !(writes && m_readOnlyBase);
}

void MainWindow::refreshEnabling(MainCommand command)
{
    const bool available = offered(command);
    if (QAction* entry = action(command))
        entry->setEnabled(available);
    // Several buttons may share one command; each is enabled or disabled with it.
    for (auto it = m_buttonCommands.cbegin(); it != m_buttonCommands.cend(); ++it) {
        if (it.value() == command)
            it.key()->setEnabled(available);
    }
}

bool MainWindow::handlesItself(MainCommand command) const
{
    // The editing block from Undo to Colour, less Replace and the idea copy and paste commands,
    // plus the menu-set and button-bar toggles.
    return (command >= MainCommand::Undo && command <= MainCommand::Colour && command != MainCommand::Replace
            && command != MainCommand::CopyIdea && command != MainCommand::PasteIdea
            && command != MainCommand::PasteSplitting)
        || command == MainCommand::MenuSet || command == MainCommand::ButtonBar;
}

void MainWindow::runCommand(MainCommand command)
{
    // Every command, from a menu entry or a button, is checked here first.
    if (!offered(command))
        return;
    if (command == MainCommand::MenuSet)
        toggleMenuSet();
    else if (command == MainCommand::ButtonBar)
        showTheButtonBar();
    else if (!(handlesItself(command) && editCommand(command)))
        Q_EMIT commandRequested(command);
}

bool MainWindow::autoSaveChecked() const { return action(MainCommand::AutoSave)->isChecked(); }
bool MainWindow::autoAnalysisChecked() const { return action(MainCommand::AutoAnalysis)->isChecked(); }

void MainWindow::toggleMenuSet()
{
    // Flips between complete and short menus, keeping exclusive mode, and tells listeners which
    // set is now shown.
    applyMenuSet(!m_menusComplete, m_exclusiveMode);
    Q_EMIT menuSetChanged(m_menusComplete);
}

void MainWindow::applyMenuSet(bool complete, bool exclusiveMode)
{
    const MenuSetView v = menuSetView(complete, exclusiveMode);
    m_menusComplete = complete;
    m_exclusiveMode = exclusiveMode;
    action(MainCommand::MenuSet)->setText(v.toggleCaption);
    for (MainCommand c : {MainCommand::AutoSave, MainCommand::AutoAnalysis}) {
        action(c)->setVisible(v.autoEntriesShown);
        // Ticking only ever sets the entries; a set that does not tick them leaves their state as
        // it was.
        if (v.autoEntriesTicked)
            action(c)->setChecked(true);
    }
    m_barButton->setVisible(v.buttonBarAllowed);
    // Hiding the toggle button also hides a bar that is already up.
    if (!v.buttonBarAllowed)
        m_buttonBar->hide();
    m_actionMenu->menuAction()->setVisible(v.actionMenu);
    action(MainCommand::EditConfiguration)->setVisible(v.editConfiguration);
    action(MainCommand::Reference)->setVisible(v.reference);
    action(MainCommand::Similar)->setVisible(v.similar);
    action(MainCommand::ShowDdeServer)->setVisible(v.ddeServer);
    m_ddeSeparator->setVisible(v.ddeServer);
    showMenu(m_exchangesMenu, v.exchanges);
    setButtonsVisible(MainCommand::Reference, v.reference);
    setButtonsVisible(MainCommand::Sql, v.sql);
    setButtonsVisible(MainCommand::Similar, v.similar);
}

// A hidden menu's entries are hidden with it, so that none of their shortcuts
// stays live whatever the desktop does with the menu bar (the "&Action" entries
// have none).
void MainWindow::showMenu(QMenu* menu, bool shown)
{
    menu->menuAction()->setVisible(shown);
    for (QAction* entry : menu->actions())
        entry->setVisible(shown);
}

void MainWindow::setButtonsVisible(MainCommand command, bool visible)
{
    for (auto it = m_buttonCommands.cbegin(); it != m_buttonCommands.cend(); ++it) {
        if (it.value() == command)
            it.key()->setVisible(visible);
    }
}

void MainWindow::showTheButtonBar()
{
    // Sized to its buttons before being shown at the toggle button's position.
    m_buttonBar->adjustSize();
    showButtonBar(m_buttonBar.get(), this, m_barButton->x(), m_barButton->y());
}

void MainWindow::showEditState(bool inEdit)
{
    m_inEdit = inEdit;
    if (inEdit) {
        m_iconTimer.start();
    } else {
        m_iconTimer.stop();
        // With m_inEdit false, blinkIcon computes an unlit icon and changes it only if it was lit.
        blinkIcon(); // back to the unlit icon
    }
    // A read-only base shows the read-only panel even during edit, in place of the lock and save
    // controls.
    const bool writable = inEdit && !m_readOnlyBase;
    m_readOnly->setVisible(!writable);
    m_lock->setVisible(writable);
    m_save->setVisible(writable);
    // The save entry also needs the edit state, which refreshEnabling alone does not check.
    action(MainCommand::SaveIdea)->setEnabled(inEdit && offered(MainCommand::SaveIdea));
    layoutRightControls();
}

void MainWindow::showEditCommands(bool readOnly)
{
    // Kept for offered, so new and save stay disabled while the base is read-only.
    m_readOnlyBase = readOnly;
    m_new->setVisible(!readOnly);
    m_save->setVisible(!readOnly);
    m_lock->setVisible(!readOnly);
    m_readOnly->setVisible(readOnly);
    refreshEnabling(MainCommand::NewIdea);
    refreshEnabling(MainCommand::SaveIdea);
    layoutRightControls();
}

void MainWindow::setBackVisible(bool visible) { m_back->setVisible(visible); }

void MainWindow::showSearchButtons(bool shown, bool replacing)
{
    m_searchButtons[0]->setVisible(shown && replacing);
    m_searchButtons[1]->setVisible(shown);
    m_searchButtons[2]->setVisible(shown);
    layoutRightControls();
}

// Minuterie2: while the idea holds its edit lock and the window is minimised,
// the icon blinks; otherwise it is unlit.
void MainWindow::blinkIcon()
{
    // Each tick flips the icon while in edit and minimised; example: from lit, lit becomes false
    // and the plain lamp returns.
    const bool lit = m_inEdit && isMinimized() && !m_iconLit;
    // No icon is set when nothing changes.
    if (lit == m_iconLit)
        return;
    m_iconLit = lit;
    setWindowIcon(ToolIcons::lamp(lit));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // onCloseBox can veto the close; without it the window always closes.
    if (onCloseBox && !onCloseBox())
        event->ignore();
    else
        event->accept();
}

// Below the rows, the boxes take the whole inside of the window.
void MainWindow::layoutBoxes()
{
    // The size goes to MainLayout in twips and its rectangles come back in pixels; when boxes
    // returns nothing the boxes keep their geometry.
    const QSize inside = m_inside->size() * MainLayout::kTwipsPerPixel;
    const auto boxes = MainLayout::boxes(inside, 0);
    if (!boxes)
        return;
    const auto toPixels = [](QRect r) {
        return QRect(px(r.left()), px(r.top()), px(r.width()), px(r.height()));
    };
    m_title->setGeometry(toPixels(boxes->title));
    m_text->setGeometry(toPixels(boxes->text));
    layoutRightControls();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_inside) {
        if (event->type() == QEvent::Paint) {
            QPainter painter(m_inside);
            // White lines first, then grey, at the twip heights MainLayout lists, across the full
            // width.
            for (int y : MainLayout::kWhiteLines) {
                painter.setPen(Qt::white);
                painter.drawLine(0, px(y), m_inside->width(), px(y));
            }
            for (int y : MainLayout::kGreyLines) {
                painter.setPen(QColor(128, 128, 128));
                painter.drawLine(0, px(y), m_inside->width(), px(y));
            }
        } else if (event->type() == QEvent::MouseMove) {
            // Moving over the background hides any legend.
            m_legend->hide();
        } else if (event->type() == QEvent::Resize) {
            layoutBoxes();
        }
        // The filter only observes: the inside widget still gets each event.
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == m_title || widget == m_text) {
        auto* box = static_cast<RichTextBox*>(widget);
        // Focus changes go to noteFocus; a shortcut override or key press is consumed when
        // letShortcutThrough or swallowsKey returns true.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            noteFocus(box, event->type() == QEvent::FocusIn);
        else if (event->type() == QEvent::ShortcutOverride)
            return letShortcutThrough(static_cast<QKeyEvent*>(event));
        else if (event->type() == QEvent::KeyPress)
            return swallowsKey(static_cast<QKeyEvent*>(event));
        return false;
    }
    // A click on the read-only panel asks to edit through runCommand, so it is dropped when
    // TryEdit is not offered.
    if (widget == m_readOnly && event->type() == QEvent::MouseButtonPress)
        runCommand(MainCommand::TryEdit);
    else if (widget == m_fontName && event->type() == QEvent::FocusIn)
        m_legend->show(m_legends.value(widget), widget->geometry(), m_legendPanel);
    else if (widget && event->type() == QEvent::MouseMove && m_legends.contains(widget))
        m_legend->show(m_legends.value(widget), widget->geometry(), m_legendPanel);
    return false;
}

} // namespace velarin::ui
