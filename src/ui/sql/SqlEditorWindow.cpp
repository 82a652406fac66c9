/*
 * Runs the modal SQL editor over a QueryRunner given through Services. restore fills the box from
 * the runner's current text, or a stored base setting when it is empty. "&Continuer" copies the
 * box into the runner and runs it. "&Annuler" and the close box set the runner's dialogState to
 * cancelled. done always writes back the answer-sheet check box. The "&Edition" menu keeps one
 * saved text: SecondaryEditActions snapshots the box before each change it makes, and undo swaps
 * that snapshot with the box.
 */
#include "ui/sql/SqlEditorWindow.h"

#include "core/shell/AppSettings.h"
#include "core/shell/LeadingNumber.h"
#include "core/sql/QueryRunner.h"
#include "ui/mainwindow/SecondaryEditActions.h"
#include "ui/shell/WindowUtils.h"
#include "ui/sql/PlainBoxEditControl.h"
#include "ui/sql/SqlButtons.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velarin::ui {

namespace {
constexpr QStringView kGrid = u"Dynagrid";
constexpr QStringView kShowSheet = u"MontreTable";
} // namespace

// restore needs the widgets made by buildControls, so the order matters. The fixed size is set
// before centering so the dialog is centered at that size.
SqlEditorWindow::SqlEditorWindow(const Services& services, QWidget* parent) : QDialog(parent), m_s(services)
{
    setObjectName(QStringLiteral("fSQL"));
    setWindowTitle(QStringLiteral("Editeur de requête SQL"));
    buildControls();
    restore();
    resize(620, 360);
    centerForm(this);
}

void SqlEditorWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    // The box is created before buildEditMenu because the edit actions keep a reference to it.
    m_box = new QPlainTextEdit(this);
    buildEditMenu(bar);
    m_box->setObjectName(QStringLiteral("TexteSQL"));
    m_box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The filter moves the default button as the box gains or loses focus; see eventFilter.
    m_box->installEventFilter(this);
    layout->addWidget(m_box, 1);
    m_sheet = new QCheckBox(QStringLiteral("&Voir la feuille de réponse"), this);
    m_sheet->setObjectName(QStringLiteral("CheckFeuille"));
    layout->addWidget(m_sheet);
    auto* buttons = new QHBoxLayout;
    m_restart = namedButton(this, QStringLiteral("Recommencer"), "CmdRecommencer");
    m_cancel = namedButton(this, QStringLiteral("&Annuler"), "CmdAnnuler");
    m_continue = namedButton(this, QStringLiteral("&Continuer"), "CmdContinuer");
    buttons->addWidget(m_restart);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_continue);
    layout->addLayout(buttons);
    connect(m_restart, &QPushButton::clicked, this, &SqlEditorWindow::restart);
    connect(m_cancel, &QPushButton::clicked, this, &SqlEditorWindow::cancel);
    connect(m_continue, &QPushButton::clicked, this, &SqlEditorWindow::carryOn);
    // Connected before restore runs, so restore's setPlainText already triggers textChanged.
    connect(m_box, &QPlainTextEdit::textChanged, this, &SqlEditorWindow::textChanged);
}

void SqlEditorWindow::buildEditMenu(QWidget* bar)
{
    QMenu* menu = static_cast<QMenuBar*>(bar)->addMenu(QStringLiteral("&Edition"));
    menu->setObjectName(QStringLiteral("MnuEdition"));
    m_undo = menu->addAction(QStringLiteral("&Annuler"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_undo->setObjectName(QStringLiteral("MnuUndo"));
    connect(m_undo, &QAction::triggered, this, &SqlEditorWindow::undo);
    // Undo is enabled only once an edit action has saved a text to return to.
    connect(menu, &QMenu::aboutToShow, this, [this] { m_undo->setEnabled(m_hasUndo); });
    menu->addSeparator();
    auto* entries = new SecondaryEditActions(menu, std::make_unique<PlainBoxEditControl>(*m_box),
                                             SecondaryEditWindow::SqlEditor,
                                             {m_s.clipboard, m_s.ui, m_s.readOnly});
    // Runs before each change made through the edit actions. Typing in the box does not update the
    // snapshot.
    entries->beforeChange = [this] {
        m_undoText = m_box->toPlainText();
        m_hasUndo = true;
    };
}

QString SqlEditorWindow::statementSetting(const char* section) const
{
    return m_s.settings.readBaseSetting(QString::fromUtf8(section), u"SQLStatement", QString());
}

void SqlEditorWindow::restore()
{
    const QString current = m_s.runner.currentSql;
    // When the runner holds no text, the box starts from the "Dynagrid" section's stored
    // statement.
    m_box->setPlainText(current.isEmpty() ? statementSetting("Dynagrid") : current);
    // This runs after the textChanged fired by setPlainText, so it wins. With an empty runner
    // text, "&Continuer" stays disabled even if a stored statement was loaded, until the box is
    // edited.
    m_continue->setEnabled(!current.isEmpty());
    // done stores "-1" or "0", so any nonzero leading number reads back as checked.
    m_sheet->setChecked(leadingNumber(m_s.settings.readBaseSetting(kGrid, kShowSheet, QStringLiteral("0"))) != 0);
    m_continue->setDefault(true);
}

// Any text, even white space only, enables "&Continuer".
void SqlEditorWindow::textChanged() { m_continue->setEnabled(!m_box->toPlainText().isEmpty()); }

bool SqlEditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Enter starts a new line in the box; outside it, Enter is "&Continuer".
    if (watched == m_box && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        m_continue->setDefault(event->type() == QEvent::FocusOut);
    return QDialog::eventFilter(watched, event);
}

void SqlEditorWindow::restart()
{
    const QString current = m_s.runner.currentSql;
    // "Recommencer" reloads the runner's text, or the "Données" section's stored statement when
    // there is none.
    m_box->setPlainText(current.isEmpty() ? statementSetting("Données") : current);
}

void SqlEditorWindow::cancel()
{
    // accept then reaches done with Accepted, so this cancelled state is not overwritten.
    m_s.runner.dialogState = QueryRunner::kCancelled;
    accept();
}

void SqlEditorWindow::carryOn()
{
    m_s.runner.currentSql = m_box->toPlainText();
    // The editor is out of sight while the query runs and its results are shown, and only closes
    // afterwards.
    hide();
    m_s.runner.runQueryText(m_s.list, m_sheet->isChecked());
    accept();
}

void SqlEditorWindow::done(int result)
{
    // Rejected comes from the close box or Escape, not from the buttons, which all accept.
    if (result == QDialog::Rejected)
        m_s.runner.dialogState = QueryRunner::kCancelled;
    m_s.settings.writeBaseSetting(kGrid, kShowSheet, m_sheet->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"));
    QDialog::done(result);
}

void SqlEditorWindow::undo()
{
    // The box and the undo text change places: a second undo redoes.
    const QString shown = m_box->toPlainText();
    m_box->setPlainText(m_undoText);
    m_undoText = shown;
}

} // namespace velarin::ui
