// The menus of the idea list window: the searches, "&Filtre" and "&Tri".
#include "ui/search/ListWindow.h"

#include "ui/keys/DialogControls.h"
#include "ui/shell/WindowUtils.h"

#include <QMenu>
#include <QToolButton>
#include <QMenuBar>

namespace velarin::ui {

namespace {

// One entry of the "&Tri" menu: the object name it is found by, its UTF-8 caption (hence fromUtf8
// in buildSortMenu) and the sort field it picks.
struct SortEntry {
    const char* name;
    const char* caption;
    SortOrder::Field field;
};

// The table's order is the menu's order. The ObjectClass entry is also kept in m_objectClass, so
// its availability can follow the object application setting.
const SortEntry kSortEntries[] = {
    {"MnuTriTitre", "&Titre", SortOrder::Field::Title},
    {"MnuTriMaj", "Date de mise à &Jour", SortOrder::Field::Updated},
    {"MnuTriCre", "Date de &Création", SortOrder::Field::Created},
    {"MnuTriClasse", "Classe de l'&Objet", SortOrder::Field::ObjectClass},
};

} // namespace

// Adds a named menu entry through addMenuEntry and sets whether it can be chosen.
QAction* ListWindow::addEntry(QMenu* menu, const char* name, const QString& caption, bool enabled)
{
    QAction* action = addMenuEntry(menu, name, caption, {});
    action->setEnabled(enabled);
    return action;
}

// The menu bar takes its entries in call order: "Sur &clefs", the word menu, the SQL menu, then
// "&Filtre" and "&Tri". The object names matter, because WordSearchDriver::attachList finds
// "MnuTexteNouvelle" and "MnuTextePoursuivre" by name to enable and connect them.
void ListWindow::buildMenus()
{
    QAction* keys = menuBar()->addAction(QStringLiteral("Sur &clefs"));
    keys->setObjectName(QStringLiteral("MnuClefs"));
    connect(keys, &QAction::triggered, this, &ListWindow::keySearchRequested);

    // The word search and the SQL windows are not part of the program yet.
    QMenu* words = named(menuBar()->addMenu(QStringLiteral("Dans les &idées")), QStringLiteral("MnuTexte"));
    addEntry(words, "MnuTexteNouvelle", QStringLiteral("&Nouvelle..."), false);
    addEntry(words, "MnuTextePoursuivre", QStringLiteral("&Poursuivre"), false);

    QMenu* sql = m_sqlMenu = named(menuBar()->addMenu(QStringLiteral("Requête &SQL")), QStringLiteral("MnuSQL"));
    addEntry(sql, "MnuSQLNouvelle", QStringLiteral("&Nouvelle..."), false);
    addEntry(sql, "MnuSQLCourante", QStringLiteral("&Courante..."), false);
    addEntry(sql, "MnuSQLOuvrir", QStringLiteral("&Ouvrir..."), false);
    addEntry(sql, "MnuSQLEnregistrer", QStringLiteral("Enregi&strer"), false);
    addEntry(sql, "MnuSQLEffacer", QStringLiteral("&Effacer..."), false);

    buildFilterMenu();
    buildSortMenu();
}

void ListWindow::buildSortMenu()
{
    QMenu* sort = named(menuBar()->addMenu(QStringLiteral("&Tri")), QStringLiteral("MnuTri"));
    for (const SortEntry& e : kSortEntries) {
        QAction* action = addEntry(sort, e.name, QString::fromUtf8(e.caption), true);
        action->setCheckable(true);
        const SortOrder::Field field = e.field;
        // The field is copied into the lambda so each entry keeps its own. Choosing a field and
        // re-ticking happen together, so the ticks follow the order.
        connect(action, &QAction::triggered, this, [this, field] {
            m_list.sortOrder().choose(field);
            showSortTicks();
        });
        m_sortEntries.emplace_back(action, field);
        if (field == SortOrder::Field::ObjectClass)
            m_objectClass = action;
    }
    sort->addSeparator();
    m_reverse = addEntry(sort, "MnuTriInverse", QStringLiteral("Ordre &Inverse"), true);
    m_reverse->setCheckable(true);
    connect(m_reverse, &QAction::triggered, this, [this] {
        m_list.sortOrder().toggleReverse();
        showSortTicks();
    });
    // Availability is set each time the menu opens, so setObjectApplicationConfigured needs no
    // rebuild of the menu.
    connect(sort, &QMenu::aboutToShow, this, [this] { m_objectClass->setEnabled(m_objectApplication); });
    showSortTicks();
}

void ListWindow::showSortTicks()
{
    // Ticks only the entry whose field is the order's current field; "Ordre &Inverse" is ticked
    // separately from the reversed flag.
    for (const auto& [action, field] : m_sortEntries)
        action->setChecked(field == m_list.sortOrder().field());
    m_reverse->setChecked(m_list.sortOrder().reversed());
}

void ListWindow::buildFilterMenu()
{
    m_filterMenu = named(menuBar()->addMenu(QStringLiteral("&Filtre")), QStringLiteral("MnuFiltre"));
    QAction* off = addEntry(m_filterMenu, "MnuFilterOff", QStringLiteral("Désactiver tous filtres"), true);
    connect(off, &QAction::triggered, this, &ListWindow::disableAllFilters);
    m_filterMenu->addSeparator();
    rebuildFilterEntries();
}

void ListWindow::rebuildFilterEntries()
{
    // Deleting an action takes it out of the menu. Only the numbered entries go, so "Désactiver
    // tous filtres" and the separator stay at the top and the new entries follow them.
    for (QAction* action : m_filterEntries)
        delete action;
    m_filterEntries.clear();
    for (int entry = 0; entry < m_filter.entryCount(); ++entry) {
        QAction* action = m_filterMenu->addAction(m_filter.caption(entry));
        action->setObjectName(QStringLiteral("MnuFilter(%1)").arg(entry));
        action->setCheckable(true);
        // The filter decides the tick (a cancelled date leaves the entry unticked).
        connect(action, &QAction::triggered, this, [this, entry] { chooseFilter(entry); });
        m_filterEntries.push_back(action);
    }
    showFilterTicks();
}

void ListWindow::showFilterTicks()
{
    for (int entry = 0; entry < static_cast<int>(m_filterEntries.size()); ++entry)
        m_filterEntries[static_cast<std::size_t>(entry)]->setChecked(m_filter.ticked(entry));
}

void ListWindow::chooseFilter(int entry)
{
    // The click has already toggled this entry's check mark; showFilterTicks overwrites it and
    // every other mark with the filter's own state.
    m_filter.choose(entry, askDate);
    showFilterTicks();
    Q_EMIT filterChanged();
}

void ListWindow::disableAllFilters()
{
    m_filter.disableAll();
    showFilterTicks();
    Q_EMIT filterChanged();
}

void ListWindow::setSavedFilters(const QStringList& names)
{
    m_filter.setSavedFilters(names);
    // The clause is rebuilt before the entries and the signal, so listeners of filterChanged read
    // the clause of the new saved filters.
    m_filter.buildFilterClause();
    rebuildFilterEntries();
    Q_EMIT filterChanged();
}

void ListWindow::applyMenuSet(bool complete)
{
    // Hiding the menu's own action removes "Requête &SQL" from the menu bar together with its
    // entries.
    m_sqlMenu->menuAction()->setVisible(complete);
    for (const char* name : {"CommandSQL", "Command_Barre"})
        findChild<QToolButton*>(QString::fromLatin1(name))->setVisible(complete);
}

void ListWindow::baseClosed()
{
    // Unlike setSavedFilters, this emits no filterChanged.
    m_filter.clearSavedFilters();
    rebuildFilterEntries();
}

void ListWindow::removeIdea(const QString& identifier)
{
    if (m_list.removeIdea(identifier))
        refreshGrid();
}

void ListWindow::baseOpened(const QStringList& savedFilters)
{
    // reset comes first so that showSortTicks shows its default order; the grid is refreshed last,
    // once the filter is set up for the new base.
    m_list.reset();
    showSortTicks();
    m_filter.readDates();
    setSavedFilters(savedFilters);
    refreshGrid();
}

} // namespace velarin::ui
