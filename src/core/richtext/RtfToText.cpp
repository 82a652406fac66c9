#include "core/richtext/RtfToText.h"

#include "core/richtext/RtfReader.h"
#include "core/richtext/Windows1252.h"

namespace velarin {

QString RtfToText(const QString& rtf)
{
    if (!RtfReader::isRtf(rtf))
        return rtf;
    return RtfReader::read(QStringView(rtf)).plainText();
}

QString RtfToText(const QByteArray& bytes)
{
    return RtfToText(decodeUtf8OrWindows1252(bytes));
}

} // namespace velarin
