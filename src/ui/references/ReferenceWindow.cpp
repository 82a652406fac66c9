/*
 * Ties the reference window to the shared CurrentReference: the window registers itself as the
 * reference's view, refreshes its editors when told that fields were shown or the edit state
 * changed, and passes each typed value back to the reference. Focus on a field selects it (1-based
 * in m_selected), locks the record and offers that field's value list in a floating combo box
 * placed under the editor. The edit commands act on the selected line edit and send any change of
 * its text through fieldTyped. Closing the window is refused while the reference cannot be saved.
 */
#include "ui/references/ReferenceWindow.h"

#include "ui/sql/TableChooser.h"

#include "core/shell/Legend.h"
#include "ui/shell/LegendLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollArea>
#include <QToolButton>

namespace velarin::ui {

ReferenceWindow::ReferenceWindow(CurrentReference& reference, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint
                              | Qt::WindowTitleHint),
      m_ref(reference), m_ownLegend(std::make_unique<Legend>())
{
    setObjectName(QStringLiteral("fBdBiblio"));
    setWindowTitle(QStringLiteral("Velarin: Table de références"));
    // The window starts with its own legend; setLegend later swaps in the program's legend, and
    // passing null there brings back this one.
    m_legend = m_ownLegend.get();
    // buildButtons must come before buildFieldBox, which adds the scroll box to
    // centralWidget()->layout(), the central widget and layout that buildButtons creates.
    buildButtons();
    buildMenus();
    buildFieldBox();
    m_legendPanel = new LegendLabel(this);
    setMouseTracking(true);
    // Registering as the view lets the reference call fieldsShown, editStateChanged and
    // captionChanged on this window; the destructor clears the pointer only if it still points
    // here.
    m_ref.view = this;
    if (m_ref.loaded())
        fieldsShown();
    // Runs after every build step because it touches m_readOnly, m_save, m_link and the three
    // reference actions.
    editStateChanged(m_ref.editing());
    updateEditMenu();
}

ReferenceWindow::~ReferenceWindow()
{
    if (m_ref.view == this)
        m_ref.view = nullptr;
}

void ReferenceWindow::setLegend(Legend* legend) { m_legend = legend ? legend : m_ownLegend.get(); }

bool ReferenceWindow::openOn(const QString& docRef)
{
    // The match ignores surrounding blanks and case, so " ab12 " and "AB12" count as the same
    // reference and nothing is reloaded; a blank docRef asks for a new reference.
    const bool same = m_ref.loaded() && docRef.trimmed().compare(m_ref.docRef(), Qt::CaseInsensitive) == 0;
    if (!same && !m_ref.changeReference(docRef.trimmed().isEmpty() ? CurrentReference::kNew : docRef))
        return false;
    showNormal();
    raise();
    activateWindow();
    return true;
}

void ReferenceWindow::hideReleased()
{
    m_ref.releaseReference();
    hide();
}

void ReferenceWindow::closeEvent(QCloseEvent* event)
{
    // When saveReference reports failure the close is ignored and the window stays open.
    if (m_ref.saveReference())
        event->accept();
    else
        event->ignore();
}

void ReferenceWindow::fieldsShown()
{
    // Editors are rebuilt only when their labels no longer match the form's field names, so
    // m_editors[i] below always lines up with form.field(i).
    if (!fieldsMatchForm())
        rebuildFields();
    // While m_showing is set, fieldTyped returns at once, so writing the record's own values into
    // the editors is not taken as an edit.
    m_showing = true;
    const ReferenceForm& form = m_ref.form();
    for (int i = 0; i < form.count(); ++i) {
        if (auto* box = qobject_cast<QCheckBox*>(m_editors[i]))
            box->setChecked(form.field(i).checked);
        else if (auto* line = qobject_cast<QLineEdit*>(m_editors[i]))
            line->setText(form.field(i).text);
    }
    // Keeps the value box's text in step with its field when that box is open.
    if (m_valueField >= 0 && m_valueField < form.count())
        m_values->setEditText(form.field(m_valueField).text);
    m_showing = false;
    captionChanged();
}

void ReferenceWindow::editStateChanged(bool editing)
{
    m_readOnly->setVisible(!editing);
    m_save->setVisible(editing);
    m_link->setVisible(editing);
    m_saveAction->setEnabled(editing);
    m_linkAction->setEnabled(editing && !m_ref.linkedToCurrentIdea());
    m_unlinkAction->setEnabled(editing && m_ref.canUnlink());
}

void ReferenceWindow::captionChanged()
{
    setWindowTitle(m_ref.caption());
    // A reference without an identifier shows ReferenceForm::kNull in the identifier panel.
    m_identifier->setText(m_ref.docRef().isEmpty() ? ReferenceForm::kNull : m_ref.docRef());
    m_link->setEnabled(!m_ref.linkedToCurrentIdea());
    m_linkAction->setEnabled(m_ref.editing() && !m_ref.linkedToCurrentIdea());
}

void ReferenceWindow::updateReferenceMenu()
{
    m_unlinkAction->setEnabled(m_ref.canUnlink());
}

QLineEdit* ReferenceWindow::selectedText() const
{
    // m_selected is 1-based: 0 means no field, and m_selected 3 maps to editor index 2; check
    // boxes and out-of-range numbers yield null.
    if (m_selected < 1 || m_selected > m_editors.size() || !m_ref.form().field(m_selected - 1).isText())
        return nullptr;
    return qobject_cast<QLineEdit*>(m_editors[m_selected - 1]);
}

void ReferenceWindow::updateEditMenu()
{
    QLineEdit* line = selectedText();
    const bool writable = line && m_ref.editing() && !m_ref.readOnly();
    const bool selection = line && line->hasSelectedText();
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    const bool text = clip && clip->hasText();
    // Indices follow the order of buildEditMenu: cut, copy, paste, paste with link, delete. Copy
    // needs only a selection; the others also need a writable field, and paste needs text on the
    // clipboard.
    m_editActions[0]->setEnabled(selection && writable);
    m_editActions[1]->setEnabled(selection);
    m_editActions[2]->setEnabled(text && writable);
    m_editActions[3]->setEnabled(false); // no program offers a link on the clipboard
    m_editActions[4]->setEnabled(selection && writable);
}

void ReferenceWindow::runEdit(void (*command)(QLineEdit*))
{
    QLineEdit* line = selectedText();
    if (!line)
        return;
    const QString before = line->text();
    command(line);
    // fieldTyped runs only when the command actually changed the text, so Copy never reaches the
    // reference.
    if (line->text() != before)
        fieldTyped(m_selected - 1, line->text());
}

void ReferenceWindow::fieldFocused(int field)
{
    m_selected = field + 1;
    m_ref.lockReference();
    offerValues(field);
}

void ReferenceWindow::fieldTyped(int field, const QString& text)
{
    if (m_showing)
        return;
    m_ref.fieldEdited(field, text);
    // The edit is recorded first; the record is locked afterwards only if editing has not already
    // begun.
    if (!m_ref.editing())
        m_ref.lockReference();
}

void ReferenceWindow::offerValues(int field)
{
    // Hiding first means a field without a list never leaves another field's box showing;
    // m_valueField is set only when a list exists.
    hideValues();
    const QStringList items = m_ref.valueList(field);
    if (items.isEmpty())
        return;
    m_valueField = field;
    m_values->clear();
    m_values->addItems(items);
    m_values->setEditText(m_ref.form().field(field).text);
    QWidget* editor = m_editors[field];
    // Places the box directly below the editor, in the panel's coordinates that both widgets
    // share.
    m_valueBox->setGeometry(editor->geometry().adjusted(0, 0, 0, 0).translated(0, editor->height()));
    m_valueBox->show();
    m_valueBox->raise();
}

void ReferenceWindow::hideValues()
{
    m_valueField = -1;
    if (m_valueBox)
        m_valueBox->hide();
}

void ReferenceWindow::applyValue(bool remember)
{
    const int field = m_valueField;
    if (field < 0)
        return;
    const QString value = m_values->currentText().trimmed();
    // setText does not emit textEdited, so the value reaches the reference through the explicit
    // fieldTyped call below.
    if (auto* line = qobject_cast<QLineEdit*>(m_editors[field]))
        line->setText(value);
    fieldTyped(field, value);
    // remember is true from the ✓ button and false when an item is picked in the list.
    if (remember)
        m_ref.rememberValue(field, value);
    hideValues();
}

void ReferenceWindow::runNew()
{
    // A new reference is started only once the current one has been saved.
    if (m_ref.saveReference())
        m_ref.changeReference(CurrentReference::kNew);
}

void ReferenceWindow::runSave()
{
    if (m_ref.loaded() && m_selected > 0)
        m_ref.fieldEdited(m_selected - 1, m_ref.form().field(m_selected - 1).text); // "&Enregistrer" forces a save
    m_ref.saveReference();
}

void ReferenceWindow::runLink()
{
    // The reference is saved only when the link succeeded.
    if (m_ref.linkIdea())
        m_ref.saveReference();
}

void ReferenceWindow::runDelete()
{
    if (m_ref.deleteReference())
        hide();
}

void ReferenceWindow::runLinkedIdeas()
{
    const QStringList ids = m_ref.linkedIdeas();
    // An empty result emits nothing, so the list window keeps its current selection.
    if (!ids.isEmpty())
        Q_EMIT linkedIdeasFound(ids);
}

void ReferenceWindow::runChooseTable()
{
    // The value box is hidden before a table change, which can replace the fields it belongs to; a
    // cancelled chooser returns no table and nothing changes.
    hideValues();
    if (const std::optional<QString> table = chooseTable(m_ref.userTables(), this))
        m_ref.changeTable(*table);
}

bool ReferenceWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // indexOf gives -1 for any watched object that is not a field editor, including non-widgets
    // (null).
    const int field = static_cast<int>(m_editors.indexOf(widget));
    if (event->type() == QEvent::FocusIn && field >= 0) {
        fieldFocused(field);
    } else if (event->type() == QEvent::MouseButtonPress && watched == m_readOnly) {
        m_ref.lockReference();
    } else if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        // Only widgets registered through button() have a legend; moving over any other filtered
        // widget hides it.
        if (m_legends.contains(widget))
            m_legend->show(m_legends.value(widget), widget->geometry(), m_legendPanel);
        else
            m_legend->hide();
        if (m_legend == m_ownLegend.get())
            m_legend->place(); // no loop places this one
    }
    // Every event is passed on, so the filter observes without consuming anything.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace velarin::ui
