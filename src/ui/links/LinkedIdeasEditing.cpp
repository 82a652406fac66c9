// The linked-ideas grid under the mouse: clicks ask for ideas or designate the
// link target, the editor above the grid changes a type or a label, and the
// highlighted row's link may be deleted.
#include "core/ideas/IdeaWorkspace.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/MainLoop.h"
#include "core/shell/Session.h"
#include "ui/links/LinkedIdeasWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace velarin::ui {

void LinkedIdeasWindow::hideEditor()
{
    m_editor->hide();
    // -1 marks "no cell in edit"; validateEdit reads that as nothing to store.
    m_editRow = m_editColumn = -1;
}

void LinkedIdeasWindow::clickRow(int row, Qt::KeyboardModifiers modifiers)
{
    // rowAt gives -1 below the last row, and an empty list still shows one blank grid row, so a
    // click on that row (0 with 0 links) stops here.
    if (row < 0 || row >= int(m_model.rows().size()))
        return;
    m_highlighted = row;
    m_grid->selectRow(row);
    const QString identifier = m_model.rows()[std::size_t(row)].ideaId();
    // A Ctrl+click only designates the target and never opens the idea.
    if (modifiers & Qt::ControlModifier)
        Q_EMIT linkTargetChosen(identifier);
    else if (m_ws.session().state.pendingRequest <= 15) // while the loop carries out a request, clicks wait
        Q_EMIT ideaRequested(Origin::Links, identifier);
}

void LinkedIdeasWindow::doubleClickCell(int row, int column)
{
    // The highlight is cleared before the range check, so a double click even below the rows
    // leaves nothing highlighted for deleteLink.
    m_grid->clearSelection();
    m_highlighted = -1;
    if (row < 0 || row >= int(m_model.rows().size()))
        return;
    // Only the type and label cells can be edited; a double click on the idea, length or title
    // cell does nothing more.
    if (column != LinkedIdeas::TypeColumn && column != LinkedIdeas::LabelColumn)
        return;
    m_editRow = row;
    m_editColumn = column;
    m_editorCaption->setText(column == LinkedIdeas::TypeColumn ? QStringLiteral("Type:") : QStringLiteral("Libellé:"));
    m_editorText->setText(m_grid->item(row, column)->text());
    m_editor->show();
    m_editorText->setFocus();
}

void LinkedIdeasWindow::validateEdit()
{
    // The cell is saved before hideEditor resets m_editRow and m_editColumn to -1.
    const int row = m_editRow;
    const int column = m_editColumn;
    hideEditor();
    // When the model refuses the edit, the grid keeps its old text.
    if (row < 0 || !m_model.editCell(row, column, m_editorText->text()))
        return;
    const LinkedIdeaRow& stored = m_model.rows()[std::size_t(row)];
    // The cell is written from the stored row, not from the editor, so the grid shows whatever the
    // model actually kept.
    m_grid->item(row, column)->setText(column == LinkedIdeas::TypeColumn ? stored.type : stored.label);
    if (column == LinkedIdeas::TypeColumn && m_types->findText(stored.type) < 0)
        m_types->insertItem(1, stored.type);
}

void LinkedIdeasWindow::deleteLink()
{
    const int row = m_highlighted;
    // Deleting needs a highlighted row, which comes from a single click; a double click clears it.
    if (row < 0 || row >= int(m_model.rows().size()))
        return;
    const QString question = QStringLiteral("Voulez-vous supprimer le lien avec l'idée ") + m_model.rows()[std::size_t(row)].ideaId()
        + QStringLiteral(" ?");
    if (m_ws.session().reporter().showMessage(question, Msg::YesNo | Msg::Question) != Msg::AnswerYes)
        return;
    // The editor is closed before the rows shift, because its saved row index would point to
    // another link afterwards.
    hideEditor();
    if (m_model.deleteRow(row))
        refreshGrid();
    // Once the deletion is confirmed the highlight is cleared, whether or not the model deleted
    // the row.
    m_highlighted = -1;
}

} // namespace velarin::ui
