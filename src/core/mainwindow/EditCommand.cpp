/*
 * Carries out the Edition menu's clipboard commands on whatever control a window supplies, through
 * the EditControl and EditClipboard interfaces. run sends each command code to one helper and
 * reports whether the control's content changed; only cut, paste, paste with link and delete can
 * report a change. Rich-text controls exchange RTF as well as plain text, text boxes also offer a
 * link descriptor on copy, and lists copy their whole text. Pasted plain text passes through
 * joinBrokenLines.
 */
#include "core/mainwindow/EditCommand.h"

#include "core/dde/LinkDescriptor.h"

namespace velarin {

namespace {

// The length of the line break at a position: 2 for CR LF, 1 for a line feed
// alone (what Linux programs put on the clipboard), 0 elsewhere.
qsizetype lineBreakAt(const QString& text, qsizetype i)
{
    if (text.at(i) == u'\n')
        return 1;
    // The line feed is tested first, so the CR of a CR LF reports 2, and a lone CR reports 0 and
    // is copied as an ordinary character.
    if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
        return 2;
    return 0;
}

} // namespace

bool EditCommand::run(EditControl& control, EditClipboard& clipboard, int command, int maxLength,
                      Interaction& ui)
{
    switch (command) {
    case Cut:
        return cut(control, clipboard);
    case Copy:
        copy(control, clipboard);
        return false;
    case Paste:
        return paste(control, clipboard, maxLength, ui);
    case PasteLink:
        return pasteLink(control, clipboard, ui);
    case Delete:
        // Delete reports a change even when nothing was selected.
        control.replaceSelection(QString());
        return true;
    case SelectAll:
        selectAll(control);
        return false;
    default:
        return false;
    }
}

QString EditCommand::linkDescriptor(const EditControl& control)
{
    // Example: topic "T" and item "I" give "Velarin|T!I".
    return QStringLiteral("Velarin|") + control.linkTopic() + u'!' + control.linkItem();
}

bool EditCommand::cut(EditControl& control, EditClipboard& clipboard)
{
    const QString selected = control.selectedText();
    // When nothing is selected, the clipboard is left as it was and no change is reported.
    if (selected.isEmpty())
        return false;
    ClipboardContent content;
    content.text = selected;
    if (control.kind() == ControlKind::RichText)
        content.rtf = control.selectedRtf();
    clipboard.put(content);
    control.replaceSelection(QString());
    return true;
}

void EditCommand::copy(EditControl& control, EditClipboard& clipboard)
{
    ClipboardContent content;
    switch (control.kind()) {
    case ControlKind::RichText:
        content.text = control.selectedText();
        if (!content.text.isEmpty())
            content.rtf = control.selectedRtf();
        break;
    case ControlKind::TextBox:
        // A text box always offers its link descriptor, even when nothing is selected.
        content.link = linkDescriptor(control);
        content.text = control.selectedText();
        break;
    case ControlKind::List:
        // A list copies its whole text, whatever is selected.
        content.text = control.text();
        break;
    }
    clipboard.put(content);
}

bool EditCommand::paste(EditControl& control, EditClipboard& clipboard, int maxLength,
                        Interaction& ui)
{
    const ClipboardContent content = clipboard.content();
    if (control.kind() == ControlKind::RichText) {
        // An empty clipboard leaves the selection alone rather than erasing it.
        if (!content.rtf.isEmpty())
            control.replaceSelectionRtf(content.rtf);
        else if (!content.text.isEmpty())
            control.replaceSelection(content.text);
        else
            return false;
        return true;
    }
    QString text = content.text;
    // The question is asked when the box's text plus the pasted text reaches maxLength; answering
    // No cancels the paste.
    if (control.text().length() + text.length() >= maxLength
        && ui.showMessage(kTruncationQuestion, Msg::YesNo | Msg::Exclamation, kAppTitle)
               == Msg::AnswerNo)
        return false;
    // Only the pasted text itself is cut to maxLength characters; its broken lines are joined
    // after that.
    text = joinBrokenLines(text.left(maxLength));
    control.replaceSelection(text);
    return true;
}

bool EditCommand::pasteLink(EditControl& control, EditClipboard& clipboard, Interaction& ui)
{
    if (control.kind() == ControlKind::RichText)
        return false;
    const std::optional<LinkDescriptor> link = LinkDescriptor::parse(clipboard.content().link);
    if (!link)
        return false;
    const auto& [application, topic, item] = *link;
    // Each failed attempt closes the half-made link and asks again; only a Retry answer tries once
    // more.
    for (;;) {
        const QString error = control.setAutomaticLink(application, topic, item);
        if (error.isEmpty())
            return true;
        control.closeLink();
        const int answer = ui.showMessage(QStringLiteral("Erreur au cours de la liaison DDE\r\n") + error,
                                          Msg::RetryCancel | Msg::Exclamation, kAppTitle);
        if (answer != Msg::AnswerRetry)
            return false;
    }
}

void EditCommand::selectAll(EditControl& control)
{
    const QString text = control.text();
    int length = int(text.size());
    // Trailing spaces stay out of the selection: "abc  " selects 3 characters, and a text made
    // only of spaces selects none.
    while (length > 0 && text.at(length - 1) == u' ')
        --length;
    control.select(0, length);
}

QString joinBrokenLines(const QString& text)
{
    static const QString kClosing = QStringLiteral(",.;:?!\n");
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype breakLength = lineBreakAt(text, i);
        if (breakLength == 0) {
            result.append(text.at(i++));
            continue;
        }
        // A break that closes a sentence stays; any other joins its two lines.
        if (i == 0 || kClosing.contains(text.at(i - 1)))
            result.append(QStringView(text).mid(i, breakLength));
        i += breakLength;
    }
    return result;
}

} // namespace velarin
