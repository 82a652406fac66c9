/*
 * Maps the program's clipboard content onto the desktop clipboard's MIME data and back: plain
 * text; rich text, turned into RTF through RtfWriter when read and set together with its plain
 * text when written; and links under kLinkType as UTF-8 bytes.
 */
#include "ui/mainwindow/DesktopClipboard.h"

#include "core/richtext/RtfWriter.h"
#include "ui/richtext/RichTextMime.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace velarin {

ClipboardContent DesktopClipboard::content() const
{
    ClipboardContent content;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // With no MIME data, every field of the content stays empty.
    if (data == nullptr)
        return content;
    content.text = data->text();
    if (const std::optional<RichDocument> rich = RichTextMime::richText(*data))
        content.rtf = RtfWriter::write(*rich);
    content.link = QString::fromUtf8(data->data(QLatin1String(kLinkType)));
    return content;
}

void DesktopClipboard::put(const ClipboardContent& content)
{
    auto* data = new QMimeData;
    QString plain = content.text;
    // Example: "a\r\nb" becomes "a\nb".
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n")); // the desktop's line ends
    if (!content.rtf.isEmpty())
        RichTextMime::setRichText(*data, content.rtf, plain);
    else if (!plain.isEmpty())
        data->setText(plain);
    if (!content.link.isEmpty())
        data->setData(QLatin1String(kLinkType), content.link.toUtf8());
    // Qt's clipboard takes ownership of data.
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace velarin
