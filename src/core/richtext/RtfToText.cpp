/*
 * Returns the plain text of RTF input through RtfReader, and any other text unchanged; bytes are
 * decoded first.
 */
#include "core/richtext/RtfToText.h"

#include "core/richtext/RtfReader.h"
#include "core/shell/TextDecoding.h"

namespace velarin {

QString RtfToText(const QString& rtf)
{
    if (!RtfReader::isRtf(rtf))
        return rtf;
    return RtfReader::read(QStringView(rtf)).plainText();
}

QString RtfToText(const QByteArray& bytes)
{
    return RtfToText(decodeTextFile(bytes));
}

} // namespace velarin
