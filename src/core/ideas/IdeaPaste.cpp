/*
 * Pastes an idea from the clipboard into the base. readClipboard decodes the private form, or the
 * plain text when there is none. fitsTheWindow cuts the idea to the box limits once the person
 * agrees. paste then saves the current idea and either loads the idea of the same identifier after
 * a replace question, or creates a locked new row that takes the pasted identifier. fill writes
 * the title, text, key list and class values into the current idea and marks it modified, so the
 * next save stores them.
 */
#include "core/ideas/IdeaPaste.h"

#include "core/ideas/IdeaLimits.h"
#include "core/ideas/IdeaWorkspace.h"
#include "core/mainwindow/EditCommand.h"
#include "core/richtext/RichDocument.h"
#include "core/richtext/RtfWriter.h"
#include "core/shell/Session.h"
#include "core/storage/base/BaseOptions.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin {

namespace {
constexpr int kQuestion = int{Msg::YesNo} | Msg::Question;
constexpr int kKeyListMax = 2048; // as the save writes the key list
} // namespace

QString richTextOf(const QString& plain)
{
    // An empty plain text stays an empty string rather than becoming an empty rich document.
    return plain.isEmpty() ? QString() : RtfWriter::write(RichDocument::fromPlainText(plain));
}

bool fitsIdeaBoxes(const QString& title, const QString& text)
{
    return title.size() <= IdeaLimits::kTitle && text.size() <= IdeaLimits::kText;
}

bool agreesToCut(ErrorReporter& errors)
{
    return errors.showMessage(EditCommand::kTruncationQuestion, int{Msg::YesNo} | Msg::Exclamation) == Msg::AnswerYes;
}

std::optional<ClipboardIdea> IdeaPaste::readClipboard(const QString& text, const QByteArray& privateForm)
{
    if (privateForm.isEmpty())
        return IdeaClipboardText::read(text, m_ws.session().reporter());
    // A private form that cannot be decoded reports corruption and returns nothing, which ends the
    // paste.
    std::optional<ClipboardIdea> idea = IdeaClipboardText::fromPrivate(privateForm);
    if (!idea)
        m_ws.session().reporter().reportError(IdeaClipboardText::kCorrupt, true);
    return idea;
}

bool IdeaPaste::ideaExists(const QString& id)
{
    // A separate lookup cursor is used, so the row shown by the main cursor keeps its position.
    TableCursor& lookup = *m_ws.base().lookupRows();
    lookup.setIndex(IdeaRecord::kIdIndex);
    lookup.seek({id});
    return !lookup.noMatch();
}

bool IdeaPaste::editable()
{
    const CurrentIdea& idea = m_ws.idea();
    // The paste is refused, with the same notice each time, when the base is read-only, the idea
    // is locked, the row lock was not taken, or the status line is busy.
    if (m_ws.readOnly() || idea.locked || !idea.inEdit || m_ws.session().status().busy()) {
        m_ws.session().reporter().reportError(kRefused, true);
        return false;
    }
    return true;
}

bool IdeaPaste::paste(const QString& text, const QByteArray& privateForm)
{
    // This busy check comes before anything is read or saved, so a refused paste changes nothing.
    if (m_ws.session().status().busy()) {
        m_ws.session().reporter().reportError(kRefused, true);
        return false;
    }
    std::optional<ClipboardIdea> pasted = readClipboard(text, privateForm);
    if (!pasted || !fitsTheWindow(*pasted))
        return false;
    try {
        TableCursor& rows = m_ws.rows();
        // The window contents are read first, so the save below stores what the boxes show.
        m_ws.readWindows();
        if (!m_ws.saver().saveIdea(rows, true, true, m_ws.idea().analysisAllowed))
            return false;
        // For an existing identifier, a failed load, an idea that cannot be written, or any answer
        // other than Yes stops the paste before fill.
        if (ideaExists(pasted->id)) {
            if (!m_ws.editor().loadIdea(rows, pasted->id) || !editable()
                || m_ws.session().reporter().showMessage(kReplace, kQuestion) != Msg::AnswerYes)
                return false;
        } else {
            if (!m_ws.editor().loadIdea(rows, IdGenerator::kNew))
                return false;
            // The new row's lock is taken explicitly, because createNewIdea leaves edit mode off.
            // The pasted identifier then replaces the provisional one in memory and is written at
            // the next save.
            m_ws.idea().inEdit = m_ws.editor().beginIdeaEdit(rows);
            if (!editable())
                return false;
            m_ws.idea().id = pasted->id;
        }
        fill(*pasted);
        return true;
    } catch (const DbError& e) {
        m_ws.session().reporter().reportError(
            errorText(QStringLiteral("Erreur lors du collage de l'idée: \r\n"), e.description()), true);
        return false;
    }
}

bool IdeaPaste::fitsTheWindow(ClipboardIdea& pasted)
{
    if (fitsIdeaBoxes(pasted.title, pasted.text))
        return true;
    if (!agreesToCut(m_ws.session().reporter()))
        return false;
    // Both fields are truncated even when only one of them is too long; truncate leaves a shorter
    // string unchanged.
    pasted.title.truncate(IdeaLimits::kTitle);
    pasted.text.truncate(IdeaLimits::kText);
    return true;
}

QString IdeaPaste::fitted(const QString& field, const QString& value)
{
    const TableDef table = m_ws.database().tableDef(IdeaRecord::kTable);
    const int pos = table.fieldIndex(field);
    // An unknown field or a size of 0 keeps the value whole. For example, a field of size 24 with
    // a 30-character value keeps its first 24 characters.
    const int size = pos < 0 ? 0 : table.fields[pos].size;
    return size > 0 ? value.left(size) : value;
}

void IdeaPaste::fill(const ClipboardIdea& pasted)
{
    CurrentIdea& idea = m_ws.idea();
    idea.title = richTextOf(pasted.title);
    idea.text = richTextOf(joinBrokenLines(pasted.text));
    idea.keyList = pasted.keys.left(kKeyListMax);
    BaseOptions options(m_ws.base());
    // Key lines are matched to the pasted classes by position. Extra pasted classes are ignored,
    // and lines without a class are emptied. Each non-empty value is also added as a "STD" option
    // item of its field.
    for (int k = 0; k < idea.keyLines.size(); ++k) {
        KeyLine& line = idea.keyLines[k];
        line.value = k < pasted.classes.size() ? fitted(line.field, pasted.classes[k].trimmed()) : QString();
        if (!line.value.isEmpty())
            options.addOptionItem(QStringLiteral("STD"), line.field, line.value);
    }
    m_ws.editor().markModified();
    m_ws.notifyShown();
    m_ws.notifyKeyList();
}

} // namespace velarin
