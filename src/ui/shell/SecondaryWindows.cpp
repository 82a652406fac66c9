/*
 * Each secondary window is built the first time its accessor is called and is wired to the shell's
 * services and to the other windows through signals. Windows are destroyed again when the base or
 * the menu set changes. The calls from the main loop, the plan and base changes test the pointer
 * first, so they leave an unloaded window alone unless they go through an accessor. The key search
 * is built on the idea list, so loading it loads the list too.
 */
#include "ui/shell/SecondaryWindows.h"
#include "ui/search/WordSearchDriver.h"

#include "core/shell/MainLoop.h"
#include "ui/keys/KeysWindow.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/objects/ObjectCommands.h"
#include "ui/plans/PlanWindow.h"
#include "ui/references/ReferenceSearchShellHost.h"
#include "ui/references/ReferenceSearchWindow.h"
#include "ui/references/ReferenceWindowHost.h"
#include "ui/search/KeySearchWindow.h"
#include "ui/search/ListWindow.h"
#include "ui/links/IdeaLinksDriver.h"
#include "ui/textprod/TextProduction.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/WindowUtils.h"
#include "ui/sql/SqlCommands.h"

namespace velarin::ui {

namespace {

// The keys window comes back in its normal state.
void bringUp(QWidget* window)
{
    // showNormal restores a minimised or maximised window before raise and activateWindow bring it
    // to the front.
    window->showNormal();
    window->raise();
    window->activateWindow();
}

} // namespace

// The reference window host is made at once, unlike the windows, because references() and the
// unload methods use it without a check.
SecondaryWindows::SecondaryWindows(ProgramShell& shell)
    : m_shell(shell), m_references(std::make_unique<ReferenceWindowHost>(shell, *this))
{
}

SecondaryWindows::~SecondaryWindows()
{
    // The windows are destroyed here, so the keys window leaves the shell's observers while the
    // shell still holds it.
    unloadBaseWindows();
}

void SecondaryWindows::showKeys() { bringUp(&keysWindow()); }

void SecondaryWindows::showList() { bringForward(&listWindow()); }

void SecondaryWindows::showKeySearch() { keySearchWindow().openWindow(); }

void SecondaryWindows::showKeySearchCentred()
{
    KeySearchWindow& window = keySearchWindow();
    window.openWindow();
    centerForm(&window);
}

void SecondaryWindows::hideKeySearch()
{
    // A key search that was never loaded is not created just to be hidden.
    if (m_keySearch)
        m_keySearch->hide();
}

void SecondaryWindows::showPlan() { planWindow().showPlan(); }

void SecondaryWindows::showReferenceSearch() { referenceSearchWindow().openWindow(); }

void SecondaryWindows::showReferenceSearchCentred()
{
    ReferenceSearchWindow& window = referenceSearchWindow();
    window.openWindow();
    centerForm(&window);
}

KeysWindow& SecondaryWindows::keysWindow()
{
    if (!m_keys) {
        // menusComplete is read only at creation. menuSetChanged() unloads this window, so the
        // next use builds it with the new value.
        m_keys = std::make_unique<KeysWindow>(m_shell.ideas(), m_shell.interaction(),
                                              m_shell.session().state.menusComplete);
        m_keys->setLegend(&m_shell.legend());
        m_shell.observers().add(m_keys.get());
        connect(m_keys.get(), &KeysWindow::buttonBarRequested, this, [this](QPoint global) {
            // The signal gives a global point. It is mapped into the keys window because
            // showButtonBarAt takes a point inside the window, as the list's signal already gives.
            showButtonBarAt(m_keys.get(), m_keys->mapFromGlobal(global));
        });
        connect(m_keys.get(), &KeysWindow::referenceWindowRequested, m_references.get(),
                &ReferenceWindowHost::followTicked);
    }
    return *m_keys;
}

ListWindow& SecondaryWindows::listWindow()
{
    if (!m_list) {
        m_list = std::make_unique<ListWindow>(m_shell.ideas(), m_shell.session().state.menusComplete);
        m_list->setSavedFilters(m_shell.queryMenus().filter);
        m_shell.sql().attachList(*m_list);
        m_list->setLegend(&m_shell.legend());
        m_list->setObjectApplicationConfigured(m_shell.objects().links().active());
        // An idea counts as in the plan when the plan finds a line for it, that is, an index of 0
        // or more.
        m_list->inPlan = [this](const QString& id) { return m_shell.plan().findIdeaLine(id) >= 0; };
        m_shell.wordSearch().attachList(*m_list);
        connect(m_list.get(), &ListWindow::ideaRequested, this,
                [this](qint16 origin, const QString& id) { m_shell.loop().requestIdea(origin, id); });
        connect(m_list.get(), &ListWindow::planInsertRequested, this, &SecondaryWindows::insertIntoPlan);
        m_shell.textProduction().attachListWindow(*m_list);
        m_shell.ideaLinks().attachListWindow(*m_list);
        connect(m_list.get(), &ListWindow::keySearchRequested, this, &SecondaryWindows::showKeySearch);
        connect(m_list.get(), &ListWindow::planWindowRequested, this, &SecondaryWindows::showPlan);
        connect(m_list.get(), &ListWindow::mainWindowRequested, this, &SecondaryWindows::showMain);
        connect(m_list.get(), &ListWindow::buttonBarRequested, this,
                [this](QPoint inside) { showButtonBarAt(m_list.get(), inside); });
    }
    return *m_list;
}

KeySearchWindow& SecondaryWindows::keySearchWindow()
{
    if (!m_keySearch)
        m_keySearch = std::make_unique<KeySearchWindow>(m_shell.ideas(), listWindow(),
                                                        m_shell.session().state.menusComplete);
    return *m_keySearch;
}

ReferenceSearchWindow& SecondaryWindows::referenceSearchWindow()
{
    if (!m_referenceSearch) {
        // The host is replaced only here, after unloadKeyWindows has destroyed the window that
        // used the previous one.
        m_referenceHost = std::make_unique<ReferenceSearchShellHost>(m_shell, *this);
        m_referenceSearch = std::make_unique<ReferenceSearchWindow>(m_shell.ideas(), *m_referenceHost);
        m_referenceSearch->setLegend(&m_shell.legend());
        connect(m_referenceSearch.get(), &ReferenceSearchWindow::mainWindowRequested, this, &SecondaryWindows::showMain);
        // The reference window answers the main window's "Ré&férence..." command.
        connect(m_referenceSearch.get(), &ReferenceSearchWindow::referenceWindowRequested, this, [this] {
            if (MainWindow* main = m_shell.mainWindow())
                Q_EMIT main->commandRequested(MainCommand::Reference);
        });
    }
    return *m_referenceSearch;
}

PlanWindow& SecondaryWindows::planWindow()
{
    if (!m_plan) {
        // No unload method resets the plan window, so once made it stays until this object is
        // destroyed.
        m_plan = std::make_unique<PlanWindow>(m_shell.plan(), m_shell.planFiles(), m_shell.interaction());
        m_plan->setLegend(&m_shell.legend());
        m_plan->setMenusComplete(m_shell.session().state.menusComplete);
        connect(m_plan.get(), &PlanWindow::mainWindowRequested, this, &SecondaryWindows::showMain);
        connect(m_plan.get(), &PlanWindow::ideaListRequested, this, &SecondaryWindows::showList);
        m_shell.textProduction().attachPlanWindow(*m_plan);
    }
    return *m_plan;
}

void SecondaryWindows::unloadKeyWindows()
{
    // The key search and the reference search go first. The keys window leaves the observers
    // before it is destroyed, so no notice reaches a deleted window.
    m_keySearch.reset();
    m_referenceSearch.reset();
    if (m_keys) {
        m_shell.observers().remove(m_keys.get());
        m_keys.reset();
    }
}

void SecondaryWindows::unloadBaseWindows()
{
    m_references->unload();
    unloadKeyWindows();
    // The idea list goes last, after the key search that was built on it.
    m_list.reset();
}

void SecondaryWindows::baseChanged()
{
    // Unlike unloadBaseWindows, the idea list stays loaded and is emptied for the new base with
    // the base's saved filter names.
    m_references->unload();
    unloadKeyWindows();
    m_shell.ideaLinks().baseChanged();
    if (m_list)
        m_list->baseOpened(m_shell.queryMenus().filter);
}

void SecondaryWindows::menuSetChanged(bool complete)
{
    unloadKeyWindows();
    if (m_list)
        m_list->applyMenuSet(complete);
    if (m_plan)
        m_plan->setMenusComplete(complete);
}

void SecondaryWindows::setSavedFilters(const QStringList& names)
{
    if (m_list)
        m_list->setSavedFilters(names);
}

void SecondaryWindows::clearSavedFilters()
{
    if (m_list)
        m_list->baseClosed();
}

void SecondaryWindows::removeFromList(const QString& identifier)
{
    if (m_list)
        m_list->removeIdea(identifier);
}

void SecondaryWindows::syncList(const QString& identifier)
{
    if (m_list && m_list->isVisible())
        m_list->syncList(identifier);
}

void SecondaryWindows::syncOutline(const QString& identifier)
{
    if (m_plan)
        m_plan->followCurrentIdea(identifier);
}

void SecondaryWindows::refreshTitle(const QString& identifier, const QString& plainTitle)
{
    if (m_list)
        m_list->refreshTitle(identifier, plainTitle);
    if (m_plan)
        m_plan->refreshTitle(identifier, plainTitle);
}

QStringList SecondaryWindows::resultList() const
{
    // The result is empty while the list is unloaded or hidden, so the plan sees no results then.
    if (!m_list || !m_list->isVisible())
        return {};
    return m_list->selectionList().selection();
}

void SecondaryWindows::selectResult(int index)
{
    const QStringList entries = resultList();
    // Out-of-range indices do nothing, including any index when resultList() is empty. For
    // example, with three entries, index 3 is ignored.
    if (index >= 0 && index < entries.size())
        m_list->syncList(entries.at(index));
}

void SecondaryWindows::refreshPlanMarks(const QString& identifier)
{
    if (m_list && m_list->isVisible())
        m_list->refreshPlanMarks(identifier);
}

// The Alt click of the list: the row's idea becomes the current idea and joins
// the plan after the plan's current line.
void SecondaryWindows::insertIntoPlan(const QString& identifier)
{
    // If the idea cannot be made current, the plan is left untouched. Otherwise planWindow() loads
    // the plan window if needed.
    if (!m_shell.ideas().changeIdea(identifier))
        return;
    planWindow().insertCurrentIdea();
}

void SecondaryWindows::showButtonBarAt(QWidget* window, QPoint inside)
{
    if (QWidget* bar = floatingButtonBar())
        showButtonBar(bar, window, inside.x(), inside.y());
}

void SecondaryWindows::showMain()
{
    if (MainWindow* main = m_shell.mainWindow())
        bringForward(main);
}

} // namespace velarin::ui
