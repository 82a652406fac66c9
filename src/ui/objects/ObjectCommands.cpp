/*
 * Binds the object-link commands to the main window. attach looks up the "PictureObjet" label and
 * the "MnuObjet" menu by object name, enables the commands and sets their check marks. run
 * forwards each command to ObjectLinks and then sets the marks again. baseOpened shows the menu
 * only when a companion program is named, and connects the object server through ObjectPrograms.
 * The link and unlink entries are re-enabled each time the menu opens.
 */
#include "ui/objects/ObjectCommands.h"

#include "ui/mainwindow/MainWindow.h"
#include "ui/search/ListWindow.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/SecondaryWindows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QStyle>

namespace velarin::ui {

ObjectCommands::ObjectCommands(ProgramShell& shell)
    : m_shell(shell), m_programs(shell.interaction()), m_links(shell.ideas(), m_programs, *this)
{
}

void ObjectCommands::attach(MainWindow& main)
{
    m_main = &main;
    // When the main window has no label of that name, every later indicator call is skipped.
    m_indicator = main.findChild<QLabel*>(QStringLiteral("PictureObjet"));
    if (m_indicator) {
        // Leaves 2 pixels on each side once centred: a 24-pixel-high label gets a 20-pixel
        // picture.
        const int side = m_indicator->height() - 4;
        m_indicator->setPixmap(QApplication::style()->standardIcon(QStyle::SP_FileLinkIcon).pixmap(side, side));
        m_indicator->setAlignment(Qt::AlignCenter);
        // Hidden until ObjectLinks calls showObjectIndicator.
        m_indicator->setVisible(false);
    }
    if (auto* menu = main.findChild<QMenu*>(QStringLiteral("MnuObjet")))
        connect(menu, &QMenu::aboutToShow, this, &ObjectCommands::menuOpening);
    for (MainCommand c : kCommands)
        main.setCommandAvailable(c, true);
    showTicks();
}

void ObjectCommands::baseOpened(bool programNamed)
{
    if (m_main)
        if (auto* menu = m_main->findChild<QMenu*>(QStringLiteral("MnuObjet")))
            menu->menuAction()->setVisible(programNamed);
    // The server connection is attempted whatever programNamed is; only the menu's visibility
    // depends on it.
    m_links.connectObjectServer();
    // The list window may not exist yet. When it does, it learns whether an object program is
    // active.
    if (ListWindow* list = m_shell.windows().list())
        list->setObjectApplicationConfigured(m_links.active());
}

void ObjectCommands::showObjectIndicator(bool shown)
{
    if (m_indicator)
        m_indicator->setVisible(shown);
}

void ObjectCommands::menuOpening()
{
    // Connected only in attach, after m_main is set. The windows are read first because both
    // answers depend on the current idea.
    m_shell.ideas().readWindows();
    m_main->action(MainCommand::ObjectLink)->setEnabled(m_links.canLink());
    m_main->action(MainCommand::ObjectUnlink)->setEnabled(m_links.canUnlink());
}

void ObjectCommands::showTicks()
{
    if (!m_main)
        return;
    // The two show modes are opposite ticks of one setting, so exactly one of them is checked.
    m_main->action(MainCommand::ShowAllObjects)->setChecked(m_links.showAll());
    m_main->action(MainCommand::LocalObjectsOnly)->setChecked(!m_links.showAll());
    m_main->action(MainCommand::PlayObject)->setChecked(m_links.play());
}

bool ObjectCommands::run(MainCommand command)
{
    switch (command) {
    case MainCommand::ObjectLink:
        m_links.linkObject();
        break;
    case MainCommand::ObjectUnlink:
        m_links.unlinkObject();
        break;
    case MainCommand::ShowAllObjects:
        m_links.setShowAll(true);
        break;
    case MainCommand::LocalObjectsOnly:
        m_links.setShowAll(false);
        break;
    case MainCommand::PlayObject:
        // PlayObject flips the current setting on each use.
        m_links.setPlay(!m_links.play());
        break;
    default:
        return false;
    }
    // Every handled command sets all three check marks again, including those it did not change.
    showTicks();
    return true;
}

} // namespace velarin::ui
