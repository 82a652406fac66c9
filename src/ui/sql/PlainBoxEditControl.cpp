/*
 * Adapts a referenced QPlainTextEdit to EditControl, reading and moving its selection through the
 * box's text cursor.
 */
#include "ui/sql/PlainBoxEditControl.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace velarin::ui {

QString PlainBoxEditControl::text() const { return m_box.toPlainText(); }

QString PlainBoxEditControl::selectedText() const
{
    // QTextCursor reports line breaks as U+2029, so they become '\n' to match text().
    return m_box.textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void PlainBoxEditControl::replaceSelection(const QString& text) { m_box.textCursor().insertText(text); }

void PlainBoxEditControl::select(int start, int length)
{
    QTextCursor c = m_box.textCursor();
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    m_box.setTextCursor(c);
}

} // namespace velarin::ui
