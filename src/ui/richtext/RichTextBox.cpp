/*
 * Implements the rich-text box as a QTextEdit whose content passes to and from the RichDocument
 * model through RichTextConverter, with RTF read by RtfReader and written by RtfWriter.
 * Whole-content and selection setters build a RichDocument, from RTF or from plain text given the
 * selection's format, and insert it through setRichDocument or replaceSelection. Attribute setters
 * merge Qt formats into the selection, or into the default font and every character for the base
 * font. Event overrides ask changeGate through allows(): m_changeAllowed spares text already
 * allowed a second question, and the mouse handlers track a drag that starts on the selection so
 * refuseDragMove can make it copy.
 */
#include "ui/richtext/RichTextBox.h"

#include "core/richtext/RtfReader.h"
#include "core/richtext/RtfWriter.h"
#include "ui/richtext/RichTextConverter.h"
#include "ui/richtext/RichTextMime.h"
#include "ui/richtext/TextKeys.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>

namespace velarin {

namespace {

// RtfReader::isRtf picks the reader; otherwise every run of the plain text gets plainFormat.
// setRtf passes a default CharFormat, and setSelRtf passes the attributes at the selection.
RichDocument documentOf(const QString& rtfOrText, const CharFormat& plainFormat)
{
    if (RtfReader::isRtf(rtfOrText))
        return RtfReader::read(QStringView(rtfOrText));
    return RichDocument::fromPlainText(rtfOrText, plainFormat);
}

// FontPropertiesSpecifiedOnly sets only the properties the given font states explicitly, so
// merging this format changes just one attribute, such as the family, and each character keeps its
// own size, weight and the rest.
QTextCharFormat fontChange(const QFont& font)
{
    QTextCharFormat format;
    format.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    return format;
}

QFont withFamily(const QString& name)
{
    QFont font;
    font.setFamilies({name});
    return font;
}

QFont withPointSize(double points)
{
    QFont font;
    font.setPointSizeF(points);
    return font;
}

// Setter is a pointer to a QFont member such as &QFont::setBold; the font states only that one
// flag, ready for fontChange.
template <typename Setter>
QFont withFlag(Setter setter, bool on)
{
    QFont font;
    (font.*setter)(on);
    return font;
}

// Carries out an event that the gate allowed; the text it brings (a paste by
// Shift+Insert, a drop) is not asked about a second time.
template <typename Handler>
void carryOutAllowed(bool& allowed, Handler handler)
{
    // The flag stays true only while the base handler runs, because that handler may call
    // insertFromMimeData (Shift+Insert, a drop), which then skips the gate.
    allowed = true;
    handler();
    allowed = false;
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    // Tab stays a key that types a tab; keyPressEvent passes tabChangesFocus() to keyChangesText,
    // so the gate also sees Tab as typing.
    setAcceptRichText(true);
    setTabChangesFocus(false);
}

QString RichTextBox::rtf() const { return RtfWriter::write(richDocument()); }

void RichTextBox::setRtf(const QString& rtf) { setRichDocument(documentOf(rtf, {})); }

QString RichTextBox::text() const { return richDocument().plainText(); }

// The background goes into the document only after setBackColor has stored it; a palette colour
// set by other means is not written.
RichDocument RichTextBox::richDocument() const
{
    RichDocument document = RichTextConverter::toRichDocument(*this->document());
    if (m_backColor)
        document.background = RichTextConverter::fromColor(*m_backColor);
    return document;
}

// The old content is cleared first, so the insertion starts in an empty first paragraph and takes
// the first paragraph's format. Clearing the undo stacks afterwards keeps an undo from taking the
// box back to its previous content.
void RichTextBox::setRichDocument(const RichDocument& document)
{
    clear();
    QTextCursor cursor(this->document());
    RichTextConverter::insert(cursor, document);
    if (document.background)
        setBackColor(RichTextConverter::toColor(*document.background));
    moveCursor(QTextCursor::Start);
    this->document()->clearUndoRedoStacks();
}

int RichTextBox::selLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

// end leaves out the final paragraph mark. For "abc", characterCount is 4 and end is 3:
// setSelection(2, 10) selects 2 to 3, and a negative length selects nothing at start.
void RichTextBox::setSelection(int start, int length)
{
    const int end = document()->characterCount() - 1;
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(start, 0, end));
    cursor.setPosition(std::clamp(start + std::max(length, 0), 0, end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString RichTextBox::selRtf() const
{
    if (!hasSelection())
        return {};
    const QTextCursor cursor = textCursor();
    return RtfWriter::write(RichTextConverter::toRichDocument(*document(), cursor.selectionStart(),
                                                              cursor.selectionEnd()));
}

void RichTextBox::setSelRtf(const QString& rtf) { replaceSelection(documentOf(rtf, selAttributes())); }

QString RichTextBox::selText() const
{
    if (!hasSelection())
        return {};
    const QTextCursor cursor = textCursor();
    return RichTextConverter::toRichDocument(*document(), cursor.selectionStart(),
                                             cursor.selectionEnd())
        .plainText();
}

// The paragraph format is that of the paragraph holding the selection's start, and it is given to
// every inserted paragraph.
void RichTextBox::setSelText(const QString& text)
{
    // Plain text takes the formatting of the place where it goes.
    RichDocument document = RichDocument::fromPlainText(text, selAttributes());
    const ParagraphFormat paragraph = selParagraphFormat();
    for (Paragraph& each : document.paragraphs)
        each.format = paragraph;
    replaceSelection(document);
}

// RichTextConverter::insert removes the selection and leaves the cursor copy after the inserted
// text; setTextCursor moves the box's cursor there.
void RichTextBox::replaceSelection(const RichDocument& document)
{
    QTextCursor cursor = textCursor();
    RichTextConverter::insert(cursor, document);
    setTextCursor(cursor);
}

// Qt reports the format of the character before a position. With a selection from 5 to 9, the
// cursor moves to 5 and then to 6, so it reads character 5, the first one selected. Without a
// selection, it is the format at the cursor.
CharFormat RichTextBox::selAttributes() const
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        cursor.setPosition(cursor.selectionStart());
        cursor.movePosition(QTextCursor::NextCharacter);
    }
    return RichTextConverter::fromCharFormat(cursor.charFormat(), document()->defaultFont());
}

// A character with no stated colour shows the palette's text colour, so that colour is returned.
QColor RichTextBox::selColor() const
{
    const CharFormat format = selAttributes();
    return format.color ? RichTextConverter::toColor(*format.color)
                        : palette().color(QPalette::Text);
}

void RichTextBox::setSelFontName(const QString& name) { mergeSelectionFormat(fontChange(withFamily(name))); }
void RichTextBox::setSelFontSize(double points) { mergeSelectionFormat(fontChange(withPointSize(points))); }
void RichTextBox::setSelBold(bool on) { mergeSelectionFormat(fontChange(withFlag(&QFont::setBold, on))); }
void RichTextBox::setSelItalic(bool on) { mergeSelectionFormat(fontChange(withFlag(&QFont::setItalic, on))); }
void RichTextBox::setSelUnderline(bool on) { mergeSelectionFormat(fontChange(withFlag(&QFont::setUnderline, on))); }
void RichTextBox::setSelStrikeThru(bool on) { mergeSelectionFormat(fontChange(withFlag(&QFont::setStrikeOut, on))); }

void RichTextBox::setSelColor(const QColor& color)
{
    QTextCharFormat format;
    format.setForeground(color);
    mergeSelectionFormat(format);
}

// The selection's characters take the change, and mergeCurrentCharFormat makes text typed next at
// the cursor take it too.
void RichTextBox::mergeSelectionFormat(const QTextCharFormat& change)
{
    QTextCursor cursor = textCursor();
    cursor.mergeCharFormat(change);
    mergeCurrentCharFormat(change);
}

QFont RichTextBox::baseFont() const { return document()->defaultFont(); }

void RichTextBox::setBaseFontName(const QString& name) { mergeBaseFormat(fontChange(withFamily(name))); }
void RichTextBox::setBaseFontSize(double points) { mergeBaseFormat(fontChange(withPointSize(points))); }
void RichTextBox::setBaseBold(bool on) { mergeBaseFormat(fontChange(withFlag(&QFont::setBold, on))); }
void RichTextBox::setBaseItalic(bool on) { mergeBaseFormat(fontChange(withFlag(&QFont::setItalic, on))); }
void RichTextBox::setBaseUnderline(bool on) { mergeBaseFormat(fontChange(withFlag(&QFont::setUnderline, on))); }
void RichTextBox::setBaseStrikeThru(bool on) { mergeBaseFormat(fontChange(withFlag(&QFont::setStrikeOut, on))); }

// The default font is updated so that text stating nothing follows it. Merging into the whole
// document also overrides characters that state their own value: setBaseBold(true) makes even text
// set to normal weight bold.
void RichTextBox::mergeBaseFormat(const QTextCharFormat& change)
{
    QTextCharFormat base;
    base.setFont(document()->defaultFont());
    base.merge(change);
    document()->setDefaultFont(base.font());
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(change);
    mergeCurrentCharFormat(change);
}

ParagraphFormat RichTextBox::selParagraphFormat() const
{
    return RichTextConverter::paragraphFormat(document()->findBlock(textCursor().selectionStart()));
}

// Walks from the paragraph of the selection's start to that of its end, both included, in one edit
// block, so a single undo reverts them all. Each paragraph's format is read, edited and written
// back, so fields the edit leaves alone keep their values.
template <typename Edit>
void RichTextBox::changeSelectedParagraphs(Edit edit)
{
    const QTextCursor selection = textCursor();
    const QTextBlock last = document()->findBlock(selection.selectionEnd());
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (QTextBlock block = document()->findBlock(selection.selectionStart()); block.isValid();
         block = block.next()) {
        cursor.setPosition(block.position());
        ParagraphFormat format = RichTextConverter::paragraphFormat(block);
        edit(format);
        RichTextConverter::applyParagraphFormat(cursor, format);
        if (block == last)
            break;
    }
    cursor.endEditBlock();
}

void RichTextBox::setSelParagraphFormat(const ParagraphFormat& format)
{
    changeSelectedParagraphs([&format](ParagraphFormat& paragraph) { paragraph = format; });
}

void RichTextBox::setSelAlignment(Alignment alignment)
{
    changeSelectedParagraphs([alignment](ParagraphFormat& paragraph) { paragraph.alignment = alignment; });
}

void RichTextBox::setSelIndents(int left, int right, int firstLine)
{
    changeSelectedParagraphs([=](ParagraphFormat& paragraph) {
        paragraph.leftIndent = left;
        paragraph.rightIndent = right;
        paragraph.firstLineIndent = firstLine;
    });
}

void RichTextBox::setSelBullet(bool on)
{
    changeSelectedParagraphs([on](ParagraphFormat& paragraph) { paragraph.bullet = on; });
}

// The palette's Base colour, whether or not setBackColor was called.
QColor RichTextBox::backColor() const { return palette().color(QPalette::Base); }

// Stored so that richDocument, and through it rtf(), carry the colour.
void RichTextBox::setBackColor(const QColor& color)
{
    m_backColor = color;
    QPalette colors = palette();
    colors.setColor(QPalette::Base, color);
    setPalette(colors);
}

// A drag that starts on the selection asks for its data during mouseMoveEvent. When the gate
// refuses a text change, the box is made read-only before the drag reads its flags, so the
// selection is copied and not moved.
QMimeData* RichTextBox::createMimeDataFromSelection() const
{
    if (m_inMouseMove && m_pressOnSelection && !allows(Change::Text))
        refuseDragMove();
    QMimeData* mime = QTextEdit::createMimeDataFromSelection();
    QString plain = selText();
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n")); // the desktop's line ends
    RichTextMime::setRichText(*mime, selRtf(), plain);
    return mime;
}

// Plain text, or the rich form that RichTextMime recognises.
bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText() || RichTextMime::hasRichText(*source);
}

// m_changeAllowed is set when a key or a drop was already allowed. Otherwise, as for a paste with
// the mouse, the gate is asked here. Rich text is preferred; plain text goes through setSelText
// and takes the formatting of the place where it goes.
void RichTextBox::insertFromMimeData(const QMimeData* source)
{
    if (!m_changeAllowed && !allows(Change::Text))
        return;
    if (const std::optional<RichDocument> rich = RichTextMime::richText(*source))
        replaceSelection(*rich);
    else if (source->hasText())
        setSelText(source->text());
    ensureCursorVisible();
}

// An unset gate allows every change.
bool RichTextBox::allows(Change change) const { return !changeGate || changeGate(change); }

// A refused key is accepted so that it goes no further. Keys that do not change the text, such as
// moves or copy, pass without a question. Allowed keys run with m_changeAllowed set, so a paste by
// key is not asked again as Text.
void RichTextBox::keyPressEvent(QKeyEvent* event)
{
    if (keyChangesText(event, tabChangesFocus()) && !allows(Change::Key)) {
        event->accept();
        return;
    }
    carryOutAllowed(m_changeAllowed, [this, event] { QTextEdit::keyPressEvent(event); });
}

void RichTextBox::inputMethodEvent(QInputMethodEvent* event)
{
    // Preedit-only updates change nothing yet and always pass; only a commit or a replacement
    // counts as a change.
    const bool changes = !event->commitString().isEmpty() || event->replacementLength() > 0;
    if (changes && !allows(Change::Text)) {
        // The composition ends without leaving its text in the box.
        QInputMethodEvent nothing;
        QTextEdit::inputMethodEvent(&nothing);
        event->accept();
        return;
    }
    QTextEdit::inputMethodEvent(event);
}

void RichTextBox::dropEvent(QDropEvent* event)
{
    // Asked before the box takes anything: a selection moved inside the box
    // leaves its place before the dropped text is inserted.
    if (!allows(Change::Text)) {
        QDragLeaveEvent leave; // hides the drop mark
        QTextEdit::dragLeaveEvent(&leave);
        // Ignoring the drop leaves it unaccepted, so nothing is inserted here.
        event->ignore();
        return;
    }
    carryOutAllowed(m_changeAllowed, [this, event] { QTextEdit::dropEvent(event); });
}

// A press on the selection may start a drag of it: the drag starts during a
// mouse move, by asking for its data (createMimeDataFromSelection), and may
// move the selection out only when the box may change.
void RichTextBox::mousePressEvent(QMouseEvent* event)
{
    // Both ends of the selection count, and only the left button can start a drag.
    const int at = cursorForPosition(event->position().toPoint()).position();
    const QTextCursor cursor = textCursor();
    m_pressOnSelection = event->button() == Qt::LeftButton && cursor.hasSelection()
                         && at >= cursor.selectionStart() && at <= cursor.selectionEnd();
    QTextEdit::mousePressEvent(event);
}

void RichTextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_pressOnSelection = false; // a selection word by word follows, no drag
    QTextEdit::mouseDoubleClickEvent(event);
}

// The flag is true only while the base handler runs, which is when a drag can start. Once that
// handler returns, the flags saved by refuseDragMove are restored, so the box can be edited again.
void RichTextBox::mouseMoveEvent(QMouseEvent* event)
{
    m_inMouseMove = true;
    QTextEdit::mouseMoveEvent(event);
    m_inMouseMove = false;
    if (m_flagsBeforeDrag) {
        setTextInteractionFlags(*m_flagsBeforeDrag);
        m_flagsBeforeDrag.reset();
    }
}

// The method is const because createMimeDataFromSelection is; the saved flags are mutable so that
// mouseMoveEvent can restore them.
void RichTextBox::refuseDragMove() const
{
    // The drag reads the box's flags after its data: without editing, it only copies.
    auto* self = const_cast<RichTextBox*>(this);
    m_flagsBeforeDrag = textInteractionFlags();
    self->setTextInteractionFlags(*m_flagsBeforeDrag & ~Qt::TextEditable);
}

} // namespace velarin
