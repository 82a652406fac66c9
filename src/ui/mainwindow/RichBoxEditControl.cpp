#include "ui/mainwindow/RichBoxEditControl.h"

#include "ui/richtext/RichTextBox.h"

namespace velarin {

// Positions of the box count one character per paragraph end, as its plain
// text with single line feeds does.
QString RichBoxEditControl::text() const { return m_box.toPlainText(); }

QString RichBoxEditControl::selectedText() const { return m_box.selText(); }

QString RichBoxEditControl::selectedRtf() const { return m_box.selRtf(); }

void RichBoxEditControl::replaceSelectionRtf(const QString& rtf) { m_box.setSelRtf(rtf); }

void RichBoxEditControl::replaceSelection(const QString& text)
{
    if (text.isEmpty())
        m_box.textCursor().removeSelectedText();
    else
        m_box.setSelText(text);
}

void RichBoxEditControl::select(int start, int length) { m_box.setSelection(start, length); }

} // namespace velarin
