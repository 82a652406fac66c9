/*
 * A modal dialog over a ConfigEditor. Choosing a configuration lists its variables, and choosing a
 * variable shows its value. Leaving the value box or closing the window hands the text back to the
 * editor, which asks about a changed value. m_showing separates filling the box from typing, so
 * only typing marks the value edited; m_asking stops a question that is already open from being
 * started again. The window's own Edition menu works out which of its six entries apply each time
 * it opens or a shortcut fires.
 */
#include "ui/config/ConfigWindow.h"

#include "core/mainwindow/EditCommand.h"
#include "core/mainwindow/SecondaryEditMenu.h"
#include "core/shell/Interaction.h"
#include "ui/shell/WindowUtils.h"
#include "ui/sql/PlainBoxEditControl.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velarin::ui {

ConfigWindow::ConfigWindow(IdeaBase& base, Interaction& ui, EditClipboard& clipboard, QWidget* parent)
    : QDialog(parent), m_editor(base), m_ui(ui), m_clipboard(clipboard)
{
    setObjectName(QStringLiteral("fConfig"));
    setWindowTitle(QStringLiteral("Editeur de configuration"));
    setModal(true);
    buildControls();
    // In a read-only base nothing can be stored: the box only shows.
    m_value->setReadOnly(!m_editor.mayChange());
    m_rebuild->setEnabled(m_editor.mayChange());
    m_configuration->addItems(ConfigEditor::configurations());
    m_configuration->setCurrentIndex(0);
    // Called explicitly so the variable list matches the first configuration, whether or not
    // filling the combo box already emitted currentTextChanged.
    listVariables();
}

void ConfigWindow::buildControls()
{
    auto* menuBar = new QMenuBar(this);
    buildEditMenu(menuBar->addMenu(QStringLiteral("&Edition")));
    m_configuration = new QComboBox(this);
    m_configuration->setObjectName(QStringLiteral("ComboConfig"));
    // The combo box is editable, so a name that is not in the list can be typed. listVariables and
    // the editor receive that text as it stands.
    m_configuration->setEditable(true);
    m_configuration->setMinimumContentsLength(14);
    m_variable = new QComboBox(this);
    m_variable->setObjectName(QStringLiteral("ComboVariable"));
    m_variable->setMinimumContentsLength(24);
    m_rebuild = new QPushButton(QStringLiteral("Réinitialiser"), this);
    m_rebuild->setObjectName(QStringLiteral("CmdReinit"));
    m_rebuild->setAutoDefault(false);
    m_continue = new QPushButton(QStringLiteral("&Continuer"), this);
    m_continue->setObjectName(QStringLiteral("CmdContinuer"));
    m_value = new QPlainTextEdit(this);
    m_value->setObjectName(QStringLiteral("Valeur"));
    m_value->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The filter reports the box losing focus, which triggers the question about a changed value.
    m_value->installEventFilter(this);

    auto* row = new QHBoxLayout;
    row->addWidget(m_configuration);
    row->addWidget(m_variable, 1);
    row->addWidget(m_rebuild);
    row->addWidget(m_continue);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(row);
    layout->addWidget(m_value, 1);
    resize(640, 360);

    connect(m_configuration, &QComboBox::currentTextChanged, this, &ConfigWindow::listVariables);
    connect(m_variable, &QComboBox::textActivated, this, &ConfigWindow::showVariable);
    connect(m_rebuild, &QPushButton::clicked, this, &ConfigWindow::rebuildKeyLists);
    connect(m_continue, &QPushButton::clicked, this, &QDialog::accept);
    // textChanged also fires on setPlainText. m_showing keeps a programmatic fill from counting as
    // an edit.
    connect(m_value, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            m_editor.valueEdited();
    });
}

void ConfigWindow::buildEditMenu(QMenu* menu)
{
    // The position i is also the command number given to EditCommand::run and the index into
    // secondaryEditMenu's result. "Coller avec Liaison" and "Tout sélectionner" have no shortcut.
    const char* captions[] = {"&Couper", "Co&pier", "Co&ller", "Coller avec &Liaison", "E&ffacer",
                              "To&ut sélectionner"};
    const QKeySequence shortcuts[] = {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste, {},
                                      QKeySequence(Qt::Key_Delete), {}};
    for (int i = 0; i < 6; ++i) {
        const QByteArray name = "MnuEdit" + QByteArray::number(i);
        m_edit[i] = addMenuEntry(menu, name.constData(), QString::fromUtf8(captions[i]), shortcuts[i]);
        // The shortcuts act only while the focus is inside this dialog.
        m_edit[i]->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(m_edit[i], &QAction::triggered, this, [this, i] { runEditCommand(i); });
    }
    connect(menu, &QMenu::aboutToShow, this, &ConfigWindow::updateEditMenu);
}

void ConfigWindow::updateEditMenu()
{
    const ClipboardContent clip = m_clipboard.content();
    SecondaryEditInputs in;
    in.selectionEmpty = !m_value->textCursor().hasSelection();
    in.textEmpty = m_value->document()->isEmpty();
    in.clipboardHasText = !clip.text.isEmpty();
    in.clipboardHasLink = !clip.link.isEmpty();
    // In a base that cannot be changed, the entries that alter the box are governed by this flag.
    in.readOnly = !m_editor.mayChange();
    const std::array<bool, 6> enabled = secondaryEditMenu(in);
    for (int i = 0; i < 6; ++i)
        m_edit[i]->setEnabled(enabled[i]);
}

void ConfigWindow::runEditCommand(int command)
{
    updateEditMenu(); // a shortcut reaches the entry without the menu opening
    // A disabled entry does nothing, e.g. Cut pressed with no selection.
    if (!m_edit[command]->isEnabled())
        return;
    PlainBoxEditControl control(*m_value);
    // kSizeLimit (4000000) is passed as a limit for the command.
    EditCommand::run(control, m_clipboard, command, kSizeLimit, m_ui);
}

void ConfigWindow::listVariables()
{
    m_variable->clear();
    m_variable->addItems(m_editor.listVariables(m_configuration->currentText()));
    // Index -1 leaves no variable chosen, so showVariable asks the editor with an empty variable
    // name.
    m_variable->setCurrentIndex(-1);
    showVariable(); // no variable chosen: no value
}

void ConfigWindow::showVariable()
{
    m_showing = true;
    m_value->setPlainText(m_editor.chooseVariable(m_configuration->currentText(), m_variable->currentText()));
    m_showing = false;
    // Without a variable the box has nothing to show nor to store.
    m_value->setEnabled(m_variable->currentIndex() >= 0);
}

void ConfigWindow::leaveValueBox()
{
    if (m_asking)
        return; // the question itself takes the focus from the box
    // The flag is raised around the call, so the focus loss caused by the question cannot re-enter
    // here.
    m_asking = true;
    m_editor.leaveValueBox(m_configuration->currentText(), m_variable->currentText(), m_value->toPlainText());
    m_asking = false;
}

void ConfigWindow::rebuildKeyLists()
{
    const std::optional<QStringList> written = m_editor.rebuildKeyLists();
    // An empty optional means nothing was written. Only that fact is used, not the returned list.
    if (!written)
        return;
    // The lists are those of "STD": the window shows them.
    const QSignalBlocker quiet(m_configuration);
    m_configuration->setCurrentText(ConfigEditor::kKeySection);
    listVariables();
}

bool ConfigWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Opening the "&Edition" menu does not leave the box.
    if (watched == m_value && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        leaveValueBox();
    // The event is still passed on, so the box handles its focus change as usual.
    return QDialog::eventFilter(watched, event);
}

// Closing the window leaves the value box too: a changed value is asked about.
void ConfigWindow::done(int result)
{
    // When a question is already open, closing skips asking again and goes straight to
    // QDialog::done.
    if (!m_asking) {
        m_asking = true;
        m_editor.closing(m_configuration->currentText(), m_variable->currentText(), m_value->toPlainText());
        m_asking = false;
    }
    QDialog::done(result);
}

} // namespace velarin::ui
