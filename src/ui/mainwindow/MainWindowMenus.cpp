// The main window's menu tree.  Entries carry the names the program has always
// given them; the commands of parts that are not built yet stay disabled.
#include "ui/mainwindow/MainWindow.h"

#include "ui/shell/WindowUtils.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace velarin::ui {

namespace {

using C = MainCommand;

// Commands that work as soon as the window exists.
const C kBuiltCommands[] = {
    C::Directory, C::Quit, C::AutoSave, C::AutoAnalysis, C::MenuSet, C::Undo, C::Cut, C::Copy,
    C::Paste, C::PasteLink, C::Erase, C::SelectAll, C::FormatCharacter, C::ParagraphNormal,
    C::ParagraphIndented, C::ParagraphBullet, C::ParagraphLeft, C::ParagraphCenter,
    C::ParagraphRight, C::Colour, C::ButtonBar,
};

// Adds a top-level menu to bar and gives it name as its object name, so each menu has a fixed
// identifier that does not depend on its French caption or its ampersand mnemonic.
QMenu* addMenu(QMenuBar* bar, const char* name, const QString& caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

// Wraps a key combination such as Qt::CTRL | Qt::Key_N in a QKeySequence, which keeps the shortcut
// arguments of the entry calls short.
QKeySequence keys(QKeyCombination combination) { return QKeySequence(combination); }

// Entries that bear a tick.
bool isTickable(C command)
{
    // Six commands are checkable. The set must include every entry that later calls
    // setChecked(true), because addEntry sets checkability from it first and a non-checkable
    // QAction ignores setChecked. WaitToPrint and ShowAllObjects start unticked, and the other
    // four are ticked as they are built.
    switch (command) {
    case C::WaitToPrint:
    case C::AutoSave:
    case C::AutoAnalysis:
    case C::ShowAllObjects:
    case C::LocalObjectsOnly:
    case C::PlayObject:
        return true;
    default:
        return false;
    }
}

} // namespace

// Each entry is stored in m_actions under its command's number and also carries that number in its
// data, so a second entry for the same command would replace the first in m_actions. Triggering
// calls runCommand with the command captured by value, so one slot serves every entry.
QAction* MainWindow::addEntry(QMenu* menu, const char* name, const QString& caption,
                              MainCommand command, const QKeySequence& shortcut)
{
    QAction* entry = addMenuEntry(menu, name, caption, shortcut);
    m_actions[int(command)] = entry;
    entry->setData(int(command));
    entry->setCheckable(isTickable(command));
    connect(entry, &QAction::triggered, this, [this, command] { runCommand(command); });
    return entry;
}

// The four builders fill m_actions first. Only then are the commands in kBuiltCommands marked in
// m_available, and refreshEnabling runs last, once for each command number from 0 up to C::Count -
// 1, after every entry and mark is in place.
void MainWindow::buildMenus()
{
    buildIdeaMenu();
    buildEditMenu();
    buildSelectionMenu();
    buildOtherMenus();
    for (C command : kBuiltCommands)
        m_available[int(command)] = true;
    for (int c = 0; c < int(C::Count); ++c)
        refreshEnabling(MainCommand(c));
}

void MainWindow::buildIdeaMenu()
{
    QMenu* m = addMenu(menuBar(), "MnuIdee", QStringLiteral("&Idée"));
    // ideaMenuOpening runs each time the menu is about to appear, before the person can pick an
    // entry.
    connect(m, &QMenu::aboutToShow, this, &MainWindow::ideaMenuOpening);
    addEntry(m, "MnuIdeasRepert", QStringLiteral("&Répertoire ..."), C::Directory);
    m->addSeparator();
    // The F12 family splits by modifier: F12 sends the text, Ctrl+F12 sends it to a chosen target,
    // and Ctrl+Shift+F12 prints.
    addEntry(m, "MnuIdeasNew", QStringLiteral("&Nouvelle"), C::NewIdea, keys(Qt::CTRL | Qt::Key_N));
    addEntry(m, "MnuIdeaReach", QStringLiteral("&Atteindre ..."), C::ReachIdea, keys(Qt::Key_F5));
    addEntry(m, "MnuIdeaSave", QStringLiteral("&Enregistrer"), C::SaveIdea, keys(Qt::CTRL | Qt::Key_S));
    addEntry(m, "MnuIdeaSuppr", QStringLiteral("S&upprimer"), C::DeleteIdea);
    m->addSeparator();
    addEntry(m, "MnuIdeaPrint", QStringLiteral("Im&primer ..."), C::Print,
             keys(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    addEntry(m, "MnuIdeaPrintSetup", QStringLiteral("&Configurer l'imprimante ..."), C::PrinterSetup);
    addEntry(m, "MnuIdeaPrintWait", QStringLiteral("Attendre pour &Imprimer"), C::WaitToPrint);
    m->addSeparator();
    addEntry(m, "MnuIdeaAuto", QStringLiteral("Enregistrement auto"), C::AutoSave)->setChecked(true);
    addEntry(m, "MnuAnalysAuto", QStringLiteral("Analyse Auto"), C::AutoAnalysis)->setChecked(true);
    addEntry(m, "MnuMenus", QStringLiteral("&Menus simplifiés"), C::MenuSet);
    addEntry(m, "MnuConfig", QStringLiteral("Editer la configuration... "), C::EditConfiguration);
    addEntry(m, "MnuRestore", QStringLiteral("Restaurer une sauvegarde..."), C::RestoreBackup);
    m->addSeparator();
    addEntry(m, "MnuSendText", QStringLiteral("&Envoyer le texte"), C::SendText, keys(Qt::Key_F12));
    addEntry(m, "MnuSendTextTo", QStringLiteral("Envoyer le texte &à ..."), C::SendTextTo,
             keys(Qt::CTRL | Qt::Key_F12));
    // The separator before the DDE entry is the only separator in these menus that is kept in a
    // member.
    m_ddeSeparator = m->addSeparator();
    addEntry(m, "MnuDdeServer", QStringLiteral("Montrer serveur DDE"), C::ShowDdeServer);
    m->addSeparator();
    addEntry(m, "MnuQuit", QStringLiteral("&Quitter Velarin"), C::Quit);
}

void MainWindow::buildEditMenu()
{
    // The chained assignment also keeps the menu in m_editMenu.
    QMenu* m = m_editMenu = addMenu(menuBar(), "MnuEdition", QStringLiteral("&Edition"));
    // The Undo caption comes from TextUndo::kCaption rather than from a literal here.
    addEntry(m, "MnuUndo", TextUndo::kCaption, C::Undo, keys(Qt::CTRL | Qt::Key_Z));
    m->addSeparator();
    addEntry(m, "MnuCut", QStringLiteral("&Couper"), C::Cut, keys(Qt::CTRL | Qt::Key_X));
    addEntry(m, "MnuCopy", QStringLiteral("Co&pier"), C::Copy, keys(Qt::CTRL | Qt::Key_C));
    addEntry(m, "MnuPaste", QStringLiteral("C&oller"), C::Paste, keys(Qt::CTRL | Qt::Key_V));
    addEntry(m, "MnuPasteLink", QStringLiteral("Co&ller avec liaison"), C::PasteLink);
    addEntry(m, "MnuErase", QStringLiteral("E&ffacer"), C::Erase, keys(Qt::Key_Delete));
    addEntry(m, "MnuSelectAll", QStringLiteral("Sélectionner &tout"), C::SelectAll);
    m->addSeparator();
    addEntry(m, "MnuReplace", QStringLiteral("R&emplacer"), C::Replace, keys(Qt::CTRL | Qt::Key_R));
    m->addSeparator();
    // Ctrl+I, Ctrl+D and Ctrl+A go to copying an idea, pasting an idea and pasting with splitting.
    // Ctrl+A therefore does not select all, and "Sélectionner tout" has no shortcut.
    addEntry(m, "MnuCopyIdea", QStringLiteral("Copier l'&idée"), C::CopyIdea, keys(Qt::CTRL | Qt::Key_I));
    addEntry(m, "MnuPasteIdea", QStringLiteral("Coller l'i&dée"), C::PasteIdea, keys(Qt::CTRL | Qt::Key_D));
    addEntry(m, "MnuPasteSplit", QStringLiteral("Coller en décompo&sant"), C::PasteSplitting,
             keys(Qt::CTRL | Qt::Key_A));
    m->addSeparator();
    // Format goes last, below the separator, and buildFormatMenu connects its opening handler.
    buildFormatMenu(m);
    // updateEditMenu is connected only after all entries and the Format submenu exist, and it runs
    // each time Edition opens.
    connect(m, &QMenu::aboutToShow, this, &MainWindow::updateEditMenu);
}

void MainWindow::buildFormatMenu(QMenu* edit)
{
    // QMenu::addMenu creates this submenu directly, so its object name is set here; the addMenu
    // helper only adds top-level menus to a menu bar.
    QMenu* m = m_formatMenu = edit->addMenu(QStringLiteral("Forma&t"));
    m->setObjectName(QStringLiteral("MnuFormat"));
    addEntry(m, "MnuCharacter", QStringLiteral("&Caractère..."), C::FormatCharacter);
    // Paragraph is a third level of menu, nested inside Format.
    QMenu* p = m->addMenu(QStringLiteral("&Paragraphe..."));
    p->setObjectName(QStringLiteral("MnuParagraph"));
    addEntry(p, "MnuParaNormal", QStringLiteral("&Normal"), C::ParagraphNormal);
    addEntry(p, "MnuParaIndent", QStringLiteral("&Indenté"), C::ParagraphIndented);
    addEntry(p, "MnuParaBullet", QStringLiteral("&Puce"), C::ParagraphBullet);
    p->addSeparator();
    addEntry(p, "MnuParaLeft", QStringLiteral("&Aligné à gauche"), C::ParagraphLeft);
    addEntry(p, "MnuParaCenter", QStringLiteral("&Centré"), C::ParagraphCenter);
    addEntry(p, "MnuParaRight", QStringLiteral("Aligné à &droite"), C::ParagraphRight);
    addEntry(m, "MnuColor", QStringLiteral("C&ouleur..."), C::Colour);
    connect(m, &QMenu::aboutToShow, this, &MainWindow::updateFormatMenu);
}

void MainWindow::buildSelectionMenu()
{
    QMenu* m = addMenu(menuBar(), "MnuSelection", QStringLiteral("&Sélection"));
    addEntry(m, "MnuSelKeys", QStringLiteral("Cl&efs..."), C::Keys, keys(Qt::CTRL | Qt::Key_E));
    addEntry(m, "MnuSelRef", QStringLiteral("Ré&férence..."), C::Reference, keys(Qt::CTRL | Qt::Key_F));
    addEntry(m, "MnuSelPlan", QStringLiteral("&Plan..."), C::Plan, keys(Qt::CTRL | Qt::Key_P));
    addEntry(m, "MnuSelList", QStringLiteral("Recherches et &liste..."), C::IdeaList,
             keys(Qt::CTRL | Qt::Key_L));
    addEntry(m, "MnuSelSimilar", QStringLiteral("&Semblables à l'idée courante..."), C::Similar,
             keys(Qt::CTRL | Qt::Key_U));
    addEntry(m, "MnuSelSimilarCopy", QStringLiteral("Semblables à la &Copie..."), C::SimilarToCopy,
             keys(Qt::CTRL | Qt::Key_W));
    m->addSeparator();
    // This entry has a parenthesised placeholder caption, and its object name lacks the "Mnu"
    // prefix, like "Action" below.
    addEntry(m, "Selection", QStringLiteral("(Pas de requête de sélection)"), C::SelectionQuery);
}

void MainWindow::buildOtherMenus()
{
    QMenu* o = addMenu(menuBar(), "MnuObjet", QStringLiteral("&Objet"));
    addEntry(o, "MnuObjLink", QStringLiteral("&Lier"), C::ObjectLink);
    addEntry(o, "MnuObjUnlink", QStringLiteral("&Délier"), C::ObjectUnlink);
    o->addSeparator();
    addEntry(o, "MnuObjShowAll", QStringLiteral("Afficher &Tous les objets"), C::ShowAllObjects);
    addEntry(o, "MnuObjLocal", QStringLiteral("&N'afficher que les objets locaux"),
             C::LocalObjectsOnly)->setChecked(true);
    addEntry(o, "MnuObjPlay", QStringLiteral("&Jouer"), C::PlayObject)->setChecked(true);

    // The chained assignment keeps Exchanges in a member, as with Edition, Format and Action;
    // Idea, Selection, Object and Help are not kept.
    QMenu* e = m_exchangesMenu = addMenu(menuBar(), "MnuEchanges", QStringLiteral("E&changes"));
    addEntry(e, "MnuExchFile", QStringLiteral("&Fichier d'échanges..."), C::ExchangeFile);
    e->addSeparator();
    // The caption keeps its trailing spaces as written.
    addEntry(e, "MnuExport", QStringLiteral("E&xporter         "), C::Export, keys(Qt::SHIFT | Qt::Key_F8));
    addEntry(e, "MnuSqlReqExp", QStringLiteral("(Pas de requête d'exportation)"), C::ExportQuery);
    e->addSeparator();
    addEntry(e, "MnuImport", QStringLiteral("I&mporter"), C::Import, keys(Qt::SHIFT | Qt::Key_F9));
    addEntry(e, "MnuSqlReqImp", QStringLiteral("(Pas de requête d'importation)"), C::ImportQuery);
    // F9 with Shift imports, with Ctrl selects new ideas, and with Ctrl+Shift selects updates;
    // Shift+F8 exports.
    addEntry(e, "MnuSelectNew", QStringLiteral("Sélectionner &nouvelles"), C::SelectNew,
             keys(Qt::CTRL | Qt::Key_F9));
    addEntry(e, "MnuSelectUpdates", QStringLiteral("Sélectionner mises à &jour"), C::SelectUpdates,
             keys(Qt::CTRL | Qt::SHIFT | Qt::Key_F9));
    e->addSeparator();
    addEntry(e, "MnuResetImport", QStringLiteral("&Réinitialiser les listes d'importation"),
             C::ResetImportLists);

    QMenu* a = m_actionMenu = addMenu(menuBar(), "MnuAction", QStringLiteral("&Action"));
    addEntry(a, "MnuCompact", QStringLiteral("&Compacter la base d'idées"), C::Compact);
    addEntry(a, "MnuRepair", QStringLiteral("&Réparer la base d'idées"), C::Repair);
    a->addSeparator();
    addEntry(a, "MnuLinkAllRefs", QStringLiteral("&Lier toutes les références"), C::LinkAllReferences);
    a->addSeparator();
    addEntry(a, "Action", QStringLiteral("(Pas de requête d'action)"), C::ActionQuery);

    // Help comes last, with "&?" as its caption.
    QMenu* h = addMenu(menuBar(), "MnuAide", QStringLiteral("&?"));
    addEntry(h, "MnuHelpIndex", QStringLiteral("&Index de l'aide..."), C::HelpIndex);
    addEntry(h, "MnuHelpSearch", QStringLiteral("&Rechercher de l'aide sur..."), C::HelpSearch);
    h->addSeparator();
    addEntry(h, "MnuTechInfo", QStringLiteral("In&formations techniques..."), C::TechnicalInfo);
}

} // namespace velarin::ui
