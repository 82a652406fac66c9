/*
 * Adds the idea-link features to the program's windows and drives the linked-ideas window.
 * attachMainWindow places hidden menu entries after named anchors and adds hidden buttons;
 * attachListWindow takes the link target from the list's highlighted row and connects the list's
 * link buttons. The IdeaLinker holds the designated target, which linkToTarget passes through
 * LinkDialog, and baseChanged clears it. The linked-ideas window is created on first use, and its
 * requests for ideas, windows and targets are sent on to the shell and the linker.
 */
#include "ui/links/IdeaLinksDriver.h"

#include "core/storage/base/IdeaBase.h"
#include "ui/links/LinkDialog.h"
#include "ui/links/LinkedIdeasWindow.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/search/ListWindow.h"
#include "ui/shell/LegendLabel.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/SecondaryWindows.h"
#include "ui/shell/WindowUtils.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace velarin::ui {

namespace {

// Inserts a hidden entry after the entry named `after` of a menu.
QAction* hiddenEntry(QMenu& menu, const char* after, const char* name, const QString& caption,
                     const QKeySequence& shortcut = {})
{
    auto* entry = new QAction(caption, &menu);
    entry->setObjectName(QString::fromLatin1(name));
    entry->setShortcut(shortcut);
    entry->setVisible(false);
    // The menu's actions are copied before the insertion, so the iterator into the list stays
    // valid.
    const QList<QAction*> entries = menu.actions();
    const auto place = std::find_if(entries.begin(), entries.end(), [after](const QAction* a) {
        return a->objectName() == QLatin1String(after);
    });
    // insertAction puts the entry before the action that follows the anchor, which places it right
    // after the anchor; when the anchor is missing or is the last action, nullptr appends it at
    // the end. Adding "Liens in&verses..." and then "Liées..." after MnuSelSimilarCopy gives the
    // order MnuSelSimilarCopy, Liées, Liens inverses.
    menu.insertAction(place != entries.end() && place + 1 != entries.end() ? *(place + 1) : nullptr, entry);
    return entry;
}

} // namespace

IdeaLinksDriver::IdeaLinksDriver(ProgramShell& shell) : m_shell(shell), m_linker(shell.session().ideaBase()) {}

IdeaLinksDriver::~IdeaLinksDriver() = default;

void IdeaLinksDriver::attachMainWindow(MainWindow& main)
{
    addHiddenEntries(main);
    addHiddenButtons(main);
}

void IdeaLinksDriver::addHiddenEntries(MainWindow& main)
{
    // Both menus must already exist on the main window, since the results of findChild are
    // dereferenced without a check.
    QMenu* idea = main.findChild<QMenu*>(QStringLiteral("MnuIdee"));
    QMenu* selection = main.findChild<QMenu*>(QStringLiteral("MnuSelection"));
    QAction* link = hiddenEntry(*idea, "MnuIdeaSuppr", "MnuIdeaLink", QStringLiteral("&Lier"),
                                QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(link, &QAction::triggered, this, &IdeaLinksDriver::linkToTarget);
    // Offered for a saved current idea once a target is designated.
    connect(idea, &QMenu::aboutToShow, link,
            [this, link] { link->setEnabled(m_linker.canLink(m_shell.ideas().currentIdentifier())); });
    QAction* inverse = hiddenEntry(*selection, "MnuSelSimilarCopy", "MnuSelLiensInverses",
                                   QStringLiteral("Liens in&verses..."));
    QAction* linked = hiddenEntry(*selection, "MnuSelSimilarCopy", "MnuSelLiees",
                                  QStringLiteral("Liées à l'&idée courante..."));
    connect(linked, &QAction::triggered, this, [this] { showLinkedIdeas(LinkDirection::From); });
    connect(inverse, &QAction::triggered, this, [this] { showLinkedIdeas(LinkDirection::To); });
}

void IdeaLinksDriver::addHiddenButtons(MainWindow& main)
{
    QWidget* inside = main.centralWidget();
    QToolButton* linked = legendButton(inside, QStringLiteral("CommandLiees"), QStringLiteral(" Liées à l'idée courante "), &main);
    QToolButton* inverse = legendButton(inside, QStringLiteral("CommandLienInverse"), QStringLiteral(" Lien inverse "), &main);
    for (QToolButton* button : {linked, inverse})
        button->hide();
    connect(linked, &QToolButton::clicked, this, [this] { showLinkedIdeas(LinkDirection::From); });
    connect(inverse, &QToolButton::clicked, this, [this] { showLinkedIdeas(LinkDirection::To); });
}

void IdeaLinksDriver::attachListWindow(ListWindow& list)
{
    // The highlighted row's identifier as the list holds it, leading zeros kept.
    connect(&list, &ListWindow::linkTargetChosen, this, [this, &list] {
        const ResultGrid& grid = list.selectionList().grid();
        // A highlighted value of -1 means no row is highlighted, and then the target keeps its
        // previous value.
        if (grid.highlighted() >= 0)
            m_linker.setTarget(grid.rows()[std::size_t(grid.highlighted())].identifier);
    });
    const std::pair<const char*, LinkDirection> buttons[] = {{"CommandLiees", LinkDirection::From},
                                                             {"CommandLienInverse", LinkDirection::To}};
    for (const auto& [name, direction] : buttons)
        if (auto* button = list.findChild<QToolButton*>(QString::fromLatin1(name)))
            connect(button, &QToolButton::clicked, this, [this, way = direction] { showLinkedIdeas(way); });
}

LinkedIdeasWindow& IdeaLinksDriver::linkedIdeasWindow()
{
    // The window is built on first need and kept afterwards, so its five connections are made
    // exactly once for the driver's life.
    if (!m_window) {
        m_window = std::make_unique<LinkedIdeasWindow>(m_shell.ideas());
        connect(m_window.get(), &LinkedIdeasWindow::ideaRequested, this,
                [this](qint16 origin, const QString& id) { m_shell.loop().requestIdea(origin, id); });
        connect(m_window.get(), &LinkedIdeasWindow::linkTargetChosen, this,
                [this](const QString& id) { m_linker.setTarget(id); });
        connect(m_window.get(), &LinkedIdeasWindow::listWindowRequested, this, [this] { m_shell.windows().showList(); });
        connect(m_window.get(), &LinkedIdeasWindow::planWindowRequested, this, [this] { m_shell.windows().showPlan(); });
        connect(m_window.get(), &LinkedIdeasWindow::mainWindowRequested, this, [this] {
            // The shell's main window may be absent, and then the request does nothing.
            if (m_shell.mainWindow())
                bringForward(m_shell.mainWindow());
        });
    }
    return *m_window;
}

void IdeaLinksDriver::showLinkedIdeas(LinkDirection direction)
{
    // With no base open, the request is dropped before the window is created.
    if (m_shell.session().ideaBase().isOpen())
        linkedIdeasWindow().showLinkedIdeas(direction);
}

void IdeaLinksDriver::baseChanged()
{
    m_linker.setTarget({});
    // A window that was never created has nothing to unload.
    if (m_window)
        m_window->unload();
}

void IdeaLinksDriver::linkToTarget()
{
    const QString current = m_shell.ideas().currentIdentifier();
    if (!m_linker.canLink(current))
        return;
    // The dialog receives the target's identifier and title only for display; the link itself is
    // written after acceptance from the current idea, using the type and label the dialog returns.
    LinkDialog dialog(current, m_linker.target(), m_linker.ideaTitle(m_linker.target()), m_shell.mainWindow());
    if (showModal(&dialog) == QDialog::Accepted)
        m_linker.linkTo(current, dialog.type(), dialog.label());
}

} // namespace velarin::ui
