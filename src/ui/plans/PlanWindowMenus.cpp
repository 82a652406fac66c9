// The plan window's menus: "&Plan", "&Voir" and "&Edition".
#include "core/plans/PlanFiles.h"
#include "ui/plans/PlanWindow.h"

#include "ui/shell/WindowUtils.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace velarin::ui {

namespace {

using C = PlanWindowCommand;

// Adds a menu to the bar with the caption given and names it for lookup.
QMenu* addMenu(QMenuBar* bar, const char* name, const QString& caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

QKeySequence keys(QKeyCombination combination) { return QKeySequence(combination); }

} // namespace

// Stores the entry at the command's index in m_actions, so m_actions needs a slot for every
// command. A second entry with the same command replaces the first in that slot, though both still
// run the command.
QAction* PlanWindow::addEntry(QMenu* menu, const char* name, const QString& caption,
                              PlanWindowCommand command, const QKeySequence& shortcut)
{
    QAction* entry = addMenuEntry(menu, name, caption, shortcut);
    m_actions[int(command)] = entry;
    connect(entry, &QAction::triggered, this, [this, command] { run(command); });
    return entry;
}

void PlanWindow::buildMenus()
{
    QMenu* plan = addMenu(menuBar(), "MnuPlan", QStringLiteral("&Plan"));
    addEntry(plan, "MnuPlanNew", QStringLiteral("&Nouveau"), C::New);
    addEntry(plan, "MnuPlanOpen", QStringLiteral("&Ouvrir ..."), C::Open, keys(Qt::CTRL | Qt::Key_F12));
    addEntry(plan, "MnuPlanSave", QStringLiteral("&Enregistrer"), C::Save, keys(Qt::SHIFT | Qt::Key_F12));
    addEntry(plan, "MnuPlanSaveAs", QStringLiteral("Enregistrer &Sous ..."), C::SaveAs, keys(Qt::Key_F12));
    addEntry(plan, "MnuPlanClose", QStringLiteral("&Fermer"), C::Close);
    plan->addSeparator();
    // The expansion submenu is created empty here; refreshRecentEntries enables it only once it
    // holds actions.
    m_expansionMenu = plan->addMenu(QStringLiteral("E&xpansion du texte"));
    m_expansionMenu->setObjectName(QStringLiteral("MnuPlanExpansion"));
    addEntry(plan, "MnuPlanSend", QStringLiteral("Envoyer le &texte"), C::SendText,
             keys(Qt::CTRL | Qt::Key_T));
    addEntry(plan, "MnuPlanSendTo", QStringLiteral("Envoyer le texte &à ..."), C::SendTextTo);
    plan->addSeparator();
    // Index i gives object name "Files" + i, caption "&(i+1) " and command Recent1 + i. For i = 2
    // that is "Files2", "&3 " and Recent3, so kShown must not exceed the four Recent commands.
    for (int i = 0; i < RecentPlans::kShown; ++i) {
        const QByteArray name = "Files" + QByteArray::number(i);
        addEntry(plan, name.constData(), QStringLiteral("&%1 ").arg(i + 1), C(int(C::Recent1) + i));
    }
    // The captions are refreshed each time the menu opens, and once now so the entries have text
    // before the first opening.
    connect(plan, &QMenu::aboutToShow, this, &PlanWindow::refreshRecentEntries);
    refreshRecentEntries();

    QMenu* view = addMenu(menuBar(), "MnuVoir", QStringLiteral("&Voir"));
    addEntry(view, "MnuExpand", QStringLiteral("&Expanser"), C::Expand);
    addEntry(view, "MnuCompress", QStringLiteral("&Comprimer"), C::Compress);
    addEntry(view, "MnuExpandAll", QStringLiteral("Tout e&xpanser"), C::ExpandAll);
    addEntry(view, "MnuCompressAll", QStringLiteral("Tout co&mprimer"), C::CompressAll);

    m_editMenu = addMenu(menuBar(), "MnuEdition", QStringLiteral("&Edition"));
    QMenu* e = m_editMenu;
    addEntry(e, "MnuInsertNew", QStringLiteral("Insérer &Nouvelle"), C::InsertNew, keys(Qt::CTRL | Qt::Key_N));
    addEntry(e, "MnuInsertIdea", QStringLiteral("Insérer &Idée"), C::InsertIdea, keys(Qt::CTRL | Qt::Key_I));
    addEntry(e, "MnuInsertList", QStringLiteral("Insérer &Liste"), C::InsertList, keys(Qt::CTRL | Qt::Key_L));
    e->addSeparator();
    addEntry(e, "MnuCut", QStringLiteral("&Couper"), C::Cut, keys(Qt::CTRL | Qt::Key_X));
    addEntry(e, "MnuCopy", QStringLiteral("Copi&er"), C::Copy, keys(Qt::CTRL | Qt::Key_C));
    addEntry(e, "MnuPaste", QStringLiteral("C&oller"), C::Paste, keys(Qt::CTRL | Qt::Key_V));
    addEntry(e, "MnuDelete", QStringLiteral("E&ffacer"), C::Delete, keys(Qt::Key_Delete));
    QMenu* move = e->addMenu(QStringLiteral("&Déplacer"));
    move->setObjectName(QStringLiteral("MnuMove"));
    addEntry(move, "MnuMoveUp", QStringLiteral("&Haut"), C::MoveUp, keys(Qt::CTRL | Qt::Key_H));
    addEntry(move, "MnuMoveDown", QStringLiteral("&Bas"), C::MoveDown, keys(Qt::CTRL | Qt::Key_B));
    addEntry(move, "MnuMoveRight", QStringLiteral("&Droite"), C::MoveRight, keys(Qt::CTRL | Qt::Key_D));
    addEntry(move, "MnuMoveLeft", QStringLiteral("&Gauche"), C::MoveLeft, keys(Qt::CTRL | Qt::Key_G));
}

// captions.value(i) returns an empty string past the end of the list, so entries beyond the known
// recent plans get empty text.
void PlanWindow::refreshRecentEntries()
{
    const QStringList captions = m_files.recentCaptions();
    for (int i = 0; i < RecentPlans::kShown; ++i)
        m_actions[int(C::Recent1) + i]->setText(captions.value(i));
    m_expansionMenu->menuAction()->setEnabled(!m_expansionMenu->actions().isEmpty());
}

} // namespace velarin::ui
