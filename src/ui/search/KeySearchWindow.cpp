/*
 * A non-modal window over a KeySearch model. A four-column grid shows each criterion row: field,
 * key, inclusion mark and count. Two editable combo boxes below it edit the key of the current
 * row: one serves the analysis-key row and the other serves every other row. Clicks, typing and
 * validation go to KeySearch. After each change, refreshRows rewrites the grid from the model, and
 * refreshSearchLabels updates the size, the included keys and whether the selection may be shown.
 * A filter change in the list window or a click on the filter box reruns all rows. Showing the
 * selection hands it to the list window and hides this one.
 */
#include "ui/search/KeySearchWindow.h"

#include "core/ideas/IdeaWorkspace.h"
#include "core/keys/KeyCorrections.h"
#include "core/mainwindow/MainLayout.h"
#include "core/shell/Session.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/base/IdeaBase.h"
#include "ui/keys/DialogControls.h"
#include "ui/keys/KeyCorrectionDialog.h"
#include "ui/search/ListWindow.h"
#include "ui/shell/GridColumns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velarin::ui {

namespace {

// Twips are turned into pixels by MainLayout; the constants below are in twips.
constexpr int px(int twips) { return MainLayout::pixels(twips); }
constexpr int kInclusionTwips = 480;
constexpr int kFixedTwips = 740;

} // namespace

KeySearchWindow::KeySearchWindow(IdeaWorkspace& ws, ListWindow& list, bool completeMenus, QWidget* parent)
    : QDialog(parent), m_ws(ws), m_listWindow(list), m_search(ws.base(), list.selectionList(), ws.session().settings())
{
    setObjectName(QStringLiteral("fRech2"));
    setWindowTitle(QStringLiteral("Recherche sur clefs"));
    setModal(false);
    // The default corrector builds KeyCorrections afresh at each call, so it uses the base and
    // analyzer as they are then, with this window as the dialog's parent.
    correctKey = [this](const QString& key) {
        KeyCorrections corrections(m_ws.base(), m_ws.analyzer());
        return KeyCorrectionDialog::correctKey(key, corrections, m_ws.base().errors(), this);
    };
    // The clause is fetched from the list window each time the search asks for it, so it follows
    // later filter changes.
    m_search.filterClause = [&list] { return list.filter().clause(); };
    // Before a search, an idea open in the editor (non-empty id) is saved and stays in editing, so
    // the search sees its current content.
    m_search.beforeSearch = [this] {
        if (!m_ws.idea().id.isEmpty())
            m_ws.editor().saveAndKeepEditing(m_ws.idea().analysisAllowed);
    };
    // The model is loaded before the controls are built, because the grid takes its row count from
    // m_search.
    m_search.load(completeMenus);
    buildControls(completeMenus);
    connect(&list, &ListWindow::filterChanged, this, &KeySearchWindow::filterChanged);
    // The grid and labels are filled once here, after both the model and the controls exist.
    refreshRows();
    refreshSearchLabels();
}

void KeySearchWindow::buildControls(bool completeMenus)
{
    m_grid = named(new QTableWidget(m_search.rowCount(), 4, this), QStringLiteral("Grille"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_grid, &QTableWidget::cellClicked, this, &KeySearchWindow::clickCell);
    // The criterion, the key and the count share what the inclusion picture leaves.
    m_columns = new GridColumns(m_grid, {{0, 42}, {0, 42}, {kInclusionTwips, 0}, {0, 16}}, kFixedTwips);

    m_keyChooser = named(new QComboBox(this), QStringLiteral("ComboClef"));
    m_valueChooser = named(new QComboBox(this), QStringLiteral("ComboValeur"));
    for (QComboBox* chooser : {m_keyChooser, m_valueChooser}) {
        chooser->setEditable(true);
        // NoInsert keeps typed keys out of the choice list, so the list stays what chooserItems
        // gave.
        chooser->setInsertPolicy(QComboBox::NoInsert);
        // Both choosers start hidden; clickCell shows the one that the row needs.
        chooser->hide();
        // Only the person's typing resets the row, not the window's own setting of the text.
        connect(chooser->lineEdit(), &QLineEdit::textEdited, this, &KeySearchWindow::keyTyped);
        // Enter validates once (the chooser would also take it as a choice in its list).
        chooser->lineEdit()->installEventFilter(this);
        connect(chooser, &QComboBox::activated, this, &KeySearchWindow::validateKey);
    }
    m_validate = named(new QPushButton(QStringLiteral("&Valider"), this), QStringLiteral("CmdValider"));
    // The buttons are not auto-default, so Enter in a chooser does not press one; the event filter
    // handles Enter instead.
    m_validate->setAutoDefault(false);
    m_validate->hide();
    m_manage = named(new QPushButton(QStringLiteral("&Gérer"), this), QStringLiteral("CmdGerer"));
    m_manage->setAutoDefault(false);
    m_manage->hide();
    m_show = named(new QPushButton(QStringLiteral("&Afficher la sélection"), this), QStringLiteral("CmdAfficher"));
    m_show->setAutoDefault(false);
    auto* cancel = named(new QPushButton(QStringLiteral("&Annuler"), this), QStringLiteral("CmdAnnuler"));
    cancel->setAutoDefault(false);
    m_size = named(new QLabel(this), QStringLiteral("LabelTaille"));
    m_keys = named(new QLabel(this), QStringLiteral("LabelClefs"));
    m_withFilter = named(new QCheckBox(QStringLiteral("Avec &Filtre"), this), QStringLiteral("CheckFiltre"));
    m_withFilter->setEnabled(m_listWindow.filter().active());
    m_modifySql = named(new QCheckBox(QStringLiteral("&Modifier requête SQL"), this), QStringLiteral("CheckSql"));
    m_modifySql->setVisible(completeMenus);

    connect(m_validate, &QPushButton::clicked, this, &KeySearchWindow::validateKey);
    connect(m_manage, &QPushButton::clicked, this, &KeySearchWindow::manageKey);
    connect(m_show, &QPushButton::clicked, this, &KeySearchWindow::showSelectionInList);
    // Annuler only hides the window: the window and its search rows stay for the next openWindow.
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
    connect(m_withFilter, &QCheckBox::clicked, this, &KeySearchWindow::filterBoxClicked);
    // toggled also fires when the box is changed in code, so modifySql always follows the box.
    connect(m_modifySql, &QCheckBox::toggled, this, [this](bool on) { m_search.modifySql = on; });

    auto* choosers = new QHBoxLayout;
    choosers->addWidget(m_keyChooser, 1);
    choosers->addWidget(m_valueChooser, 1);
    choosers->addWidget(m_validate);
    choosers->addWidget(m_manage);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(m_withFilter);
    boxes->addWidget(m_modifySql);
    boxes->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_size);
    buttons->addStretch();
    buttons->addWidget(m_show);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(choosers);
    layout->addWidget(m_keys);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    resize(px(7200), px(4800));
}

void KeySearchWindow::openWindow()
{
    // showNormal restores a minimized window before it is raised and activated.
    showNormal();
    raise();
    activateWindow();
}

bool KeySearchWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the two choosers' line edits are taken; every other event goes on to
    // QDialog.
    if (event->type() == QEvent::KeyPress
        && (watched == m_keyChooser->lineEdit() || watched == m_valueChooser->lineEdit())) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            validateKey();
            // Returning true consumes Enter, so the combo box does not also act on it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void KeySearchWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Each time this window gains activation, an idea open in the workspace (non-empty id) is
    // saved first.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        saveCurrentIdea();
}

void KeySearchWindow::saveCurrentIdea()
{
    if (!m_ws.idea().id.isEmpty())
        m_ws.saver().saveIdea(m_ws.rows(), false, true, m_ws.idea().analysisAllowed);
}

QComboBox* KeySearchWindow::chooserInUse() const
{
    // The key chooser is read when it is visible or when row 0 is current; otherwise the value
    // chooser is read. Example: after a click on the non-analysis row 3, the key chooser is hidden
    // and the current row is 3, so the value chooser is read.
    return m_keyChooser->isVisible() || m_currentRow == 0 ? m_keyChooser : m_valueChooser;
}

void KeySearchWindow::clickCell(int row, int column)
{
    // The method is public, so rows outside the model are rejected before any state changes.
    if (row < 0 || row >= m_search.rowCount())
        return;
    const BusyGuard busy(m_ws.base().status(), {});
    m_currentRow = row;
    // The analysis-key row is the one whose criterion label reads "analyse" in any letter case;
    // that row uses the key chooser.
    const bool keyRow = m_search.row(row).criterion.label.toLower() == QStringLiteral("analyse");
    // All other rows share the value chooser. Moving to a different row empties it and forgets its
    // row, so it is refilled for the new criterion. Clicking the same row again keeps its items.
    if (!keyRow && row != m_valueChooserRow) {
        m_valueChooser->clear();
        m_valueChooserRow = -1;
    }
    QComboBox* chooser = keyRow ? m_keyChooser : m_valueChooser;
    (keyRow ? m_valueChooser : m_keyChooser)->hide();
    chooser->show();
    m_validate->show();
    // Columns 0 and 1 (criterion and key) start editing the key, column 2 flips the inclusion, and
    // column 3 only refreshes.
    if (column <= 1) {
        m_grid->selectRow(row);
        // The key chooser is filled only once. The value chooser is filled again after it was
        // cleared above.
        if (chooser->count() == 0)
            fillChooser(chooser, row);
        chooser->setEditText(m_search.row(row).key.trimmed());
        // Gérer is offered only on the analysis-key row.
        m_manage->setVisible(keyRow);
    } else if (column == 2) {
        m_search.toggleInclusion(row);
        refreshSearchLabels();
    }
    refreshRows();
}

void KeySearchWindow::fillChooser(QComboBox* chooser, int row)
{
    chooser->addItems(m_search.chooserItems(row));
    // No item is preselected, so the edit text set by clickCell keeps what the row holds.
    chooser->setCurrentIndex(-1);
    if (chooser == m_valueChooser)
        m_valueChooserRow = row;
}

void KeySearchWindow::keyTyped()
{
    // Typing before any row was clicked has no row to reset.
    if (m_currentRow < 0)
        return;
    // Only the row is passed here; the typed text itself is read later, at validation.
    m_search.editKey(m_currentRow);
    refreshRows();
    refreshSearchLabels();
}

void KeySearchWindow::validateKey()
{
    if (m_currentRow < 0)
        return;
    m_search.validateKey(m_currentRow, chooserInUse()->currentText());
    refreshRows();
    refreshSearchLabels();
}

void KeySearchWindow::manageKey()
{
    const QString key = m_keyChooser->currentText();
    // Nothing changes when no corrector is set, or when it reports the key as neither eliminated
    // nor replaced.
    if (!correctKey || !correctKey(key))
        return;
    // After a correction, the key's entry is removed from the list so that it cannot be picked
    // again. The entry is matched trimmed and ignoring letter case. The typed text stays in the
    // edit box.
    const int entry = m_keyChooser->findText(key.trimmed(), Qt::MatchFixedString);
    if (entry >= 0) {
        m_keyChooser->removeItem(entry);
        m_keyChooser->setEditText(key);
    }
}

void KeySearchWindow::showSelectionInList()
{
    // The list window takes the outcome and shows it; this window then hides and signals.
    m_listWindow.presentSelection(m_search.showSelection());
    hide();
    Q_EMIT selectionShown();
}

void KeySearchWindow::filterBoxClicked(bool checked)
{
    m_search.withFilter = checked;
    rerunAllRows();
}

void KeySearchWindow::filterChanged()
{
    // The box can be used only while the list's filter is active, and the rows are rerun whether
    // or not the box is checked.
    m_withFilter->setEnabled(m_listWindow.filter().active());
    rerunAllRows();
}

void KeySearchWindow::rerunAllRows()
{
    m_search.rerunAllRows();
    refreshRows();
    refreshSearchLabels();
}

void KeySearchWindow::refreshRows()
{
    const QIcon included = style()->standardIcon(QStyle::SP_DialogApplyButton);
    for (int r = 0; r < m_search.rowCount(); ++r) {
        const SearchRow& row = m_search.row(r);
        // Column 2 has no text: whether the row is included is shown by the icon and given as
        // accessible text.
        const QString cells[] = {row.criterion.field, row.key, QString(), row.countText};
        for (int c = 0; c < 4; ++c) {
            QTableWidgetItem* item = m_grid->item(r, c);
            // Items are created on the first refresh and reused afterwards, since the row count
            // was fixed at construction.
            if (!item) {
                item = new QTableWidgetItem;
                m_grid->setItem(r, c, item);
            }
            item->setText(cells[c]);
        }
        QTableWidgetItem* inclusion = m_grid->item(r, 2);
        inclusion->setIcon(row.included ? included : QIcon());
        inclusion->setData(Qt::AccessibleTextRole, row.included ? QStringLiteral("incluse") : QStringLiteral("non incluse"));
    }
    // Column widths are refitted after the texts change.
    m_columns->fit();
}

void KeySearchWindow::refreshSearchLabels()
{
    m_size->setText(m_search.selectionSizeText());
    m_keys->setText(m_search.includedKeysText());
    m_show->setEnabled(m_search.canShowSelection());
}

} // namespace velarin::ui
