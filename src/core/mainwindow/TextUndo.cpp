/*
 * Keeps the single undo copy and the caption its menu entry shows.
 */
#include "core/mainwindow/TextUndo.h"

namespace velarin {

void TextUndo::take(const QString& rtf, const QString& caption)
{
    m_copy = rtf;
    m_caption = caption;
}

QString TextUndo::exchange(const QString& currentRtf)
{
    QString shown = m_copy;
    m_copy = currentRtf;
    // After an exchange the entry reads "&Annuler annuler"; clear resets it to "&Annuler".
    m_caption = kUndoCaption;
    return shown;
}

void TextUndo::clear()
{
    m_copy.clear();
    m_caption = kCaption;
}

} // namespace velarin
