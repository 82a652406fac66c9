/*
 * Moves rich text between QMimeData and the rich-text model. setRichText stores one RTF text under
 * all RTF types, HTML made from that same RTF, and the plain text. richText reads the first RTF it
 * finds, or else the HTML checked against the plain text. Both richText and hasRichText go through
 * rtfOf to find data that really is RTF.
 */
#include "ui/richtext/RichTextMime.h"

#include "core/richtext/RtfReader.h"
#include "core/shell/TextDecoding.h"
#include "ui/richtext/RichTextHtml.h"

#include <QMimeData>

namespace velarin {

namespace {

// "text/richtext" also names an older mail format that is not RTF: only data
// that begins as RTF is taken.
std::optional<QString> rtfOf(const QMimeData& data)
{
    // Types are tried in rtfTypes order, so text/rtf wins when several types hold RTF; data that
    // fails the RTF check is skipped and the next type is tried.
    for (const QString& type : RichTextMime::rtfTypes()) {
        if (!data.hasFormat(type))
            continue;
        QString text = decodeTextFile(data.data(type));
        if (RtfReader::isRtf(text))
            return text;
    }
    return std::nullopt;
}

} // namespace

const QStringList& RichTextMime::rtfTypes()
{
    static const QStringList types = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                      QStringLiteral("text/richtext")};
    return types;
}

void RichTextMime::setRichText(QMimeData& data, const QString& rtf, const QString& plainText)
{
    const QByteArray bytes = rtf.toUtf8(); // the writer writes ASCII only
    for (const QString& type : rtfTypes())
        data.setData(type, bytes);
    // The HTML comes from reading the RTF back into the model, so both formats carry one document.
    data.setHtml(RichTextHtml::write(RtfReader::read(QStringView(rtf))));
    data.setText(plainText);
}

std::optional<RichDocument> RichTextMime::richText(const QMimeData& data)
{
    if (const std::optional<QString> rtf = rtfOf(data))
        return RtfReader::read(QStringView(*rtf));
    if (data.hasHtml())
        return RichTextHtml::read(data.html(), data.text());
    return std::nullopt;
}

bool RichTextMime::hasRichText(const QMimeData& data)
{
    return data.hasHtml() || rtfOf(data).has_value();
}

} // namespace velarin
