#pragma once
// The rich-text box of the title and text of ideas (and of other windows): a
// text edit that loads and saves RTF through the program's rich-text model,
// with the selection's rich and plain text, the character attributes of the
// selection and of the whole box, paragraph formats, the background colour,
// and a clipboard that carries RTF beside plain text.
#include "core/richtext/RichDocument.h"

#include <QTextEdit>

#include <functional>
#include <optional>

namespace velarin {

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // How the person changes the content: a key that types or erases, or
    // text that reaches the box otherwise (dropped, pasted with the mouse,
    // composed by an input method; a selection dragged out of the box too).
    enum class Change { Key, Text };
    // Asked before each change the person makes; false refuses it, and a
    // selection dragged out is then copied, not moved.  Unset: every change
    // is made.  The program's own changes (setRtf, setSelRtf, ...) are not asked.
    std::function<bool(Change)> changeGate;

    // Whole content.  setRtf takes RTF, or plain text when it is not RTF;
    // text() is the plain text, CR LF between paragraphs.
    QString rtf() const;
    void setRtf(const QString& rtf);
    QString text() const;
    RichDocument richDocument() const;
    void setRichDocument(const RichDocument& document);

    // Selection: positions in characters from 0, paragraph ends counting one.
    bool hasSelection() const { return textCursor().hasSelection(); }
    int selStart() const { return textCursor().selectionStart(); }
    int selLength() const;
    void setSelection(int start, int length);
    // Rich and plain text of the selection; the setters replace the selection
    // (RTF, or plain text when it is not RTF) and leave the cursor after it.
    QString selRtf() const;
    void setSelRtf(const QString& rtf);
    QString selText() const;
    void setSelText(const QString& text);

    // Character attributes of the selection (of its first character), or of
    // the text typed at the cursor when nothing is selected.
    CharFormat selAttributes() const;
    QColor selColor() const;
    void setSelFontName(const QString& name);
    void setSelFontSize(double points);
    void setSelBold(bool on);
    void setSelItalic(bool on);
    void setSelUnderline(bool on);
    void setSelStrikeThru(bool on);
    void setSelColor(const QColor& color);
    void mergeSelectionFormat(const QTextCharFormat& change);

    // The box's base font: the default of its text; changing it changes the
    // whole text.
    QFont baseFont() const;
    void setBaseFontName(const QString& name);
    void setBaseFontSize(double points);
    void setBaseBold(bool on);
    void setBaseItalic(bool on);
    void setBaseUnderline(bool on);
    void setBaseStrikeThru(bool on);
    void mergeBaseFormat(const QTextCharFormat& change);

    // Paragraph format of the selected paragraphs (of the first one when read).
    ParagraphFormat selParagraphFormat() const;
    void setSelParagraphFormat(const ParagraphFormat& format);
    void setSelAlignment(Alignment alignment);
    void setSelIndents(int left, int right, int firstLine);
    void setSelBullet(bool on);

    // Background colour of the box; kept in its RTF.
    QColor backColor() const;
    void setBackColor(const QColor& color);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool allows(Change change) const;
    void refuseDragMove() const;
    template <typename Edit>
    void changeSelectedParagraphs(Edit edit);
    void replaceSelection(const RichDocument& document);

    std::optional<QColor> m_backColor;
    bool m_changeAllowed = false;    // a key or a drop being carried out was allowed
    bool m_pressOnSelection = false; // the mouse button went down on the selection
    bool m_inMouseMove = false;      // a drag that starts now takes the selection along
    mutable std::optional<Qt::TextInteractionFlags> m_flagsBeforeDrag;
};

} // namespace velarin
