#pragma once
// The one-step undo of the idea's text: a copy of the text box's rich text taken
// before a command changes it.  Undoing exchanges the box's text with the copy,
// so a second undo brings back what the first one removed.
#include <QString>

namespace velarin {

class TextUndo {
public:
    static inline const QString kCaption = QStringLiteral("&Annuler");
    static inline const QString kFontCaption = QStringLiteral("&Annuler police");
    static inline const QString kUndoCaption = QStringLiteral("&Annuler annuler");

    // Keeps the box's rich text before a command; the entry reads `caption`.
    void take(const QString& rtf, const QString& caption = kCaption);
    // The text to show in the box; the box's present text becomes the copy.
    QString exchange(const QString& currentRtf);
    // Nothing to undo any more (another idea shown, a failed command).
    void clear();

    bool empty() const { return m_copy.isEmpty(); }
    const QString& caption() const { return m_caption; }

private:
    QString m_copy;
    QString m_caption = kCaption;
};

} // namespace velarin
